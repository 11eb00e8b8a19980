/*
 * Drives ConditionsDialog with real key events and button clicks. It checks what the dialog shows,
 * that its texts cannot be edited, and what Enter, Escape and the Agree button store through
 * ConditionsOfSale. The fixture writes both text files before pointing the core at the directory,
 * so the dialog finds texts to load when it is built.
 */
#include "app/ui/conditions_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/conditions.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

struct ConditionsDialogFixture : ::testing::Test {
  ConditionsDialogFixture() {
    // The files end in CR LF, while the dialog shows its text with plain LF line ends.
    dir.Write("CONDITNS.TXT", "Orders are final.\r\n");
    dir.Write("DISCLAIM.TXT", "Prices may change.\r\n");
    core.InitProgramPaths(dir.dir());
  }
  // Sends a single key press, with no release, straight to target, whatever widget has the focus.
  void Key(QWidget* target, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
  }
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  ConditionsOfSale conditions{core};
};

}  // namespace

TEST_F(ConditionsDialogFixture, EnterAsksToCloseAndCancelKeepsTheDialogWithNothingWritten) {
  ConditionsDialog dialog(conditions);
  dialog.show();
  EXPECT_EQ(dialog.txtConditions->toPlainText(), QStringLiteral("Orders are final.\n"));
  dialog.txtConditions->setFocus();
  // A printable key in the read-only box leaves the text unchanged.
  Key(dialog.txtConditions, Qt::Key_A, QStringLiteral("a"));  // nothing can be typed
  EXPECT_EQ(dialog.txtConditions->toPlainText(), QStringLiteral("Orders are final.\n"));

  ui.Answer(MsgAnswer::Cancel);
  // Enter in a text box asks the closing question, as refusing does. Cancel keeps the dialog open
  // and stores nothing, so the setting still reads "unset".
  Key(dialog.txtConditions, Qt::Key_Return);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The ordering program will close now.");
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "Disclaimer", "unset"), "unset");

  Key(&dialog, Qt::Key_Escape);  // no way out but the two buttons
  EXPECT_TRUE(dialog.isVisible());

  ui.Answer(MsgAnswer::Ok);
  // The keypad Enter in the other box, answered with Ok, closes the dialog and stores the refusal
  // as NO.
  Key(dialog.txtDisclaimer, Qt::Key_Enter);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "Disclaimer", ""), "NO");
}

TEST_F(ConditionsDialogFixture, AgreeingStoresTheAcceptance) {
  ConditionsDialog dialog(conditions);
  dialog.show();
  // Fonts are compared in points: 8.25 for the dialog and 13.5 for the heading label.
  EXPECT_DOUBLE_EQ(dialog.font().pointSizeF(), 8.25);
  EXPECT_DOUBLE_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->font().pointSizeF(), 13.5);
  EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
            QStringLiteral("Order Disclaimer & Information"));
  // Clicking Agree accepts the dialog and stores YES.
  dialog.findChild<QPushButton*>(QStringLiteral("cmdAgree"))->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(conditions.ConditionsAccepted);
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "Disclaimer", ""), "YES");
}
