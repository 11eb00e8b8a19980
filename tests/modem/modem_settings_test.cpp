/*
 * Tests ModemSettings and ModemDatabase against the fixture's small database. The tests cover
 * reading the modem list, laying a modem's section over the defaults, overriding values from the
 * settings file, rejecting an out-of-range switch, and storing a profile that a later load gives
 * back.
 */
#include "modem/modem_settings.h"

#include <gtest/gtest.h>

#include "modem/modem_database.h"
#include "modem_settings_fixture.h"

namespace {

// Each test gets a fresh directory, database file and core from ModemFixture.
struct ModemSettingsTest : ::testing::Test, ModemFixture {};

// Joins each entry as name|section so whole lists compare in one check.
std::vector<std::string> Names(const std::vector<ModemListEntry>& modems) {
  std::vector<std::string> names;
  for (const ModemListEntry& entry : modems) names.push_back(entry.name + "|" + entry.section);
  return names;
}

}  // namespace

// The fixture's list stops at the whitespace-only line, so the entry after it is never read. The
// cases show that the header matches only after trimming and only in its exact case. A line
// without '=' or the next section header ends the list, and only the first '=' splits name from
// section.
TEST_F(ModemSettingsTest, TheModemListEndsAtABlankLineALineWithoutEqualsOrTheEnd) {
  std::vector<ModemListEntry> modems;
  ASSERT_TRUE(modem.Database().ReadModemList(modems));
  EXPECT_EQ(Names(modems), (std::vector<std::string>{"Plain Hayes|Hayes", "Fast 56K|Fast56"}));

  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      // The header is found after trimming; names and sections stay as they stand.
      {"x=y\n  [Modems]  \nA = B\n; comment\nC=D", {"A | B"}},
      {"[Modems]\r\nA=B=C\r\nE=F", {"A|B=C", "E|F"}},
      {"[Modems]\r\n[Default]\r\nInit=AT", {}},
      {"[modems]\r\nA=B\r\n", {}},
  };
  for (const auto& c : cases) {
    // The file is rewritten before each read, and the same vector is reused; the empty
    // expectations show that ReadModemList replaces its contents rather than appending.
    dir.Write("QuarCom.Mdm", c.text);
    ASSERT_TRUE(modem.Database().ReadModemList(modems));
    EXPECT_EQ(Names(modems), c.expected) << c.text;
  }
  // A database file that does not exist makes ReadModemList return false.
  ModemDatabase missing(dir.File("none.Mdm"));
  EXPECT_FALSE(missing.ReadModemList(modems));
}

// ReadModem starts from the defaults and replaces only the keys its section contains.
TEST_F(ModemSettingsTest, AModemTakesTheDefaultsItDoesNotChange) {
  const ModemDatabase database = modem.Database();
  const ModemProfile defaults = database.ReadDefaults();
  EXPECT_EQ(defaults.Failure, "NO CARRIER");
  const ModemProfile fast = database.ReadModem("Fast56", defaults);
  EXPECT_EQ(fast.Init, "AT&F^M");
  EXPECT_EQ(fast.Econ, "\\N3");
  EXPECT_EQ(fast.Dcon, "");  // present and empty is not missing
  EXPECT_EQ(fast.Success, "CONNECT");
}

// Settings-file values are trimmed and win over the database. Keys the file leaves out keep the
// database defaults.
TEST_F(ModemSettingsTest, TheSettingsFileOverridesTheDatabaseDefaultsTrimmed) {
  dir.Write("QuarNet.INI",
            "[Communications]\r\nInit=  AT&F1^M  \r\nSuccess=CARRIER\r\nEconSwitch=-1\r\nDconSwitch=0\r\n");
  ASSERT_TRUE(modem.LoadModemSettings());
  EXPECT_EQ(modem.profile.Init, "AT&F1^M");
  EXPECT_EQ(modem.profile.Success, "CARRIER");
  EXPECT_EQ(modem.profile.Prefix, "AT");
  EXPECT_EQ(modem.profile.Dcon, "&Q5%C1");
  EXPECT_EQ(modem.profile.EconSwitch, -1);
  EXPECT_EQ(modem.profile.DconSwitch, 0);
  EXPECT_TRUE(ui.messages.empty());
}

// With no database, texts the settings file does not give stay empty, switches stay 0, and loading
// still succeeds.
TEST(ModemSettingsLoad, AMissingDatabaseLeavesTheDefaultsEmpty) {
  ModemFixture f(/*withDatabase=*/false);
  f.dir.Write("QuarNet.INI", "[Communications]\r\nAck=OK\r\n");
  ASSERT_TRUE(f.modem.LoadModemSettings());
  EXPECT_EQ(f.modem.profile.Ack, "OK");
  EXPECT_EQ(f.modem.profile.Init, "");
  EXPECT_EQ(f.modem.profile.EconSwitch, 0);
  EXPECT_TRUE(f.ui.messages.empty());
}

// 70000 does not fit the 16-bit switch, so loading reports one read error and returns false. The
// other values are still loaded, as Init and DconSwitch show.
TEST_F(ModemSettingsTest, ASwitchOutOfRangeIsReportedAndStartUpGoesOn) {
  dir.Write("QuarNet.INI", "[Communications]\r\nEconSwitch=70000\r\nDconSwitch=-1\r\n");
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(modem.LoadModemSettings());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Read Error");
  EXPECT_EQ(ui.messages[0].text,
            "An error occurred while trying to read the QuarNet.ini file. Please contact Quarnwick at (555) "
            "014-2870 if you would like technical assistance");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(modem.profile.Init, "ATZ^M");
  EXPECT_EQ(modem.profile.DconSwitch, -1);
}

// StoreProfile sets the current profile and writes it out. A new ModemSettings on the same core
// then loads the same profile, the chosen modem name, and the switches as "-1" and "0".
TEST_F(ModemSettingsTest, AStoredProfileIsWhatTheNextStartLoads) {
  ModemProfile chosen = modem.Database().ReadDefaults();
  chosen.Init = "AT&F2^M";
  chosen.Econ = "";
  chosen.EconSwitch = -1;
  ASSERT_TRUE(modem.StoreProfile(chosen, "Fast 56K"));
  EXPECT_EQ(modem.profile, chosen);

  ModemSettings restarted(core);
  ASSERT_TRUE(restarted.LoadModemSettings());
  EXPECT_EQ(restarted.profile, chosen);  // an empty text stays empty, not the default
  EXPECT_EQ(core.settings.ModemName(), "Fast 56K");
  EXPECT_EQ(core.settings.EconSwitch(), "-1");
  EXPECT_EQ(core.settings.DconSwitch(), "0");
}
