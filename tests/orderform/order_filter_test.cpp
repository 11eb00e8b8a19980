#include "orderform/order_filter.h"

#include <gtest/gtest.h>

#include "order_form_fixture.h"
#include "orderform/row_filter.h"

namespace {

struct FilterMatch {
  const char* words;
  const char* title;
  const char* issue;
  bool found;
};

class FilterWordsTest : public ::testing::TestWithParam<FilterMatch> {};

// The rules hold alike for the folded titles of the filter box and for the search
// through the descriptions, which reads the grid's texts.
TEST_P(FilterWordsTest, EveryWordInTitleOrIssueIgnoringCaseAsFindDoes) {
  const FilterMatch& match = GetParam();
  FilterWords words(match.words);
  EXPECT_EQ(words.AllFoundIn(match.title, match.issue), match.found) << match.words << " in " << match.title;

  // One item between two others, so that no word is found across items either.
  OrderGrid grid;
  grid.SetColumnCount(GridColumn::ColumnCount);
  grid.SetRowCount(3);
  LoadedOrderForm form;
  form.Rows.assign(4, RowInfo{RowKind::Item});
  grid.SetText(GridColumn::Title, 1, "Zzz");
  grid.SetText(GridColumn::Title, 2, match.title);
  grid.SetText(GridColumn::Issue, 2, match.issue);
  grid.SetText(GridColumn::Title, 3, "Zzz");
  FoldedItemTexts folded;
  folded.Build(grid, form);
  const std::vector<int> expected = match.found ? std::vector<int>{2} : std::vector<int>{};
  std::vector<int> found = folded.RowsHolding(words);
  std::erase_if(found, [](int row) { return row != 2; });  // the empty filter keeps every item
  EXPECT_EQ(found, expected) << match.words << " in " << match.title;
  EXPECT_EQ(folded.RowsHolding(words, {2}), expected) << match.words << " in " << match.title;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FilterWordsTest,
    ::testing::Values(FilterMatch{"star", "Star Tales", "#1", true}, FilterMatch{"STAR", "star tales", "", true},
                      FilterMatch{"ar ta", "Star Tales", "", true},       // parts of words
                      FilterMatch{"tales star", "Star Tales", "", true},  // in any order
                      FilterMatch{"  star   tales ", "Star Tales", "", true},
                      FilterMatch{"star moon", "Star Tales", "", false},    // every word
                      FilterMatch{"tales #2", "Star Tales", "#2", true},    // words in the issue too
                      FilterMatch{"tales#2", "Star Tales", "#2", false},    // not across title and issue
                      FilterMatch{"2zzz", "Star Tales", "#2", false},       // nor across two items
                      FilterMatch{"caf\xC9", "Caf\xE9 Monthly", "", true},  // accented letters by case
                      FilterMatch{"\xE9t\xE9", "\xC9T\xC9 SPECIAL", "", true},
                      FilterMatch{"cafe", "Caf\xE9 Monthly", "", false},  // an accent is a letter of its own
                      FilterMatch{"", "Anything", "", true}));

// Headings and sub-headings around items, an adult-only item (6) and a text row (9).
std::vector<OrderFormItem> FilterRows() {
  return {
      Item(RowKind::CenteredBlueText, "", "COMICS"),                            // 1
      Item(RowKind::CenteredText, "", "Marvellous"),                            // 2
      Item(RowKind::Item, "A1", "Star Tales", "#1", 5.00f, 2.00f),              // 3
      Item(RowKind::Item, "B2", "Moon Tales", "#2", 5.00f, 1.50f),              // 4
      Item(RowKind::CenteredText, "", "Independent"),                           // 5
      Item(RowKind::Item, "C3", "Star Rider", "#5", 5.00f, 4.00f, 1),           // 6
      Item(RowKind::CenteredBlueText, "", "MAGAZINES"),                         // 7
      Item(RowKind::RedItem, "D4", "Caf\xE9 Monthly", "Jun 26", 5.00f, 3.00f),  // 8
      Item(RowKind::Text, "", "Star notes"),                                    // 9
      Item(RowKind::Item, "E5", "Garden Star", "#9", 5.00f, 1.00f),             // 10
      Item(RowKind::UnpricedItem, "F6", "Moon poster"),                         // 11
  };
}

std::vector<int> Shown(const OrderGrid& grid) {
  std::vector<int> rows;
  for (int index = 0; index < grid.ShownRowCount(); ++index) rows.push_back(grid.ShownRowAt(index));
  return rows;
}

struct OrderFilterTest : OrderFormTest {
  void SetUp() override {
    WriteForm(FilterRows());
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
  OrderFilter& filter() { return form.Filter(); }
  const std::string& Status() { return ui.statusTexts[1].back(); }
};

class RecordingBox : public FilterBox {
 public:
  void ShowFilter(const std::string& text, bool orderedOnly) override { shown.emplace_back(text, orderedOnly); }
  std::vector<std::pair<std::string, bool>> shown;
};

}  // namespace

TEST_F(OrderFilterTest, KeepsMatchingItemsUnderTheirHeadingsAndSubHeadings) {
  filter().SetWords("star");
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 3, 5, 6, 7, 10}));
  EXPECT_EQ(Status(), "3 of 6 items shown");

  filter().SetWords("tales #2");
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4}));
  filter().SetWords("moon");  // an item without a sub-heading of its own heading
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4, 7, 11}));
  filter().SetWords("nothing like it");
  EXPECT_EQ(Shown(grid), std::vector<int>{});
  EXPECT_EQ(Status(), "0 of 6 items shown");
}

