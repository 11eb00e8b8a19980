// The keyboard stays with the order grid: after every command, dialog, message box
// and the customer window, the keys the customer types next go to the grid. The
// program runs with its own Qt message boxes and dialogs here, and the test answers
// them with real key presses, as the customer would.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app/ui/main_window.h"
#include "app/ui/program.h"
#include "orderform/ui/find_dialog.h"
#include "orderform/ui/order_grid_model.h"
#include "support/ui/sample_dir.h"
#include "support/unwritable_dir.h"

namespace {

// Two item rows one above the other whose quantities are open and empty.
int FirstTwoOpenItemRows(const OrderGrid& grid) {
  // A row is open when column 2 names an item and its quantity cell in column 1 is unlocked and
  // still empty. Grid rows count from 1.
  auto open = [&](int row) {
    return !grid.Text(2, row).empty() && !grid.Locked(1, row) && grid.Text(1, row).empty();
  };
  // Two open rows together are needed, so that after a quantity on the first the caret rests on an
  // open second. Returning 0 means none was found.
  for (int row = 1; row < grid.RowCount(); ++row)
    if (open(row) && open(row + 1)) return row;
  return 0;
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // Keys go to whichever widget has the focus, as a real key press would. If no widget has it, the
  // test fails.
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  // The editor commits Enter through a queued call, as it does between real key presses.
  QApplication::processEvents();
}

void TypeDigits(const char* digits) {
  // Each digit maps to its Qt key by its offset from Key_0, since Qt's digit keys are consecutive.
  for (const char* d = digits; *d; ++d) Press(Qt::Key_0 + (*d - '0'));
}

using DialogAnswer = std::function<void(QWidget*)>;

// The customer presses Escape in the dialog.
void Escape(QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }

// Runs `command` while the modal dialogs and message boxes it opens are answered in
// turn by `answers`.
void WithDialogs(const std::function<void()>& command, std::vector<DialogAnswer> answers = {Escape}) {
  // A 20 ms timer polls for the active modal widget while command runs inside its nested event
  // loops. Each newly visible modal widget is answered by the next entry in answers.
  QTimer timer;
  std::size_t next = 0;
  int idle = 0;
  QPointer<QWidget> answered;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // answered keeps a modal that is still closing from being answered twice. QPointer becomes
    // null if that widget is deleted.
    if (modal && modal->isVisible() && modal != answered && next < answers.size()) {
      idle = 0;
      answered = modal;
      answers[next++](modal);
    } else if (++idle > 250) {
      timer.stop();
    }
  });
  timer.start(20);
  command();
  timer.stop();
  // If fewer dialogs opened than there are answers, the test fails here.
  EXPECT_EQ(next, answers.size()) << "fewer dialogs opened than expected";
}

struct GridFocus : ::testing::Test {
  void SetUp() override {
    // Storing YES in the sample settings before the start means no conditions dialog appears at
    // start-up.
    ASSERT_TRUE(sample.ok()) << "the sample directory tool did not run";
    sample.Set("OrderInfo", "Disclaimer", "YES");
    program = std::make_unique<Program>(sample.path());
    ASSERT_TRUE(program->Start());
    w = &program->window();
    grid = &w->grdOrder->gridModel()->grid();
    // Activating the main window hands the keyboard to its focus widget, which every later key
    // press relies on.
    QApplication::setActiveWindow(w);
    row = FirstTwoOpenItemRows(*grid);
    ASSERT_GT(row, 0);
    // Model row row - 1 is grid row `row`, because grid rows count from 1.
    w->grdOrder->setCurrentIndex(w->grdOrder->gridModel()->index(row - 1, 0));
    ASSERT_EQ(QApplication::focusWidget(), w->grdOrder);
  }
  void TearDown() override {
    if (w) w->endingNow = true;
    program.reset();
  }

  // The customer types a quantity at the caret and presses Enter.
  void EnterQuantity(const char* digits) {
    TypeDigits(digits);
    Press(Qt::Key_Return);
  }
  // Grid rows count from 1, while model rows count from 0.
  int CaretRow() const { return w->grdOrder->currentIndex().row() + 1; }

  SampleProgramDir sample;
  std::unique_ptr<Program> program;
  MainWindow* w = nullptr;
  OrderGrid* grid = nullptr;
  int row = 0;
};

