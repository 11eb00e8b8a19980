#pragma once
// frmCancelDialog: the small always-on-top dialog of long operations.

#include <QDialog>
#include <functional>

class QLabel;

class CancelDialog : public QDialog {
  Q_OBJECT
 public:
  CancelDialog(const QString& caption, const QString& message, int kind, std::function<void()> onCancel,
               QWidget* parent = nullptr);

 protected:
  void reject() override;  // Escape and the close box act as Cancel

 private:
  std::function<void()> onCancel_;
};

// The two pictures: a telephone line for link operations (kind 1) and a document for local ones.
QPixmap CancelDialogPicture(int kind);
