// The rules of the Modem/Communication Settings and Advanced Modem Settings dialogs,
// on their control values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "base/private_profile.h"
#include "modem/advanced_settings.h"
#include "modem/com_settings.h"
#include "modem_settings_fixture.h"
#include "support/unwritable_dir.h"

namespace {

// Each test writes keys through core.settings and then calls dialog.Load, so the controls show
// what the file holds at that moment; the assertions read back through the same core the dialog
// writes to.
struct ComSettingsTest : ::testing::Test, ModemFixture {
  ComSettings dialog{core};
};

// Members are initialized before the constructor body runs, so dialog and c exist before this
// settings file is written; its values reach the controls only because each test here calls
// dialog.Load first.
struct AdvancedSettingsTest : ::testing::Test, ModemFixture {
  AdvancedSettingsTest() {
    // The file sets Init, EconSwitch -1 and DconSwitch 0, and LoadModemSettings must come after
    // the write because it reads this file into modem.profile; keys not written here, such as
    // Failure, still get values, as the first test shows.
    dir.Write("QuarNet.INI", "[Communications]\r\nInit=AT&F9^M\r\nEconSwitch=-1\r\nDconSwitch=0\r\n");
    modem.LoadModemSettings();
  }
  AdvancedSettings dialog{modem};
  // c must be declared after dialog: members are initialized in declaration order, so binding the
  // reference earlier would point into an object not yet built.
  AdvancedControls& c = dialog.controls;
};

// The first field is checked and the second enabled, as PrintTo and the Econ and Dcon cases below
// show, so kOff is a box both unchecked and disabled.
constexpr CheckControl kOff{false, false};

}  // namespace

// Lets googletest print a CheckControl in a failed comparison as, for example, "unchecked,
// disabled" instead of as raw bytes.
void PrintTo(const CheckControl& box, std::ostream* out) {
  *out << (box.checked ? "checked" : "unchecked") << (box.enabled ? "" : ", disabled");
}

TEST_F(ComSettingsTest, LoadSelectsThePortAndSpeedButtons) {
  // Each row pairs the stored ComPort and BaudRate texts with the buttons Load must select: ports
  // "7" and "0" fall back to button 1, rates "14400" and "fast" fall back to 19200, and 300 and
  // 230400 are kept as stored.
  const struct {
    const char* port;
    const char* rate;
    int optCom;
    long optBaudRate;
  } cases[] = {
      {"3", "19200", 3, 19200},   {"7", "14400", 1, 19200}, {"0", "300", 1, 300},
      {"4", "230400", 4, 230400}, {"2", "fast", 2, 19200},
  };
  // The same dialog is reloaded for every row, so each row also checks that Load replaces the
  // buttons left by the row before it.
  for (const auto& x : cases) {
    core.settings.WriteSetting("Communications", "ComPort", x.port);
    core.settings.WriteSetting("Communications", "BaudRate", x.rate);
    dialog.Load();
    EXPECT_EQ(dialog.controls.optCom, x.optCom) << x.port;
    EXPECT_EQ(dialog.controls.optBaudRate, x.optBaudRate) << x.rate;
  }
  // No row writes these two keys, so they show the values the fixture put in the settings.
  EXPECT_EQ(dialog.controls.txtDialPrefix, "1-555");
  EXPECT_EQ(dialog.controls.lblDialNumber, "014-6633");
}

TEST_F(ComSettingsTest, TheFtpDetailsSwitchFollowsTheInternetSwitch) {
  // ShowFTPForm is stored as YES, but while UseInternet is off the box is shown unchecked and
  // disabled.
  core.settings.WriteSetting("Communications", "ShowFTPForm", "YES");
  dialog.Load();  // UseInternet is off
  EXPECT_FALSE(dialog.controls.chkUseInternet);
  EXPECT_FALSE(dialog.controls.chkShowFTPForm);
  EXPECT_FALSE(dialog.controls.chkShowFTPFormEnabled);

  core.settings.WriteSetting("Communications", "UseInternet", "YES");
  dialog.Load();
  EXPECT_TRUE(dialog.controls.chkUseInternet);
  EXPECT_TRUE(dialog.controls.chkShowFTPForm);
  EXPECT_TRUE(dialog.controls.chkShowFTPFormEnabled);

  // Switching Internet off clears the FTP box as well as disabling it, so the stored YES is gone
  // from the controls.
  dialog.ClickUseInternet(false);
  EXPECT_FALSE(dialog.controls.chkShowFTPForm);
  EXPECT_FALSE(dialog.controls.chkShowFTPFormEnabled);
  dialog.ClickUseInternet(true);
  EXPECT_TRUE(dialog.controls.chkShowFTPFormEnabled);
  EXPECT_FALSE(dialog.controls.chkShowFTPForm);  // enabled again, not checked again
  dialog.ClickUseInternet(false);
  // OK writes the cleared state, so the file's earlier ShowFTPForm=YES becomes NO.
  dialog.ClickOK();
  EXPECT_EQ(core.settings.ReadSetting("Communications", "UseInternet", ""), "NO");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "ShowFTPForm", ""), "NO");
}

