// The keyboard stays with the order grid: after every command, dialog, message box
// and the customer window, the keys the customer types next go to the grid. The
// program runs with its own Qt message boxes and dialogs here, and the test answers
// them with real key presses, as the customer would.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <vector>

#include "app/ui/main_window.h"
#include "app/ui/program.h"
#include "orderform/ui/order_grid_model.h"
#include "support/ui/sample_dir.h"
#include "support/unwritable_dir.h"

namespace {

// Two item rows one above the other whose quantities are open and empty.
int FirstTwoOpenItemRows(const OrderGrid& grid) {
  auto open = [&](int row) {
    return !grid.Text(2, row).empty() && !grid.Locked(1, row) && grid.Text(1, row).empty();
  };
  for (int row = 1; row < grid.RowCount(); ++row)
    if (open(row) && open(row + 1)) return row;
  return 0;
}

void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the keyboard focus";
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
  // The editor commits Enter through a queued call, as it does between real key presses.
  QApplication::processEvents();
}

void TypeDigits(const char* digits) {
  for (const char* d = digits; *d; ++d) Press(Qt::Key_0 + (*d - '0'));
}

using DialogAnswer = std::function<void(QWidget*)>;

// The customer presses Escape in the dialog.
void Escape(QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }

// Runs `command` while the modal dialogs and message boxes it opens are answered in
// turn by `answers`.
void WithDialogs(const std::function<void()>& command, std::vector<DialogAnswer> answers = {Escape}) {
  QTimer timer;
  std::size_t next = 0;
  int idle = 0;
  QPointer<QWidget> answered;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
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
  EXPECT_EQ(next, answers.size()) << "fewer dialogs opened than expected";
}

struct GridFocus : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(sample.ok()) << "the sample directory tool did not run";
    sample.Set("OrderInfo", "Disclaimer", "YES");
    program = std::make_unique<Program>(sample.path());
    ASSERT_TRUE(program->Start());
    w = &program->window();
    grid = &w->grdOrder->gridModel()->grid();
    QApplication::setActiveWindow(w);
    row = FirstTwoOpenItemRows(*grid);
    ASSERT_GT(row, 0);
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

void PrintTo(const ReturnPath& path, std::ostream* out) { *out << path.name; }

class GridFocusAfter : public GridFocus, public ::testing::WithParamInterface<ReturnPath> {};

}  // namespace

TEST_P(GridFocusAfter, TypingAndArrowsGoOnInTheGrid) {
  // A quantity on the first row moves the caret to the second.
  EnterQuantity("3");
  ASSERT_EQ(grid->Text(1, row), "3");
  ASSERT_EQ(CaretRow(), row + 1);

  GetParam().run(*this);
  QApplication::processEvents();  // the window system's activation

  ASSERT_TRUE(w->grdOrder->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder)
      << "the focus is on "
      << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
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
                     WithDialogs([&] { f.w->cmdAddCoupon->click(); },
                                 {[](QWidget* box) {
                                    QTest::keyClicks(box->focusWidget(), QStringLiteral("NOPE"));
                                    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
                                  },
                                  [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
                   }},
        ReturnPath{"AboutBox", [](GridFocus& f) { WithDialogs([&] { f.w->mnuHelpAbout->trigger(); }); }},
        ReturnPath{"MessageWindowCancelled",
                   [](GridFocus&) { WithDialogs([] { Press(Qt::Key_M, Qt::ControlModifier); }); }},
        ReturnPath{"MessageWrittenNotSent",
                   [](GridFocus&) {
                     // Ctrl+M, a message typed and stored, then "No" to sending it now.
                     WithDialogs([] { Press(Qt::Key_M, Qt::ControlModifier); },
                                 {[](QWidget* window) {
                                    QTest::keyClicks(window->focusWidget(), QStringLiteral("Hello"));
                                    window->findChild<QPushButton*>(QStringLiteral("cmdSend"))->click();
                                  },
                                  [](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }});
                   }},
        ReturnPath{"CustomerWindow",
                   [](GridFocus& f) {
                     f.w->cmdCustInfo->click();
                     QWidget* customer = nullptr;
                     for (QWidget* top : QApplication::topLevelWidgets())
                       if (top->objectName() == QStringLiteral("frmCustomerInfo") && top->isVisible())
                         customer = top;
                     ASSERT_NE(customer, nullptr);
                     QApplication::setActiveWindow(customer);
                     customer->findChild<QToolButton*>(QStringLiteral("cmdExit"))->click();
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridFocus, ASaveErrorBoxGivesTheKeyboardBackToTheGrid) {
  EnterQuantity("3");
  ScopedUnwritableDir unwritable(sample.path());
  if (!unwritable.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  WithDialogs([&] { Press(Qt::Key_S, Qt::ControlModifier); },
              {[](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }});
  QApplication::processEvents();
  EXPECT_EQ(program->core().feedback.StatusText(), "ERROR");
  EXPECT_EQ(QApplication::focusWidget(), w->grdOrder);
  EnterQuantity("4");
  EXPECT_EQ(grid->Text(1, row + 1), "4");
}
