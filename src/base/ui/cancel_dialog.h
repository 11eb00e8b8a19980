#pragma once
// frmCancelDialog: the small always-on-top dialog of long operations.

#include <QDialog>

class QLabel;

class CancelDialog : public QDialog {
  Q_OBJECT
 public:
  CancelDialog(const QString& caption, const QString& message, int kind, QWidget* parent = nullptr);

  // Cancel, Escape and the close box all come here.
  void reject() override;

 signals:
  // Raised once, as the dialog goes away.
  void cancelled();

 private:
  bool cancelled_ = false;
};

// The two pictures: a telephone line for link operations (kind 1) and a document for local ones.
QPixmap CancelDialogPicture(int kind);
