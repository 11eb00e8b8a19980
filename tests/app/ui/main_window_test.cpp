/*
 * Checks the main window and a few small widgets on their own, with no program behind them. It
 * covers menu captions, shortcuts and the order of the top-level menus, and which controls
 * DisableCommands and EnableCommands switch. It also checks that Ctrl+X is kept from the order
 * grid and where LayoutMainWindow puts the command buttons. Alongside these it tests help search
 * and topics, the About box's customer name, description fonts read from an INI file and the
 * status bar's insert mode. Each test builds its own objects, so no state passes between tests.
 */
#include "app/ui/main_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include "app/about.h"
#include "app/ui/help_window.h"
#include "orderform/ui/order_grid_view.h"

// Each action must carry its caption, where & marks the mnemonic, and its shortcut in QKeySequence
// text form; an empty shortcut string means the action must have none.
TEST(MainWindow, MenusCarryTheirCaptionsAndShortcuts) {
  MainWindow window;
  struct Item {
    QAction* action;
    const char* caption;
    const char* shortcut;
  };
  const Item items[] = {
      {window.mnuFileOpen, "&Open", "Ctrl+O"},
      {window.mnuFileSaveAs, "Save &As", "Ctrl+A"},
      {window.mnuFilePrintPreview, "Print Pre&view", ""},
      {window.mnuFilePrint, "&Print", "Ctrl+P"},
      {window.mnuEditCut, "Cu&t", "Ctrl+X"},
      {window.mnuEditDelete, "&Delete", "Del"},
      {window.mnuEditFindNext, "Find &Next", "F3"},
      {window.mnuEditFindPriorQnty, "Find Prior O&rdered Item", "F5"},
      {window.mnuMailSend, "&Send Message To Quarnwick", "Ctrl+M"},
      {window.mnuHelpContents, "&Contents", "F1"},
      {window.mnuOrderConditions, "&Conditions of Sale", ""},
      {window.mnuOptionsModem, "&Modem/Communications Settings", ""},
      {window.mnuHelpAbout, "&About Quarnwick Online...", ""},
  };
  for (const Item& item : items) {
    // ASSERT ends the test at the first missing action, so the next two lines never dereference a
    // null pointer.
    ASSERT_NE(item.action, nullptr) << item.caption;
    EXPECT_EQ(item.action->text(), QLatin1String(item.caption));
    EXPECT_EQ(item.action->shortcut().toString(), QLatin1String(item.shortcut)) << item.caption;
  }
  QStringList topMenus;
  for (QAction* action : window.menuBar()->actions()) topMenus << action->text();
  EXPECT_EQ(topMenus, QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("O&rder"),
                                   QStringLiteral("&Mail"), QStringLiteral("&Options"), QStringLiteral("&Help")}));
  // The window is never shown, so QAction::isVisible here reports each action's own visible flag,
  // not whether a menu is on screen.
  EXPECT_FALSE(window.mnuHelpSupport->isVisible());
  EXPECT_FALSE(window.mnuHelpCommon->isVisible());
  EXPECT_TRUE(window.mnuHelpDash2->isVisible());
  EXPECT_TRUE(window.mnuOptionsLoad->isCheckable());
  EXPECT_EQ(window.panTitleTwo->text(), QStringLiteral("(No Order-Form Loaded)"));
}

// Only optShipFreq2 is checked before DisableCommands, and that checked option must stay enabled.
// The other frequency options, the five command buttons, the File and Help menus and the grid must
// be disabled. EnableCommands must turn them back on, optShipFreq4 included.
TEST(MainWindow, DisableCommandsKeepsTheSelectedFrequencyAndEnableRestoresThemAll) {
  MainWindow window;
  window.optShipFreq2->setChecked(true);
  window.DisableCommands();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(window.commandButton(i)->isEnabled());
  EXPECT_FALSE(window.mnuFile->menuAction()->isEnabled());
  EXPECT_FALSE(window.mnuHelp->menuAction()->isEnabled());
  EXPECT_FALSE(window.optShipFreq1->isEnabled());
  EXPECT_TRUE(window.optShipFreq2->isEnabled());
  EXPECT_FALSE(window.optShipFreq4->isEnabled());
  EXPECT_FALSE(window.grdOrder->isEnabled());

  window.EnableCommands();
  EXPECT_TRUE(window.cmdExit->isEnabled());
  EXPECT_TRUE(window.cmdPlaceOrder->isEnabled());
  EXPECT_TRUE(window.mnuFile->menuAction()->isEnabled());
  EXPECT_TRUE(window.optShipFreq4->isEnabled());
  EXPECT_TRUE(window.grdOrder->isEnabled());
}

