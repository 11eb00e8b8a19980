/*
 * Tests how PostageTables reads the postage table and the two zone files, looks up zones and
 * computes postage. A fixture builds a temporary directory, a fake clock, a scripted UI, an
 * AppCore whose program paths point at that directory, and the tables under test. Tests write
 * encoded files, point the paths at them again, call the reading and lookup methods, and then
 * inspect the result and the messages the scripted UI collected. A parameterised suite checks the
 * bracket rules of ComputePostage against a table held in memory. A last test round-trips the file
 * encoders through the decoders.
 */
#include "orderform/postage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/app_core.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

// Every error message the tests expect ends with this fixed tail, added after the message's own
// text.
const std::string kTechTail = " Please contact Quarnwick at (555) 014-2870 if you would like technical assistance";

class PostageFixture : public ::testing::Test {
 protected:
  // Members are built in declaration order, so dir and clock exist before ui, core and tables use
  // them. The paths are set here before any file exists, which is why tests that write files call
  // Reinit afterwards.
  PostageFixture() : ui(&clock), core(ui, clock), tables(core) { core.InitProgramPaths(dir.dir()); }

  void WriteStandardFiles() {
    // N5 has two adjacent brackets that share the bound 25, and the startup test reads the second
    // one back to check its lower bound and charge.
    dir.Write("Postage.BIN", EncodePostageFile("3", {{"N5", 0, 25, 450},
                                                     {"N5", 25, 50, 600},
                                                     {"U5", 0, 50, 800},
                                                     {"I3", 0, 50, 20},
                                                     {"I3", 50, 100, 40}}));
    // Key 537 appears twice with different zones, so the lookup test can show that the first
    // record wins.
    dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("7", {{100, 8}, {537, 2}, {537, 5}, {995, 12}}));
    // France and france are separate records, so the lookup test can show that the country match
    // keeps letter case.
    dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("B", {{"Canada", "1"}, {"France", "3"}, {"france", "9"}}));
  }
  // Points the paths at the files again, as the program does after it wrote them.
  void Reinit() { core.InitProgramPaths(dir.dir()); }

  TempDir dir;
  FakeClock clock;
  ScriptedUi ui;
  AppCore core;
  PostageTables tables;
};

}  // namespace

// A successful startup read must leave the busy pointer off and show no message.
TEST_F(PostageFixture, ReadsTableAndVersionsAtStartup) {
  WriteStandardFiles();
  Reinit();
  ASSERT_TRUE(tables.ReadPostageTable());
  ASSERT_TRUE(tables.CheckZoneFiles());
  EXPECT_EQ(tables.PostageTableVersion, "3");
  EXPECT_EQ(tables.ZoneUsaVersion, "7");
  EXPECT_EQ(tables.ZoneIntlVersion, "B");
  ASSERT_EQ(tables.PostageTable.size(), 5u);
  EXPECT_EQ(tables.PostageTable[1].code, "N5");
  EXPECT_EQ(tables.PostageTable[1].lower, 25);
  EXPECT_EQ(tables.PostageTable[1].charge, 600);
  EXPECT_FALSE(ui.busyPointer);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PostageFixture, MissingPostageFileEndsTheProgram) {
  dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("1", {}));
  dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("1", {}));
  Reinit();
  // Queues the OK that dismisses the one warning this read is expected to raise.
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(tables.ReadPostageTable());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found Error");
  EXPECT_EQ(ui.messages[0].text, "The program could not find the main postage file." + kTechTail);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_FALSE(ui.busyPointer);
}

TEST_F(PostageFixture, MissingEitherZoneFileEndsTheProgram) {
  // Each pass builds a directory with only one of the two zone files, so CheckZoneFiles must fail
  // whichever partner is missing.
  for (const char* present : {"ZoneUSA.BIN", "ZoneINTL.BIN"}) {
    TempDir other;
    other.Write(present, std::string(1, '1'));
    // Points the paths at the fresh directory, since Reinit would point them at the fixture's own
    // directory.
    core.InitProgramPaths(other.dir());
    // Messages pile up across passes, so each pass starts empty and counts only its own warning.
    ui.messages.clear();
    ui.Answer(MsgAnswer::Ok);
    EXPECT_FALSE(tables.CheckZoneFiles()) << present;
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, "File Not Found Error");
    EXPECT_EQ(ui.messages[0].text, "The program could not find a postage zone file." + kTechTail);
  }
}

TEST_F(PostageFixture, FilesAreFoundWithoutRegardToLetterCase) {
  WriteStandardFiles();
  Reinit();
  // The download replaces a table under the host's spelling of the name.
  std::filesystem::rename(dir.File("Postage.BIN"), dir.File("postage.bin"));
  std::filesystem::rename(dir.File("ZoneUSA.BIN"), dir.File("zoneusa.bin"));
  // Both reads succeed with the lower-case names. The zone lookup returning " 8" shows that the
  // renamed file was actually read and not just found.
  EXPECT_TRUE(tables.ReadPostageTable());
  EXPECT_TRUE(tables.CheckZoneFiles());
  EXPECT_EQ(tables.PostageTable.size(), 5u);
  EXPECT_EQ(tables.LookupUsZone(100), " 8");
}

