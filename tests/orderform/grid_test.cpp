/*
 * Tests OrderGrid on its own. It covers locking and length limits on typed text, and the current
 * position and block mode that address cells apart from the caret. It also covers how observer
 * notices are batched inside an UpdateGuard, and how cells share formats. RecordingObserver turns
 * each notice into a short string, so the order and extent of all notices can be compared as one
 * vector.
 */
#include "orderform/grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records every observer call as text. "rows?" marks the notice sent before a row count change,
// and "rows" the one sent after it.
class RecordingObserver : public OrderGridObserver {
 public:
  void RowCountAboutToChange(int oldCount, int newCount) override {
    events.push_back("rows? " + std::to_string(oldCount) + ">" + std::to_string(newCount));
  }
  void RowCountChanged(int oldCount, int newCount) override {
    events.push_back("rows " + std::to_string(oldCount) + ">" + std::to_string(newCount));
  }
  void CellsChanged(int col1, int row1, int col2, int row2) override {
    events.push_back("cells " + std::to_string(col1) + "," + std::to_string(row1) + "-" + std::to_string(col2) +
                     "," + std::to_string(row2));
  }
  void ActiveCellMoved(int col, int row) override {
    events.push_back("caret " + std::to_string(col) + "," + std::to_string(row));
  }
  std::vector<std::string> events;
};

}  // namespace

TEST(OrderGrid, ProgramTextStaysInLockedCellsWhileTypingIsRefusedOrCut) {
  OrderGrid grid;
  grid.SetColumnCount(7);
  grid.SetRowCount(3);
  grid.SetLocked(1, 1, true);
  // SetText is the program's own write, so it reaches a locked cell. TypeText, the customer's
  // typing, is refused there.
  grid.SetText(1, 1, "12");
  EXPECT_EQ(grid.Text(1, 1), "12");
  EXPECT_FALSE(grid.TypeText(1, 1, "3"));
  EXPECT_EQ(grid.Text(1, 1), "12");

  // A max length of 5 cuts typed text rather than refusing it, so 1234567 keeps only 12345.
  grid.SetMaxLength(1, 2, 5);
  EXPECT_TRUE(grid.TypeText(1, 2, "1234567"));
  EXPECT_EQ(grid.Text(1, 2), "12345");
  // Row 0 is the header, which typing never reaches.
  EXPECT_FALSE(grid.TypeText(1, 0, "header"));
  EXPECT_EQ(grid.Text(9, 9), "");  // outside the grid reads as empty
}

TEST(OrderGrid, CurrentPositionAndBlockModeAddressTheCellsWithoutMovingTheCaret) {
  OrderGrid grid;
  RecordingObserver observer;
  grid.SetColumnCount(7);
  grid.SetRowCount(10);
  grid.AddObserver(&observer);

  // SetCurrent and SetCellText write cell 3,4 while the caret stays at 1,1.
  grid.SetCurrent(3, 4);
  grid.SetCellText("x");
  EXPECT_EQ(grid.Text(3, 4), "x");
  EXPECT_EQ(grid.ActiveCol(), 1);
  EXPECT_EQ(grid.ActiveRow(), 1);

  // In block mode a format covers the rectangle from the current cell 3,4 to the second corner
  // 5,2. That is columns 3 to 5 over rows 2 to 4.
  grid.SetBlockMode(true);
  grid.SetSecondCorner(5, 2);
  grid.SetCellColor(kColorRed);
  grid.SetBlockMode(false);
  for (int row = 2; row <= 4; ++row)
    for (int col = 3; col <= 5; ++col) EXPECT_EQ(grid.Format(col, row).color, kColorRed);
  EXPECT_EQ(grid.Format(6, 4).color, kColorBlack);

  grid.SetActiveCell();
  // Each write sends its own cells notice, and the caret notice comes only from SetActiveCell.
  EXPECT_EQ(observer.events, (std::vector<std::string>{"cells 3,4-3,4", "cells 3,2-5,4", "caret 3,4"}));
  grid.RemoveObserver(&observer);
}

TEST(OrderGrid, UpdateSendsOneRectangleAndRowCountsAtOnce) {
  OrderGrid grid;
  RecordingObserver observer;
  grid.SetColumnCount(7);
  grid.AddObserver(&observer);
  {
    // Inside the guard, row count notices still go out at once. Cell changes are gathered into one
    // rectangle that is sent when the guard ends.
    OrderGrid::UpdateGuard update(grid);
    grid.SetRowCount(20);
    grid.SetText(2, 5, "a");
    grid.SetText(6, 12, "b");
    grid.SetRowCount(8);  // drops row 12 before the update ends
  }
  // The gathered rectangle runs from 2,5 to 6,12, but it is sent clipped to the 8 rows left, so it
  // ends at 6,8.
  EXPECT_EQ(observer.events,
            (std::vector<std::string>{"rows? 0>20", "rows 0>20", "rows? 20>8", "rows 20>8", "cells 2,5-6,8"}));
  EXPECT_EQ(grid.Text(6, 12), "");
  grid.SetRowCount(20);
  EXPECT_EQ(grid.Text(6, 12), "");  // rows dropped are gone for good
  grid.RemoveObserver(&observer);
}

// Cells share the record of a format they have in common: a change to one cell's
// format is that cell's alone, and the header row keeps its formats when every row goes.
TEST(OrderGrid, AFormatChangeTouchesOnlyItsCellAndTheHeaderKeepsItsOwn) {
  OrderGrid grid;
  grid.SetColumnCount(3);
  grid.SetRowCount(4);
  // The header row gets centred alignment across all three columns.
  grid.SetAlign(1, 0, 3, 0, CellAlign::Center);
  // One range call locks the whole body. The colour and length changes that follow must stay with
  // their one cell each.
  grid.SetLocked(1, 1, 3, 4, true);
  grid.SetColor(2, 3, kColorRed);
  grid.SetMaxLength(2, 2, 9);
  for (int row = 1; row <= 4; ++row)
    for (int col = 1; col <= 3; ++col) {
      EXPECT_TRUE(grid.Locked(col, row));
      EXPECT_EQ(grid.Format(col, row).color, col == 2 && row == 3 ? kColorRed : kColorBlack);
      EXPECT_EQ(grid.Format(col, row).maxLength, col == 2 && row == 2 ? 9 : kDefaultMaxTextLength);
    }
  // Dropping every row and adding two gives rows with default formats, left-aligned and unlocked,
  // while the header keeps its centring.
  grid.SetRowCount(0);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.Format(2, 0).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(2, 1).align, CellAlign::Left);
  EXPECT_FALSE(grid.Locked(2, 1));
  // A column added later gets the default alignment, even in the header.
  grid.SetColumnCount(4);
  EXPECT_EQ(grid.Format(3, 0).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(4, 0).align, CellAlign::Left);
}
