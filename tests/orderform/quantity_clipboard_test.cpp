/*
 * Tests pasting a clipboard quantity over a selected block of the order grid, and clearing
 * quantities, through the form's clipboard object. The fixture loads a ten-row form, gives the
 * form a FixedClipboard whose text each test sets, and puts the caret in the quantity column.
 * Tests then mark a block, paste or clear, and check the quantity column, row totals, subtotal,
 * status text and warnings. Later tests paste fractions and check that the cells, the totals and
 * the saved file agree on the same whole quantity, and that many edits in a row leave no drift of
 * cents.
 */
#include "orderform/quantity_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "order_form_fixture.h"

namespace {

class FixedClipboard : public TextClipboard {
 public:
  // Returns whatever text holds. An empty optional stands for a clipboard with no text.
  std::optional<std::string> Text() override { return text; }
  std::optional<std::string> text;
};

// Ten rows: two text rows (2 and 6), an adult-only item (4), an unpriced item (9).
std::vector<OrderFormItem> TenRows() {
  return {
      Item(RowKind::Item, "A1", "Alpha", "#1", 5.00f, 2.00f),
      Item(RowKind::CenteredText, "", "Magazines"),
      Item(RowKind::Item, "B2", "Beta", "#2", 5.00f, 1.50f),
      Item(RowKind::Item, "C3", "Gamma", "#3", 5.00f, 4.00f, 1),
      Item(RowKind::RedItem, "D4", "Delta", "#4", 5.00f, 1.00f),
      Item(RowKind::RedText, "", "Sold out"),
      Item(RowKind::Item, "E5", "Epsilon", "#5", 5.00f, 1.00f),
      Item(RowKind::Item, "F6", "Zeta", "#6", 5.00f, 1.00f),
      Item(RowKind::UnpricedItem, "G7", "Eta poster"),
      Item(RowKind::Item, "H8", "Theta", "#8", 5.00f, 1.00f),
  };
}

struct ClipboardTest : OrderFormTest {
  void SetUp() override {
    WriteForm(TenRows());
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
    // The clipboard is installed and the caret placed in the quantity column before any test
    // pastes, because paste does nothing with the caret in another column.
    form.Clipboard().SetClipboard(&clipboard);
    grid.SetCurrent(GridColumn::Quantity, 1);
    grid.SetActiveCell();
  }
  // Marks rows first to last as the selected block. As the delete test shows, first -1 with last 0
  // selects the whole column.
  void SelectRows(int first, int last) { grid.NoteSelectedBlock(true, first, last); }
  void Paste(const std::string& text) {
    clipboard.text = text;
    form.Clipboard().PasteQuantities();
  }
  FixedClipboard clipboard;
};

}  // namespace

TEST_F(ClipboardTest, PasteFillsOnlyTheItemsThatMayBeOrderedAndWarnsOnce) {
  SelectRows(1, 10);
  ui.Answer(MsgAnswer::Ok);
  Paste("3");
  // Text rows 2 and 6 and adult row 4 stay empty, while the unpriced poster in row 9 still takes
  // the quantity.
  EXPECT_EQ(Column(GridColumn::Quantity),
            (std::vector<std::string>{"3", "", "3", "", "3", "", "3", "3", "3", "3"}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Age-Statement Info");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  // 3 x (2.00 + 1.50 + 1.00 + 1.00 + 1.00 + 1.00); the poster has no price.
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 22.50);
  EXPECT_TRUE(form.Form().OrderChanged());
  // The second status pane ends on Ready once the paste has finished.
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");

  // With the age statement the adult item takes the quantity too.
  customer.AdultConfirm = "AB\r01/01/1970";
  Paste("2");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "2");
  // With the age statement, row 4 takes 2 and no second warning appears.
  EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(ClipboardTest, OnlyTheFirstCellOfTheClipboardIsAQuantity) {
  SelectRows(7, 8);
  // Only the first cell of the tabbed table, 4, is used. The next paste sets both selected rows to
  // 6, with the leading blank dropped.
  Paste("4\t9\r\n5\t6\r\n");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 7), "4");
  Paste(" 6\n7\n");  // a spreadsheet's lines may end with LF alone
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 8), "6");
  // Zero, a word, 40000 and empty text each leave the cells as they were, with no message.
  for (const char* ignored : {"0", "word", "40000", ""}) {
    Paste(ignored);
    EXPECT_EQ(grid.Text(GridColumn::Quantity, 7), "6") << ignored;
  }
  // An empty optional models a clipboard that holds no text.
  clipboard.text.reset();
  form.Clipboard().PasteQuantities();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 7), "6");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ClipboardTest, PasteNeedsABlockAndTheQuantityColumn) {
  // With no selected block, nothing is pasted.
  Paste("5");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "");
  SelectRows(1, 3);
  // With a block but the caret in the title column, paste still does nothing.
  grid.NoteActiveCell(GridColumn::Title, 1);
  Paste("5");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "");
}

