/*
 * Runs the OK steps of the two password dialogs and the gate before the customer window.
 * VerifyCustomerPassword clears TypedPassword and shows the check dialog through a callback.
 * Afterwards it compares what PasswordCheckLogic::OnOk stored with the record's password, so the
 * dialog itself only decides whether to close. SetPasswordLogic::OnOk stores a confirmed password
 * and writes the customer file.
 */
#include "customer/password.h"

#include "base/text.h"

// Folds byte by byte: ASCII a to z, and 0xE0 to 0xFE except 0xF7, move down by 0x20.
std::string UpperCase1252(const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      ch = static_cast<char>(c - 0x20);
    else if (c == 0x9A || c == 0x9C || c == 0x9E)  // s, oe and z with caron or ligature
      ch = static_cast<char>(c - 0x10);
    else if (c == 0xFF)
      ch = static_cast<char>(0x9F);
  }
  return out;
}

PasswordDialogStep SetPasswordLogic::OnOk(const std::string& typed, const std::string& confirmation) {
  Ui& ui = customer_.core().ui();
  // Both entries are trimmed, so leading and trailing blanks never become part of a password.
  const std::string newPassword = TrimBlanks(typed);
  if (newPassword != TrimBlanks(confirmation)) {
    ui.Message("Verify Password",
               "The two passwords you typed do not match. Please type the new password in both boxes.",
               MsgIcon::Warning, MsgButtons::Ok);
    return PasswordDialogStep::StayAndFocusText;
  }
  if (newPassword.empty()) {
    // A blank entry with no stored password has nothing to remove, so the dialog just stays.
    if (OldPassword.empty()) return PasswordDialogStep::Stay;
    if (ui.Message("Verify Password Removal", "Are you sure that you want to erase your password?",
                   MsgIcon::Critical, MsgButtons::YesNo) != MsgAnswer::Yes)
      return PasswordDialogStep::StayAndFocusText;
  } else if (ui.Message("Verify Password Change", "Are you sure that you want to save this new password?",
                        MsgIcon::Critical, MsgButtons::YesNo) != MsgAnswer::Yes) {
    return PasswordDialogStep::StayAndFocusText;
  }
  // A failed write has shown its own message; the new password holds in memory.
  customer_.record.Password = newPassword;
  customer_.WriteCustomerFile();
  return PasswordDialogStep::Close;
}

PasswordDialogStep PasswordCheckLogic::OnOk(const std::string& typed) {
  Ui& ui = customer_.core().ui();
  // Stored before comparing, because the caller checks TypedPassword again once the modal dialog
  // has closed.
  customer_.TypedPassword = typed;
  if (UpperCase1252(typed) == UpperCase1252(customer_.record.Password)) return PasswordDialogStep::Close;

  // The first three wrong entries only warn. The fourth, with WrongTries at 3, offers to delete
  // the customer file.
  if (WrongTries < 3) {
    ui.Message("Incorrect Password", "Password does not match!", MsgIcon::Warning, MsgButtons::Ok);
    ++WrongTries;
    return PasswordDialogStep::StayAndFocusText;
  }
  const MsgAnswer answer =
      ui.Message("Incorrect Password",
                 "Password does not match! Do you want to delete your customer information file and password "
                 "and reenter the information?",
                 MsgIcon::Warning, MsgButtons::YesNo, /*defaultButton=*/1);
  // Declining closes with the wrong text stored, so the caller's comparison fails and the window
  // does not open.
  if (answer != MsgAnswer::Yes) return PasswordDialogStep::Close;
  // A failed delete keeps the dialog open.
  if (!customer_.DeleteCustomerFile()) return PasswordDialogStep::Stay;
  customer_.ClearCustomerRecord();
  // The caller's comparison now succeeds and the empty customer window opens.
  customer_.TypedPassword = customer_.record.Password;
  return PasswordDialogStep::Close;
}

bool VerifyCustomerPassword(CustomerInfo& customer,
                            const std::function<void(PasswordCheckLogic&)>& showPasswordCheck) {
  // Cleared first so that closing by Cancel, which stores nothing, leaves an empty text that fails
  // against a stored password.
  customer.TypedPassword.clear();
  if (customer.record.Password.empty()) return true;
  PasswordCheckLogic dialog(customer);
  showPasswordCheck(dialog);
  return UpperCase1252(customer.TypedPassword) == UpperCase1252(customer.record.Password);
}

bool MayOpenSetPassword(CustomerInfo& customer) {
  if (customer.FirstRunSetup() && !customer.CustomerInfoComplete()) {
    customer.core().ui().Message("Quarnwick Message",
                                 "Please complete and save the customer information before entering a password.",
                                 MsgIcon::Information, MsgButtons::Ok);
    return false;
  }
  return true;
}