TEST_F(ComSettingsTest, OkStoresTheChosenValuesForTheNextConnection) {
  dialog.Load();
  dialog.controls.optCom = 2;
  dialog.controls.optBaudRate = 115200;
  // The blanks around the prefix are trimmed before it is stored, as the expected "*70,9,1-555"
  // shows.
  dialog.controls.txtDialPrefix = "  *70,9,1-555 ";
  dialog.controls.chkUseInternet = true;
  dialog.controls.chkShowFTPForm = true;
  dialog.ClickOK();
  EXPECT_EQ(core.settings.ReadSetting("Communications", "ComPort", ""), "2");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "BaudRate", ""), "115200");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "DialPrefix", ""), "*70,9,1-555");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "UseInternet", ""), "YES");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "ShowFTPForm", ""), "YES");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "DialNumber", "unset"), "unset");  // shown, never written

  // A second dialog on the same core reads the file that OK wrote, so the choices carry over into
  // a new window.
  ComSettings reopened(core);
  reopened.Load();
  EXPECT_EQ(reopened.controls.optCom, 2);
  EXPECT_EQ(reopened.controls.optBaudRate, 115200);
  EXPECT_EQ(reopened.controls.txtDialPrefix, "*70,9,1-555");
  EXPECT_TRUE(reopened.controls.chkShowFTPForm);
}

TEST_F(ComSettingsTest, EachPortKeepsItsSerialDevice) {
  // Only port 2 gets a stored device; the others show /dev/ttyS0 to /dev/ttyS3, port n taking
  // ttyS(n-1).
  core.settings.WriteSetting("Communications", "Com2Device", "/dev/pts/7");
  dialog.Load();
  EXPECT_EQ(dialog.controls.comDevice,
            (std::array<std::string, 4>{"/dev/ttyS0", "/dev/pts/7", "/dev/ttyS2", "/dev/ttyS3"}));
  // The surrounding blanks are trimmed on OK, so port 1 is stored as /dev/ttyUSB0.
  dialog.controls.comDevice[0] = " /dev/ttyUSB0 ";
  dialog.controls.comDevice[3] = "";  // an emptied box keeps the device
  dialog.ClickOK();
  // Ports 3 and 4 write no key: an unchanged default and an emptied box both leave the file alone,
  // while port 2 keeps the value it already had.
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Com1Device", ""), "/dev/ttyUSB0");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Com2Device", ""), "/dev/pts/7");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Com3Device", "unset"), "unset");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Com4Device", "unset"), "unset");
}

// The stored path goes in front only when the machine's list lacks it; a listed path keeps the
// machine's order, an empty machine list yields just the stored path, and a caption adds the
// description in parentheses only when that description is not empty.
TEST(ComDeviceChoices, TheStoredDeviceComesFirstOnlyWhenTheMachineDoesNotListIt) {
  const std::vector<SerialDevice> machine = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "USB-Serial Controller"}};
  const auto paths = [](const std::vector<SerialDevice>& devices) {
    std::vector<std::string> result;
    for (const SerialDevice& device : devices) result.push_back(device.path);
    return result;
  };
  EXPECT_EQ(paths(ComDeviceChoices(machine, "/dev/ttyUSB0")),
            (std::vector<std::string>{"/dev/ttyS0", "/dev/ttyUSB0"}));
  EXPECT_EQ(paths(ComDeviceChoices(machine, "/dev/pts/3")),
            (std::vector<std::string>{"/dev/pts/3", "/dev/ttyS0", "/dev/ttyUSB0"}));
  EXPECT_EQ(paths(ComDeviceChoices({}, "/dev/ttyS1")), (std::vector<std::string>{"/dev/ttyS1"}));
  EXPECT_EQ(ComDeviceCaption(machine[1]), "/dev/ttyUSB0 (USB-Serial Controller)");
  EXPECT_EQ(ComDeviceCaption(machine[0]), "/dev/ttyS0");
}

