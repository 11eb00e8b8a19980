#pragma once
// frmPassword ("Set Password") and frmPasswordCheck ("Enter Password"): modal
// dialogs that hand OK and Cancel to the password logic and do what it answers.

#include <QDialog>

#include "customer/password.h"

class QLabel;
class QLineEdit;
class QPushButton;

class SetPasswordDialog : public QDialog {
  Q_OBJECT
 public:
  SetPasswordDialog(SetPasswordLogic& logic, QWidget* parent = nullptr);

  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QLabel* lblExplain = nullptr;

  // Escape and the close box act as Cancel.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply(PasswordDialogStep step);

  SetPasswordLogic& logic_;
};

class PasswordCheckDialog : public QDialog {
  Q_OBJECT
 public:
  PasswordCheckDialog(PasswordCheckLogic& logic, QWidget* parent = nullptr);

  QLabel* picLock = nullptr;
  QLineEdit* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply(PasswordDialogStep step);

  PasswordCheckLogic& logic_;
};