struct ReturnPath {
  const char* name;
  std::function<void(GridFocus&)> run;
};

// Gives gtest the path's name when it prints a parameter.
void PrintTo(const ReturnPath& path, std::ostream* out) { *out << path.name; }

class GridFocusAfter : public GridFocus, public ::testing::WithParamInterface<ReturnPath> {};

}  // namespace

TEST_P(GridFocusAfter, TypingAndArrowsGoOnInTheGrid) {
  // A quantity on the first row moves the caret to the second.
  EnterQuantity("3");
  ASSERT_EQ(grid->Text(1, row), "3");
  ASSERT_EQ(CaretRow(), row + 1);

  // The path under test runs with the caret on row + 1.
  GetParam().run(*this);
  QApplication::processEvents();  // the window system's activation

  ASSERT_TRUE(w->grdOrder->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder)
      << "the focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
  // 25 lands on row + 1, which shows that the caret stayed put and the grid still takes digits.
  // Two Ups then bring the caret back from row + 2 to row.
  EnterQuantity("25");
  EXPECT_EQ(grid->Text(1, row + 1), "25");
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  EXPECT_EQ(CaretRow(), row);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, GridFocusAfter,
    ::testing::Values(
        ReturnPath{"SaveByCtrlS", [](GridFocus&) { Press(Qt::Key_S, Qt::ControlModifier); }},
        ReturnPath{"SaveButton", [](GridFocus& f) { f.w->cmdSave->click(); }},
        ReturnPath{"SaveAsCancelled", [](GridFocus& f) { WithDialogs([&] { f.w->mnuFileSaveAs->trigger(); }); }},
        ReturnPath{"OpenCancelled",
                   [](GridFocus& f) {
                     // The order changed: "No" to the unsaved-order question, then Escape in the file dialog.
                     WithDialogs([&] { f.w->mnuFileOpen->trigger(); },
                                 {[](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }, Escape});
                   }},
        ReturnPath{"WrongCouponMessage",
                   [](GridFocus& f) {
                     // Two dialogs open in turn: a box where the coupon is typed and Enter
                     // pressed, then the wrong-coupon message, closed with Enter.
                     WithDialogs([&] { f.w->cmdAddCoupon->click(); },
                                 {[](QWidget* box) {
                                    // The text goes to the box's focus widget rather than the box
                                    // itself, so it reaches the input field.
                                    QTest::keyClicks(box->focusWidget(), QStringLiteral("NOPE"));
                                    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
                                  },
                                  [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
                   }},
        ReturnPath{"PasteOverABlock",
                   [](GridFocus& f) {
                     // A quantity copied elsewhere (a spreadsheet's cell ends with LF alone).
                     QApplication::clipboard()->setText(QStringLiteral("2\n"));
                     // Selects model rows row + 1 to row + 3, which are grid rows row + 2 to row +
                     // 4, the rows checked after the paste.
                     QAbstractItemModel& model = *f.w->grdOrder->model();
                     f.w->grdOrder->selectionModel()->select(
                         QItemSelection(model.index(f.row + 1, 0), model.index(f.row + 3, 0)),
                         QItemSelectionModel::Select);
                     // The clipboard holds one value ending in LF alone. Pasted over the three-row
                     // block, it must fill each item row in the block with 2.
                     Press(Qt::Key_V, Qt::ControlModifier);
                     // Rows with no item in column 2 are skipped by the check.
                     for (int row = f.row + 2; row <= f.row + 4; ++row)
                       if (!f.grid->Text(2, row).empty() && (f.grid->Text(1, row) != "2"))
                         ADD_FAILURE() << "row " << row << " holds " << f.grid->Text(1, row);
                     // The selection is cleared, so the test goes on with no block selected.
                     f.w->grdOrder->selectionModel()->clearSelection();
                   }},
        ReturnPath{"BoxSizeDialog", [](GridFocus& f) { WithDialogs([&] { f.w->mnuOptionsOptions->trigger(); }); }},
        ReturnPath{"FontDialogCancelled",
                   [](GridFocus& f) { WithDialogs([&] { f.w->mnuOptionsDescFont->trigger(); }); }},
        ReturnPath{"DescriptionsOffAndOn",
                   [](GridFocus& f) {
                     // The description box is hidden and then shown again; the grid must keep the
                     // keyboard through both.
                     f.w->mnuOptionsViewDesc->trigger();
                     EXPECT_TRUE(f.w->txtDescription->isHidden());
                     f.w->mnuOptionsViewDesc->trigger();
                     EXPECT_FALSE(f.w->txtDescription->isHidden());
                   }},
        ReturnPath{"AutoFillDialogCancelled",
                   [](GridFocus& f) {
                     // The first use explains itself; then Escape in the file dialog.
                     WithDialogs([&] { f.w->mnuOrderAutoFill->trigger(); },
                                 {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, Escape});
                   }},
        ReturnPath{"AboutBox", [](GridFocus& f) { WithDialogs([&] { f.w->mnuHelpAbout->trigger(); }); }},
        ReturnPath{"MessageWindowCancelled",
                   [](GridFocus&) { WithDialogs([] { Press(Qt::Key_M, Qt::ControlModifier); }); }},
        ReturnPath{"MessageWrittenNotSent",
                   [](GridFocus&) {
                     // Ctrl+M, a message typed and stored, then "No" to sending it now.
                     WithDialogs([] { Press(Qt::Key_M, Qt::ControlModifier); },
                                 {[](QWidget* window) {
                                    // "Hello" is typed into the message window's focused widget
                                    // and then Send is clicked. The box that follows is answered
                                    // with N.
                                    QTest::keyClicks(window->focusWidget(), QStringLiteral("Hello"));
                                    window->findChild<QPushButton*>(QStringLiteral("cmdSend"))->click();
                                  },
                                  [](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }});
                   }},
        ReturnPath{"CustomerWindow",
                   [](GridFocus& f) {
                     // The customer window is not answered through WithDialogs. It is found among
                     // the visible top-level windows by its object name.
                     f.w->cmdCustInfo->click();
                     QWidget* customer = nullptr;
                     for (QWidget* top : QApplication::topLevelWidgets())
                       if (top->objectName() == QStringLiteral("frmCustomerInfo") && top->isVisible())
                         customer = top;
                     ASSERT_NE(customer, nullptr);
                     // The window is activated, as a click on it would do, before its exit button
                     // is clicked.
                     QApplication::setActiveWindow(customer);
                     customer->findChild<QToolButton*>(QStringLiteral("cmdExit"))->click();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFocus, ASaveErrorBoxGivesTheKeyboardBackToTheGrid) {
  EnterQuantity("3");
  // While unwritable is alive, saving into the sample directory fails. The test is skipped where
  // the directory cannot be made unwritable.
  ScopedUnwritableDir unwritable(sample.path());
  if (!unwritable.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  // Ctrl+S then fails, and the error box that follows is closed with Enter.
  WithDialogs([&] { Press(Qt::Key_S, Qt::ControlModifier); },
              {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
  QApplication::processEvents();
  EXPECT_EQ(program->core().feedback.StatusText(), "ERROR");
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder);
  // 4 lands on row + 1, where the caret went after the first quantity.
  EnterQuantity("4");
  EXPECT_EQ(grid->Text(1, row + 1), "4");
}

namespace {

// Returns the first visible find dialog that has not finished. It is looked up among the top-level
// windows rather than through WithDialogs.
FindDialog* OpenFindDialog() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* find = qobject_cast<FindDialog*>(top); find && find->isVisible() && !find->Finished()) return find;
  return nullptr;
}

}  // namespace

TEST_F(GridFocus, FindGoesToTheTitleAndTheKeysStayWithTheGrid) {
  Press(Qt::Key_F, Qt::ControlModifier);
  FindDialog* find = OpenFindDialog();
  ASSERT_NE(find, nullptr);
  // Without "Find in Descriptions" set, the box offers it clear.
  EXPECT_TRUE(find->chkFindDescriptions->isEnabled());
  EXPECT_FALSE(find->chkFindDescriptions->isChecked());
  QApplication::setActiveWindow(find);
  // Enter in the search box runs the search, and the caret moves to a row whose column 3 holds the
  // word in capitals.
  QTest::keyClicks(find->txtFindText, QStringLiteral("huntress"));
  QTest::keyClick(find->txtFindText, Qt::Key_Return);
  QApplication::processEvents();
  QApplication::setActiveWindow(w);  // what the window system does when the dialog goes
  const int found = CaretRow();
  EXPECT_NE(grid->Text(3, found).find("HUNTRESS"), std::string::npos);
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder);

  // F3 finds the next match, which lies on a different row.
  Press(Qt::Key_F3);
  const int next = CaretRow();
  EXPECT_NE(next, found);
  EXPECT_NE(grid->Text(3, next).find("HUNTRESS"), std::string::npos);
  EnterQuantity("6");
  EXPECT_EQ(grid->Text(1, next), "6");
}

TEST_F(GridFocus, F4AndF5StepThroughTheOrderedRows) {
  EnterQuantity("3");  // at `row`; the caret is now on row + 1
  // F5 moves back to the previous row with a quantity, here `row`. F4 then moves forward to the
  // next row holding a quantity above zero.
  Press(Qt::Key_F5);
  EXPECT_EQ(CaretRow(), row);
  Press(Qt::Key_F4);
  const int next = CaretRow();
  EXPECT_GT(next, row);
  EXPECT_GT(ParseNumber(grid->Text(1, next)), 0) << "row " << next;
  // Ctrl+Down is swallowed once it moved the caret: the grid does not move it on.
  Press(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(CaretRow(), next);
}

TEST_F(GridFocus, AutoFillFromThePriorMonthFillsOnlyEmptyItemsAboveTheSupplies) {
  std::vector<std::string> before;
  for (int r = 1; r <= grid->RowCount(); ++r) before.emplace_back(grid->Text(1, r));
  // Three dialogs open in turn: the explaining box, the file dialog where NOV2026.ORD is typed,
  // and a closing box. Each is answered with Enter.
  WithDialogs([&] { w->mnuOrderAutoFill->trigger(); },
              {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); },
               [](QWidget* files) {
                 QTest::keyClicks(files->focusWidget(), QStringLiteral("NOV2026.ORD"));
                 QTest::keyClick(files->focusWidget(), Qt::Key_Return);
               },
               [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
  int filled = 0;
  bool pastSupplies = false;
  for (int r = 1; r <= grid->RowCount(); ++r) {
    // pastSupplies is set before the row is checked, so the STORAGE SUPPLIES row itself and every
    // row after it must stay unfilled.
    if (grid->Text(3, r) == "STORAGE SUPPLIES") pastSupplies = true;
    const std::string& was = before[static_cast<std::size_t>(r - 1)];
    // Quantities already present must be left as they were; only empty rows may be filled.
    if (!was.empty()) {
      EXPECT_EQ(grid->Text(1, r), was) << "row " << r << " had a quantity";
    } else if (!grid->Text(1, r).empty()) {
      ++filled;
      EXPECT_FALSE(pastSupplies) << "row " << r << " lies after the storage supplies";
    }
  }
  EXPECT_GT(filled, 0);
  // The fill marks the order as changed.
  EXPECT_TRUE(program->orderForm().Form().OrderChanged());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder);
}

TEST_F(GridFocus, CutCopiesTheSelectedQuantitiesAndThenClearsThem) {
  EnterQuantity("4");
  EnterQuantity("5");
  QAbstractItemModel& model = *w->grdOrder->model();
  // Caret and selection cover grid rows row and row + 1, which hold 4 and 5.
  w->grdOrder->setCurrentIndex(model.index(row - 1, 0));
  w->grdOrder->selectionModel()->select(QItemSelection(model.index(row - 1, 0), model.index(row, 0)),
                                        QItemSelectionModel::ClearAndSelect);
  w->mnuEditCut->trigger();
  // Cut puts one quantity per line on the clipboard, each ending in CR LF, and then clears both
  // cells.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("4\r\n5\r\n"));
  EXPECT_EQ(grid->Text(1, row), "");
  EXPECT_EQ(grid->Text(1, row + 1), "");
  // Paste puts the first copied quantity back over the block.
  w->mnuEditPaste->trigger();
  EXPECT_EQ(grid->Text(1, row), "4");
  EXPECT_EQ(grid->Text(1, row + 1), "4");
  // After the menu commands the keyboard is still with the grid.
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder);
}