TEST_F(OrderFilterTest, OrderedItemsOnlyCombinesWithTheWords) {
  customer.AdultConfirm = "JQ\r01/02/1970";
  Type(4, "2");
  Type(10, "1");
  filter().SetOrderedItemsOnly(true);
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4, 7, 10}));
  filter().SetWords("star");
  EXPECT_EQ(Shown(grid), (std::vector<int>{7, 10}));
  EXPECT_EQ(Status(), "1 of 6 items shown");
  filter().SetOrderedItemsOnly(false);
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 3, 5, 6, 7, 10}));
}

TEST_F(OrderFilterTest, QuantitiesInShownRowsKeepEveryRuleAndTotalTheWholeOrder) {
  Type(3, "2");  // hidden by the filter below
  form.Form().ClearOrderChanged();
  filter().SetWords("moon");
  ui.Answer(MsgAnswer::Ok);
  Type(4, "3");
  Type(11, "x");  // not a quantity
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "3");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 4), "4.50");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 11), "");
  EXPECT_EQ(form.Totals().Subtotal, 8.50);  // row 3's 4.00 with row 4's 4.50
  EXPECT_TRUE(form.OrderChanged());
  EXPECT_EQ(Status(), "2 of 6 items shown");  // where the totals would say "Ready"

  filter().SetWords("rider");
  Type(6, "1");  // adult-only without the age statement
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 6), "");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Age-Statement Info");
  EXPECT_EQ(form.Totals().Subtotal, 8.50);

  filter().ClearFilter();
  Type(4, "1");
  EXPECT_EQ(Status(), "Ready");
}

TEST_F(OrderFilterTest, BlocksPasteAndClearOnlyTheRowsShown) {
  customer.AdultConfirm = "JQ\r01/02/1970";
  Type(4, "5");
  filter().SetWords("star");
  grid.SetCurrent(GridColumn::Quantity, 3);
  grid.SetActiveCell();
  // Rows 3 to 10 selected in the filtered grid: 4 and 8 lie between but are not shown.
  grid.NoteSelectedBlock(true, 3, 10);
  clipboard.text = "2";
  form.Clipboard().PasteQuantities();
  EXPECT_EQ(Column(GridColumn::Quantity),
            (std::vector<std::string>{"", "", "2", "5", "", "2", "", "", "", "2", ""}));
  EXPECT_EQ(form.Totals().Subtotal, 21.50);

  form.Clipboard().ClearQuantities();
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"", "", "", "5", "", "", "", "", "", "", ""}));
  EXPECT_EQ(form.Totals().Subtotal, 7.50);
}

