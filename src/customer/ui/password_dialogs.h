#pragma once
// frmPassword ("Set Password") and frmPasswordCheck ("Enter Password"): modal
// dialogs that hand OK and Cancel to the password logic and do what it answers.

#include <QDialog>

#include "customer/password.h"

class QLabel;
class QLineEdit;
class QPushButton;

// What both dialogs share: the text box, OK and Cancel handed to the logic, and
// the logic's answer carried out.
class PasswordDialogBase : public QDialog {
  Q_OBJECT
 public:
  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  // Escape and the close box act as Cancel.
  void reject() override;

 protected:
  PasswordDialogBase(QWidget* parent, Qt::WindowFlags flags);
  // Creates the text box and the two buttons and wires them to the logic.
  void CreateControls(bool hideTyping);
  bool eventFilter(QObject* watched, QEvent* event) override;
  virtual PasswordDialogStep OnOk(const std::string& typed) = 0;
  virtual PasswordDialogStep OnCancel() = 0;
  // Enter in a text box: OK.
  virtual void EnterPressed(QLineEdit* box);

 private:
  void Apply(PasswordDialogStep step);
};

class SetPasswordDialog : public PasswordDialogBase {
  Q_OBJECT
 public:
  SetPasswordDialog(SetPasswordLogic& logic, QWidget* parent = nullptr);

  QLabel* lblExplain = nullptr;
  // The password is typed hidden, so a second box confirms it.
  QLineEdit* txtConfirm = nullptr;

 protected:
  PasswordDialogStep OnOk(const std::string& typed) override;
  PasswordDialogStep OnCancel() override { return logic_.OnCancel(); }
  // Enter in the first box moves on to the second while that is still empty.
  void EnterPressed(QLineEdit* box) override;

 private:
  SetPasswordLogic& logic_;
};

class PasswordCheckDialog : public PasswordDialogBase {
  Q_OBJECT
 public:
  PasswordCheckDialog(PasswordCheckLogic& logic, QWidget* parent = nullptr);

  QLabel* picLock = nullptr;

 protected:
  PasswordDialogStep OnOk(const std::string& typed) override { return logic_.OnOk(typed); }
  PasswordDialogStep OnCancel() override { return logic_.OnCancel(); }

 private:
  PasswordCheckLogic& logic_;
};
