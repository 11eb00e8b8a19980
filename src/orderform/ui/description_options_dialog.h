#pragma once
// frmOptions, "Description Options": the description box's share of the window
// height, typed or set with an upside-down scroll bar; the main window follows at once.

#include <QDialog>

class DescriptionPane;
class QLineEdit;
class QPushButton;
class QScrollBar;

class DescriptionOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  DescriptionOptionsDialog(DescriptionPane& pane, QWidget* parent);

  QLineEdit* txtDescPercent = nullptr;
  QScrollBar* scrDescSize = nullptr;
  QPushButton* cmdOK = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DescriptionPane& pane_;
};
