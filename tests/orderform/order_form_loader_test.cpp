/*
 * Exercises loading an order form from start to end. Each test writes a form file, and sometimes a
 * saved order, into the program directory of OrderFormTest, then runs LoadOrderForm or the open
 * command. It then checks what the grid, the view and the scripted screen recorded. Any answer a
 * message needs must be queued with ui.Answer before the call that shows it, and ui.onYield lets a
 * test act while the load yields partway. Parameterised suites cover malformed form files, which
 * must leave the grid hidden with one warning, and the rules by which saved quantities are matched
 * to form rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "order_form_fixture.h"

using Strings = std::vector<std::string>;

// Loads the nine-row sample and checks its cells, formats and locks row by row. The expected
// vectors are indexed by row minus one, so row 1 is the blue centred heading and row 6 the
// adult-only item.
TEST_F(OrderFormTest, LoadsEveryRowKindWithItsColoursAlignmentAndLocks) {
  LoadSample();
  ASSERT_EQ(grid.RowCount(), 9);
  ASSERT_EQ(grid.ColumnCount(), GridColumn::ColumnCount);
  Strings headers;
  // Row 0 holds the column headers, so this reads the header text of every column from 1 to
  // ColumnCount.
  for (int col = 1; col <= grid.ColumnCount(); ++col) headers.emplace_back(grid.Text(col, 0));
  EXPECT_EQ(headers,
            (Strings{"Quantity", "ProdCode", "Title", "Issue", "Cover Price", "Our Price", "Total Price"}));
  EXPECT_EQ(grid.RowHeight(0), 500);
  EXPECT_EQ(grid.Format(GridColumn::Title, 0).align, CellAlign::Left);
  EXPECT_EQ(grid.Format(GridColumn::CoverPrice, 0).align, CellAlign::Center);

  EXPECT_EQ(Column(GridColumn::ProdCode),
            (Strings{"", "A1000001", "B2000002", "C3000003", "", "D4000004", "", "", ""}));
  EXPECT_EQ(Column(GridColumn::Title),
            (Strings{"NEW THIS MONTH", "Alpha Monthly", "Beta Weekly", "Gamma Poster", "Magazines", "Delta Nights",
                     "Sold out", "Plain text", "Green text"}));
  EXPECT_EQ(Column(GridColumn::Issue), (Strings{"", "May 26", "#12", "", "", "Jun 26", "", "", ""}));
  // A price of 0 is an empty cell.
  EXPECT_EQ(Column(GridColumn::CoverPrice), (Strings{"", "5.95", "4.50", "", "", "", "", "", ""}));
  EXPECT_EQ(Column(GridColumn::OurPrice), (Strings{"", "3.95", "2.75", "", "", "6.00", "", "", ""}));

  // Title colours follow the row kind: blue for the heading, red for the red item and red text
  // rows, dark green for the unpriced item and the green text row, and black otherwise.
  const std::vector<std::uint32_t> titleColours = {kColorBlue,      kColorBlack, kColorRed,
                                                   kColorDarkGreen, kColorBlack, kColorBlack,
                                                   kColorRed,       kColorBlack, kColorDarkGreen};
  for (int row = 1; row <= 9; ++row)
    EXPECT_EQ(grid.Format(GridColumn::Title, row).color, titleColours[row - 1]) << row;
  // Only the red item row (row 3) is red from Issue to OurPrice; an ordinary item such as row 2
  // stays black there.
  for (int col = GridColumn::Issue; col <= GridColumn::OurPrice; ++col)
    EXPECT_EQ(grid.Format(col, 3).color, kColorRed);
  EXPECT_EQ(grid.Format(GridColumn::Issue, 2).color, kColorBlack);

  EXPECT_EQ(grid.Format(GridColumn::Title, 1).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(GridColumn::Title, 5).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(GridColumn::Title, 2).align, CellAlign::Left);
  EXPECT_EQ(grid.Format(GridColumn::Quantity, 2).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(GridColumn::Issue, 2).align, CellAlign::Center);
  EXPECT_EQ(grid.Format(GridColumn::OurPrice, 2).align, CellAlign::Right);
  EXPECT_EQ(grid.Format(GridColumn::TotalPrice, 2).align, CellAlign::Right);

  // Only item rows of any kind (2, 3, 4 and 6) accept a quantity, and text rows lock it; every
  // column after Quantity is locked on every row.
  const std::vector<bool> quantityLocked = {true, false, false, false, true, false, true, true, true};
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(grid.Locked(GridColumn::Quantity, row), quantityLocked[row - 1]) << row;
    for (int col = GridColumn::ProdCode; col <= GridColumn::ColumnCount; ++col) EXPECT_TRUE(grid.Locked(col, row));
  }
  EXPECT_EQ(grid.Format(GridColumn::Quantity, 2).maxLength, 5);
  EXPECT_EQ(grid.Format(GridColumn::Title, 2).maxLength, 13);
  EXPECT_EQ(grid.Format(GridColumn::CoverPrice, 2).maxLength, 10);

  // Form().Row is 1-based and gives null past the last row, so row 10 of a nine-row form is null;
  // row 6 keeps its flag value of 1 from the file.
  ASSERT_NE(form.Form().Row(6), nullptr);
  EXPECT_EQ(form.Form().Row(6)->RowKind, RowKind::Item);
  EXPECT_EQ(form.Form().Row(6)->ItemFlags, 1);
  EXPECT_EQ(form.Form().Row(10), nullptr);

  EXPECT_EQ(view.title, "May 2026 Order Form - Due Date 05/20/2026");
  EXPECT_EQ(view.titleFontSize, 13.5);
  EXPECT_EQ(grid.ActiveCol(), 1);
  EXPECT_EQ(grid.ActiveRow(), 1);
  EXPECT_FALSE(form.OrderChanged());
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
  EXPECT_FALSE(ui.cancelDialogOpen);
  // The cancel dialog was shown exactly once with this text and was closed again by the end of the
  // load.
  EXPECT_EQ(ui.cancelDialogs, Strings{"Load Order Status|Loading the Quarnwick May 2026 order-form\r"
                                      "Press Cancel to Abort..."});
  EXPECT_TRUE(ui.messages.empty());
}

// The item count is a hint: every record is loaded and no empty rows are left. A
// record cut short by the end of the file ends the form, and the customer is told
// that the form is incomplete; a file that ends right after a record says nothing.
TEST_F(OrderFormTest, LoadsEveryCompleteRecordWhateverTheItemCount) {
  // Runs eight loads, one for each declared count (smaller, equal, larger and negative), with and
  // without a broken trailing record. The row count of 9 must therefore not depend on ItemCount.
  for (bool cutShort : {false, true}) {
    for (int itemCount : {1, 9, 60, -3}) {
      WriteForm(SampleItems(), itemCount);
      if (cutShort) {
        // Appends the start of a tenth record that stops before it is complete. The explicit
        // length of 15 keeps the embedded zero bytes that a plain C string would drop.
        dir.Write("MAY2026.PRD", dir.Read("MAY2026.PRD") + std::string("A1000009\x08\x00\x14\x00"
                                                                       "abc",
                                                                       15));
        // Only the cut-short case shows a warning, so its OK answer is queued before the load.
        ui.Answer(MsgAnswer::Ok);
      }
      ui.messages.clear();
      form.LoadOrderForm();
      EXPECT_TRUE(grid.Visible()) << itemCount;
      EXPECT_EQ(grid.RowCount(), 9) << itemCount;
      // Row 9 still gets the quantity cell's format, so the last complete record was laid out in
      // full.
      EXPECT_EQ(grid.Format(GridColumn::Quantity, 9).maxLength, 5) << itemCount;
      EXPECT_EQ(core.feedback.StatusText(), "Ready");
      ASSERT_EQ(ui.messages.size(), cutShort ? 1u : 0u) << itemCount;
      if (cutShort) {
        EXPECT_EQ(ui.messages[0].title, "File Read Error");
        EXPECT_EQ(
            ui.messages[0].text,
            "An error occurred while reading the order-form file. The file may be corrupted or it may not be "
            "a valid Quarnwick order-form file. Please contact Quarnwick for technical assistance.");
        EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
      }
    }
  }
}

namespace {

// Follows the largest row count the grid was given.
struct RowCountWatch : OrderGridObserver {
  // Keeps the largest new count seen across every resize, so a grid that grows and then shrinks
  // still reports its peak.
  void RowCountChanged(int, int newCount) override { largest = std::max(largest, newCount); }
  int largest = 0;
};

}  // namespace

// A form whose items are zero bytes (a sparse or damaged download) is sized by what
// a load would accept, not by its length, and a failed load keeps no rows.
TEST_F(OrderFormTest, AFormOfZerosNeitherSizesNorKeepsTheGrid) {
  // Declares 3 items but writes none, then appends 1,200,000 zero bytes after the header.
  WriteForm({}, 3);
  dir.Write("MAY2026.PRD", dir.Read("MAY2026.PRD") + std::string(24 * 50000, '\0'));
  RowCountWatch watch;
  grid.AddObserver(&watch);
  ui.Answer(MsgAnswer::Ok);
  form.LoadOrderForm();
  grid.RemoveObserver(&watch);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  // The grid must never have been sized anywhere near what the length of the zeros would suggest;
  // the bound leaves only a small margin over the declared count of 3.
  EXPECT_LE(watch.largest, 3 + 2 + 10);
  // After the failure the grid is emptied and the form holds no row 1.
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(form.Form().Row(1), nullptr);
  EXPECT_FALSE(grid.Visible());

  // A good form loaded after it is sized by its records again.
  LoadSample();
  EXPECT_EQ(grid.RowCount(), 9);
}

// Builds item titles by hand from tagged values of types 2 to 5, to check that each numeric tag is
// shown as decimal text.
TEST_F(OrderFormTest, ShowsTaggedNumbersAsDecimalText) {
  OrderFormFile file;
  file.header = Header(1);
  std::string bytes = EncodeOrderForm(file);
  // A tagged value here is the tag as a single low byte, then a zero byte, then the raw data.
  const auto tagged = [](std::uint16_t tag, std::string data) {
    std::string out;
    out += static_cast<char>(tag);
    out += '\0';
    return out + data;
  };
  const std::string item2 = tagged(2, std::string("\xF6\xFF", 2));                          // -10
  const std::string item3 = tagged(3, std::string("\x40\x42\x0F\x00", 4));                  // 1000000
  const std::string item4 = tagged(4, std::string("\x00\x00\x60\x40", 4));                  // 3.5f
  const std::string item5 = tagged(5, std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8));  // 12.5
  for (const std::string& title : {item2, item3, item4, item5}) {
    // Each record is the product code, the tagged title, an empty tag-0 field, eight zero bytes,
    // the character 7 and a zero byte; only the title varies. Header(1) declares one item, yet all
    // four load.
    bytes += "C0000001" + title + tagged(0, "") + std::string(8, '\0') + "7" + std::string(1, '\0');
  }
  dir.Write("MAY2026.PRD", bytes);
  form.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());
  EXPECT_EQ(Column(GridColumn::Title), (Strings{"-10", "1000000", "3.5", "12.5"}));
}

// The current form's name comes from the settings file: one that would lead out of
// the program directory is no current form, even where that file exists.
TEST_F(OrderFormTest, AFormNameLeadingOutOfTheProgramDirectoryIsNoCurrentForm) {
  // The settings file sits in prog/ and names a form one level up in outside/, where a valid form
  // file really exists.
  std::filesystem::create_directories(dir.dir() + "prog");
  std::filesystem::create_directories(dir.dir() + "outside");
  dir.Write("outside/evil.PRD", EncodeOrderForm(OrderFormFile{Header(9), SampleItems()}));
  dir.Write("prog/QuarNet.INI", "[OrderInfo]\r\nOrderFile=../outside/evil\r\n");
  core.InitProgramPaths(dir.dir() + "prog/");
  form.Current().ReadCurrentFormSetting();
  // ReadCurrentFormSetting rejects the name, so the current form name is empty. The load then
  // reports that no current form exists instead of opening evil.PRD.
  EXPECT_EQ(form.Current().CurrentFormName(), "");
  ui.Answer(MsgAnswer::Ok);
  form.LoadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Current Title File");
  EXPECT_FALSE(grid.Visible());
}

// No form file is written, so the load finds nothing under the MAY2026 name that the fixture
// points at.
TEST_F(OrderFormTest, MissingOrderFormIsReportedAndChangesNothing) {
  ui.Answer(MsgAnswer::Ok);
  form.LoadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Current Title File");
  EXPECT_EQ(ui.messages[0].text,
            "A current order-form file was not found. Please use the \"Download New Titles\" button to retrieve "
            "the latest order-form file from Quarnwick.");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  // The status line at index 1 of ui.statusTexts received no text for a form that was never found.
  EXPECT_TRUE(ui.statusTexts[1].empty());
}

namespace {

// The generic text shown for every read failure in these cases except an unknown row kind.
const char* const kCorrupted =
    "An error occurred while reading the order-form file. The file may be corrupted or it may not be a valid "
    "Quarnwick order-form file. Please contact Quarnwick for technical assistance.";

// One malformed-file case: a name used for the test name and printout, a builder that produces the
// file bytes, and the expected message text.
struct MalformedCase {
  const char* name;
  std::function<std::string()> bytes;
  std::string text;
};

// Lets gtest print a case by its name instead of dumping its fields.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

std::string SampleBytes(std::int16_t itemCount = 9) {
  OrderFormFile file;
  file.header = Header(itemCount);
  file.items = SampleItems();
  return EncodeOrderForm(file);
}

// The offset of the first item record of the sample form.
std::size_t FirstItemOffset() {
  // A header encoded with no items is exactly the header's length, which is where the first record
  // starts in the full sample.
  OrderFormFile file;
  file.header = Header(9);
  return EncodeOrderForm(file).size();
}

class MalformedOrderForm : public OrderFormTest, public ::testing::WithParamInterface<MalformedCase> {};

}  // namespace

TEST_P(MalformedOrderForm, IsReportedAndLeavesTheGridHidden) {
  dir.Write("MAY2026.PRD", GetParam().bytes());
  ui.Answer(MsgAnswer::Ok);
  form.LoadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  EXPECT_EQ(ui.messages[0].text, GetParam().text);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_FALSE(grid.Visible());
  EXPECT_FALSE(ui.cancelDialogOpen);
  ASSERT_GE(ui.statusTexts[1].size(), 2u);
  EXPECT_EQ(ui.statusTexts[1][ui.statusTexts[1].size() - 2], "ERROR");
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

INSTANTIATE_TEST_SUITE_P(
    OrderFormFile, MalformedOrderForm,
    ::testing::Values(
        MalformedCase{
            "UnknownRowKind",
            [] {
              auto items = SampleItems();
              // Row 5 (index 4) gets the kind '9', which no row kind uses. This is the only case
              // with its own message text.
              items[4].RowKind = '9';
              OrderFormFile file{Header(9), items};
              return EncodeOrderForm(file);
            },
            "An error occurred while reading the order-form file. Please contact Quarnwick for technical "
            "assistance. (Error description: No Item Description Found)"},
        MalformedCase{"UnknownTagInAnItem",
                      [] {
                        std::string bytes = SampleBytes();
                        // The title's tag follows the eight-character product code A1000001, hence
                        // the offset of 8 into the record.
                        bytes[FirstItemOffset() + 8] = 7;  // the title's tag of the first item
                        return bytes;
                      },
                      kCorrupted},
        MalformedCase{"UnknownTagInTheFormName",
                      [] {
                        std::string bytes = SampleBytes();
                        // Overwrites byte 1 of the file, which this case's name identifies as the
                        // tag of the form name.
                        bytes[1] = 9;
                        return bytes;
                      },
                      kCorrupted},
        MalformedCase{"EmptyFile", [] { return std::string(); }, kCorrupted},
        MalformedCase{"HeaderEndsInsideTheItemMessages",
                      [] { return SampleBytes().substr(0, FirstItemOffset() - 3); }, kCorrupted}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saved quantities ----

namespace {

struct MatchingCase {
  const char* name;
  std::vector<std::string> formCodes;  // one item row of kind 3 each
  std::vector<std::pair<std::int16_t, std::string>> saved;
  Strings quantities;
};

void PrintTo(const MatchingCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class SavedOrderMatching : public OrderFormTest, public ::testing::WithParamInterface<MatchingCase> {};

}  // namespace

// Each form code becomes an item row priced 1.0 with no cover price. The saved lines are written
// with frequency 1 and not sent, and the Quantity column must then equal the expected strings.
TEST_P(SavedOrderMatching, AppliesSavedLinesInFormOrder) {
  std::vector<OrderFormItem> items;
  for (const std::string& code : GetParam().formCodes)
    items.push_back(Item(RowKind::Item, code, "T " + code, "", 0, 1.0f));
  WriteForm(items);
  WriteSaved(SavedOrderBytes(1, 0, GetParam().saved));
  form.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());
  EXPECT_EQ(Column(GridColumn::Quantity), GetParam().quantities);
}

// In OutOfOrder, line C is matched at row 3, and line A, whose row comes earlier, is never
// applied. In the last case, -5, 0 and -25536 are skipped but still used up, so D gets 32767 and E
// gets 1.
INSTANTIATE_TEST_SUITE_P(
    SavedOrder, SavedOrderMatching,
    ::testing::Values(
        MatchingCase{"InFormOrder", {"A", "B", "C", "D"}, {{2, "A"}, {5, "C"}, {1, "D"}}, {"2", "", "5", "1"}},
        // Codes are compared with their blanks trimmed at both ends.
        MatchingCase{"BlanksTrimmed", {" A  ", "B"}, {{4, "A       "}, {3, "  B"}}, {"4", "3"}},
        // A line whose code no longer occurs blocks every later line.
        MatchingCase{"VanishedCodeBlocksLaterLines",
                     {"A", "C", "D"},
                     {{2, "A"}, {7, "B"}, {5, "C"}},
                     {"2", "", ""}},
        // Lines out of form order are lost after the first one that is passed over.
        MatchingCase{"OutOfOrder", {"A", "B", "C"}, {{1, "C"}, {2, "A"}}, {"", "", "1"}},
        // Once the saved order is exhausted, a repeated code gets no quantity again.
        MatchingCase{"ExhaustedOrderAppliesNothingMore",
                     {"A", "B", "A", "B"},
                     {{3, "A"}, {6, "B"}},
                     {"3", "6", "", ""}},
        // Quantities the grid would refuse are not applied (-25536 is 40000 written in
        // 16 bits); their lines still match, so the later ones are applied.
        MatchingCase{"QuantitiesOutsideOneTo32767AreNotApplied",
                     {"A", "B", "C", "D", "E"},
                     {{-5, "A"}, {0, "B"}, {-25536, "C"}, {32767, "D"}, {1, "E"}},
                     {"", "", "", "32767", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Row 2 totals 2 × 3.95 = 7.90 and row 3 totals 3 × 2.75 = 8.25, giving a subtotal of 16.15. Row
// 4's unpriced item keeps its quantity of 4 but gets no total.
TEST_F(OrderFormTest, SavedQuantitiesSetTotalsExceptForItemsWithoutPrice) {
  WriteSaved(SavedOrderBytes(2, 0, {{2, "A1000001"}, {3, "B2000002"}, {4, "C3000003"}}));
  LoadSample();
  EXPECT_EQ(Column(GridColumn::Quantity), (Strings{"", "2", "3", "4", "", "", "", "", ""}));
  EXPECT_EQ(Column(GridColumn::TotalPrice), (Strings{"", "7.90", "8.25", "", "", "", "", "", ""}));
  EXPECT_DOUBLE_EQ(form.Totals().Subtotal, 16.15);
  // The totals panel shows the subtotal followed by two trailing spaces.
  EXPECT_EQ(view.values[TotalsPanel::Subtotal], "16.15  ");
  // Frequency 2 from the saved header selects option 2 and shows the twice-a-month label, and
  // loading saved quantities does not count as a change.
  EXPECT_EQ(form.Form().SavedHeader.ShipFreq, 2);
  EXPECT_EQ(view.selectedOption, 2);
  EXPECT_TRUE(view.twiceAMonthLabel);
  EXPECT_FALSE(form.OrderChanged());
}

TEST_F(OrderFormTest, SentOrderShowsTheSentMarkInTheSmallerTitle) {
  // Sent marker 1 with no lines adds a second title line with the sent mark and shrinks the title
  // from 13.5 to 9.75 points.
  WriteSaved(SavedOrderBytes(1, 1, {}));
  LoadSample();
  EXPECT_EQ(view.title, "May 2026 Order Form - Due Date 05/20/2026\r(Order Sent to Quarnwick)");
  EXPECT_EQ(view.titleFontSize, 9.75);
}

// A saved order that is empty, ends inside its header or holds an unknown tag there
// reads as one without lines; the frequency then comes from the last order placed.
TEST_F(OrderFormTest, DamagedSavedOrderHeaderStillLoadsTheForm) {
  // Builds five damaged variants of a sent order with frequency 2 and one line for row 2: empty,
  // cut to 1, 12 or 15 bytes, and one with byte 1 set to 7.
  const std::string whole = SavedOrderBytes(2, 1, {{2, "A1000001"}});
  std::string badTag = whole;
  badTag[1] = 7;
  for (const std::string& bytes :
       {std::string(), whole.substr(0, 1), whole.substr(0, 12), whole.substr(0, 15), badTag}) {
    // Sets the last frequency to 4 before each load, so seeing 4 afterwards shows that the saved
    // header's 2 was not used.
    core.settings.SetLastShipFreq(4);
    WriteSaved(bytes);
    LoadSample();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Column(GridColumn::Quantity)[1], "");
    EXPECT_EQ(form.Form().SavedHeader.ShipFreq, 4);
    // A damaged header also reads as not sent, and no message is shown.
    EXPECT_EQ(form.Form().SavedHeader.OrderSent, OrderSentMarker::NotSent);
    EXPECT_EQ(view.selectedOption, 4);
  }
}

TEST_F(OrderFormTest, WithoutSavedOrderTheFrequencyComesFromTheLastOrder) {
  // Stored values 4 and 2 are used as they are, while 3 gives frequency 1.
  for (const auto& [setting, freq] : std::vector<std::pair<std::string, int>>{{"4", 4}, {"2", 2}, {"3", 1}}) {
    core.settings.WriteSetting("OrderInfo", "LastShipFreq", setting);
    LoadSample();
    EXPECT_EQ(form.Form().SavedHeader.ShipFreq, freq);
    EXPECT_EQ(view.selectedOption, freq);
  }
}

// ---- Cancel ----

TEST_F(OrderFormTest, CancelBeforeTheRowsLeavesNoFormLoaded) {
  // Cancel is pressed at the first yield, which comes before any row is filled.
  ui.onYield = [&] { ui.PressCancel(); };
  WriteForm(SampleItems());
  form.LoadOrderForm();
  EXPECT_FALSE(grid.Visible());
  EXPECT_EQ(view.title, "(No Order-Form Loaded)");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(ui.cancelDialogOpen);
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

TEST_F(OrderFormTest, EscapeInTheGridDuringTheRowsCancelsTheLoad) {
  // The rows are being filled once the grid has its size.
  bool duringTheRows = false;
  // Acts only at a yield that comes after the grid was sized, which is while rows are being
  // filled, and sends key code 27 (Escape) to the form there.
  ui.onYield = [&] {
    if (grid.RowCount() > 0) {
      duringTheRows = true;
      form.OnKeyPress(27);
    }
  };
  WriteForm(SampleItems());
  form.LoadOrderForm();
  EXPECT_TRUE(duringTheRows);
  EXPECT_EQ(grid.RowCount(), 0);  // a cancelled load keeps no rows
  EXPECT_FALSE(grid.Visible());
  EXPECT_EQ(view.title, "(No Order-Form Loaded)");
  EXPECT_TRUE(ui.messages.empty());
}

// Renames the form to other.prd and writes other.ord beside it, so the saved order is found by the
// chosen file's own base name.
TEST_F(OrderFormTest, OpenDialogLoadsTheChosenFormAndItsSavedOrder) {
  WriteForm(SampleItems());
  std::filesystem::rename(dir.File("MAY2026.PRD"), dir.File("other.prd"));
  dir.Write("other.ord", SavedOrderBytes(1, 0, {{6, "B2000002"}}));
  ui.AnswerFileDialog(dir.File("other.prd"));
  form.FileOpenClicked();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Select Order-Form File");
  EXPECT_EQ(ui.fileDialogs[0].filter, "Order Files (*.prd)|*.prd");
  // The dialog opens in the program directory and accepts only existing .prd files.
  EXPECT_EQ(ui.fileDialogs[0].initialDirectory, dir.path().string());
  EXPECT_TRUE(ui.fileDialogs[0].mustExist);
  EXPECT_TRUE(grid.Visible());
  // Index 2 of the column is row 3, the B2000002 item, which takes the 6 from other.ord.
  EXPECT_EQ(Column(GridColumn::Quantity)[2], "6");
  // Opening through the dialog leaves the current form name at MAY2026.
  EXPECT_EQ(form.Current().CurrentFormName(), "MAY2026");
}

// A typed quantity makes the order unsaved, so opening asks first. Cancel stops before the file
// dialog and leaves the typed 3 in row 2.
TEST_F(OrderFormTest, OpenAnsweredCancelToTheUnsavedOrderKeepsTheForm) {
  LoadSample();
  Type(2, "3");
  ui.Answer(MsgAnswer::Cancel);
  form.FileOpenClicked();
  EXPECT_EQ(ui.messages.at(0).title, "Order Not Saved");
  EXPECT_TRUE(ui.fileDialogs.empty());
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 2), "3");
}
