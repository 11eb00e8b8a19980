/*
 * Tests auto-ordering, in which the user picks prior .ORD files and each is read together with its
 * matching .PRD form through CollectPriorItems. The quantities found then fill the loaded form's
 * empty items, matched by title. The fixture loads a form with headings, priced and unpriced items
 * and a storage-supplies heading, plus its own saved order, and it writes two prior orders. The
 * tests follow the messages, file dialogs and status texts that the UI stub records. The last
 * tests call CollectPriorItems and IsCutOffTitle directly.
 */
#include "orderform/autofill.h"

#include <gtest/gtest.h>

#include "order_form_fixture.h"

namespace {

// Encodes a form whose header count is the item count cast to 16 bits, so the list must stay
// within that range.
std::string FormBytes(const std::vector<OrderFormItem>& items, const std::string& name) {
  OrderFormFile file;
  file.header = Header(static_cast<std::int16_t>(items.size()), name);
  file.items = items;
  return EncodeOrderForm(file);
}

struct AutoFillTest : OrderFormTest {
  void SetUp() override {
    // Turning off the first-time explanation lets each command go straight to the file dialog.
    core.settings.WriteSetting("Options", "FirstTimeAutoOrder", "NO");
    WriteForm({
        Item(RowKind::CenteredBlueText, "", "NEW THIS MONTH"),
        Item(RowKind::Item, "A1", "Alpha Monthly", "#5", 5.00f, 3.00f),
        Item(RowKind::Item, "B2", "Beta Weekly", "#6", 4.00f, 2.00f),
        Item(RowKind::UnpricedItem, "C3", "  gamma POSTER "),
        Item(RowKind::Item, "D4", "Delta Nights!", "#7", 4.00f, 2.00f),
        Item(RowKind::CenteredText, "", "STORAGE SUPPLIES"),
        Item(RowKind::Item, "E5", "Epsilon Bags", "", 1.00f, 1.00f),
    });
    // This is the loaded form's own saved order, holding quantity 7 for B2.
    WriteSaved(SavedOrderBytes(1, 0, {{7, "B2"}}));
    // April, chosen first.
    dir.Write("APR2026.PRD",
              FormBytes({Item(RowKind::Item, "P1", "Alpha Monthly"), Item(RowKind::Item, "P2", "Beta Weekly"),
                         Item(RowKind::Item, "P3", "Gamma Poster"), Item(RowKind::Item, "P4", "Delta Nights"),
                         Item(RowKind::Item, "P5", "Epsilon Bags")},
                        "April 2026"));
    dir.Write("APR2026.ORD", SavedOrderBytes(1, 1, {{2, "P1"}, {4, "P2"}, {1, "P3"}, {1, "P4"}, {3, "P5"}}));
    // March, chosen second: its quantities win; its storage supplies end it.
    dir.Write("MAR2026.PRD",
              FormBytes({Item(RowKind::Item, "Q1", "alpha monthly"), Item(RowKind::Item, "Q0", "Storage Supplies"),
                         Item(RowKind::Item, "Q5", "Epsilon Bags")},
                        "March 2026"));
    dir.Write("MAR2026.ORD", SavedOrderBytes(1, 1, {{5, "Q1"}, {1, "Q0"}, {9, "Q5"}}));
    // LoadOrderForm must come after the writes, since it reads the form and its saved order into
    // the grid.
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
};

}  // namespace

TEST_F(AutoFillTest, FillsEmptyItemsByTitleWithTheLastChosenFileWinningUpToTheCutOff) {
  ui.AnswerFilesDialog(std::vector<std::string>{dir.File("APR2026.ORD"), dir.File("MAR2026.ORD")});
  ui.Answer(MsgAnswer::Ok);
  form.AutoFiller().AutoFillOrder();

  // Alpha takes 5 from the second file over the 2 from the first; Beta keeps its saved 7 because
  // only empty items are filled; "  gamma POSTER " matches "Gamma Poster" despite case and blanks;
  // "Delta Nights!" matches nothing; Epsilon stays empty because it lies below the form's
  // storage-supplies heading.
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"", "5", "7", "1", "", "", ""}));
  EXPECT_EQ(grid.Text(GridColumn::TotalPrice, 2), "15.00");
  // The subtotal is 5 × 3.00 for Alpha plus 7 × 2.00 for Beta; the unpriced item adds nothing.
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 15.00 + 14.00);
  EXPECT_TRUE(form.Form().OrderChanged());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Auto-Order Complete");
  EXPECT_EQ(ui.messages[0].text,
            "Your order has been filled-out, based on the prior orders selected.\r\n\r\nStorage supplies and "
            "Quarnwick Online-Exclusive items were excluded.");
  // The loaded form's own saved order is not offered.
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Select Prior Order Files");
  EXPECT_EQ(ui.fileDialogs[0].filter, "Order Files (*.ORD)|*.ord");
  // The loaded form's own order file is hidden from the dialog.
  EXPECT_EQ(ui.fileDialogs[0].hiddenFiles, (std::vector<std::string>{dir.File("MAY2026.ORD")}));
  // The second status text ends at Ready, and the cancel dialog is closed again.
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
  EXPECT_FALSE(ui.cancelDialogOpen);
}

