/*
 * Tests quantity entry on the order form. It covers how a typed quantity is cut, refused or kept
 * and the total it gives, how the subtotal follows edits, unpriced and adult-only rows,
 * double-click increments, the key-press mapping, and which grid keys reach which commands. Most
 * tests load the fixture's sample form and type into its rows. The last one builds its own
 * QuantityEntry over recording command and change sinks so that it watches only the key table.
 */
#include <gtest/gtest.h>

#include "order_form_fixture.h"
#include "orderform/quantity.h"
#include "orderform/quantity_history.h"
#include "orderform/quantity_recorder.h"

namespace {

struct TypedCase {
  const char* typed;
  const char* kept;
  const char* total;  // Total Price at 3.95 each
  int beeps;
};

// Names each case in failure output by its typed text alone, in quotes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class TypedQuantity : public OrderFormTest, public ::testing::WithParamInterface<TypedCase> {};

}  // namespace

// Row 2 costs 3.95, so "12,5" is cut to 12 and totals 47.40, and 32767, the largest value kept,
// totals 129429.65. Entering 0, a word, a negative number or 32768 empties the cell with one beep,
// while empty text empties it silently.
TEST_P(TypedQuantity, IsCutToAWholeNumberOrRemoved) {
  LoadSample();
  Type(2, GetParam().typed);
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 2), GetParam().kept);
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 2), GetParam().total);
  EXPECT_EQ(ui.beeps, GetParam().beeps);
  // Even an entry that is refused, or that empties the cell, marks the order changed.
  EXPECT_TRUE(form.OrderChanged());
}

INSTANTIATE_TEST_SUITE_P(QuantityEntry, TypedQuantity,
                         ::testing::Values(TypedCase{"12,5", "12", "47.40", 0}, TypedCase{"2.7", "2", "7.90", 0},
                                           TypedCase{"3,9", "3", "11.85", 0}, TypedCase{"0", "", "", 1},
                                           TypedCase{"", "", "", 0}, TypedCase{"abc", "", "", 1},
                                           TypedCase{"-3", "", "", 1}, TypedCase{"32767", "32767", "129429.65", 0},
                                           TypedCase{"32768", "", "", 1}));

TEST_F(OrderFormTest, SubtotalFollowsEachRowByDifference) {
  LoadSample();
  Type(2, "2");  // 7.90
  Type(3, "4");  // 11.00
  // Row 3 costs 2.75, so after 2 and 4 the subtotal is 7.90 + 11.00 = 18.90. Changing row 2 to 3
  // swaps 7.90 for 11.85, giving 22.85.
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 18.90);
  Type(2, "3");  // 11.85
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 22.85);
  // The panel shows the subtotal with two trailing blanks, and shows a zero subtotal as an empty
  // field.
  EXPECT_EQ(view.values[TotalsPanel::Subtotal], "22.85  ");
  Type(3, "");
  Type(2, "");
  EXPECT_EQ(form.Totals().Subtotal, 0);
  EXPECT_EQ(view.values[TotalsPanel::Subtotal], "");
  EXPECT_EQ(view.values[TotalsPanel::GrandTotal], "");
}

TEST_F(OrderFormTest, ItemWithoutPriceTakesAQuantityButNoTotal) {
  LoadSample();
  Type(4, "5");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "5");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 4), "");
  EXPECT_EQ(form.Totals().Subtotal, 0);
}

TEST_F(OrderFormTest, AdultItemsWaitForTheAgeStatement) {
  LoadSample();
  ui.Answer(MsgAnswer::Ok);
  // Without an age statement, adult row 6 refuses the quantity, and one warning explains why.
  Type(6, "2");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 6), "");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 6), "");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Age-Statement Info");
  EXPECT_EQ(ui.messages[0].text,
            "Please fill-in both the \"Age Confirmation Initials\" box and the \"Birthdate\" box on the customer "
            "information screen before ordering adult items. (Quantities were not entered for Adult-Only items.)");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);

  // Initials and a birthdate joined by a carriage return satisfy the check. Row 6 costs 6.00 each.
  customer.AdultConfirm = "JQ\r01/02/1970";
  Type(6, "2");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 6), "2");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 6), "12.00");
}

