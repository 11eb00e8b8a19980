/*
 * Tests the quantity undo history. Each kind of edit must be one step with a label in the view,
 * undo and redo must restore both the cells and the totals, a new step must drop what could be
 * redone, saving must keep the history, and loading must start a new one. The fixture writes a
 * form with a saved order, plus a prior form and its saved order for the auto-fill step to draw
 * from, and then loads it. Helpers select rows with the caret placed and take a snapshot of the
 * quantity and total columns together with the sums.
 */
#include "orderform/quantity_undo.h"

#include <gtest/gtest.h>

#include <functional>

#include "order_form_fixture.h"

namespace {

// A two-item prior form whose saved order gives auto fill something to copy.
std::string PriorFormBytes() {
  OrderFormFile file;
  file.header = Header(2, "April 2026");
  file.items = {Item(RowKind::Item, "P1", "Beta"), Item(RowKind::Item, "P2", "Epsilon")};
  return EncodeOrderForm(file);
}

// Row 1 saved with 2; row 2 is a text row; row 4 is adult-only.
struct UndoTest : OrderFormTest {
  // The steps of the table below drive the form as the customer would.
  using OrderFormTest::clipboard;
  using OrderFormTest::dir;
  using OrderFormTest::form;
  using OrderFormTest::Type;
  using OrderFormTest::ui;

  void SetUp() override {
    // Written before the load so that the load reads this setting.
    core.settings.WriteSetting("Options", "FirstTimeAutoOrder", "NO");
    WriteForm(UndoFormItems());
    WriteSaved(SavedOrderBytes(1, 0, {{2, "A1"}}));
    dir.Write("APR2026.PRD", PriorFormBytes());
    // The prior order gives 6 to P1 and 9 to P2.
    dir.Write("APR2026.ORD", SavedOrderBytes(1, 1, {{6, "P1"}, {9, "P2"}}));
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
  // The customer selects rows of the quantity column with the caret on the first.
  void Select(int first, int last) {
    // A whole-column selection starts at -1, so the caret goes to row 1. Selecting a single row
    // counts as no block.
    grid.NoteActiveCell(GridColumn::Quantity, first < 1 ? 1 : first);
    grid.NoteSelectedBlock(first != last, first, last);
  }
  struct Snapshot {
    std::vector<std::string> quantities, totals;
    double subtotal, grandTotal;
    // The defaulted == compares both columns and both sums, so one EXPECT_EQ checks everything
    // undo must restore.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() {
    return {Column(GridColumn::Quantity), Column(GridColumn::TotalPrice), form.Totals().Subtotal,
            form.Totals().GrandTotal};
  }
};

struct StepCase {
  const char* name;
  const char* label;
  std::function<void(UndoTest&)> act;
};

struct EachStep : UndoTest, ::testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(EachStep, IsOneStepThatUndoAndRedoTakeBackAndDoAgainWithTheTotals) {
  // Two typing steps come first, so after one undo the view must show the earlier typing's label.
  Type(3, "4");
  Type(5, "2");
  const Snapshot before = Take();
  GetParam().act(*this);
  const Snapshot after = Take();
  ASSERT_NE(after.quantities, before.quantities);
  EXPECT_EQ(view.undoStep, GetParam().label);
  EXPECT_EQ(view.redoStep, "");

  // Clears the changed flag so that the test can see undo set it again.
  form.Form().ClearOrderChanged();
  form.UndoClicked();
  EXPECT_EQ(Take(), before);
  EXPECT_TRUE(form.Form().OrderChanged());
  EXPECT_EQ(view.undoStep, "Quantity");  // the typing before it
  EXPECT_EQ(view.redoStep, GetParam().label);