TEST_F(AdvancedSettingsTest, TheFirstEntryShowsTheProfileInForce) {
  // Load returns true once the modem database has been read.
  ASSERT_TRUE(dialog.Load());
  // The first entry is built from the modem name in force, and ModemSections holds one entry for
  // each list entry after the first.
  EXPECT_EQ(c.lstModem, (std::vector<std::string>{"Current Settings (Hayes)", "Plain Hayes", "Fast 56K"}));
  EXPECT_EQ(dialog.ModemSections, (std::vector<std::string>{"Hayes", "Fast56"}));
  EXPECT_EQ(c.lstModemIndex, 0);
  // Init comes from the settings file while Failure, absent there, still has a value;
  // ModemDefaults keeps its own Init, so the boxes and the defaults can differ.
  EXPECT_EQ(c.txt.Init, "AT&F9^M");
  EXPECT_EQ(c.txt.Failure, "NO CARRIER");
  EXPECT_EQ(c.chkEcon, (CheckControl{true, true}));
  EXPECT_EQ(c.chkDcon, (CheckControl{false, true}));
  EXPECT_EQ(dialog.ModemDefaults.Init, "ATZ^M");

  // ClickModem(0) rereads modem.profile, so edits made after Load show up: the empty Econ leaves
  // its box off, and DconSwitch -1 checks Dcon, which stays enabled even though Econ is now empty.
  modem.profile.Econ.clear();
  modem.profile.DconSwitch = -1;
  dialog.ClickModem(0);
  EXPECT_EQ(c.chkEcon, kOff);
  EXPECT_EQ(c.chkDcon, (CheckControl{true, true}));
}

TEST_F(AdvancedSettingsTest, ChoosingADatabaseModemFillsTheBoxesOnlyAndTheFirstEntryRestores) {
  ASSERT_TRUE(dialog.Load());
  const std::string before = dir.Read("QuarNet.INI");
  // Entry 2 fills the boxes from the database; its Dcon is empty, so the Dcon box goes off, and
  // the settings file stays byte for byte the same.
  dialog.ClickModem(2);  // "Fast 56K"
  EXPECT_EQ(c.txt.Init, "AT&F^M");
  EXPECT_EQ(c.txt.Tone, "DT");
  EXPECT_EQ(c.txt.Econ, "\\N3");
  EXPECT_EQ(c.txt.Dcon, "");
  // The changed texts run their rules: a new error-correction command is offered checked.
  EXPECT_EQ(c.chkEcon, (CheckControl{true, true}));
  EXPECT_EQ(c.chkDcon, kOff);
  EXPECT_EQ(dir.Read("QuarNet.INI"), before);

  // Entry 0 brings back the profile's own texts and switches, including the Dcon command and its
  // unchecked but enabled box.
  dialog.ClickModem(0);
  EXPECT_EQ(c.txt.Init, "AT&F9^M");
  EXPECT_EQ(c.txt.Dcon, "&Q5%C1");
  EXPECT_EQ(c.chkDcon, (CheckControl{false, true}));
}

