/*
 * Tests the customer password flow, where VerifyCustomerPassword hands a PasswordCheckLogic to a
 * callback that plays the dialog, and each OnOk or OnCancel returns the next dialog step.
 * SetPasswordLogic changes or removes the stored password, and MayOpenSetPassword and
 * ShowCustomerInfo decide whether the screens behind it open. CustomerFixture supplies a customer
 * and a scripted UI that records every message shown. Message boxes take the answers queued with
 * f.ui.Answer in the order the boxes appear, so each test queues its answers before the call that
 * shows them.
 */
#include "customer/password.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "customer/customer_file_format.h"
#include "customer/show_customer_info.h"
#include "customer_fixture.h"
#include "support/unwritable_dir.h"

namespace {

// Drives the check dialog as a customer would: each text is typed and OK pressed
// until the dialog closes; with texts left over nothing more is typed.
struct TypedAttempts {
  explicit TypedAttempts(std::vector<std::string> typed, bool cancel = false)
      : texts(std::move(typed)), cancelAtEnd(cancel) {}

  std::vector<std::string> texts;
  // Each step returned by the dialog, in order, so a test can tell how many OK presses were
  // processed and what each one produced.
  std::vector<PasswordDialogStep> steps;
  bool cancelAtEnd = false;

  // Stops at the first Close, so any texts after it never reach the dialog. For example, five
  // texts that close on the fourth OK leave four steps.
  void operator()(PasswordCheckLogic& dialog) {
    for (const std::string& text : texts) {
      steps.push_back(dialog.OnOk(text));
      if (steps.back() == PasswordDialogStep::Close) return;
    }
    // Cancel is pressed only when every text was typed and none of them closed the dialog.
    if (cancelAtEnd) steps.push_back(dialog.OnCancel());
  }
};

// The lambda captures attempts by reference, so the steps it records can still be read after
// verification returns.
bool Verify(CustomerFixture& f, TypedAttempts& attempts) {
  return VerifyCustomerPassword(f.customer, [&](PasswordCheckLogic& d) { attempts(d); });
}

}  // namespace

// With no password stored, verification succeeds without calling the dialog callback, so shown
// stays false.
TEST(PasswordCheck, NoPasswordNeedsNoDialog) {
  CustomerFixture f;
  bool shown = false;
  EXPECT_TRUE(VerifyCustomerPassword(f.customer, [&](PasswordCheckLogic&) { shown = true; }));
  EXPECT_FALSE(shown);
}

TEST(PasswordCheck, LetterCaseIsIgnoredButBlanksCount) {
  CustomerFixture f;
  f.customer.record.Password = "Open\xE9Sesame";
  // The letters differ in case from the stored password, yet the first OK accepts the text and
  // shows no message.
  TypedAttempts right({"OPEN\xC9sesame"});
  EXPECT_TRUE(Verify(f, right));
  EXPECT_TRUE(f.ui.messages.empty());

  // This answers the mismatch message that the next attempt triggers.
  f.ui.Answer(MsgAnswer::Ok);
  // Only the trailing blank differs, so OK keeps the dialog open with the focus on the text. The
  // queued cancel then closes it and verification fails.
  TypedAttempts blank({"open\xE9sesame "}, true);
  EXPECT_FALSE(Verify(f, blank));
  EXPECT_EQ(blank.steps, (std::vector{PasswordDialogStep::StayAndFocusText, PasswordDialogStep::Close}));
}

TEST(PasswordCheck, CancelNeverOpensTheWindow) {
  CustomerFixture f;
  f.customer.record.Password = "pw";
  // No text is typed and Cancel is pressed at once, which is enough to refuse.
  TypedAttempts cancel({}, true);
  EXPECT_FALSE(Verify(f, cancel));
}

