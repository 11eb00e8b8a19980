#include "orderform/descriptions.h"

#include <gtest/gtest.h>

#include "order_form_fixture.h"
#include "orderform/description_file.h"

namespace {

std::vector<RowInfo> RowsOfKinds(const std::string& kinds) {
  std::vector<RowInfo> rows(1);
  for (char kind : kinds) rows.push_back(RowInfo{RowKindFromChar(kind), 0, -1});
  return rows;
}

// The line each row reads through its offset, as ReadDescription gives it.
std::vector<std::string> LinesOfRows(const std::string& path, const std::vector<RowInfo>& rows) {
  DescriptionReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::vector<std::string> lines;
  for (std::size_t row = 1; row < rows.size(); ++row) lines.push_back(reader.LineAt(rows[row].DescriptionOffset));
  return lines;
}

struct PairingCase {
  const char* name;
  std::string kinds;  // one character per grid row
  std::string file;
  std::vector<std::string> lines;  // by grid row
};

void PrintTo(const PairingCase& c, std::ostream* out) { *out << c.name; }

class DescriptionPairing : public ::testing::TestWithParam<PairingCase> {};

}  // namespace

TEST_P(DescriptionPairing, LinesGoToTheDescribedRowsInGridOrder) {
  const PairingCase& c = GetParam();
  TempDir dir;
  dir.Write("FORM.DSC", c.file);
  std::vector<RowInfo> rows = RowsOfKinds(c.kinds);
  ASSERT_TRUE(IndexDescriptionLines(dir.dir() + "FORM.DSC", rows));
  EXPECT_EQ(LinesOfRows(dir.dir() + "FORM.DSC", rows), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DescriptionPairing,
    ::testing::Values(
        // A heading first: the file's first line is passed over.
        PairingCase{"HeadingFirst", "1332", "note\r\nalpha\r\nbeta\r\n", {"", "alpha", "beta", ""}},
        // An item first: line 1 is its own.
        PairingCase{"ItemFirst", "334", "alpha\r\nbeta\r\ngamma\r\n", {"alpha", "beta", "gamma"}},
        PairingCase{"FewerLinesThanItems", "23333", "note\r\nalpha\r\nbeta\r\n", {"", "alpha", "beta", "", ""}},
        // A green text row takes a line; the items after it keep their own.
        PairingCase{"GreenTextTakesALine",
                    "2383",
                    "note\r\nalpha\r\ngreen\r\nbeta\r\n",
                    {"", "alpha", "green", "beta"}},
        // Unpriced items (kind 6) and other text rows take none.
        PairingCase{"OnlyKinds348", "3675", "alpha\r\nbeta\r\n", {"alpha", "", "", ""}},
        PairingCase{"EveryLineEnd", "23333", "note\ralpha\nbeta\r\n\r\ngamma", {"", "alpha", "beta", "", "gamma"}},
        PairingCase{"MoreLinesThanItems", "33", "alpha\r\nbeta\r\ngamma\r\ndelta\r\n", {"alpha", "beta"}},
        PairingCase{"EmptyFile", "33", "", {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescriptionFile, OffsetsAreOneBasedPositionsAndACrLfAcrossReadsIsOneLineEnd) {
  TempDir dir;
  // The first line ends with a CR as the last byte of the indexer's first read and
  // its LF as the first byte of the next.
  const std::string first(256 * 1024 - 1, 'x');
  dir.Write("FORM.DSC", first + "\r\nsecond\r\nthird");
  std::vector<RowInfo> rows = RowsOfKinds("333");
  ASSERT_TRUE(IndexDescriptionLines(dir.dir() + "FORM.DSC", rows));
  EXPECT_EQ(rows[1].DescriptionOffset, 0);
  EXPECT_EQ(rows[2].DescriptionOffset, static_cast<std::int32_t>(first.size() + 2 + 1));
  EXPECT_EQ(rows[3].DescriptionOffset, static_cast<std::int32_t>(first.size() + 2 + 8 + 1));
  // The long first line reads as far as a description is ever read.
  EXPECT_EQ(LinesOfRows(dir.dir() + "FORM.DSC", rows),
            (std::vector<std::string>{first.substr(0, kLongestDescription), "second", "third"}));
}

TEST(DescriptionFile, AVeryLongLineIsReadOnlyToTheLongestDescription) {
  TempDir dir;
  // 3 MB without a line end between two short lines, and one that ends the file.
  const std::string huge(3 * 1024 * 1024, 'h');
  dir.Write("FORM.DSC", "alpha\r\n" + huge + "\r\nomega\r\n" + huge);
  std::vector<RowInfo> rows = RowsOfKinds("3333");
  ASSERT_TRUE(IndexDescriptionLines(dir.dir() + "FORM.DSC", rows));
  const std::string cut = huge.substr(0, kLongestDescription);
  EXPECT_EQ(LinesOfRows(dir.dir() + "FORM.DSC", rows), (std::vector<std::string>{"alpha", cut, "omega", cut}));
}

TEST(DescriptionFile, AnOffsetBeyondTheFileReadsEmpty) {
  TempDir dir;
  dir.Write("FORM.DSC", "alpha\r\n");
  std::vector<RowInfo> rows = RowsOfKinds("333");
  ASSERT_TRUE(IndexDescriptionLines(dir.dir() + "FORM.DSC", rows));
  // The row after the last line points just past the end; the one after it has none.
  EXPECT_EQ(rows[2].DescriptionOffset, 8);
  EXPECT_EQ(rows[3].DescriptionOffset, -1);
  DescriptionReader reader;
  ASSERT_TRUE(reader.Open(dir.dir() + "FORM.DSC"));
  EXPECT_EQ(reader.LineAt(8), "");
  EXPECT_EQ(reader.LineAt(1000), "");
}

namespace {

// The sample form (rows 2, 3, 4 and 6 items; row 9 green text) with item messages and
// a description file.
struct DescriptionPaneTest : OrderFormTest {
  void LoadWithDescriptions(const std::string& descriptions) {
    OrderFormFile file;
    file.header = Header(9);
    file.header.ItemMessages[0] = "Adults only";
    file.header.ItemMessages[2] = "Limited";
    file.items = SampleItems();
    file.items[2].ItemFlags = 4;  // Beta Weekly: message 3
    file.items[5].ItemFlags = 5;  // Delta Nights: messages 1 and 3
    dir.Write("MAY2026.PRD", EncodeOrderForm(file));
    if (!descriptions.empty()) dir.Write("MAY2026.DSC", descriptions);
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
  void MoveTo(int row) {
    bool cancel = false;
    grid.NoteActiveCell(GridColumn::Quantity, row);
    form.OnLeaveCell(GridColumn::Quantity, grid.ActiveRow(), GridColumn::Quantity, row, cancel);
  }
  DescriptionPane& pane() { return form.Descriptions(); }
};

}  // namespace

TEST_F(DescriptionPaneTest, TheBoxFollowsTheCaretWithTheItemMessages) {
  LoadWithDescriptions(
      "note\r\nAlpha Monthly: the monthly\r\nBeta Weekly: weekly\r\nDelta Nights: late\r\ngreen line\r\n");
  EXPECT_TRUE(view.boxShown);
  EXPECT_TRUE(view.placedShown);
  MoveTo(2);
  EXPECT_EQ(view.descriptionText, "Alpha Monthly: the monthly");
  EXPECT_EQ(view.itemMessage, "");
  MoveTo(3);
  EXPECT_EQ(view.descriptionText, "Beta Weekly: weekly");
  EXPECT_EQ(view.itemMessage, "Limited");
  MoveTo(4);  // an unpriced item has no line
  EXPECT_EQ(view.descriptionText, "");
  MoveTo(6);
  EXPECT_EQ(view.descriptionText, "Delta Nights: late");
  EXPECT_EQ(view.itemMessage, "Adults only\rLimited");
  // The green text row's line is indexed and read, but never shown.
  MoveTo(9);
  EXPECT_EQ(view.descriptionText, "");
  EXPECT_EQ(pane().ReadDescription(9), "green line");
}

TEST_F(DescriptionPaneTest, WithoutADescriptionFileNothingIsIndexedAndViewSaysSo) {
  LoadWithDescriptions("");
  EXPECT_FALSE(view.boxShown);
  EXPECT_EQ(pane().ReadDescription(2), "");
  view.viewChecked = true;
  ui.Answer(MsgAnswer::Ok);
  pane().ViewToggled(true);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "No Description File");
  EXPECT_EQ(ui.messages[0].text, "A description file for this order-form was not found.");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(core.settings.ReadSetting("Options", "ViewDescriptions", ""), "YES");
  EXPECT_FALSE(view.placedShown);  // the grid keeps the full height
}

TEST_F(DescriptionPaneTest, ViewTurnedOffHidesAndEmptiesTheBox) {
  LoadWithDescriptions("note\r\nAlpha\r\n");
  MoveTo(2);
  view.viewChecked = false;
  pane().ViewToggled(false);
  EXPECT_FALSE(view.boxShown);
  EXPECT_EQ(view.descriptionText, "");
  EXPECT_EQ(core.settings.ReadSetting("Options", "ViewDescriptions", ""), "NO");
  view.viewChecked = true;
  pane().ViewToggled(true);
  EXPECT_TRUE(view.boxShown);
  EXPECT_EQ(view.descriptionText, "Alpha");
}

TEST_F(DescriptionPaneTest, ABoxShareOutsideTenToNinetyIsIgnored) {
  LoadWithDescriptions("note\r\n");
  for (const char* typed : {"5", "95", "", "x"}) EXPECT_FALSE(pane().BoxSizeTyped(typed)) << typed;
  EXPECT_EQ(pane().BoxPercent(), 18);
  EXPECT_EQ(pane().BoxSizeTyped("30"), 70);
  EXPECT_EQ(pane().BoxPercent(), 30);
  EXPECT_EQ(core.settings.ReadSetting("Options", "DescWindowPercent", ""), "30");
  pane().BoxSizeScrolled(40);
  EXPECT_EQ(pane().BoxPercent(), 60);
  EXPECT_EQ(view.placedPercent, 60);
}

TEST_F(DescriptionPaneTest, CtrlAltARebuildsTheIndexOfAChangedFile) {
  LoadWithDescriptions("note\r\nold alpha\r\n");
  dir.Write("MAY2026.DSC", "a longer note than before\r\nnew alpha\r\nnew beta\r\n");
  EXPECT_NE(pane().ReadDescription(2), "new alpha");
  form.OnKeyDown(GridKey::kA, GridKey::kCtrl | GridKey::kAlt);
  EXPECT_EQ(pane().ReadDescription(2), "new alpha");
  EXPECT_EQ(pane().ReadDescription(3), "new beta");
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

TEST_F(DescriptionPaneTest, TheDescriptionCheckStopsOnADescriptionNotBeginningWithItsTitle) {
  LoadWithDescriptions("note\r\nALPHA MONTHLY is here\r\nGamma instead\r\n");
  form.OnKeyDown(GridKey::kS, GridKey::kCtrl | GridKey::kAlt);
  form.OnKeyDown(GridKey::kF11, 0);
  EXPECT_EQ(grid.ActiveRow(), 3);
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}
