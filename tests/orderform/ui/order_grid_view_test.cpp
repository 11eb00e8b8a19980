/*
 * Tests for OrderGridView and its OrderGridModel over an OrderGrid. The grid uses 1-based columns
 * and rows, the model uses 0-based indexes, and grid row 0 supplies the column headers. The
 * fixture builds a 7-column, 3-row grid with columns 2 to 7 locked and row 2 also locked in column
 * 1, so only the quantity cells of rows 1 and 3 take input. Tests either change the grid and check
 * the model's signals and data, or drive the view with keys and selections. They then check the
 * grid, the cellChanged signal and the hooks the view calls.
 */
#include "orderform/ui/order_grid_view.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "orderform/ui/order_grid_model.h"

namespace {

struct GridViewFixture : ::testing::Test {
  GridViewFixture() {
    grid.SetColumnCount(7);
    grid.SetRowCount(3);
    for (int row = 1; row <= 3; ++row) {
      grid.SetText(2, row, 'P' + std::to_string(row));
      grid.SetText(3, row, "Title " + std::to_string(row));
      grid.SetLocked(2, row, 7, row, true);
    }
    grid.SetLocked(1, 2, 1, 2, true);  // a text row
    grid.SetText(1, 0, "Quantity");
    view.SetGrid(grid);
    view.resize(600, 300);
    grid.SetVisible(true);
  }
  OrderGrid grid;
  OrderGridView view;
};

}  // namespace

TEST_F(GridViewFixture, ModelFollowsTheGridExactly) {
  QAbstractItemModelTester tester(view.gridModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
  OrderGridModel& model = *view.gridModel();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 7);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Quantity"));
  EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 2);

  std::vector<std::pair<QModelIndex, QModelIndex>> changes;
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b) { changes.emplace_back(a, b); });
  // Grid cell (column 7, row 2) maps to model index (row 1, column 6), and a single dataChanged
  // covers just that cell.
  grid.SetText(7, 2, "12.50");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, model.index(1, 6));
  EXPECT_EQ(changes[0].second, model.index(1, 6));
  grid.SetColor(3, 1, kColorBlue);
  EXPECT_EQ(model.index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));

  // SetRowCount grows and shrinks the model along with the grid.
  grid.SetRowCount(13);
  EXPECT_EQ(model.rowCount(), 13);
  grid.SetRowCount(2);
  EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(GridViewFixture, TypingGoesThroughTheLocksAndRaisesCellChanged) {
  std::vector<std::pair<int, int>> changed;
  QObject::connect(&view, &OrderGridView::cellChanged, [&](int col, int row) { changed.emplace_back(col, row); });
  OrderGridModel& model = *view.gridModel();
  // Editability follows the grid's locks: the quantity of row 1 is editable, but not that of
  // locked row 2 or any cell in locked column 3.
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(1, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

  EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("4"), Qt::EditRole));
  // setData on a locked cell returns false and writes nothing, so cellChanged is raised once, for
  // grid cell (1,1).
  EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("4"), Qt::EditRole));
  EXPECT_EQ(grid.Text(1, 1), "4");
  EXPECT_EQ(grid.Text(1, 2), "");
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 1}}));
}

TEST_F(GridViewFixture, KeysReachTheOrderFormAndYTypesOne) {
  view.show();
  QApplication::processEvents();
  std::vector<int> keyDowns;
  view.keyDownFilter = [&](int key, int modifiers) {
    // Each key down is recorded as key code times 10 plus modifiers: F4 arrives as 115 with none
    // (1150), and Ctrl+Up as 38 with 2 (382).
    keyDowns.push_back(key * 10 + modifiers);
    return key == 115 ? 0 : key;  // F4 swallowed
  };
  view.keyPressFilter = [](int c) { return c == 'y' ? '1' : c; };
  view.setCurrentIndex(view.gridModel()->index(0, 0));
  QTest::keyClick(&view, Qt::Key_F4);
  QTest::keyClick(&view, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(keyDowns, (std::vector<int>{1150, 382}));
  // keyPressFilter turns each y into 1, both the one that opens the editor and the one typed
  // inside it, so the cell ends as "11".
  QTest::keyClick(&view, Qt::Key_Y, Qt::NoModifier);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &view);
  QTest::keyClick(editor, Qt::Key_Y);  // in the open editor too
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();  // the editor commits through a queued call
  EXPECT_EQ(grid.Text(1, 1), "11");
  EXPECT_EQ(view.currentIndex().row(), 1);  // Enter moved down
}