TEST_F(AdvancedSettingsTest, TheOptionBoxesFollowTheirCommands) {
  ASSERT_TRUE(dialog.Load());  // Econ checked, Dcon offered unchecked
  dialog.ChangeText(&ModemProfile::Econ, "");
  EXPECT_EQ(c.chkEcon, kOff);
  EXPECT_EQ(c.chkDcon, kOff);  // no compression without error correction
  dialog.ChangeText(&ModemProfile::Dcon, "&Q5%C2");
  EXPECT_EQ(c.chkDcon, kOff);  // nothing changes while error correction is off
  // Any non-empty Econ, even a single character, checks Econ again and offers Dcon unchecked,
  // because the Dcon text is not empty.
  dialog.ChangeText(&ModemProfile::Econ, "&");
  EXPECT_EQ(c.chkEcon, (CheckControl{true, true}));
  EXPECT_EQ(c.chkDcon, (CheckControl{false, true}));
  // A checked Dcon box is unchecked again when its command text changes.
  dialog.ClickDcon(true);
  dialog.ChangeText(&ModemProfile::Dcon, "&Q5%C");
  EXPECT_EQ(c.chkDcon, (CheckControl{false, true}));  // typing offers it again, unchecked
  dialog.ClickDcon(true);
  // Unchecking Econ turns Dcon off, and checking Econ again offers Dcon without restoring its
  // earlier check.
  dialog.ClickEcon(false);
  EXPECT_EQ(c.chkDcon, kOff);
  dialog.ClickEcon(true);
  EXPECT_EQ(c.chkDcon, (CheckControl{false, true}));
  dialog.ChangeText(&ModemProfile::Dcon, "");
  EXPECT_EQ(c.chkDcon, kOff);
  dialog.ClickEcon(false);
  dialog.ClickEcon(true);
  EXPECT_EQ(c.chkDcon, kOff);  // no command, nothing to offer
}

