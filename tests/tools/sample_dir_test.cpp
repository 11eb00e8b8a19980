// Runs the sample directory generator and reads what it wrote with the program's
// own readers where they exist, and with a small reader of the form layout otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "base/app_core.h"
#include "base/file_io.h"
#include "base/private_profile.h"
#include "modem/advanced_settings.h"
#include "orderform/current_form.h"
#include "orderform/order_form_file.h"
#include "orderform/postage.h"
#include "orderform/saved_order.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The fifteen files of a full sample run. The determinism test compares each one across two runs,
// and the --rows test lets only the names starting with DEC2026 differ.
const char* const kSampleFiles[] = {"DEC2026.PRD",  "DEC2026.DSC",  "DEC2026.ORD", "NOV2026.PRD",  "NOV2026.DSC",
                                    "NOV2026.ORD",  "Postage.BIN",  "ZoneUSA.BIN", "ZoneINTL.BIN", "QuarCom.Mdm",
                                    "CONDITNS.TXT", "DISCLAIM.TXT", "HOUSE.DIB",   "WORLDS.DIB",   "QuarNet.INI"};

// The generator is built beside the tests: <build>/tools/make_sample_dir.
fs::path ToolPath() {
  // On Linux /proc/self/exe names the test binary, so the two parent_path steps climb from the
  // binary's directory to the build root. If the link cannot be read, self is empty and the result
  // is the relative path tools/make_sample_dir.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "tools" / "make_sample_dir";
}