TEST_F(ClipboardTest, DeleteClearsTheActiveRowOrTheBlockOrTheWholeColumn) {
  SelectRows(1, 10);
  customer.AdultConfirm = "AB\r01/01/1970";
  Paste("2");
  // Ends the block so that the next clears act only on the caret's cell.
  grid.NoteSelectedBlock(false);

  // The caret in the title column: nothing.
  grid.NoteActiveCell(GridColumn::Title, 1);
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "2");

  // With no block and the caret in row 1's quantity cell, only that row's quantity and total are
  // cleared, and the subtotal drops by 2 × 2.00.
  grid.NoteActiveCell(GridColumn::Quantity, 1);
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 1), "");
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 2 * (1.50 + 4.00 + 1.00 + 1.00 + 1.00 + 1.00));

  // A block clears only its own rows: 3 and 4 are emptied, and 5 keeps 2.
  SelectRows(3, 4);
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 3), "");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 5), "2");

  // The whole-column selection clears every row and brings the subtotal to 0.
  SelectRows(-1, 0);
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(Column(GridColumn::Quantity), std::vector<std::string>(10, ""));
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 0);
}

TEST_F(ClipboardTest, EscapeStopsALongClearAndTheTotalsKeepTheRowsDone) {
  SelectRows(1, 10);
  customer.AdultConfirm = "AB\r01/01/1970";
  Paste("1");
  int yields = 0;
  // The scripted UI calls onYield each time the clear gives the UI a turn. The third call presses
  // Escape, so clearing stops after row 3 while row 4 onward keep 1.
  ui.onYield = [&] {
    clock.Advance(20);  // every row's turn to yield
    if (++yields == 3) form.OnKeyPress(GridKey::kEscape);
  };
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(Column(GridColumn::Quantity),
            (std::vector<std::string>{"", "", "", "1", "1", "", "1", "1", "1", "1"}));
  // The subtotal keeps only the rows still holding 1: C3 at 4.00 and four items at 1.00. The
  // poster in row 9 has no price.
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 4.00 + 1.00 + 1.00 + 1.00 + 1.00);
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
}

namespace {

// The subtotal as the rows give it afresh: each row's quantity x customer price,
// rounded to cents.
double SubtotalOfRows(const OrderGrid& grid) {
  // Each row's product is rounded to whole cents with llround and summed as an integer. This keeps
  // the reference value free of floating-point build-up, so it can be compared exactly with the
  // form's running subtotal.
  long long cents = 0;
  for (int row = 1; row <= grid.RowCount(); ++row)
    cents += std::llround(ParseNumber(grid.Text(GridColumn::Quantity, row)) *
                          ParseNumber(grid.Text(GridColumn::OurPrice, row)) * 100);
  return static_cast<double>(cents) / 100;
}

bool IsWholeQuantityOrEmpty(const std::string& text) {
  // Accepts digits only, with no leading zero: "2" and "" pass, while "0", "02", "2.5" and "-1"
  // fail.
  return text.empty() || (text.find_first_not_of("0123456789") == std::string::npos && text[0] != '0');
}

}  // namespace

