/*
 * Exercises the find commands over the sample form that the fixture loads. FindNextTitle matches
 * titles regardless of case, starting after the caret's row and wrapping round. FindFromDialog
 * keeps a matching active row. Descriptions are searched only when the flag is set and a
 * description file is indexed. F4 and F5 step between rows that hold quantities. Each test places
 * the caret through the grid, then reads the results from the recording ui and the status bar.
 */
#include "orderform/find.h"

#include <gtest/gtest.h>

#include "order_form_fixture.h"

namespace {

// The sample form: 1 NEW THIS MONTH, 2 Alpha Monthly, 3 Beta Weekly, 4 Gamma Poster,
// 5 Magazines, 6 Delta Nights, 7 Sold out, 8 Plain text, 9 Green text.
struct FindTest : OrderFormTest {
  // Every test starts from the loaded sample form, with the grid visible.
  void SetUp() override { LoadSample(); }
  FindCommands& find() { return form.Find(); }
  // SetCurrent only addresses a cell. SetActiveCell is what moves the caret there, and the find
  // commands start from the caret.
  void Activate(int row) {
    grid.SetCurrent(GridColumn::Quantity, row);
    grid.SetActiveCell();
  }
  void FindNextFrom(int row, const std::string& text) {
    Activate(row);
    find().FindText = text;
    find().FindNextTitle();
  }
};

}  // namespace

TEST_F(FindTest, FindNextIgnoresCaseAndWrapsFromTheLastRow) {
  FindNextFrom(1, "beta");
  EXPECT_EQ(grid.ActiveRow(), 3);
  // From the last row the search wraps round to row 2 and leaves the caret in the Quantity column.
  FindNextFrom(9, "ALPHA");
  EXPECT_EQ(grid.ActiveRow(), 2);
  EXPECT_EQ(grid.ActiveCol(), GridColumn::Quantity);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

// Each queued answer closes one message box, and each of the two searches raises one.
TEST_F(FindTest, NotFoundSaysWhetherTheActiveRowHoldsTheOnlyMatch) {
  ui.Answer(MsgAnswer::Ok);
  // Row 2 holds the only alpha, so the message says no other row has it. Omega matches nowhere, so
  // the caret stays on row 4.
  FindNextFrom(2, "alpha");
  ui.Answer(MsgAnswer::Ok);
  FindNextFrom(4, "Omega");
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "Find Message");
  EXPECT_EQ(ui.messages[0].text, "The string \"alpha\" was not found in any other rows.");
  EXPECT_EQ(ui.messages[1].text, "The string \"Omega\" was not found.");
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::Information);
  EXPECT_EQ(grid.ActiveRow(), 4);
}

// Weekly is in row 3's own title, so the caret stays there. Delta is not, so the search moves on
// to row 6.
TEST_F(FindTest, FindTitleKeepsAMatchingActiveRowAndOtherwiseSearchesOn) {
  Activate(3);
  find().FindFromDialog("weekly");
  EXPECT_EQ(grid.ActiveRow(), 3);
  find().FindFromDialog("delta");
  EXPECT_EQ(grid.ActiveRow(), 6);
}

TEST_F(FindTest, WithoutAFormFindRefusesAndWithoutATextFindNextOpensTheDialog) {
  // FindText is still empty, so FindNextTitle opens the find dialog instead of searching.
  find().FindNextTitle();
  EXPECT_EQ(view.findDialogs, 1);
  // With the grid hidden there is no loaded form. Both commands refuse with a message, and no
  // second dialog opens.
  grid.SetVisible(false);
  ui.Answer(MsgAnswer::Ok);
  ui.Answer(MsgAnswer::Ok);
  find().FindClicked();
  find().FindNextTitle();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(
      ui.messages[1].text,
      "Cannot use Find - no order-form is loaded. Please choose File Open/Open Current from the menu to load "
      "an order-form.");
  EXPECT_EQ(view.findDialogs, 1);
}

