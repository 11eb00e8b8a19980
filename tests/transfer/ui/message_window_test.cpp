/*
 * Drives the Qt dialog MessageWindow over a MessageFile and a customer record. Opening it fills
 * the sender from the customer and, when a message is waiting, puts that message's department and
 * text into the controls. Send writes through MessageFile and closes the dialog as accepted, while
 * Cancel and Escape remove the waiting file. When a write or removal fails, a warning is shown and
 * the window stays open with its text.
 */
#include "transfer/ui/message_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/unwritable_dir.h"

namespace {

struct MessageWindowTest : ::testing::Test {
  MessageWindowTest() {
    core.InitProgramPaths(dir.dir());
    customer.AccNum = 1234;
    customer.FirstName = "Mary";
    customer.LastName = "Smith";
    // No WorkFone is set, so the stored PHONE line ends in three spaces after the home number.
    customer.HomeFone = "555-0104";
  }

  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  CustomerRecord customer;
  MessageFile file{core, customer};
};

}  // namespace

TEST_F(MessageWindowTest, OpensWithEveryControlTheDepartmentsAndTheSender) {
  MessageWindow window(file, customer);
  EXPECT_EQ(window.objectName(), QStringLiteral("frmEmail"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Message To Quarnwick"));
  // Each control is looked up by its object name, so renaming one breaks this loop.
  for (const char* name : {"lblTo", "txtTo", "lblAttention", "lstAttention", "lblFrom", "txtFrom", "txtMessage",
                           "picMail", "cmdSend", "cmdCancel"})
    EXPECT_NE(window.findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(window.txtTo->text(), QStringLiteral("The Quarnwick Company"));
  EXPECT_EQ(window.txtFrom->text(), QStringLiteral("Account # 1234 - Mary Smith"));
  // Seven departments, with Customer Service chosen when nothing is waiting. The list is editable,
  // so a department can be typed that is not among them.
  ASSERT_EQ(window.lstAttention->count(), 7);
  EXPECT_EQ(window.lstAttention->itemText(1), QStringLiteral("QuarWords (Worlds of Quarnwick Letters Page)"));
  EXPECT_EQ(window.lstAttention->currentText(), QStringLiteral("Customer Service"));
  EXPECT_TRUE(window.lstAttention->isEditable());
  EXPECT_EQ(window.cmdSend->text(), QStringLiteral("&Send"));
  EXPECT_EQ(window.cmdCancel->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(window.txtMessage->toPlainText(), QString());

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Position and size follow the primary screen: on a 1920 by 1080 screen the window is 1536 by
  // 864 at x 192.
  EXPECT_EQ(window.x(), screen.width() / 10);
  EXPECT_EQ(window.width(), screen.width() * 8 / 10);
  EXPECT_EQ(window.height(), screen.height() * 8 / 10);
  // The texts and the list start after the column of captions.
  for (const QWidget* beside : {static_cast<QWidget*>(window.txtTo), static_cast<QWidget*>(window.lstAttention),
                                static_cast<QWidget*>(window.txtFrom)})
    for (const QLabel* caption : {window.lblTo, window.lblAttention, window.lblFrom})
      EXPECT_GE(beside->x(), caption->x() + caption->sizeHint().width()) << beside->objectName().toStdString();
  // The message box fills the width between the margins, above the buttons.
  EXPECT_EQ(window.txtMessage->width(), window.width() - 2 * window.txtMessage->x());
  // geometry().bottom() is the last pixel row, so strictly less puts the message box wholly above
  // the buttons; Send likewise sits wholly left of Cancel.
  EXPECT_LT(window.txtMessage->geometry().bottom(), window.cmdSend->y());
  EXPECT_LT(window.cmdSend->geometry().right(), window.cmdCancel->x());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MessageWindowTest, SendStoresTheMessageAndTheNextOpeningShowsItAgain) {
  {
    // The window lives in its own scope, so it is gone before the file is read and a new one
    // opens.
    MessageWindow window(file, customer);
    window.show();
    window.lstAttention->setEditText(QStringLiteral("Back Issues Desk"));  // typed, not in the list
    // The LF typed in the editor is stored as CR LF and the accented letter as the single byte
    // \xe9; both come back unchanged on reopening.
    window.txtMessage->setPlainText(QStringLiteral("Two lines,\ncaf\u00e9 included"));
    window.cmdSend->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_EQ(dir.Read("EMail.TXT"),
            "ATTN:  Back Issues Desk\r\nFROM:  Account # 1234 - Mary Smith\r\nPHONE: 555-0104   \r\n"
            "Two lines,\r\ncaf\xe9 included\r\n");
  MessageWindow again(file, customer);
  EXPECT_EQ(again.lstAttention->currentText(), QStringLiteral("Back Issues Desk"));
  EXPECT_EQ(again.txtMessage->toPlainText(), QStringLiteral("Two lines,\ncaf\u00e9 included"));

  file.WriteMessageFile({"General Manager", "Hi"});
  MessageWindow listed(file, customer);
  // A waiting department that is in the list selects its entry: General Manager is index 6, the
  // last of the seven.
  EXPECT_EQ(listed.lstAttention->currentIndex(), 6);
}

TEST_F(MessageWindowTest, CancelAndEscapeDiscardTheWaitingMessage) {
  for (const bool escape : {false, true}) {
    // Written again on each pass, since the previous pass removed it.
    ASSERT_TRUE(file.WriteMessageFile({"Customer Service", "Waiting"}));
    MessageWindow window(file, customer);
    window.show();
    EXPECT_EQ(window.txtMessage->toPlainText(), QStringLiteral("Waiting"));
    if (escape)
      QTest::keyClick(window.txtMessage, Qt::Key_Escape);
    else
      window.cmdCancel->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(file.Exists());
  }
}

TEST_F(MessageWindowTest, AFailedWriteKeepsTheWindowOpenWithTheText) {
  MessageWindow window(file, customer);
  window.show();
  window.txtMessage->setPlainText(QStringLiteral("Do not lose me"));
  // The directory is locked after the text is typed. The one Ok answers the write warning, and the
  // window keeps both its visibility and its text.
  const ScopedUnwritableDir locked(dir.dir());
  if (!locked.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  ui.Answer(MsgAnswer::Ok);
  window.cmdSend->click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Write Error");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.txtMessage->toPlainText(), QStringLiteral("Do not lose me"));
}

// Cancel that cannot remove the waiting message says so, and the window stays open
// with the message, which is still waiting: nothing pretends it was discarded.
TEST_F(MessageWindowTest, ACancelThatCannotDiscardTheWaitingMessageSaysSo) {
  ASSERT_TRUE(file.WriteMessageFile({"Customer Service", "Waiting"}));
  MessageWindow window(file, customer);
  window.show();
  // Locked only after the window opened, so loading the waiting message at opening was unaffected.
  const ScopedUnwritableDir locked(dir.dir());
  if (!locked.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  ui.Answer(MsgAnswer::Ok);
  window.cmdCancel->click();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Write Error");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_NE(ui.messages[0].text.find("could not be discarded"), std::string::npos) << ui.messages[0].text;
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.txtMessage->toPlainText(), QStringLiteral("Waiting"));
  EXPECT_TRUE(file.Exists());
}