TEST_F(OrderFilterTest, EscapeShowsTheWholeFormOnTheRowTheCustomerWasOn) {
  struct TopRows : OrderGridObserver {
    void ActiveCellMoved(int, int row) override { moves.push_back(row); }
    std::vector<int> moves;
  } observer;
  grid.AddObserver(&observer);
  filter().SetWords("star");
  grid.NoteActiveCell(GridColumn::Quantity, 6);  // the customer moved to a shown row
  filter().ClearFilter();
  EXPECT_FALSE(grid.Filtered());
  EXPECT_EQ(grid.ShownRowCount(), 11);
  EXPECT_EQ(grid.ActiveRow(), 6);
  EXPECT_EQ(grid.CurrentRow(), 6);
  EXPECT_EQ(observer.moves.back(), 6);
  EXPECT_EQ(Status(), "Ready");
  grid.RemoveObserver(&observer);

  filter().SetWords("star");
  filter().SetWords("");  // clearing the box does the same
  EXPECT_FALSE(grid.Filtered());
  EXPECT_EQ(grid.ActiveRow(), 6);
}

TEST_F(OrderFilterTest, LoadingAFormOrReachingAHiddenRowShowsTheWholeForm) {
  RecordingBox box;
  filter().SetBox(&box);
  filter().SetWords("star");
  filter().SetOrderedItemsOnly(true);
  form.LoadOrderForm();
  EXPECT_FALSE(grid.Filtered());
  EXPECT_FALSE(filter().Active());
  EXPECT_EQ(box.shown, (std::vector<std::pair<std::string, bool>>{{"", false}}));

  // Find searches the whole form: a hit the filter hides is shown with the whole form.
  filter().SetWords("star");
  grid.NoteActiveCell(GridColumn::Quantity, 3);
  filter().RevealActiveRow();  // a shown row keeps the filter
  EXPECT_TRUE(grid.Filtered());
  form.Find().FindText = "moon";
  grid.SetCurrent(GridColumn::Quantity, 1);
  grid.SetActiveCell();
  form.Find().FindNextTitle();
  filter().RevealActiveRow();
  EXPECT_FALSE(grid.Filtered());
  EXPECT_EQ(grid.ActiveRow(), 4);
  EXPECT_EQ(box.shown.size(), 2u);
}

TEST_F(OrderFilterTest, DescriptionsAreSearchedWhenAskedThroughTheIndex) {
  // The first line is passed over (row 1 is a heading); then rows 3, 4, 6 and 8.
  dir.Write("MAY2026.DSC", "note\r\nA space saga\r\nMoon landing, glossy\r\nRider\r\nGlossy edition\r\n");
  form.Descriptions().IndexDescriptionFile();
  filter().SetWords("glossy");
  EXPECT_EQ(Shown(grid), std::vector<int>{});
  filter().SetSearchDescriptionsToo(true);
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4, 7, 8}));
  filter().SetWords("glossy moon");  // words from the title and the description
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Status(), "1 of 6 items shown");
}

// Typing on checks only the rows the shorter words kept; rows ordered meanwhile (the
// auto-fill fills hidden rows too) still count.
TEST_F(OrderFilterTest, TypingOnNarrowsWithoutLosingRowsOrderedMeanwhile) {
  Type(3, "1");
  filter().SetOrderedItemsOnly(true);
  filter().SetWords("tal");
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 3}));
  grid.SetText(GridColumn::Quantity, 4, "2");  // as the auto-fill does, on a hidden row
  filter().SetWords("tale");
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 3, 4}));
  filter().SetWords("tales #2");
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 4}));
  filter().SetWords("tales");  // wider again
  EXPECT_EQ(Shown(grid), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(OrderFilterTest, AnotherFormLoadedIsFilteredByItsOwnTitles) {
  filter().SetWords("star");
  WriteForm({Item(RowKind::Item, "Z9", "Moon Landing", "#1", 5.00f, 2.00f),
             Item(RowKind::Item, "Z8", "Star Landing", "#1", 5.00f, 2.00f)});
  form.LoadOrderForm();
  filter().SetWords("moon");
  EXPECT_EQ(Shown(grid), std::vector<int>{1});
}