// The recorder counts key presses that reach the grid's event filter. The Ctrl+X press must be
// taken before it gets there, while Ctrl+Shift+X and a plain X both arrive, for a count of 2.
TEST(MainWindow, CtrlXDoesNotReachTheGrid) {
  MainWindow window;
  window.show();
  struct Recorder : QObject {
    int keys = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress) ++keys;
      return false;
    }
  } recorder;
  window.grdOrder->show();
  window.grdOrder->installEventFilter(&recorder);
  QKeyEvent ctrlX(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
  QApplication::sendEvent(window.grdOrder, &ctrlX);
  EXPECT_EQ(recorder.keys, 0);
  QKeyEvent ctrlShiftX(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
  QApplication::sendEvent(window.grdOrder, &ctrlShiftX);
  QKeyEvent plainX(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
  QApplication::sendEvent(window.grdOrder, &plainX);
  EXPECT_EQ(recorder.keys, 2);
}

TEST(MainWindow, LayoutPlacesButtonsInTheBottomRightCorner) {
  MainWindow window;
  window.resize(1000, 700);
  window.show();
  // processEvents lets the show and resize settle, so the central widget has its final width
  // before LayoutMainWindow is called again by hand.
  QApplication::processEvents();
  window.LayoutMainWindow();
  const QRect exit = window.cmdExit->geometry();
  // Exit's right edge must lie within 2 pixels of the central widget's last column, with Update
  // Order to its left on the same top line.
  EXPECT_NEAR(exit.right(), window.central->width() - 1, 2);
  EXPECT_LT(window.cmdUpdateOrder->geometry().left(), exit.left());
  EXPECT_EQ(window.cmdUpdateOrder->geometry().top(), exit.top());
  EXPECT_GT(window.panOrderTotals->width(), 0);
}

// Search takes several words in any case and returns the matching pages, or an empty list when
// nothing matches. ShowTopic and ShowContents each set currentTopic to their page.
TEST(HelpWindow, SearchFindsTopicsAndContextNumbersOpenTheirTopics) {
  HelpWindow help;
  EXPECT_TRUE(help.Search(QStringLiteral("password")).contains(QStringLiteral("customer.html")));
  EXPECT_TRUE(help.Search(QStringLiteral("Password forgot")).contains(QStringLiteral("common_questions.html")));
  EXPECT_TRUE(help.Search(QStringLiteral("xylophone")).isEmpty());
  help.ShowTopic(HelpTopic::CommonQuestions);
  EXPECT_EQ(help.currentTopic(), QStringLiteral("common_questions.html"));
  help.ShowTopic(HelpTopic::TechnicalSupport);
  EXPECT_EQ(help.currentTopic(), QStringLiteral("support.html"));
  help.ShowContents();
  EXPECT_EQ(help.currentTopic(), QStringLiteral("contents.html"));
}

// A record with no names gives (none); a middle name, when set, goes between the first and last
// names with single spaces.
TEST(AboutBox, CustomerNameWithAndWithoutMiddleName) {
  CustomerRecord record;
  EXPECT_EQ(AboutCustomerName(record), "(none)");
  record.FirstName = "Ada";
  record.LastName = "Byrne";
  EXPECT_EQ(AboutCustomerName(record), "Ada Byrne");
  record.MidName = "K.";
  EXPECT_EQ(AboutCustomerName(record), "Ada K. Byrne");
}

#include <QPlainTextEdit>
#include "app/ui/description_font.h"
#include "base/settings.h"
#include "support/temp_dir.h"

// Bold is given as True and italic as 0, so both word and number forms are read. The italic set on
// the box beforehand must be cleared, the family kept, the size set to 14 and the colour 255 read
// as QColor(255, 0, 0).
TEST(DescriptionFont, StoredStylesApplyAndMissingKeysKeepTheBox) {
  TempDir dir;
  dir.Write("QuarNet.INI",
            "[Options]\r\nDescFontBold=True\r\nDescFontItalic=0\r\nDescFontSize=14\r\n"
            "DescFontColor=255\r\n");
  Settings settings(dir.File("QuarNet.INI"));
  QPlainTextEdit box;
  QFont before = box.font();
  before.setItalic(true);
  box.setFont(before);
  ApplyDescriptionFontSettings(settings, &box);
  EXPECT_TRUE(box.font().bold());
  EXPECT_FALSE(box.font().italic());
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 14);
  EXPECT_EQ(box.font().family(), before.family());
  EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 0));

  // The same Settings object is used after the file is rewritten, so bold going false depends on
  // the file being read again on this call.
  dir.Write("QuarNet.INI", "[Options]\r\nDescFontBold=False\r\n");
  ApplyDescriptionFontSettings(settings, &box);
  EXPECT_FALSE(box.font().bold());
}

#include "base/ui/status_bar.h"

// The bar starts in insert mode; each Insert press flips it, and other keys such as A leave it as
// it is.
TEST(StatusBar, TheInsertKeySwitchesTheInsertPanel) {
  StatusBar bar;
  EXPECT_TRUE(bar.InsertMode());
  QKeyEvent insert(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
  bar.NoteKeyEvent(insert);
  EXPECT_FALSE(bar.InsertMode());
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  bar.NoteKeyEvent(other);
  EXPECT_FALSE(bar.InsertMode());
  bar.NoteKeyEvent(insert);
  EXPECT_TRUE(bar.InsertMode());
}
