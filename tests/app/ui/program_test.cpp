// The program as a customer meets it: start-up on the sample directory, then the
// order form's everyday commands through the main window's own controls.
#include "app/ui/program.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/ui/main_window.h"
#include "base/file_io.h"
#include "base/text.h"
#include "orderform/order_journal.h"
#include "orderform/order_journal_format.h"
#include "orderform/ui/order_grid_model.h"
#include "support/scripted_ui.h"
#include "support/ui/modal.h"
#include "support/ui/sample_dir.h"

namespace {

// The first item row of the form without a quantity.
int FirstEmptyItemRow(const OrderGrid& grid) {
  // Grid rows run from 1 up to RowCount inclusive. A row qualifies when it has a product code and
  // a price, an empty quantity and a quantity cell that is not locked.
  for (int row = 1; row <= grid.RowCount(); ++row)
    if (!grid.Text(GridColumn::ProdCode, row).empty() && grid.Text(GridColumn::Quantity, row).empty() &&
        !grid.Text(GridColumn::OurPrice, row).empty() && !grid.Locked(GridColumn::Quantity, row))
      return row;
  // 0 means no such row; callers assert a result above 0 before using it.
  return 0;
}

// Each test gets a fresh sample directory, a fake clock and a ScriptedUi. The ScriptedUi records
// every message and hands out queued answers in order.
struct ProgramFixture : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << "the sample directory tool did not run";
    // Disclaimer YES lets start-up pass the conditions of sale without the dialog; the refusal
    // test sets NO to bring the dialog up.
    sample.Set("OrderInfo", "Disclaimer", "YES");
  }
  SampleProgramDir sample;
  FakeClock clock;
  ScriptedUi ui{&clock};
};

}  // namespace

TEST_F(ProgramFixture, StartsOnTheCurrentFormAndOrdersSavesAndReopens) {
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  MainWindow& w = program.window();
  EXPECT_EQ(w.panTitleTwo->text(), QStringLiteral("December 2026 Order Form - Due Date 11/20/2026"));
  EXPECT_TRUE(w.grdOrder->isVisible());
  EXPECT_EQ(program.core().feedback.StatusText(), "Ready");
  EXPECT_FALSE(program.orderForm().OrderChanged());
  const QString subtotalBefore = w.txtSubtotal->text();

  OrderGridModel& model = *w.grdOrder->gridModel();
  OrderGrid& grid = model.grid();
  const int row = FirstEmptyItemRow(grid);
  ASSERT_GT(row, 0);
  // The model counts rows from 0, so grid row row is model row row - 1. Column 0 is the cell the
  // grid then reports as Quantity.
  w.grdOrder->setCurrentIndex(model.index(row - 1, 0));  // the customer edits at the caret
  // A quantity of 3 must fill the row's total, change the subtotal and mark the order changed.
  ASSERT_TRUE(model.setData(model.index(row - 1, 0), QStringLiteral("3"), Qt::EditRole));
  EXPECT_EQ(grid.Text(GridColumn::Quantity, row), "3");
  EXPECT_FALSE(grid.Text(GridColumn::TotalPrice, row).empty());
  EXPECT_NE(w.txtSubtotal->text(), subtotalBefore);
  EXPECT_TRUE(program.orderForm().OrderChanged());

  // Choosing the second shipping frequency must show the service-charge message.
  w.optShipFreq2->click();
  EXPECT_FALSE(w.txtServiceChargeMsg->isHidden());

  // Save must raise no message and clear the changed flag. Open Current then restores both the
  // quantity and the chosen frequency, leaving the order unchanged.
  w.cmdSave->click();
  EXPECT_FALSE(program.orderForm().OrderChanged());
  EXPECT_TRUE(ui.messages.empty());

  // Open Current reads the saved order back.
  w.mnuFileOpenCurrent->trigger();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, row), "3");
  EXPECT_TRUE(w.optShipFreq2->isChecked());
  EXPECT_FALSE(program.orderForm().OrderChanged());
}

TEST_F(ProgramFixture, ClosingWithAnUnsavedOrderAsksFirst) {
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  MainWindow& w = program.window();
  OrderGridModel& model = *w.grdOrder->gridModel();
  const int row = FirstEmptyItemRow(model.grid());
  w.grdOrder->setCurrentIndex(model.index(row - 1, 0));
  model.setData(model.index(row - 1, 0), QStringLiteral("2"), Qt::EditRole);

  // The Cancel answer meets the Order Not Saved question, so close returns false and the window
  // stays. The queued No then lets the second close go through without saving.
  ui.Answer(MsgAnswer::Cancel);
  EXPECT_FALSE(w.close());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Order Not Saved");

  ui.Answer(MsgAnswer::No);
  EXPECT_TRUE(w.close());
}

