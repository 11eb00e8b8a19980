#pragma once
// frmFind: the small always-on-top dialog at the right edge of the screen that asks
// for the text to find. OK hides it, runs the search and discards it.

#include <QDialog>
#include <QPointer>

class FindCommands;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class FindDialog : public QDialog {
  Q_OBJECT
 public:
  // `mainWindow` gets the keyboard back when the dialog closes.
  FindDialog(FindCommands& find, QWidget* mainWindow);

  // Fills the dialog from the find commands, places it and shows it on top.
  void Open();
  // True once OK or Cancel ended it (it may still run its search).
  bool Finished() const { return finished_; }

  QLabel* lblFindWhat = nullptr;
  QLineEdit* txtFindText = nullptr;
  QCheckBox* chkFindDescriptions = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* Label1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OkClicked();
  void Discard();

  FindCommands& find_;
  QPointer<QWidget> mainWindow_;
  bool finished_ = false;
};