bool RunTool(const fs::path& tool, const fs::path& target, const std::string& option = "") {
  // Both paths are wrapped in single quotes for the shell, but option is not, so "--rows 30000"
  // reaches the tool as two arguments. Output is discarded, and only an exit status of zero counts
  // as success.
  const std::string command = "'" + tool.string() + "' '" + target.string() + "' " + option + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Reads a byte string front to back with one cursor. Each read either takes everything it asks for
// and advances, or fails and leaves the cursor where it was.
class Bytes {
 public:
  explicit Bytes(std::string data) : data_(std::move(data)) {}
  bool AtEnd() const { return pos_ >= data_.size(); }
  bool Take(std::size_t n, std::string& out) {
    // pos_ only advances after this check passes, so it never exceeds the size and the subtraction
    // cannot wrap.
    if (data_.size() - pos_ < n) return false;
    out = data_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool Int16(std::int16_t& value) {
    std::string two;
    if (!Take(2, two)) return false;
    // Little-endian, with the first byte as the low one: bytes 0x34 0x12 give 0x1234.
    value =
        static_cast<std::int16_t>(static_cast<unsigned char>(two[0]) | (static_cast<unsigned char>(two[1]) << 8));
    return true;
  }
  // A 16-bit tag picks the form of the value. Tag 0 is an empty text, tag 2 is an Int16 rendered
  // as decimal text, and tag 8 is a 16-bit length followed by that many bytes; any other tag
  // fails.
  bool Tagged(std::string& text) {
    std::int16_t tag = 0;
    if (!Int16(tag)) return false;
    std::int16_t value = 0;
    switch (tag) {
      case 0:
        text.clear();
        return true;
      case 2:
        if (!Int16(value)) return false;
        text = std::to_string(value);
        return true;
      case 8:
        // The length goes through uint16_t, so a negative stored length becomes 32768 or more, and
        // Take then fails unless that many bytes remain.
        return Int16(value) && Take(static_cast<std::uint16_t>(value), text);
      default:
        return false;
    }
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

// One product row. kind and flags are the two bytes that end each record, and the saved-order
// check requires bit 0 of flags to be clear.
struct Row {
  std::string code, title;
  char kind;
  std::uint8_t flags;
};

// The header is one byte, a tagged value, ten bytes, the item count, then eight tagged values.
// Rows follow to the end of the file with no count of their own. Header problems are recorded as
// non-fatal failures and reading goes on; a short row stops the loop with a failure and keeps the
// rows read so far.
std::vector<Row> ReadFormRows(const std::string& path, std::int16_t& itemCount) {
  const std::string data = ReadWholeFile(path).TakeOrThrow();
  Bytes in(data);
  std::string text;
  // Each read consumes bytes in this order and text is only scratch. The chain stops at the first
  // read that fails, and itemCount then keeps its earlier value.
  EXPECT_TRUE(in.Take(1, text) && in.Tagged(text) && in.Take(10, text) && in.Int16(itemCount));
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(in.Tagged(text));
  std::vector<Row> rows;
  while (!in.AtEnd()) {
    Row row;
    std::string issue, prices, kindAndFlags;
    // Record layout: an 8-byte code, a tagged title, a tagged issue, 8 bytes of prices, then kind
    // and flags.
    if (!in.Take(8, row.code) || !in.Tagged(row.title) || !in.Tagged(issue) || !in.Take(8, prices) ||
        !in.Take(2, kindAndFlags)) {
      ADD_FAILURE() << "short record after row " << rows.size();
      break;
    }
    row.kind = kindAndFlags[0];
    row.flags = static_cast<std::uint8_t>(kindAndFlags[1]);
    rows.push_back(row);
  }
  return rows;
}

// Counts CR LF pairs without overlap. The search resumes after each pair, so "a\r\n\r\nb" gives 2,
// and a lone LF or CR is not counted.
std::size_t CountLineEnds(const std::string& text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++count;
  return count;
}

class SampleDirectory : public ::testing::Test {
 protected:
  // GTEST_SKIP in SetUp skips the test body too. Each test has its own TempDir, so every test
  // starts from a freshly generated sample; root ends with a slash so file names can be appended
  // directly.
  void SetUp() override {
    if (!fs::exists(ToolPath())) GTEST_SKIP() << "make_sample_dir is not built";
    ASSERT_TRUE(RunTool(ToolPath(), dir.path() / "sample"));
    root = (dir.path() / "sample").string() + "/";
  }
  TempDir dir;
  std::string root;
};

}  // namespace

TEST_F(SampleDirectory, WritesEveryFileTheSameWayEachTime) {
  // A second run into another directory. Every file must be non-empty and byte-identical to the
  // first run's copy. EXPECT_TRUE on == reports only the file name on a mismatch, rather than
  // printing both contents.
  ASSERT_TRUE(RunTool(ToolPath(), dir.path() / "again"));
  for (const char* name : kSampleFiles) {
    const FileResult<std::string> first = ReadWholeFile(root + name);
    const FileResult<std::string> second = ReadWholeFile((dir.path() / "again" / name).string());
    ASSERT_TRUE(first && second) << name;
    EXPECT_FALSE(first->empty()) << name;
    EXPECT_TRUE(*first == *second) << name << " differs between runs";
  }
}

// What the package ships for a first start: the sample's tables, texts and pictures,
// and no order form, settings or customer data.
TEST_F(SampleDirectory, FirstStartFilesAreTheSampleFilesAProgramNeedsToStart) {
  // The --first-start copy must hold exactly these eight names, each with the same bytes as in the
  // full sample; any extra file fails the set comparison.
  ASSERT_TRUE(RunTool(ToolPath(), dir.path() / "share", "--first-start"));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path() / "share")) {
    const std::string name = entry.path().filename().string();
    names.insert(name);
    EXPECT_TRUE(*ReadWholeFile(entry.path().string()) == *ReadWholeFile(root + name)) << name;
  }
  EXPECT_EQ(names, (std::set<std::string>{"CONDITNS.TXT", "DISCLAIM.TXT", "HOUSE.DIB", "Postage.BIN",
                                          "QuarCom.Mdm", "WORLDS.DIB", "ZoneINTL.BIN", "ZoneUSA.BIN"}));
}

TEST_F(SampleDirectory, TablesAndSettingsReadBackThroughTheProgram) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  AppCore core(ui, clock);
  // Points the program's paths at the generated directory, so every read below goes through the
  // program's own code on the sample files.
  core.InitProgramPaths(root);
  CurrentForm current(core.paths, core.settings);
  current.ReadCurrentFormSetting();
  EXPECT_EQ(current.CurrentFormName(), "DEC2026");
  EXPECT_FALSE(core.settings.Disclaimer());
  EXPECT_TRUE(core.settings.LoadOrderOnStart());
  EXPECT_EQ(core.settings.BackgroundFile(), "WORLDS.DIB");

  PostageTables tables(core);
  ASSERT_TRUE(tables.ReadPostageTable());
  ASSERT_TRUE(tables.CheckZoneFiles());
  EXPECT_EQ(tables.PostageTable.back().code[0], 'I');  // the proportional rule divides by its upper bound
  // The zone strings keep their leading space, and 213 gives an empty string.
  EXPECT_EQ(tables.LookupUsZone(537), " 1");
  EXPECT_EQ(tables.LookupUsZone(995), " 8");
  EXPECT_EQ(tables.LookupUsZone(213), "");
  EXPECT_EQ(tables.LookupIntlZone("Canada"), "1");
  const std::vector<std::string> countries = tables.IntlCountryNames();
  EXPECT_GT(countries.size(), 50u);
  EXPECT_TRUE(std::is_sorted(countries.begin(), countries.end()));
  EXPECT_DOUBLE_EQ(tables.ComputePostage(30, "N1"), 5.10);
  // None of the table reads may raise a dialog.
  EXPECT_TRUE(ui.messages.empty());

  // The modem database lists every modem it has a section for, and the settings hold
  // the profile of the modem they name.
  ModemSettings modem(core);
  ASSERT_TRUE(modem.LoadModemSettings());
  AdvancedSettings advanced(modem);
  ASSERT_TRUE(advanced.Load());
  // Six entries. The first describes the settings in force, and entries 1 to 5 line up with
  // ModemSections[0] to [4], as the loop below relies on.
  EXPECT_EQ(advanced.controls.lstModem.size(), 6u);
  EXPECT_EQ(advanced.controls.lstModem[0], "Current Settings (Hayes Compatible)");
  EXPECT_EQ(advanced.ModemDefaults.Success, "CONNECT");
  const ModemProfile inForce = modem.profile;
  std::string database;
  ASSERT_NO_THROW(database = ReadWholeFile(root + "QuarCom.Mdm").TakeOrThrow());
  for (std::size_t entry = 1; entry < advanced.controls.lstModem.size(); ++entry) {
    // The header is searched with a CR LF on both sides, so each section must sit on its own CR LF
    // line and cannot be the first line of the file.
    EXPECT_NE(database.find("\r\n[" + advanced.ModemSections[entry - 1] + "]\r\n"), std::string::npos) << entry;
    advanced.ClickModem(static_cast<int>(entry));
    EXPECT_FALSE(advanced.controls.txt.Prefix.empty()) << advanced.controls.lstModem[entry];
    if (advanced.controls.lstModem[entry] == "Hayes Compatible") {
      ModemProfile listed = advanced.controls.txt;
      // Copying the two switch fields from the in-force profile makes the comparison ignore them;
      // every other field of the listed Hayes Compatible profile must match.
      listed.EconSwitch = inForce.EconSwitch;
      listed.DconSwitch = inForce.DconSwitch;
      EXPECT_EQ(listed, inForce);
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(SampleDirectory, SavedOrdersAndDescriptionsFollowTheirForms) {
  for (const std::string base : {"NOV2026", "DEC2026"}) {
    std::int16_t itemCount = 0;
    const std::vector<Row> rows = ReadFormRows(root + base + ".PRD", itemCount);
    // The header's count must equal the number of rows actually found.
    EXPECT_EQ(static_cast<std::size_t>(itemCount), rows.size());
    EXPECT_GT(rows.size(), 2500u);
    std::string kindsSeen;
    std::size_t described = 0;
    for (const Row& row : rows) {
      // ASSERT stops the test at the first row whose kind lies outside '1' to '8'. kindsSeen
      // collects each kind once, and all eight must occur.
      ASSERT_TRUE(row.kind >= '1' && row.kind <= '8') << base << " " << row.title;
      if (kindsSeen.find(row.kind) == std::string::npos) kindsSeen += row.kind;
      // Rows of kinds 3, 4 and 8 are the ones counted against the lines of the description file.
      if (row.kind == '3' || row.kind == '4' || row.kind == '8') ++described;
    }
    EXPECT_EQ(kindsSeen.size(), 8u) << base;

    // Saved lines name items of the form in the form's order, none of them adult-only.
    std::string data;
    ASSERT_NO_THROW(data = ReadWholeFile(root + base + ".ORD").TakeOrThrow());
    Bytes in(data);
    std::string text;
    std::int16_t shipFreq = 0, sent = 0;
    // The order header is one byte, a tagged value, the shipping frequency and the sent value.
    // NOV2026 is stored as sent and DEC2026 is not.
    ASSERT_TRUE(in.Take(1, text) && in.Tagged(text) && in.Int16(shipFreq) && in.Int16(sent));
    EXPECT_EQ(shipFreq, 1);
    EXPECT_EQ(sent, base == "NOV2026" ? 1 : 0);
    std::size_t next = 0;
    int lines = 0;
    std::int16_t quantity = 0;
    // Each saved line is a quantity followed by an 8-byte code. The loop ends when either read
    // fails, so a partial last line ends it without a failure.
    while (in.Int16(quantity) && in.Take(8, text)) {
      while (next < rows.size() && rows[next].code != text) ++next;
      ASSERT_LT(next, rows.size()) << base << " saved line " << text << " out of form order";
      EXPECT_GT(quantity, 0);
      EXPECT_EQ(rows[next].flags & 1, 0);
      ++lines;
    }
    EXPECT_GT(lines, 20) << base;

    // The forms open with a heading, so the description file has one line more than described rows.
    ASSERT_NO_THROW(data = ReadWholeFile(root + base + ".DSC").TakeOrThrow());
    EXPECT_EQ(CountLineEnds(data), described + 1) << base;
  }
}

// --rows grows the December form with back issues for trying the program on a large
// form; the program reads it whole, and its saved order and descriptions keep up.
TEST_F(SampleDirectory, RowsOptionGrowsTheDecemberFormAndNothingElse) {
  // Each of these values must be refused with a non-zero exit and must leave no target directory
  // behind.
  for (const char* bad : {"0", "200001", "12x"}) {
    EXPECT_FALSE(RunTool(ToolPath(), dir.path() / "bad", std::string("--rows ") + bad)) << bad;
    EXPECT_FALSE(fs::exists(dir.path() / "bad")) << bad;
  }
  ASSERT_TRUE(RunTool(ToolPath(), dir.path() / "large", "--rows 30000"));
  const std::string large = (dir.path() / "large").string() + "/";
  // Every file not starting with DEC2026 must match the default sample byte for byte.
  for (const char* name : kSampleFiles)
    if (std::string_view(name).substr(0, 7) != "DEC2026") {
      EXPECT_TRUE(*ReadWholeFile(large + name) == *ReadWholeFile(root + name)) << name;
    }

  const std::string formBytes = ReadWholeFile(large + "DEC2026.PRD").TakeOrThrow();
  const OrderFormFile form = ParseOrderForm(formBytes);
  ASSERT_GE(form.items.size(), 30000u);
  // The stored count follows the row count but stops at 32767: 30000 rows give 30000, and 40000
  // would give 32767.
  EXPECT_EQ(static_cast<std::size_t>(form.header.ItemCount), std::min<std::size_t>(form.items.size(), 32767));
  std::set<std::string> codes;
  std::size_t described = 0;
  for (const OrderFormItem& item : form.items) {
    // Rows whose code is eight spaces are left out; every other code must be unique.
    if (item.ProdCode != "        ") {
      EXPECT_TRUE(codes.insert(item.ProdCode).second) << item.ProdCode;
    }
    if (item.RowKind == '3' || item.RowKind == '4' || item.RowKind == '8') ++described;
  }

  const std::string orderBytes = ReadWholeFile(large + "DEC2026.ORD").TakeOrThrow();
  SavedOrderReader order(orderBytes);
  ASSERT_TRUE(order.Header());
  std::size_t next = 0, lines = 0;
  // Header must be read before NextItem, which yields lines until it returns nullopt.
  while (const std::optional<SavedOrderItem> line = order.NextItem()) {
    while (next < form.items.size() && form.items[next].ProdCode != line->ProdCode) ++next;
    // next++ moves past the matched item, so unlike the loop in the previous test, each saved line
    // must name a strictly later row.
    ASSERT_LT(next++, form.items.size()) << "saved line " << line->ProdCode << " out of form order";
    ++lines;
  }
  EXPECT_GT(lines, 300u);

  EXPECT_EQ(CountLineEnds(ReadWholeFile(large + "DEC2026.DSC").TakeOrThrow()), described + 1);
}
