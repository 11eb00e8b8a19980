#pragma once
// The customer password: the check made before the customer information window opens
// (frmPasswordCheck) and the dialog that sets, changes or removes it (frmPassword).

#include <functional>
#include <string>

#include "customer/customer_info.h"

inline constexpr int kPasswordMaxLength = 15;

// What a password dialog does after OK or Cancel.
enum class PasswordDialogStep {
  Close,
  Stay,              // nothing changes
  StayAndFocusText,  // focus back into txtPassword with its text selected
};

// frmPassword, "Set Password". Opened with the password the record holds.
class SetPasswordLogic {
 public:
  explicit SetPasswordLogic(CustomerInfo& customer) : OldPassword(customer.record.Password), customer_(customer) {}

  const std::string OldPassword;
  // The new password is typed hidden, so it is typed twice; the two must agree.
  PasswordDialogStep OnOk(const std::string& typed, const std::string& confirmation);
  PasswordDialogStep OnCancel() { return PasswordDialogStep::Close; }

 private:
  CustomerInfo& customer_;
};

// frmPasswordCheck, "Enter Password". Counts the wrong attempts since it opened.
class PasswordCheckLogic {
 public:
  explicit PasswordCheckLogic(CustomerInfo& customer) : customer_(customer) {}

  int WrongTries = 0;
  PasswordDialogStep OnOk(const std::string& typed);
  PasswordDialogStep OnCancel() { return PasswordDialogStep::Close; }

 private:
  CustomerInfo& customer_;
};

// True when no password is stored, or when the text typed last into the check dialog
// (shown modally by `showPasswordCheck`) matches it without regard to letter case.
bool VerifyCustomerPassword(CustomerInfo& customer,
                            const std::function<void(PasswordCheckLogic&)>& showPasswordCheck);

// cmdPassword and "Set &Password": false (after a hint) while the first-run setup has
// not yet saved the information; true when frmPassword may open.
bool MayOpenSetPassword(CustomerInfo& customer);

// Letter case folded as the system's code page does it, for the password comparison.
std::string UpperCase1252(const std::string& text);
