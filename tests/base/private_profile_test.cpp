/*
 * Tests PrivateProfile, which reads and writes INI-style sections and keys, and Settings, which
 * builds typed options on top of it. Read returns the given default when the file, the section or
 * the key is missing. It matches names without regard to case and trims values and cuts them to
 * 254 characters. Write replaces a key where it stands, adds a new key at the end of its section
 * and a new section at the end of the file with CRLF endings, and refuses names that could break
 * the line structure. It never rewrites a file it could not read whole. The Settings tests cover
 * rounding of numbers, YES and true texts, defaults, and owner-only permissions on the settings
 * file.
 */
#include "base/private_profile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "base/settings.h"
#include "support/temp_dir.h"

TEST(PrivateProfile, MissingFileSectionOrKeyReadsTheDefault) {
  TempDir dir;
  PrivateProfile missing(dir.File("none.ini"));
  EXPECT_EQ(missing.Read("OrderInfo", "OrderFile", "NONE"), "NONE");
  // The file exists but has no OrderInfo section, and Options lacks ViewDescriptions, so both
  // reads fall back to their defaults.
  dir.Write("a.ini", "[Options]\r\nLoadOrderOnStart=NO\r\n");
  PrivateProfile profile(dir.File("a.ini"));
  EXPECT_EQ(profile.Read("OrderInfo", "OrderFile", "NONE"), "NONE");
  EXPECT_EQ(profile.Read("Options", "ViewDescriptions", "YES"), "YES");
}

TEST(PrivateProfile, NamesIgnoreCaseAndValuesAreTrimmed) {
  TempDir dir;
  // The section header is in lower case, and there are blanks around the key and the value. The
  // same key in a later section is kept apart.
  dir.Write("a.ini", "[orderinfo]\nORDERFILE =   MAR2026  \n[Other]\nOrderFile=X\n");
  PrivateProfile profile(dir.File("a.ini"));
  EXPECT_EQ(profile.Read("OrderInfo", "OrderFile", "NONE"), "MAR2026");
  EXPECT_EQ(profile.Read("OTHER", "orderfile", ""), "X");
}

TEST(PrivateProfile, LongValuesAreCutTo254Characters) {
  TempDir dir;
  // A 300-character value reads back as 254 characters.
  dir.Write("a.ini", "[S]\nK=" + std::string(300, 'x') + "\n");
  EXPECT_EQ(PrivateProfile(dir.File("a.ini")).Read("S", "K", "").size(), 254u);
  // Cut first, then trimmed again: blanks at the cut do not stay.
  dir.Write("b.ini", "[S]\nK=" + std::string(250, 'x') + "     yy\nN=  ab" + std::string(1, '\0') + "cd\n");
  EXPECT_EQ(PrivateProfile(dir.File("b.ini")).Read("S", "K", ""), std::string(250, 'x'));
  EXPECT_EQ(PrivateProfile(dir.File("b.ini")).Read("S", "N", ""), "ab");
}

TEST(PrivateProfile, WritingReplacesInPlaceAndAddsKeysAndSections) {
  TempDir dir;
  dir.Write("a.ini",
            "; comment\r\n[Options]\r\nViewDescriptions=YES\r\nLoadOrderOnStart=YES\r\n\r\n[Other]\r\nA=1\r\n");
  PrivateProfile profile(dir.File("a.ini"));
  // The lower-case names match the existing entry, so its value is replaced where it stands.
  EXPECT_TRUE(profile.Write("options", "loadorderonstart", "NO"));
  // A new key goes after the last key of Options, ahead of the blank line. A missing section is
  // appended after a blank line of its own.
  EXPECT_TRUE(profile.Write("Options", "BackgroundFile", ""));
  EXPECT_TRUE(profile.Write("OrderInfo", "OrderFile", "APR2026"));
  EXPECT_EQ(dir.Read("a.ini"),
            "; comment\r\n[Options]\r\nViewDescriptions=YES\r\nLoadOrderOnStart=NO\r\nBackgroundFile=\r\n\r\n"
            "[Other]\r\nA=1\r\n\r\n[OrderInfo]\r\nOrderFile=APR2026\r\n");
}