// A digit typed on a row that takes no quantity stays there: the view's search by
// the first letters of a cell would jump to a row whose quantity starts with it.
TEST_F(GridViewFixture, ADigitOnARowWithoutQuantityLeavesTheCurrentCell) {
  grid.SetText(1, 3, "3");
  view.show();
  QApplication::processEvents();
  view.setCurrentIndex(view.gridModel()->index(1, 0));
  QTest::keyClick(&view, Qt::Key_3);
  QApplication::processEvents();
  EXPECT_EQ(view.currentIndex().row(), 1);
  EXPECT_EQ(grid.Text(1, 2), "");
}

TEST_F(GridViewFixture, LeaveCellReportsBothCellsAndCanRefuse) {
  std::vector<std::array<int, 4>> leaves;
  bool refuse = false;
  // The veto receives the old and new cells as grid numbers, so moving from model row 0 to row 2
  // reports (1,1) to (1,3). Returning true keeps the current cell where it was.
  view.leaveCellVeto = [&](int col, int row, int newCol, int newRow) {
    leaves.push_back({col, row, newCol, newRow});
    return refuse;
  };
  view.setCurrentIndex(view.gridModel()->index(0, 0));
  view.setCurrentIndex(view.gridModel()->index(2, 0));
  ASSERT_EQ(leaves.size(), 2u);
  EXPECT_EQ(leaves[1], (std::array<int, 4>{1, 1, 1, 3}));
  EXPECT_EQ(grid.ActiveRow(), 3);
  refuse = true;
  view.setCurrentIndex(view.gridModel()->index(0, 0));
  EXPECT_EQ(view.currentIndex().row(), 2);
}

TEST_F(GridViewFixture, CopyPutsTabSeparatedCellsAndCrLfRows) {
  view.selectionModel()->select(QItemSelection(view.gridModel()->index(0, 1), view.gridModel()->index(1, 2)),
                                QItemSelectionModel::Select);
  // Cells of a row are joined by tabs, and every row, the last one too, ends in CR LF. The
  // selection also reaches the grid as block rows 1 to 2.
  EXPECT_EQ(view.SelectedCellsText(), QStringLiteral("P1\tTitle 1\r\nP2\tTitle 2\r\n"));
  view.CopySelection();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P1\tTitle 1\r\nP2\tTitle 2\r\n"));
  EXPECT_TRUE(grid.IsBlockSelected());
  EXPECT_EQ(grid.SelBlockRow(), 1);
  EXPECT_EQ(grid.SelBlockRow2(), 2);
}

TEST_F(GridViewFixture, TheViewFollowsTheGridState) {
  grid.SetVisible(false);
  // The grid's visible and enabled flags are pushed to the view. SetCurrent followed by
  // SetActiveCell moves the view to grid row 3, which is model row 2.
  EXPECT_FALSE(view.isVisibleTo(nullptr) && view.isVisible());
  grid.SetEnabled(false);
  EXPECT_FALSE(view.isEnabled());
  grid.SetEnabled(true);
  grid.SetVisible(true);
  grid.SetCurrent(1, 3);
  grid.SetActiveCell();
  EXPECT_EQ(view.currentIndex().row(), 2);
}

// While a quantity is being typed, the keys the cell editor has no use for still
// reach the key table, after the typed quantity was entered as on leaving the cell.
TEST_F(GridViewFixture, KeysOfTheKeyTableWorkWhileAQuantityIsTyped) {
  view.show();
  QApplication::processEvents();
  std::vector<std::string> events;
  QObject::connect(&view, &OrderGridView::cellChanged, [&](int col, int row) {
    events.push_back("changed " + std::to_string(col) + "," + std::to_string(row) + " " +
                     std::string(grid.Text(col, row)));
  });
  view.keyDownFilter = [&](int key, int modifiers) {
    events.push_back("key " + std::to_string(key) + "+" + std::to_string(modifiers));
    return key;
  };
  view.setCurrentIndex(view.gridModel()->index(0, 0));
  QTest::keyClick(&view, Qt::Key_3);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &view);
  events.clear();
  // F4 in the open editor first commits the typed 3 as leaving the cell would, then reaches the
  // key filter as 115. Ctrl+Down follows as 40 with modifier 2, and the editor has closed.
  QTest::keyClick(editor, Qt::Key_F4);
  QTest::keyClick(view.focusWidget() ? view.focusWidget() : &view, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(events, (std::vector<std::string>{"changed 1,1 3", "key 115+0", "key 40+2"}));
  EXPECT_EQ(QApplication::focusWidget(), &view);  // the editor was closed
}