  form.RedoClicked();
  EXPECT_EQ(Take(), after);
  EXPECT_EQ(view.undoStep, GetParam().label);
  EXPECT_EQ(view.redoStep, "");
}

INSTANTIATE_TEST_SUITE_P(
    QuantityUndo, EachStep,
    ::testing::Values(StepCase{"TypedQuantity", "Quantity", [](UndoTest& t) { t.Type(6, "7"); }},
                      StepCase{"PasteOverABlock", "Paste",
                               [](UndoTest& t) {
                                 t.clipboard.text = "3";
                                 t.Select(5, 6);
                                 t.form.OnKeyDown(GridKey::kInsert, GridKey::kShift);
                               }},
                      StepCase{"DeleteOverABlock", "Delete",
                               [](UndoTest& t) {
                                 t.Select(1, 5);
                                 t.form.OnKeyDown(GridKey::kDelete, 0);
                               }},
                      StepCase{"DeleteOverTheColumn", "Delete",
                               [](UndoTest& t) {
                                 t.Select(-1, 6);
                                 t.form.DeleteClicked();
                               }},
                      StepCase{"CutOfABlock", "Cut",
                               [](UndoTest& t) {
                                 t.Select(3, 5);
                                 t.form.OnKeyDown(GridKey::kDelete, GridKey::kShift);
                               }},
                      StepCase{"ClearOfOneCell", "Clear",
                               [](UndoTest& t) {
                                 t.Select(1, 1);
                                 t.form.OnKeyDown(GridKey::kDelete, 0);
                               }},
                      StepCase{"AutoFill", "Auto Fill",
                               [](UndoTest& t) {
                                 // Queues the file chooser's pick of the prior order and an OK for
                                 // a message box.
                                 t.ui.AnswerFilesDialog(std::vector<std::string>{t.dir.File("APR2026.ORD")});
                                 t.ui.Answer(MsgAnswer::Ok);
                                 t.form.AutoFillClicked();
                               }}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(UndoTest, StepsGoBackInTurnAndANewStepDropsWhatCouldBeRedone) {
  const Snapshot loaded = Take();
  Type(3, "4");
  const Snapshot typed = Take();
  Type(3, "5");
  form.UndoClicked();
  EXPECT_EQ(Take(), typed);
  form.UndoClicked();
  EXPECT_EQ(Take(), loaded);
  EXPECT_EQ(view.undoStep, "");
  form.UndoClicked();  // nothing left: nothing happens
  EXPECT_EQ(Take(), loaded);

  form.RedoClicked();
  // Redo brings back the 4. Typing into row 5 then drops the redo of the 5, so the second redo
  // changes nothing.
  Type(5, "1");
  EXPECT_EQ(view.redoStep, "");
  form.RedoClicked();
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"2", "", "4", "", "1", ""}));
}

TEST_F(UndoTest, AnUndoAfterASaveMarksTheOrderChangedAgain) {
  Type(3, "4");
  form.SaveClicked();
  ASSERT_FALSE(form.Form().OrderChanged());
  EXPECT_EQ(view.undoStep, "Quantity");  // saving keeps the history
  form.UndoClicked();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 3), "");
  // An undo after a save makes the order need saving again.
  EXPECT_TRUE(form.Form().OrderChanged());
}

TEST_F(UndoTest, ARowThatMayNoLongerBeOrderedIsPassedOverWithTheWarning) {
  customer.AdultConfirm = "AB\r01/01/1970";
  Type(4, "2");
  Type(4, "3");
  customer.AdultConfirm.clear();
  ui.Answer(MsgAnswer::Ok);
  // With the age statement gone, the step back to 2 is refused: row 4 keeps 3 and the warning
  // shows.
  form.UndoClicked();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "3");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Age-Statement Info");
  // Emptying a row is always allowed.
  form.UndoClicked();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 4), "");
  // The next undo reaches the earlier step and empties row 4, leaving only row 1's saved quantity
  // in the 4.00 subtotal.
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 4.00);
}

TEST_F(UndoTest, LoadingAFormStartsANewHistory) {
  Type(3, "4");
  form.UndoClicked();
  ASSERT_EQ(view.redoStep, "Quantity");
  Type(5, "1");
  form.SaveClicked();
  form.LoadOrderForm();
  // Reloading after the save clears both labels.
  EXPECT_EQ(view.undoStep, "");
  EXPECT_EQ(view.redoStep, "");
  form.UndoClicked();
  // Undo has nothing to take back, so the saved 1 in row 5 stays.
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 5), "1");
  // The loaded quantities are not a step of the new history.
  Type(6, "2");
  form.UndoClicked();
  // Undo removes only the new entry in row 6, while row 1's 2 and row 5's 1 come from the loaded
  // file.
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"2", "", "", "", "1", ""}));
}