TEST(PrivateProfile, WritingCreatesTheFile) {
  TempDir dir;
  PrivateProfile profile(dir.File("new.ini"));
  // A missing file is created holding just the new section and key, with CRLF endings.
  EXPECT_TRUE(profile.Write("OrderInfo", "Disclaimer", "YES"));
  EXPECT_EQ(dir.Read("new.ini"), "[OrderInfo]\r\nDisclaimer=YES\r\n");
}

TEST(PrivateProfile, AnUnreadableFileIsNotReplacedByOneKey) {
  TempDir dir;
  dir.Write("a.ini", "[Communications]\r\nComPort=3\r\n");
  namespace fs = std::filesystem;
  fs::permissions(dir.File("a.ini"), fs::perms::none);
  // If the process can still read the file with no permissions, the test is skipped.
  if (std::ifstream(dir.File("a.ini"))) {
    fs::permissions(dir.File("a.ini"), fs::perms::owner_read | fs::perms::owner_write);
    GTEST_SKIP() << "the superuser reads the file whatever its permissions";
  }
  // Write must fail rather than replace the unreadable file with one holding only the new key, and
  // the content stays as it was.
  EXPECT_FALSE(PrivateProfile(dir.File("a.ini")).Write("Options", "LoadOrderOnStart", "NO"));
  fs::permissions(dir.File("a.ini"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(dir.Read("a.ini"), "[Communications]\r\nComPort=3\r\n");
}

TEST(PrivateProfile, ALineBreakInAValueCannotAddKeysOrSections) {
  TempDir dir;
  PrivateProfile profile(dir.File("a.ini"));
  // CR and LF are removed from the value, so the text stays a single value and no Communications
  // key appears.
  profile.Write("OrderInfo", "CCode", "SAVE10\r\n[Communications]\r\nDialNumber=900-555");
  EXPECT_EQ(profile.Read("Communications", "DialNumber", "none"), "none");
  EXPECT_EQ(profile.Read("OrderInfo", "CCode", ""), "SAVE10[Communications]DialNumber=900-555");
  // Names that contain line breaks or brackets, or an equals sign, are refused.
  EXPECT_FALSE(profile.Write("OrderInfo", "CCode_X]\r\n[Y", "1"));
  EXPECT_FALSE(profile.Write("OrderInfo", "Key=Value", "1"));
}

TEST(Settings, YesCountsOnlyInCapitals) {
  TempDir dir;
  dir.Write("a.ini", "[OrderInfo]\nDisclaimer=yes\n[Options]\nLoadOrderOnStart=YES\n");
  Settings settings(dir.File("a.ini"));
  // Only the capital YES counts as true. ViewDescriptions is missing and defaults to true.
  EXPECT_FALSE(settings.Disclaimer());
  EXPECT_TRUE(settings.LoadOrderOnStart());
  EXPECT_TRUE(settings.ViewDescriptions());  // default
}

TEST(Settings, TrueFalseTexts) {
  // Any case of true and the text -1 count as true; false, 0 and empty text do not.
  EXPECT_TRUE(IsTrueText("True"));
  EXPECT_TRUE(IsTrueText("TRUE"));
  EXPECT_TRUE(IsTrueText("-1"));
  EXPECT_FALSE(IsTrueText("False"));
  EXPECT_FALSE(IsTrueText("0"));
  EXPECT_FALSE(IsTrueText(""));
}

TEST(Settings, LinkValuesRoundNumbersAndKeepTheirKeys) {
  TempDir dir;
  dir.Write("a.ini", "[Communications]\nComPort=2.6\nBaudRate=fast\n");
  Settings settings(dir.File("a.ini"));
  // 2.6 rounds to 3, and text that is not a number reads as 0.
  EXPECT_EQ(settings.ComPort(), 3);
  EXPECT_EQ(settings.BaudRate(), 0);  // not a number
  settings.SetComPort(4);
  settings.SetBaudRate(19200);
  settings.SetDialPrefix("9,");
  settings.SetUseInternet(true);
  settings.SetShowFtpForm(true);
  // Each setter writes back under its own key; numbers are stored as digits and true as YES.
  EXPECT_EQ(settings.ReadSetting("Communications", "ComPort", ""), "4");
  EXPECT_EQ(settings.ReadSetting("Communications", "BaudRate", ""), "19200");
  EXPECT_EQ(settings.ReadSetting("Communications", "DialPrefix", ""), "9,");
  EXPECT_EQ(settings.ReadSetting("Communications", "UseInternet", ""), "YES");
  EXPECT_EQ(settings.ReadSetting("Communications", "ShowFTPForm", ""), "YES");
  EXPECT_EQ(settings.DialNumber(), "014-6633");  // default
  // ShowFtpWindow needs both the FTP form flag and the Internet link, so turning the link off
  // turns it false.
  EXPECT_TRUE(settings.ShowFtpWindow());
  settings.SetUseInternet(false);
  EXPECT_FALSE(settings.ShowFtpWindow());  // the window belongs to the Internet link
}

// The settings file holds the FTP password in clear: only its owner may read it,
// whether the program creates it or rewrites one that others could read.
TEST(Settings, TheSettingsFileIsReadableByItsOwnerOnly) {
  namespace fs = std::filesystem;
  TempDir dir;
  const auto mode = [&] { return fs::status(dir.File("QuarNet.INI")).permissions() & fs::perms::all; };
  const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  Settings settings(dir.File("QuarNet.INI"));
  settings.SetFtpPassword("pwd7secret");
  // A file created by the first write gets owner read and write only.
  EXPECT_EQ(mode(), ownerOnly);

  dir.Write("QuarNet.INI", "[Communications]\r\nFtpPassword=pwd7secret\r\n");
  // The file is made readable by group and others. Storing an unrelated key still narrows it to
  // owner only and keeps the existing lines, adding the new key at the end.
  fs::permissions(dir.File("QuarNet.INI"), ownerOnly | fs::perms::group_read | fs::perms::others_read);
  settings.SetUseInternet(true);
  EXPECT_EQ(mode(), ownerOnly);
  EXPECT_EQ(dir.Read("QuarNet.INI"), "[Communications]\r\nFtpPassword=pwd7secret\r\nUseInternet=YES\r\n");
}

// A settings file that is not a regular file, or far larger than any settings file,
// is unreadable: reading it neither blocks nor grows without bound, and it is never
// rewritten with the one key being stored.
TEST(PrivateProfile, OnlyARegularFileOfSaneSizeIsRead) {
  TempDir dir;
  const std::string fifo = dir.File("fifo.ini");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string device = dir.File("device.ini");
  std::filesystem::create_symlink("/dev/zero", device);
  const std::string large = dir.File("large.ini");
  // The shift 5 << 20 is 5 MiB of filler, which puts this file past any size the profile will
  // read.
  dir.Write("large.ini", "[OrderInfo]\r\nOrderFile=MAY2026\r\n;" + std::string(5 << 20, 'x') + "\r\n");
  for (const std::string& path : {fifo, device, large}) {
    const PrivateProfile profile(path);
    // For each of the three paths the read gives the default and the write fails.
    EXPECT_EQ(profile.Read("OrderInfo", "OrderFile", "NONE"), "NONE") << path;
    EXPECT_FALSE(profile.Write("OrderInfo", "OrderFile", "JUN2026")) << path;
  }
  // The FIFO, the symlink and the large file all still exist after the write attempts, so none was
  // replaced by a file holding one key.
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::is_symlink(device));
  EXPECT_GT(std::filesystem::file_size(large), 5u << 20);
}