TEST_F(AdvancedSettingsTest, OkStoresTheBoxesAsTypedAndTheModemNameOfADatabaseEntry) {
  ASSERT_TRUE(dialog.Load());
  // The trailing blank is kept in modem.profile but trimmed in the settings file, as the checks on
  // Init below show.
  dialog.ChangeText(&ModemProfile::Init, "AT&F7^M ");
  ASSERT_TRUE(dialog.ClickOK());
  EXPECT_EQ(modem.profile.Init, "AT&F7^M ");
  EXPECT_EQ(modem.profile.EconSwitch, -1);
  // Entry 0 writes no ModemName key, so the name in force stays Hayes; EconSwitch is written as
  // the text "-1".
  EXPECT_EQ(core.settings.ModemName(), "Hayes");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "ModemName", "unset"), "unset");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Init", ""), "AT&F7^M");
  EXPECT_EQ(core.settings.EconSwitch(), "-1");

  // After picking entry 2 and unchecking Econ, OK stores the entry's caption as the modem name,
  // EconSwitch "0", the database's Econ command, and a Dcon key that exists but is empty, since
  // the "unset" default is not returned.
  dialog.ClickModem(2);
  dialog.ClickEcon(false);
  ASSERT_TRUE(dialog.ClickOK());
  EXPECT_EQ(core.settings.ModemName(), "Fast 56K");
  EXPECT_EQ(core.settings.EconSwitch(), "0");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Econ", ""), "\\N3");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Dcon", "unset"), "");

  // A reopened dialog names the new modem in its first entry and shows Econ unchecked but enabled,
  // since its command is not empty; no message box was raised along the way.
  AdvancedSettings reopened(modem);
  ASSERT_TRUE(reopened.Load());
  EXPECT_EQ(reopened.controls.lstModem[0], "Current Settings (Fast 56K)");
  EXPECT_EQ(reopened.controls.txt.Init, "AT&F^M");
  EXPECT_EQ(reopened.controls.chkEcon, (CheckControl{false, true}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AdvancedSettingsTest, AValueCannotAddKeysOrSectionsToTheSettingsFile) {
  // The file is replaced so that it holds exactly two sections; Ack is then given a value
  // containing CR, LF and a bracketed line.
  dir.Write("QuarNet.INI", "[Communications]\r\nComPort=1\r\n[Options]\r\nLoadOrderOnStart=YES\r\n");
  ASSERT_TRUE(dialog.Load());
  dialog.ClickModem(1);
  dialog.ChangeText(&ModemProfile::Ack, "OK\r\n[Evil]\r\nKey=1\nComPort=4");
  ASSERT_TRUE(dialog.ClickOK());

  const std::string file = dir.Read("QuarNet.INI");
  // Counts the lines that start with '[': at 0 the first character is tested, then for each '\n'
  // at position k the character at k+1; k+1 may equal the size, where compare finds no match.
  int sectionLines = 0;
  for (std::size_t at = 0; at != std::string::npos; at = file.find('\n', at + 1))
    sectionLines += file.compare(at == 0 ? 0 : at + 1, 1, "[") == 0;
  // There are still two sections, no Evil section, ComPort and LoadOrderOnStart are unchanged, and
  // Ack is stored with its CR and LF characters removed, so it stays on one line.
  EXPECT_EQ(sectionLines, 2) << file;
  EXPECT_EQ(core.settings.ReadSetting("Evil", "Key", "none"), "none");
  EXPECT_EQ(core.settings.ReadSetting("Communications", "ComPort", ""), "1");
  EXPECT_TRUE(core.settings.LoadOrderOnStart());
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Ack", ""), "OK[Evil]Key=1ComPort=4");
}

TEST(AdvancedSettingsLoad, AMissingDatabaseClosesTheWindowAfterItsMessage) {
  // Without a database, Load returns false after exactly one message; Answer queues the OK that
  // closes it.
  ModemFixture f(/*withDatabase=*/false);
  AdvancedSettings dialog(f.modem);
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(dialog.Load());
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Read Error");
  EXPECT_EQ(f.ui.messages[0].text,
            "An error occurred while trying to read the modem information file. Please contact Quarnwick at (555) "
            "014-2870 if you would like technical assistance");
}

// A database that is not a regular file, or far larger than any modem database, is
// refused with the read warning at once: opening the window neither blocks on it nor
// reads it whole.
TEST(AdvancedSettingsLoad, ADatabaseThatIsNotARegularFileOfSaneSizeClosesTheWindowAfterItsMessage) {
  // Each pass builds a fresh fixture, so the FIFO case and the large-file case do not share a
  // database file.
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a large file");
    ModemFixture f(/*withDatabase=*/false);
    const std::string path = f.dir.File("QuarCom.Mdm");
    std::atomic<bool> done{false};
    std::thread writer;
    if (fifo) {
      // mkfifo puts a named pipe at the path where the database is looked for.
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
      // A writer that hands a whole database to each reader waiting on the FIFO, so
      // that a reader blocking on it ends instead of hanging the test.
      writer = std::thread([&] {
        // The writer makes at most 3000 tries 10 ms apart, about 30 seconds, and stops early once
        // done is set.
        for (int tries = 0; tries < 3000 && !done; ++tries) {
          // Opening a FIFO for writing with O_NONBLOCK fails while no reader has it open, so the
          // writer polls instead of blocking when Load never opens the pipe.
          const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) {
            const std::string bytes = kModemDatabase;
            [[maybe_unused]] const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            ::close(fd);
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
      });
    } else {
      f.dir.Write("QuarCom.Mdm", kModemDatabase);
      // The file keeps the database at its start and is padded with zero bytes to 64 MiB (64 << 20
      // = 67,108,864 bytes).
      std::filesystem::resize_file(path, 64u << 20);
    }
    AdvancedSettings dialog(f.modem);
    f.ui.Answer(MsgAnswer::Ok);
    const bool loaded = dialog.Load();
    // done is set and the writer joined before any assertion, because the thread captures path and
    // done by reference and must end before they go out of scope.
    done = true;
    if (writer.joinable()) writer.join();
    EXPECT_FALSE(loaded);
    // Exactly one message is expected, and the loop checks every recorded message, not only the
    // first.
    EXPECT_EQ(f.ui.messages.size(), 1u);
    for (const auto& message : f.ui.messages) {
      EXPECT_EQ(message.title, "File Read Error");
      EXPECT_EQ(message.text,
                "An error occurred while trying to read the modem information file. Please contact Quarnwick at "
                "(555) 014-2870 if you would like technical assistance");
    }
  }
}

TEST_F(AdvancedSettingsTest, ASettingsFileThatCannotBeWrittenKeepsTheWindowOpen) {
  ASSERT_TRUE(dialog.Load());
  // The directory is unwritable only while locked lives; where that cannot be arranged, the test
  // is skipped.
  ScopedUnwritableDir locked(dir.dir());
  if (!locked.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  ui.Answer(MsgAnswer::Ok);
  // ClickOK returns false when the file cannot be written, so the window stays open after one
  // message; rfind(text, 0) == 0 checks that the message starts with the given text.
  EXPECT_FALSE(dialog.ClickOK());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text.rfind("An error occurred while trying to read the QuarNet.ini file.", 0), 0u);
}