// For each answer, the first three wrong tries each show the plain mismatch message, answered Ok.
// The fourth shows a Yes/No warning whose default button is index 1 (No).
TEST(PasswordCheck, FourthWrongAttemptOffersToDeleteTheFile) {
  for (MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
    CustomerFixture f;
    f.customer.record = SampleRecord();
    ASSERT_TRUE(f.customer.WriteCustomerFile());
    for (int i = 0; i < 3; ++i) f.ui.Answer(MsgAnswer::Ok);
    f.ui.Answer(answer);
    // The fourth OK closes the dialog, so "e" is never typed.
    TypedAttempts wrong({"a", "b", "c", "d", "e"});
    const bool opens = Verify(f, wrong);

    ASSERT_EQ(f.ui.messages.size(), 4u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.ui.messages[i].title, "Incorrect Password");
      EXPECT_EQ(f.ui.messages[i].text, "Password does not match!");
    }
    EXPECT_EQ(f.ui.messages[3].title, "Incorrect Password");
    EXPECT_EQ(f.ui.messages[3].text,
              "Password does not match! Do you want to delete your customer information file and password and "
              "reenter the information?");
    EXPECT_EQ(f.ui.messages[3].icon, MsgIcon::Warning);
    EXPECT_EQ(f.ui.messages[3].defaultButton, 1);  // No
    EXPECT_EQ(wrong.steps.size(), 4u);
    EXPECT_EQ(wrong.steps.back(), PasswordDialogStep::Close);

    // Yes removes the file and resets the record; comparing the two encodings checks every encoded
    // field at once. No keeps both the file and the record, and verification fails.
    if (answer == MsgAnswer::Yes) {
      EXPECT_TRUE(opens);
      EXPECT_FALSE(std::filesystem::exists(f.CustomerFile()));
      EXPECT_EQ(EncodeCustomerRecord(f.customer.record, 1), EncodeCustomerRecord(CustomerRecord{}, 1));
    } else {
      EXPECT_FALSE(opens);
      EXPECT_TRUE(std::filesystem::exists(f.CustomerFile()));
      EXPECT_EQ(f.customer.record.CSC, "123");
    }
  }
}

// WrongTries is set to 3 so that the next OK counts as the fourth wrong attempt. Yes accepts the
// deletion, and Ok answers the "File Delete Error" message that follows.
TEST(PasswordCheck, FailedDeletionKeepsTheDialogAndTheRecord) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  ASSERT_TRUE(f.customer.WriteCustomerFile());
  PasswordCheckLogic dialog(f.customer);
  dialog.WrongTries = 3;
  f.ui.Answer(MsgAnswer::Yes);
  f.ui.Answer(MsgAnswer::Ok);
  {
    ScopedUnwritableDir unwritable(f.dir.path().string());
    // Without a refused deletion the failure path cannot be reached, so the test is skipped
    // instead of passing falsely.
    if (!unwritable.Works()) GTEST_SKIP() << "this file system cannot refuse the deletion";
    // Stay rather than Close: the dialog remains open, and the password and the file both survive.
    EXPECT_EQ(dialog.OnOk("wrong"), PasswordDialogStep::Stay);
  }
  EXPECT_EQ(f.ui.messages.at(1).title, "File Delete Error");
  EXPECT_EQ(f.customer.record.Password, "Secret");
  EXPECT_TRUE(std::filesystem::exists(f.CustomerFile()));
}