TEST_F(FindTest, DescriptionsAreSearchedOnlyWhenAskedAndWhenTheFileExists) {
  // Without the file the dialog's box is greyed and a stored 1 searches nothing more.
  form.FindInDescriptionsFlag = 1;
  EXPECT_EQ(find().DialogSetup().findInDescriptions, FindDialogSetup::Check::Greyed);
  ui.Answer(MsgAnswer::Ok);
  FindNextFrom(1, "glossy");
  EXPECT_EQ(ui.messages.size(), 1u);

  // Once the file is indexed the dialog's box is marked. Glossy appears only in the Delta Nights
  // line, so the search lands on row 6.
  dir.Write("MAY2026.DSC", "note\r\nAlpha\r\nBeta\r\nDelta on glossy paper\r\n");
  form.Descriptions().IndexDescriptionFile();
  EXPECT_EQ(find().DialogSetup().findInDescriptions, FindDialogSetup::Check::Marked);
  FindNextFrom(1, "GLOSSY");
  EXPECT_EQ(grid.ActiveRow(), 6);
  // The status panel shows the searching text at some point during the search and ends on Ready.
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
  EXPECT_NE(std::find(ui.statusTexts[1].begin(), ui.statusTexts[1].end(), "Searching... (escape to cancel)"),
            ui.statusTexts[1].end());

  // Clearing the check stores 0 under FindInDescriptions. A title-only search for glossy then
  // finds nothing, and the caret stays on row 1.
  find().FindInDescriptionsClicked(false);
  EXPECT_EQ(core.settings.ReadSetting("Options", "FindInDescriptions", ""), "0");
  ui.Answer(MsgAnswer::Ok);
  FindNextFrom(1, "glossy");
  EXPECT_EQ(grid.ActiveRow(), 1);
}

TEST_F(FindTest, EscapeStopsADescriptionSearchWithoutAMessage) {
  dir.Write("MAY2026.DSC", "note\r\nAlpha\r\n");
  form.Descriptions().IndexDescriptionFile();
  form.FindInDescriptionsFlag = 1;
  // The yield hook presses Escape while the description search runs. The search ends with no
  // message, the caret unmoved and no progress bar left showing.
  ui.onYield = [&] { form.OnKeyPress(GridKey::kEscape); };
  FindNextFrom(2, "nowhere");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(grid.ActiveRow(), 2);
  EXPECT_FALSE(core.feedback.ProgressBarVisible());
}

namespace {

struct OrderedItemsTest : FindTest {
  // Steps with F4 (or F5) from a row and returns the rows visited.
  std::vector<int> Steps(int from, int key, int count) {
    Activate(from);
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) {
      if (key == GridKey::kF4)
        find().FindNextOrderedItem(key);
      else
        find().FindPriorOrderedItem(key);
      rows.push_back(grid.ActiveRow());
    }
    return rows;
  }
};

}  // namespace

TEST_F(OrderedItemsTest, F4AndF5VisitTheOrderedRowsAndStopAtBothEnds) {
  Type(2, "1");
  Type(4, "2");  // unpriced: ordered, though it adds nothing to the subtotal
  Type(3, "3");
  // Rows 2, 3 and 4 hold quantities. Past the last of them F4 lands on row 9 and stays there, and
  // F5 does the same at row 1.
  EXPECT_EQ(Steps(1, GridKey::kF4, 5), (std::vector<int>{2, 3, 4, 9, 9}));
  EXPECT_EQ(Steps(9, GridKey::kF5, 5), (std::vector<int>{4, 3, 2, 1, 1}));
}

// With no quantities anywhere, one step goes straight to the end in its direction.
TEST_F(OrderedItemsTest, WithNothingOrderedF4GoesToTheLastRowAndF5ToTheFirst) {
  EXPECT_EQ(Steps(3, GridKey::kF4, 1), (std::vector<int>{9}));
  EXPECT_EQ(Steps(3, GridKey::kF5, 1), (std::vector<int>{1}));
}