TEST_F(ProgramFixture, EditUndoAndRedoNameTheStepAndACleanExitLeavesNoJournal) {
  std::string journal;
  {
    // The program lives in an inner scope, so the journal can be checked after the Program is
    // destroyed. A clean exit must remove the file.
    Program program(sample.path(), &ui);
    ASSERT_TRUE(program.Start());
    MainWindow& w = program.window();
    EXPECT_FALSE(w.mnuEditUndo->isEnabled());
    OrderGridModel& model = *w.grdOrder->gridModel();
    OrderGrid& grid = model.grid();
    const int row = FirstEmptyItemRow(grid);
    const QString subtotalBefore = w.txtSubtotal->text();
    w.grdOrder->setCurrentIndex(model.index(row - 1, 0));
    model.setData(model.index(row - 1, 0), QStringLiteral("2"), Qt::EditRole);
    EXPECT_TRUE(w.mnuEditUndo->isEnabled());
    // The undo caption names the edited column. After undo the quantity and subtotal are back and
    // undo is disabled, while redo carries the same name.
    EXPECT_EQ(w.mnuEditUndo->text(), QStringLiteral("&Undo Quantity"));

    w.mnuEditUndo->trigger();
    EXPECT_EQ(grid.Text(GridColumn::Quantity, row), "");
    EXPECT_EQ(w.txtSubtotal->text(), subtotalBefore);
    EXPECT_FALSE(w.mnuEditUndo->isEnabled());
    EXPECT_EQ(w.mnuEditRedo->text(), QStringLiteral("&Redo Quantity"));
    w.mnuEditRedo->trigger();
    EXPECT_EQ(grid.Text(GridColumn::Quantity, row), "2");

    // Tick is called by hand so that this session's journal is written to disk before its
    // existence is checked.
    program.orderForm().Journal().Tick();
    journal = program.orderForm().Journal().SessionPath();
    ASSERT_TRUE(std::filesystem::exists(journal));
    // Redo left the order changed, so closing asks about saving; No closes without saving.
    ui.Answer(MsgAnswer::No);
    EXPECT_TRUE(w.close());
  }
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// What a kill left is offered once the start is ready, so that the recovered
// quantities stay unsaved rather than being taken for the loaded order.
TEST_F(ProgramFixture, AJournalLeftByAKillIsOfferedAtTheNextStart) {
  // The first Program only finds an empty row, its product code, the form name and the journal
  // path of the saved order. The journal is then built by hand, as a killed session would leave
  // it, holding one quantity of 4 for that row.
  std::string journal, code, formName, subtotal;
  int row = 0;
  {
    Program program(sample.path(), &ui);
    ASSERT_TRUE(program.Start());
    OrderGrid& grid = program.window().grdOrder->gridModel()->grid();
    row = FirstEmptyItemRow(grid);
    code = grid.Text(GridColumn::ProdCode, row);
    formName = TrimBlanks(program.orderForm().Form().Header.FormName.Text());
    journal = JournalPathFor(program.orderForm().Current().SavedOrderPath());
  }
  std::string bytes = JournalHeaderBytes(formName, 0);
  AppendJournalEntry(bytes, row, code, 4);
  ASSERT_TRUE(ReplaceFileAtomically(journal, bytes, true));

  Program program(sample.path(), &ui);
  // Yes answers Recover Order. The message counts the single entry, the grid shows 4 and the order
  // counts as changed, so a later Tick keeps a journal in place.
  ui.Answer(MsgAnswer::Yes);
  ASSERT_TRUE(program.Start());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Recover Order");
  EXPECT_TRUE(ui.messages[0].text.starts_with("Recover the 1 quantities changed since ")) << ui.messages[0].text;
  EXPECT_EQ(program.window().grdOrder->gridModel()->grid().Text(GridColumn::Quantity, row), "4");
  EXPECT_TRUE(program.orderForm().OrderChanged());
  program.orderForm().Journal().Tick();
  EXPECT_TRUE(std::filesystem::exists(journal));
}

// The check marks of Options > Background Image follow the program's choice: a
// second click on the chosen picture does not take its mark away.
TEST_F(ProgramFixture, TheBackgroundMenuMarksThePictureChosen) {
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  MainWindow& w = program.window();
  const QList<QAction*> items = w.mnuOptionsBack->actions();
  ASSERT_GE(items.size(), 3);
  const auto marks = [&items] {
    QList<bool> checked;
    for (QAction* item : items) checked << item->isChecked();
    return checked;
  };
  // At start item 2 carries the only mark; triggering item 1 twice must leave just item 1 checked
  // after each click.
  EXPECT_EQ(marks().indexOf(true), 2);  // the sample directory chose the worlds picture
  EXPECT_EQ(marks().count(true), 1);

  for (int click = 0; click < 2; ++click) {
    items[1]->trigger();
    EXPECT_EQ(marks().indexOf(true), 1) << click;
    EXPECT_EQ(marks().count(true), 1) << click;
  }
}

TEST_F(ProgramFixture, RefusedConditionsEndTheProgramAtStartUp) {
  sample.Set("OrderInfo", "Disclaimer", "NO");
  Program program(sample.path(), &ui);
  // The conditions dialog is modal: refuse it as soon as it shows.
  QMetaObject::invokeMethod(
      qApp,
      [this] {
        for (QWidget* top : QApplication::topLevelWidgets())
          if (top->objectName() == QStringLiteral("frmDisclaimer") && top->isVisible()) {
            ui.Answer(MsgAnswer::Ok);
            top->findChild<QAbstractButton*>(QStringLiteral("cmdNotAgree"))->click();
          }
      },
      Qt::QueuedConnection);
  // Start must fail after one Agreement Not Selected message, and the INI value must still read
  // NO.
  EXPECT_FALSE(program.Start());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Agreement Not Selected");
  EXPECT_EQ(PrivateProfile(sample.path() + "QuarNet.INI").Read("OrderInfo", "Disclaimer", ""), "NO");
}

TEST_F(ProgramFixture, CouponBalanceAndExportFromTheWindow) {
  sample.Set("OrderInfo", "CCode", "WINTER10");
  sample.Set("OrderInfo", "CCodePct", "10");
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  MainWindow& w = program.window();

  // The coupon is typed in lower case and matched to the stored upper-case code. The button then
  // hides, and the panel shows the code and its percent.
  ui.AnswerInput(std::string("winter10"));
  w.cmdAddCoupon->click();
  EXPECT_TRUE(w.cmdAddCoupon->isHidden());
  EXPECT_EQ(w.panBonusCredit->text(), QStringLiteral("Coupon (WINTER10) 10%  "));
  EXPECT_FALSE(w.txtBonusCredit->text().isEmpty());

  // A comma typed as the decimal separator is shown as a point, with two trailing spaces.
  ui.AnswerInput(std::string("-12,50"));
  w.txtAccBal->clicked();
  EXPECT_EQ(w.txtAccBal->text(), QStringLiteral("-12.50  "));
  EXPECT_TRUE(w.panAccBal->text().endsWith(QStringLiteral(" Acct Balance ")));

  // Save As writes the order to the chosen file as text with tabs and CRLF line ends, raising no
  // message.
  const std::string exportPath = sample.path() + "order.txt";
  ui.AnswerFileDialog(exportPath);
  w.mnuFileSaveAs->trigger();
  const FileResult<std::string> exported = ReadWholeFile(exportPath);
  ASSERT_TRUE(exported);
  EXPECT_NE(exported->find("\t"), std::string::npos);
  EXPECT_NE(exported->find("\r\n"), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
}

// Without a customer file, start-up asks about an existing account. The three queued answers cover
// that question, the Verify Save prompt and the closing message, in that order.
TEST(ProgramFirstRun, ClosingTheCustomerWindowWithoutSavingEndsTheProgram) {
  SampleProgramDir sample(/*withCustomer=*/false);
  ASSERT_TRUE(sample.ok());
  sample.Set("OrderInfo", "Disclaimer", "YES");
  FakeClock clock;
  ScriptedUi ui{&clock};
  ui.Answer(MsgAnswer::No);  // "Do you have a current account with Quarnwick?"
  ui.Answer(MsgAnswer::No);  // "Verify Save": leave without saving
  ui.Answer(MsgAnswer::Ok);
  bool exitClicked = false;
  // onYield runs whenever the scripted UI yields. It clicks Exit on the customer window once, and
  // the flag keeps later yields from clicking again.
  ui.onYield = [&] {
    if (exitClicked) return;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("frmCustomerInfo") && top->isVisible()) {
        exitClicked = true;
        top->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
      }
  };
  Program program(sample.path(), &ui);
  EXPECT_FALSE(program.Start());
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].text, "Do you have a current account with Quarnwick?");
  EXPECT_EQ(ui.messages[1].title, "Verify Save");
  EXPECT_EQ(ui.messages[2].title, "Quarnwick Message");
  // Start fails, so the main window is never shown and no customer file is written.
  EXPECT_FALSE(program.window().isVisible());
  EXPECT_FALSE(std::filesystem::exists(sample.path() + "CustInfo.BIN"));
}