TEST_F(PostageFixture, UnreadablePostageFileIsReportedAndStartupGoesOn) {
  WriteStandardFiles();
  Reinit();
  // With all permissions removed, fopen fails for an ordinary user. If the open still works, the
  // process ignores permissions and there is nothing to test.
  std::filesystem::permissions(dir.File("Postage.BIN"), std::filesystem::perms::none);
  if (std::FILE* f = std::fopen(dir.File("Postage.BIN").c_str(), "rb")) {
    std::fclose(f);
    GTEST_SKIP() << "running with rights that ignore file permissions";
  }
  ui.Answer(MsgAnswer::Ok);
  // The read error is shown, but ReadPostageTable still returns true with an empty table, so
  // startup continues.
  EXPECT_TRUE(tables.ReadPostageTable());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  EXPECT_EQ(
      ui.messages[0].text,
      "An error occurred while reading the postage file. (Error description: Permission denied)" + kTechTail);
  EXPECT_TRUE(tables.PostageTable.empty());
  EXPECT_FALSE(ui.busyPointer);
}

TEST_F(PostageFixture, ShortLastRecordIsNotUsed) {
  std::string bytes = EncodePostageFile("1", {{"N1", 0, 10, 100}, {"N1", 10, 20, 200}});
  // Dropping the final byte leaves the second record incomplete, so only the first record is
  // loaded and no error is shown.
  bytes.pop_back();
  dir.Write("Postage.BIN", bytes);
  Reinit();
  ASSERT_TRUE(tables.ReadPostageTable());
  EXPECT_EQ(tables.PostageTable.size(), 1u);

  std::string intl = EncodeZoneIntlFile("1", {{"Chile", "4"}, {"Peru", "4"}});
  intl.resize(intl.size() - 3);  // the length of "Peru" now runs past the end
  dir.Write("ZoneINTL.BIN", intl);
  Reinit();
  // Chile is listed, and Peru is neither listed nor found, still without any message.
  EXPECT_EQ(tables.IntlCountryNames(), std::vector<std::string>{"Chile"});
  EXPECT_EQ(tables.LookupIntlZone("Peru"), "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PostageFixture, EmptyPostageFileGivesEmptyTable) {
  // A zero-byte file has no version character and no records. The read still succeeds, and
  // ComputePostage returns 0 because no record carries I3.
  dir.Write("Postage.BIN", "");
  Reinit();
  EXPECT_TRUE(tables.ReadPostageTable());
  EXPECT_EQ(tables.PostageTableVersion, "");
  EXPECT_TRUE(tables.PostageTable.empty());
  EXPECT_EQ(tables.ComputePostage(10, "I3"), 0);
}

TEST_F(PostageFixture, UsZoneTakesFirstMatchingRecordWithLeadingBlank) {
  WriteStandardFiles();
  Reinit();
  // Key 537 has zones 2 and 5, and the first record gives " 2" with a leading blank. 995 gives "
  // 12" in the same way, and a key with no record gives an empty string.
  EXPECT_EQ(tables.LookupUsZone(537), " 2");
  EXPECT_EQ(tables.LookupUsZone(995), " 12");
  EXPECT_EQ(tables.LookupUsZone(538), "");
  EXPECT_EQ(tables.ZoneUsaVersion, "7");
  // Removing the file after Reinit changes the result, so each lookup opens the file itself. A
  // missing file quietly gives an empty zone, with no warning.
  std::filesystem::remove(dir.File("ZoneUSA.BIN"));
  EXPECT_EQ(tables.LookupUsZone(537), "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PostageFixture, IntlZoneComparesCountryWithLetterCase) {
  WriteStandardFiles();
  Reinit();
  // Country names must match exactly: "France" and "france" each find their own record, while
  // "FRANCE" and "Canada " with a trailing blank find nothing.
  EXPECT_EQ(tables.LookupIntlZone("France"), "3");
  EXPECT_EQ(tables.LookupIntlZone("france"), "9");
  EXPECT_EQ(tables.LookupIntlZone("FRANCE"), "");
  EXPECT_EQ(tables.LookupIntlZone("Canada "), "");
  // Names come back in file order, with both spellings of France included.
  EXPECT_EQ(tables.IntlCountryNames(), (std::vector<std::string>{"Canada", "France", "france"}));
  EXPECT_EQ(tables.ZoneIntlVersion, "B");
  std::filesystem::remove(dir.File("ZoneINTL.BIN"));
  EXPECT_EQ(tables.LookupIntlZone("France"), "");
  EXPECT_TRUE(tables.IntlCountryNames().empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PostageFixture, BadInternationalRecordIsReported) {
  std::string bytes = EncodeZoneIntlFile("1", {{"Chile", "4"}});
  bytes += std::string("\x05\x00", 2);  // a tag that is neither text nor empty
  bytes += "xxxx";
  dir.Write("ZoneINTL.BIN", bytes);
  Reinit();
  // The lookup finds Chile before it reaches the bad record, so it succeeds with no message.
  EXPECT_EQ(tables.LookupIntlZone("Chile"), "4");
  EXPECT_TRUE(ui.messages.empty());
  // The country lists report in the customer window's words, so the names only throw.
  EXPECT_THROW(tables.IntlCountryNames(), std::runtime_error);
  EXPECT_TRUE(ui.messages.empty());
  ui.Answer(MsgAnswer::Ok);
  // Peru lies past the bad record, so the lookup reaches it, shows one Bad file format message and
  // returns an empty zone.
  EXPECT_EQ(tables.LookupIntlZone("Peru"), "");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  EXPECT_EQ(ui.messages[0].text,
            "An error occurred while reading the International Zone file. (Error description: Bad file format)" +
                kTechTail);
}

namespace {

// expected is in dollars, while table charges are stored as whole numbers, e.g. 450 for 4.50.
struct PostageCase {
  const char* shipCode;
  double subtotal;
  double expected;
};

class PostageRules : public ::testing::TestWithParam<PostageCase> {};

}  // namespace

TEST_P(PostageRules, ChargeForSubtotal) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  AppCore core(ui, clock);
  PostageTables tables(core);
  tables.PostageTable = {{"N5", 0, 25, 450}, {"N5", 25, 50, 600}, {"U5", 10, 50, 800}, {"U5", 50, 99, 700},
                         {"I3", 0, 50, 20},  {"I3", 50, 100, 40}, {"I4", 0, 200, 30}};
  const PostageCase c = GetParam();
  EXPECT_DOUBLE_EQ(tables.ComputePostage(c.subtotal, c.shipCode), c.expected);
  EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PostageTables, PostageRules,
    ::testing::Values(PostageCase{"N5", 25.00, 4.50},  // upper bound is inclusive
                      PostageCase{"N5", 25.01, 6.00},
                      PostageCase{"N5", 80.00, 6.00},  // above every bracket: the largest charge
                      PostageCase{"N5", 0.00, 6.00},   // at the lowest lower bound: no bracket
                      PostageCase{"N5", 10.00, 4.50},
                      PostageCase{"U5", 10.00, 8.00},               // lower bound belongs to the bracket below
                      PostageCase{"U5", 120.00, 8.00},              // fallback is the largest, not the last
                      PostageCase{"I3", 75.00, 40.00},              // whole dollars for international codes
                      PostageCase{"I3", 150.00, 150 * 40.0 / 200},  // the whole table's last upper bound
                      PostageCase{"I4", 250.00, 250 * 30.0 / 200},
                      PostageCase{"N12", 30.00, 0.00},  // a two-digit zone matches no record
                      PostageCase{"", 30.00, 0.00}, PostageCase{"N6", 30.00, 0.00},
                      PostageCase{"I9", 300.00, 0.00}));

TEST(PostageTablesCompute, ProportionalRuleWithZeroLastUpperBoundIsReported) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  AppCore core(ui, clock);
  PostageTables tables(core);
  // The table's last upper bound is 0, and 80 lies above every I3 bracket, so the proportional
  // rule would divide by 0. Instead the tables report a Division by zero read error and return 0.
  tables.PostageTable = {{"I3", 0, 50, 20}, {"N1", 0, 0, 100}};
  ui.Answer(MsgAnswer::Ok);
  EXPECT_EQ(tables.ComputePostage(80, "I3"), 0);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  EXPECT_EQ(ui.messages[0].text,
            "An error occurred while reading the postage file. (Error description: Division by zero)" + kTechTail);
}

TEST(PostageFiles, WritersRoundTripThroughDecoders) {
  // The version field holds one character and the code field two, so "AB" comes back as "A" and
  // "N" as "N ". The negative lower bound survives the round trip.
  const auto postage = DecodePostageFile(EncodePostageFile("AB", {{"N", -5, 300, 1250}}));
  EXPECT_EQ(postage.version, "A");
  ASSERT_EQ(postage.records.size(), 1u);
  EXPECT_EQ(postage.records[0].code, "N ");
  EXPECT_EQ(postage.records[0].lower, -5);
  EXPECT_EQ(postage.records[0].upper, 300);
  EXPECT_EQ(postage.records[0].charge, 1250);
  // Both zone encoders are checked byte for byte against literal outputs.
  EXPECT_EQ(EncodeZoneUsaFile("1", {{537, 5}}), std::string("1\x19\x02\x05\x00", 5));
  EXPECT_EQ(EncodeZoneIntlFile("1", {{"Peru", "4"}}), std::string("1\x08\x00\x04\x00Peru4", 10));

  // A text length above 32767 is read as the unsigned number it is.
  const std::string longName(40000, 'x');
  DecodedTable<ZoneIntlRecord> intl;
  // The 40000-character name is past the signed 16-bit range, so decoding succeeds only if the
  // whole name and the zone after it are taken in.
  ASSERT_NO_THROW(intl = DecodeZoneIntlFile(std::string("1\x08\x00\x40\x9C", 5) + longName + "7"));
  ASSERT_EQ(intl.records.size(), 1u);
  EXPECT_EQ(intl.records[0].country, longName);
  EXPECT_EQ(intl.records[0].zone, "7");
}