TEST_F(OrderFormTest, DoubleClickAddsOneToAnItemAndEndsEditing) {
  struct CancelCounter : OrderGridObserver {
    void CancelEditRequested() override { ++count; }
    int count = 0;
  } counter;
  grid.AddObserver(&counter);
  LoadSample();
  // OnDoubleClick takes the column and then the row. A double-click in either column 3 or column 1
  // adds one to row 2.
  form.OnDoubleClick(3, 2);
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 2), "1");
  form.OnDoubleClick(1, 2);
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 2), "2");
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 2), "7.90");
  form.OnDoubleClick(3, 1);  // a text row
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 1), "");
  form.OnDoubleClick(3, 0);  // the header row: nothing at all
  // The text row still ends editing but the header row does not, so the first four clicks give
  // three cancels.
  EXPECT_EQ(counter.count, 3);

  // One more than 32767 is not kept: the cell empties with a beep, as when 32768 is typed.
  grid.SetText(GridColumn::Quantity, 3, "32767");
  form.OnDoubleClick(1, 3);
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 3), "");
  EXPECT_EQ(ui.beeps, 1);
  // Detaches the local observer before it goes out of scope, since the grid outlives this test
  // body.
  grid.RemoveObserver(&counter);
}

TEST_F(OrderFormTest, KeyPressTypesYAsOneAndEscapeCancels) {
  EXPECT_EQ(form.OnKeyPress('y'), '1');
  EXPECT_EQ(form.OnKeyPress('Y'), '1');
  EXPECT_EQ(form.OnKeyPress('7'), '7');
  EXPECT_FALSE(core.feedback.CancelRequested);
  // Escape is swallowed, returning 0, and asks the running operation to stop.
  EXPECT_EQ(form.OnKeyPress(27), 0);
  EXPECT_TRUE(core.feedback.CancelRequested);
}

// The commands the grid's keys reach, recorded by name.
struct RecordingCommands : OrderFormCommands {
  std::vector<std::string> calls;
  void IndexDescriptionFile() override { calls.push_back("index"); }
  void ShowDescription() override { calls.push_back("show"); }
  void FindNextTitle() override { calls.push_back("find"); }
  void FindNextOrderedItem(int key) override { calls.push_back("next " + std::to_string(key)); }
  void FindPriorOrderedItem(int key) override { calls.push_back("prior " + std::to_string(key)); }
  void PasteQuantities() override { calls.push_back("paste"); }
  void ClearQuantities() override { calls.push_back("clear"); }
  void RunDescriptionCheck() override { calls.push_back("check"); }
};

// Discards every quantity change, since this test only watches which commands the keys reach.
struct NoQuantityChanges : QuantityChangeSink {
  void QuantityChanged(int, std::string_view, std::int16_t) override {}
  void FormClosed() override {}
};

TEST_F(OrderFormTest, KeyDownReachesTheCommandsOfTheKeyTable) {
  RecordingCommands commands;
  QuantityHistory history;
  NoQuantityChanges changes;
  QuantityRecorder recorder{grid, history, changes, view};
  QuantityEntry keys{core, grid, customer, form.Form(), form.Totals(), commands, recorder};
  const std::vector<std::string>& calls = commands.calls;
  using namespace GridKey;
  struct Press {
    int key, modifiers, passed;
  };
  // The keys that move the caret are swallowed once their command moved it.
  const std::vector<Press> presses = {{kUp, kCtrl, 0},
                                      {kF5, kCtrl, 0},
                                      {kF5, 0, kF5},
                                      {kUp, 0, kUp},
                                      {kDown, kCtrl, 0},
                                      {kF4, kShift, 0},
                                      {kInsert, kShift, kInsert},
                                      {kDelete, 0, kDelete},
                                      {kF3, kCtrl, 0},
                                      {kA, kCtrl | kAlt, 0},
                                      {kA, kCtrl, kA},
                                      {kF11, 0, kF11},
                                      {kS, kCtrl | kAlt, kS},
                                      {kF11, kShift, 0}};
  // Delete alone both clears and is passed on. Shift+Insert with no block is passed on without
  // pasting, and Ctrl+A, F11 and Ctrl+Alt+S reach no command at all.
  for (const Press& press : presses)
    EXPECT_EQ(keys.OnKeyDown(press.key, press.modifiers), press.passed) << press.key;
  // Shift+Insert pastes only over a selected block.
  grid.NoteSelectedBlock(true, 2, 4);
  keys.OnKeyDown(kInsert, kShift);
  // Each prior and next call records the key that triggered it, so Ctrl+Up and Ctrl+F5 give
  // different entries.
  EXPECT_EQ(calls, (std::vector<std::string>{"prior 38", "prior 116", "next 40", "next 115", "clear", "find",
                                             "index", "check", "paste"}));
}