TEST_F(GridViewFixture, AWholeColumnCountsAsEveryRow) {
  // A whole selected column marks a block with SelBlockRow -1. A single selected model row 1
  // becomes grid rows 2 to 2, and clearing the selection clears the block.
  view.selectColumn(0);
  EXPECT_TRUE(grid.IsBlockSelected());
  EXPECT_EQ(grid.SelBlockRow(), -1);
  view.clearSelection();
  view.selectRow(1);
  EXPECT_EQ(grid.SelBlockRow(), 2);
  EXPECT_EQ(grid.SelBlockRow2(), 2);
  view.clearSelection();
  EXPECT_FALSE(grid.IsBlockSelected());
}

// Rows 1 and 3 shown (row 2 filtered away): the model speaks of shown rows, the grid
// of its own rows, and every crossing between them maps one to the other.
TEST_F(GridViewFixture, AFilteredGridMapsShownRowsBothWays) {
  QAbstractItemModelTester tester(view.gridModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
  OrderGridModel& model = *view.gridModel();
  view.show();
  QApplication::processEvents();
  grid.SetShownRows({1, 3});
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("Title 3"));
  EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 3);  // the form's row number

  std::vector<std::pair<QModelIndex, QModelIndex>> changes;
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b) { changes.emplace_back(a, b); });
  // With rows 1 and 3 shown, model row 1 is grid row 3, and a change in hidden grid row 2 raises
  // no dataChanged.
  grid.SetText(7, 2, "1.00");  // not shown: nothing to repaint
  grid.SetText(7, 3, "2.00");
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, model.index(1, 6));

  std::vector<std::pair<int, int>> changed;
  QObject::connect(&view, &OrderGridView::cellChanged, [&](int col, int row) { changed.emplace_back(col, row); });
  view.setCurrentIndex(model.index(0, 0));
  QTest::keyClick(&view, Qt::Key_4);
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, &view);
  // Return after typing 4 in grid row 1 moves to the next shown row, grid row 3, passing over
  // hidden row 2.
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(changed, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(grid.ActiveRow(), 3);  // Return went on to the next row shown

  view.selectionModel()->select(QItemSelection(model.index(1, 0), model.index(1, 1)), QItemSelectionModel::Select);
  // A selection on model row 1 reaches the grid as block row 3.
  EXPECT_EQ(grid.SelBlockRow(), 3);
  EXPECT_EQ(grid.SelBlockRow2(), 3);
  view.clearSelection();

  // The whole grid again: the caret stays on the customer's row.
  grid.ShowAllRows();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(view.currentIndex().row(), 2);

  // The program moving the caret to a row the filter hides leaves no cell current.
  grid.SetShownRows({1, 3});
  int hidden = 0;
  QObject::connect(&view, &OrderGridView::hiddenRowActivated, [&] { ++hidden; });
  grid.SetCurrent(1, 2);
  grid.SetActiveCell();
  // A current cell on a hidden row leaves the view with no current index and raises
  // hiddenRowActivated once.
  EXPECT_FALSE(view.currentIndex().isValid());
  EXPECT_EQ(hidden, 1);
}

TEST_F(GridViewFixture, SlashAsksForTheFilterBox) {
  view.show();
  QApplication::processEvents();
  view.setCurrentIndex(view.gridModel()->index(0, 0));
  int asked = 0;
  QObject::connect(&view, &OrderGridView::filterKeyPressed, [&] { ++asked; });
  // Slash raises filterKeyPressed instead of opening an editor, so nothing is typed into the
  // quantity.
  QTest::keyClick(&view, Qt::Key_Slash, Qt::NoModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(view.indexWidget(view.currentIndex()), nullptr);  // no editor opened
  EXPECT_EQ(grid.Text(1, 1), "");
}
