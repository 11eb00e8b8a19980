/*
 * Drives the password check and set-password dialogs with real Qt key presses and clicks, over a
 * CustomerFixture whose scripted ui records each message box and answers it with the reply queued
 * by Answer. Each test builds the logic over the fixture's customer first and then the dialog over
 * that logic. It then checks the widgets, the recorded boxes and the customer record. A reply is
 * always queued before the event that raises its box.
 */
#include "customer/ui/password_dialogs.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "customer/customer_fixture.h"

namespace {

// Sends only a Return key press, with no release, straight to the given widget, so the dialog's
// handling of Enter runs without needing focus or an active window.
void PressEnter(QWidget* box) {
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(box, &enter);
}

}  // namespace

TEST(PasswordCheckDialogUi, AWrongPasswordKeepsTheDialogThenTheRightOneClosesIt) {
  CustomerFixture f;
  f.customer.record.Password = "Secret";
  PasswordCheckLogic logic(f.customer);
  PasswordCheckDialog dialog(logic);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter Password"));
  EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.txtPassword->maxLength(), 15);
  // The title bar is expected to offer no close button, which leaves OK and Escape as the ways
  // out.
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

  dialog.txtPassword->setText(QStringLiteral("wrong"));
  // Queued before the press, so the mismatch box is answered Ok and is the only message recorded.
  f.ui.Answer(MsgAnswer::Ok);
  PressEnter(dialog.txtPassword);  // Enter in the box is OK
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Incorrect Password");
  EXPECT_EQ(f.ui.messages[0].text, "Password does not match!");
  EXPECT_TRUE(dialog.isVisible());
  // After a wrong try the whole text is expected to be selected, so the next typing replaces it.
  EXPECT_EQ(dialog.txtPassword->selectedText(), QStringLiteral("wrong"));
  EXPECT_EQ(logic.WrongTries, 1);

  // Differs from the stored Secret only in letter case, yet it is accepted, and TypedPassword
  // keeps the text exactly as typed.
  dialog.txtPassword->setText(QStringLiteral("sEcReT"));
  dialog.cmdOK->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(f.customer.TypedPassword, "sEcReT");
  // Still one message: the right password raises no further box.
  EXPECT_EQ(f.ui.messages.size(), 1u);
}

TEST(PasswordCheckDialogUi, EscapeCancelsAndTheComparisonFails) {
  CustomerFixture f;
  f.customer.record.Password = "Secret";
  bool allowed = true;
  // The callback gets the logic from VerifyCustomerPassword and shows the dialog itself. allowed
  // starts true, so the false result proves that Escape reached the comparison.
  allowed = VerifyCustomerPassword(f.customer, [](PasswordCheckLogic& logic) {
    PasswordCheckDialog dialog(logic);
    dialog.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.txtPassword, &escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_FALSE(allowed);
}

TEST(SetPasswordDialogUi, ANewPasswordIsTrimmedAndSavedOnceConfirmed) {
  CustomerFixture f;
  SetPasswordLogic logic(f.customer);
  SetPasswordDialog dialog(logic);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set Password"));
  EXPECT_EQ(dialog.txtPassword->echoMode(), QLineEdit::Password);  // typed hidden, and confirmed
  EXPECT_EQ(dialog.txtConfirm->echoMode(), QLineEdit::Password);
  EXPECT_EQ(dialog.txtPassword->maxLength(), 15);
  EXPECT_TRUE(dialog.lblExplain->wordWrap());

  // With both boxes empty, OK neither shows a box nor closes the dialog.
  dialog.cmdOK->click();  // empty box and no password: nothing happens
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(f.ui.messages.empty());

  // The spaces around the first entry make it differ from the confirm box, yet the pair is
  // expected to match after trimming and reach the Verify Password Change question.
  dialog.txtPassword->setText(QStringLiteral("  open up "));
  dialog.txtConfirm->setText(QStringLiteral("open up"));
  // Answering No to that question keeps the dialog open and leaves the record's Password empty.
  f.ui.Answer(MsgAnswer::No);
  PressEnter(dialog.txtPassword);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(f.customer.record.Password, "");

  f.ui.Answer(MsgAnswer::Yes);
  dialog.cmdOK->click();
  // Two messages: the question answered No and this one answered Yes.
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[1].title, "Verify Password Change");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(f.customer.record.Password, "open up");
  // A Yes also writes the customer file to disk.
  EXPECT_TRUE(std::filesystem::exists(f.CustomerFile()));
}

TEST(SetPasswordDialogUi, EnterInTheFirstBoxMovesOnAndTwoDifferentPasswordsAreRefused) {
  CustomerFixture f;
  SetPasswordLogic logic(f.customer);
  SetPasswordDialog dialog(logic);
  dialog.show();
  // Activation and focus are set so Enter in the first box moves on to the confirm box and raises
  // no box.
  QApplication::setActiveWindow(&dialog);
  dialog.txtPassword->setFocus();
  dialog.txtPassword->setText(QStringLiteral("secret"));
  PressEnter(dialog.txtPassword);
  EXPECT_TRUE(f.ui.messages.empty());
  dialog.txtConfirm->setText(QStringLiteral("secrte"));
  f.ui.Answer(MsgAnswer::Ok);
  // secrte differs from secret, so this Enter meets the mismatch box.
  PressEnter(dialog.txtConfirm);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text,
            "The two passwords you typed do not match. Please type the new password in both boxes.");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(f.customer.record.Password, "");
}