TEST_F(ClipboardTest, APastedFractionBecomesTheSameWholeQuantityInTheCellsTheTotalsAndTheFile) {
  customer.AdultConfirm = "AB\r01/01/1970";
  SelectRows(1, 10);
  Paste("2.5");
  // 2.5 is cut to 2 in every orderable row, and row 3's total is 2 × 1.50 = 3.00.
  EXPECT_EQ(Column(GridColumn::Quantity),
            (std::vector<std::string>{"2", "", "2", "2", "2", "", "2", "2", "2", "2"}));
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 3), "3.00");
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 2 * (2.00 + 1.50 + 4.00 + 1.00 + 1.00 + 1.00 + 1.00));

  // Text that typing refuses, paste refuses too.
  for (const char* refused : {"0.5", "32767.5", "-2"}) {
    Paste(refused);
    EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "2") << refused;
  }

  ASSERT_TRUE(form.SaveOrder());
  // Every item line of the saved order must carry 2, the same quantity the cells show.
  const std::string savedBytes = dir.Read("MAY2026.ORD");
  SavedOrderReader saved(savedBytes);  // reads the bytes where they are
  while (const auto line = saved.NextItem()) EXPECT_EQ(line->Quantity, 2) << line->ProdCode;
}

TEST_F(ClipboardTest, NoRoundingDriftRemainsAfterPastingTypingAndClearing) {
  // Prices whose fractional products do not end in whole cents.
  WriteForm({Item(RowKind::Item, "A1", "Alpha", "#1", 3.00f, 1.99f),
             Item(RowKind::Item, "B2", "Beta", "#2", 3.00f, 0.33f),
             Item(RowKind::Item, "C3", "Gamma", "#3", 3.00f, 2.49f),
             Item(RowKind::Item, "D4", "Delta", "#4", 3.00f, 0.07f)});
  form.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());
  // The caret is placed again because the form was reloaded.
  grid.SetCurrent(GridColumn::Quantity, 1);
  grid.SetActiveCell();
  // The texts cycle through fractions with both dot and comma separators. 0.5 is a text that paste
  // refuses.
  const char* texts[] = {"2.5", "1.25", "3,7", "7", "0.5", "4.45"};
  for (int round = 0; round < 24; ++round) {
    // In round 4, for example, first is 1 and last is min(4, 1 + 1) = 2, so 0.5 is pasted over
    // rows 1 and 2. Then 1.25 is typed into row 3, and since 4 % 5 == 4, row 1 is cleared.
    const int first = 1 + round % 4;
    SelectRows(first, std::min(4, first + round % 3));
    Paste(texts[round % 6]);
    // The block is dropped before typing so that the typed text goes only into its own row.
    grid.NoteSelectedBlock(false);
    Type(1 + (round + 2) % 4, texts[(round + 3) % 6]);
    if (round % 5 == 4) {
      grid.NoteActiveCell(GridColumn::Quantity, 1 + round % 4);
      form.Clipboard().ClearQuantities();
    }
    for (const std::string& quantity : Column(GridColumn::Quantity))
      EXPECT_TRUE(IsWholeQuantityOrEmpty(quantity)) << quantity << " in round " << round;
    // After each round, the running subtotal must equal the one recomputed from the cells in whole
    // cents.
    EXPECT_DOUBLE_EQ(form.Totals().Subtotal, SubtotalOfRows(grid)) << "round " << round;
  }

  // Clearing everything must leave exactly 0 subtotal and postage and a blank subtotal field, with
  // no leftover fraction of a cent.
  SelectRows(-1, 0);
  form.Clipboard().ClearQuantities();
  EXPECT_EQ(form.Totals().Subtotal, 0);
  EXPECT_EQ(form.Totals().Postage, 0);
  EXPECT_EQ(view.values[TotalsPanel::Subtotal], "");
}