TEST(SetPassword, ChangeRemoveAndNothing) {
  CustomerFixture f;
  {
    SetPasswordLogic dialog(f.customer);
    // With no old password and only blanks typed, the dialog returns Stay before any answer is
    // queued.
    EXPECT_EQ(dialog.OnOk("   ", ""), PasswordDialogStep::Stay);  // no password, nothing typed
    f.ui.Answer(MsgAnswer::Ok);
    // The verify text differs, so the "Verify Password" warning appears and focus returns to the
    // text. The record is not changed.
    EXPECT_EQ(dialog.OnOk(" new one ", "new on"), PasswordDialogStep::StayAndFocusText);
    EXPECT_EQ(f.ui.messages.back().title, "Verify Password");
    EXPECT_EQ(f.ui.messages.back().icon, MsgIcon::Warning);
    EXPECT_EQ(f.customer.record.Password, "");
    // Answers the box that the next OK shows, which keeps the dialog open with the focus on the
    // text.
    f.ui.Answer(MsgAnswer::No);
    EXPECT_EQ(dialog.OnOk(" new one ", "new one"), PasswordDialogStep::StayAndFocusText);
    f.ui.Answer(MsgAnswer::Yes);
    // Both texts match. Yes confirms "Verify Password Change" and the dialog closes.
    EXPECT_EQ(dialog.OnOk(" new one ", " new one "), PasswordDialogStep::Close);
    EXPECT_EQ(f.ui.messages.back().title, "Verify Password Change");
    EXPECT_EQ(f.ui.messages.back().text, "Are you sure that you want to save this new password?");
    EXPECT_EQ(f.ui.messages.back().icon, MsgIcon::Critical);
  }
  // The stored password has its outer blanks removed, and saving also writes it to CustInfo.BIN.
  EXPECT_EQ(f.customer.record.Password, "new one");
  CustomerRecord onDisk;
  DecodeCustomerRecord(f.dir.Read("CustInfo.BIN"), onDisk);
  EXPECT_EQ(onDisk.Password, "new one");

  SetPasswordLogic dialog(f.customer);
  // A new dialog reads the old password from the record.
  EXPECT_EQ(dialog.OldPassword, "new one");
  f.ui.Answer(MsgAnswer::Yes);
  // Both boxes empty while a password exists means removal, confirmed by Yes to "Verify Password
  // Removal".
  EXPECT_EQ(dialog.OnOk("", ""), PasswordDialogStep::Close);
  EXPECT_EQ(f.ui.messages.back().title, "Verify Password Removal");
  EXPECT_EQ(f.ui.messages.back().text, "Are you sure that you want to erase your password?");
  EXPECT_EQ(f.customer.record.Password, "");
  EXPECT_EQ(dialog.OnCancel(), PasswordDialogStep::Close);
}

// During first-run setup, Set Password is refused with a hint until the customer information is
// marked complete.
TEST(SetPassword, FirstRunShowsOnlyAHintUntilSaved) {
  CustomerFixture f;
  f.customer.BeginFirstRunSetup();
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(MayOpenSetPassword(f.customer));
  EXPECT_EQ(f.ui.messages.at(0).text,
            "Please complete and save the customer information before entering a password.");
  f.customer.SetCustomerInfoComplete(true);
  EXPECT_TRUE(MayOpenSetPassword(f.customer));
}

namespace {

// Records each screen call in order. Its password dialog presses OK once with `typed` and never
// cancels.
class FakeScreens : public CustomerScreens {
 public:
  void OpenCustomerWindow() override { calls.push_back("open"); }
  void HideMainWindow() override { calls.push_back("hide"); }
  void ShowPasswordCheckDialog(PasswordCheckLogic& dialog) override {
    calls.push_back("password");
    dialog.OnOk(typed);
  }
  void SaveMainWindowGeometry() override { calls.push_back("geometry"); }

  std::string typed;
  std::vector<std::string> calls;
};

}  // namespace

// The right password, typed in another case, leads to saving the geometry, opening the customer
// window and hiding the main window, in that order. Status panel 1 starts with the loading text
// and ends with "Ready".
TEST(CustomerStartup, ShowCustomerInfoOpensOnlyBehindTheRightPassword) {
  CustomerFixture f;
  f.customer.record.Password = "pw";
  FakeScreens screens;
  screens.typed = "PW";
  ShowCustomerInfo(f.customer, screens);
  EXPECT_EQ(screens.calls, (std::vector<std::string>{"password", "geometry", "open", "hide"}));
  EXPECT_EQ(f.ui.statusTexts[1].front(), "Loading customer information screen...");
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");

  screens.calls.clear();
  screens.typed = "wrong";
  // Answers the mismatch message. After the wrong password nothing past the dialog runs, and the
  // busy pointer is not left on.
  f.ui.Answer(MsgAnswer::Ok);
  ShowCustomerInfo(f.customer, screens);
  EXPECT_EQ(screens.calls, std::vector<std::string>{"password"});
  EXPECT_FALSE(f.ui.busyPointer);
}