TEST(ProgramFirstRun, SavedCustomerInformationLeadsToTheHelpMessageAndTheOrderForm) {
  SampleProgramDir sample(/*withCustomer=*/false);
  ASSERT_TRUE(sample.ok());
  sample.Set("OrderInfo", "Disclaimer", "YES");
  FakeClock clock;
  ScriptedUi ui{&clock};
  ui.Answer(MsgAnswer::No);  // "Do you have a current account with Quarnwick?": a first order
  ui.Answer(MsgAnswer::Ok);  // "Help Message"
  bool done = false;
  // The customer window is filled only the first time it is found visible. Making it the active
  // window lets the typed keys reach its boxes.
  ui.onYield = [&] {
    if (done) return;
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == QStringLiteral("frmCustomerInfo") && top->isVisible()) window = top;
    if (!window) return;
    done = true;
    QApplication::setActiveWindow(window);
    // Type as the customer does, leaving each box for the next.
    auto type = [](QLineEdit* box, const char* text) {
      // Focus is set before typing, so moving on to the next box runs the handlers for leaving the
      // one before.
      box->setFocus();
      QTest::keyClicks(box, QLatin1String(text));
    };
    auto* last = window->findChild<QLineEdit*>(QStringLiteral("txtLastName"));
    type(last, "Byrne");
    window->findChild<QAbstractButton*>(QStringLiteral("chkPrePayment"))->click();
    type(window->findChild<QLineEdit*>(QStringLiteral("txtShipAddress1")), "12 Lake St");
    type(window->findChild<QLineEdit*>(QStringLiteral("txtShipCity")), "Madison");
    type(window->findChild<QLineEdit*>(QStringLiteral("txtShipState")), "wi");
    type(window->findChild<QLineEdit*>(QStringLiteral("txtShipZip")), "53704");
    last->setFocus();  // leaving the zip looks up the zone
    window->findChild<QAbstractButton*>(QStringLiteral("cmdSave"))->click();
    window->findChild<QAbstractButton*>(QStringLiteral("cmdExit"))->click();
  };
  // The communications settings come before the Help Message.
  bool settingsShown = false;
  // The settings dialog must open before the Help Message is recorded. Choosing COM3 and OK must
  // leave the stored port at 3.
  WhenModalOpens(QStringLiteral("frmComSettings"), [&](QWidget* settings) {
    settingsShown = true;
    EXPECT_TRUE(ui.messages.empty() || ui.messages.back().title != "Help Message");
    settings->findChild<QRadioButton*>(QStringLiteral("optCom3"))->click();
    settings->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  EXPECT_TRUE(settingsShown);
  EXPECT_EQ(program.core().settings.ComPort(), 3);
  ASSERT_GE(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages.back().title, "Help Message");
  EXPECT_TRUE(program.window().isVisible());
  EXPECT_EQ(program.window().panTitleTwo->text(),
            QStringLiteral("December 2026 Order Form - Due Date 11/20/2026"));
  EXPECT_TRUE(std::filesystem::exists(sample.path() + "CustInfo.BIN"));
}

// With the zone file removed, start-up shows one error and fails before the main window is shown.
// The queued Ok answers that error.
TEST_F(ProgramFixture, AMissingZoneFileEndsTheProgramWithItsMessage) {
  std::filesystem::remove(sample.path() + "ZoneUSA.BIN");
  ui.Answer(MsgAnswer::Ok);
  Program program(sample.path(), &ui);
  EXPECT_FALSE(program.Start());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found Error");
  EXPECT_EQ(ui.messages[0].text,
            "The program could not find a postage zone file. Please contact Quarnwick at (555) 014-2870 if you "
            "would like technical assistance");
  EXPECT_FALSE(program.window().isVisible());
}

TEST_F(ProgramFixture, TheOptionsMenuOpensTheCommunicationsSettingsWithTheModemProfileInForce) {
  Program program(sample.path(), &ui);
  ASSERT_TRUE(program.Start());
  // The modem profile is read during Start. The dialog opened from the menu must preselect 57600,
  // and Cancel closes it.
  EXPECT_EQ(program.modem().profile.Success, "CONNECT");  // loaded at start-up
  QAction* item = program.window().mnuOptionsModem;
  ASSERT_TRUE(item->isEnabled());
  bool shown = false;
  WhenModalOpens(QStringLiteral("frmComSettings"), [&](QWidget* settings) {
    shown = true;
    EXPECT_TRUE(settings->findChild<QRadioButton*>(QStringLiteral("opt57600"))->isChecked());
    settings->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
  });
  item->trigger();
  EXPECT_TRUE(shown);
}