TEST_F(AutoFillTest, TheFirstUseExplainsItselfOnceAndACancelledDialogChangesNothing) {
  // The flag is turned off even when the explanation is cancelled, and that Cancel ends the
  // command before any file dialog opens.
  core.settings.WriteSetting("Options", "FirstTimeAutoOrder", "YES");
  ui.Answer(MsgAnswer::Cancel);
  form.AutoFiller().AutoFillOrder();
  EXPECT_EQ(core.settings.ReadSetting("Options", "FirstTimeAutoOrder", ""), "NO");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Auto Order Message");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_TRUE(ui.fileDialogs.empty());

  // With the file dialog cancelled, no message appears, the quantities keep their saved values,
  // and the order is not marked changed.
  ui.AnswerFilesDialog(std::nullopt);
  form.AutoFiller().AutoFillOrder();
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"", "", "7", "", "", "", ""}));
  EXPECT_FALSE(form.Form().OrderChanged());
}

TEST_F(AutoFillTest, AMissingProductFileEndsTheCommand) {
  // This .ORD file exists but its .prd does not, so the command ends with one message naming the
  // missing file, and the first file's quantities are not applied either.
  dir.Write("JUN2026.ORD", SavedOrderBytes(1, 1, {{2, "P1"}}));
  ui.AnswerFilesDialog(std::vector<std::string>{dir.File("APR2026.ORD"), dir.File("JUN2026.ORD")});
  ui.Answer(MsgAnswer::Ok);
  form.AutoFiller().AutoFillOrder();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found");
  EXPECT_EQ(ui.messages[0].text,
            "The product file JUN2026.prd was not found. Please make your file selection again.");
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 2), "");
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
}

TEST_F(AutoFillTest, ADamagedPriorFormIsReportedAndTheWindowComesBack) {
  // A one-byte product file cannot be decoded, which produces the error message, an ERROR status
  // and a closed cancel dialog.
  dir.Write("APR2026.PRD", "Q");
  ui.AnswerFilesDialog(std::vector<std::string>{dir.File("APR2026.ORD")});
  ui.Answer(MsgAnswer::Ok);
  form.AutoFiller().AutoFillOrder();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Auto-Order Error");
  EXPECT_EQ(ui.messages[0].text.rfind("An error occurred while auto-ordering items. Please contact Quarnwick for "
                                      "technical assistance. (Error description: ",
                                      0),
            0u);
  EXPECT_EQ(ui.statusTexts[1].back(), "ERROR");
  EXPECT_FALSE(ui.cancelDialogOpen);
}

TEST(PriorItems, TheFormIsReadOnlyForwardSoALineOutOfOrderEndsThePriorOrder) {
  const std::string form = FormBytes(
      {Item(RowKind::Item, "X1", "One"), Item(RowKind::Item, "X2", "Two"), Item(RowKind::Item, "X3", "Three")},
      "Old");
  std::vector<PriorItem> items;
  int steps = 0;
  // The step callback runs three times here; X1 comes after X2 in the saved order but before it in
  // the form, so only X2 is collected.
  ASSERT_TRUE(CollectPriorItems(form, SavedOrderBytes(1, 1, {{2, "X2"}, {1, "X1"}, {3, "X3"}}), items, [&] {
    ++steps;
    return true;
  }));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].Title, "Two");
  EXPECT_EQ(items[0].Quantity, 2);
  EXPECT_EQ(steps, 3);
  // A step that says stop cancels.
  EXPECT_FALSE(CollectPriorItems(form, SavedOrderBytes(1, 1, {{2, "X3"}}), items, [] { return false; }));
}

// A cut-off title must match as a whole, so the longer title with extra words is not one.
TEST(PriorItems, CutOffTitlesIgnoreLetterCaseButNotBlanks) {
  EXPECT_TRUE(IsCutOffTitle("Storage Supplies"));
  EXPECT_TRUE(IsCutOffTitle("COMIC BAGS"));
  EXPECT_FALSE(IsCutOffTitle("COMIC BAGS AND BOARDS"));
}

TEST_F(OrderFormTest, AFormsOwnSavedOrderMatchesItsCodesStoredWithALeadingBlank) {
  // The form stores " CM01029"; the saved order, written from the grid, "CM01029 ".
  const std::vector<OrderFormItem> items = {
      Item(RowKind::Item, " CM01029", "Alpha Monthly", "#5", 5.00f, 3.00f),
      Item(RowKind::Item, " CM01030", "Beta Weekly", "#6", 4.00f, 2.00f),
      Item(RowKind::Item, "CM01031", "Gamma Annual", "#7", 4.00f, 2.00f),
  };
  WriteForm(items);
  form.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());
  Type(1, "2");
  Type(2, "3");
  Type(3, "4");
  ASSERT_TRUE(form.SaveOrder());
  const std::string saved = dir.Read("MAY2026.ORD");
  ASSERT_NE(saved.find("CM01029 "), std::string::npos);

  std::vector<PriorItem> prior;
  // A null callback is accepted, and all three codes match, whether they are stored with a leading
  // blank or without one.
  ASSERT_TRUE(CollectPriorItems(dir.Read("MAY2026.PRD"), saved, prior, nullptr));
  ASSERT_EQ(prior.size(), 3u);
  EXPECT_EQ(prior[0].Title, "Alpha Monthly");
  EXPECT_EQ(prior[0].Quantity, 2);
  EXPECT_EQ(prior[2].Title, "Gamma Annual");
  EXPECT_EQ(prior[2].Quantity, 4);
}
