/*
 * Tests how AppCore::InitProgramPaths and CurrentForm::ReadCurrentFormSetting turn the settings
 * file in the program directory into file paths and communication settings, both with and without
 * that file. Each test points the core at a fresh temporary directory, writing QuarNet.INI first
 * where stored values are wanted. In every test here InitProgramPaths runs before any setting is
 * read.
 */
#include <gtest/gtest.h>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

struct LoadSettingsFixture : ::testing::Test {
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  CurrentForm current{core.paths, core.settings};
};

}  // namespace

TEST_F(LoadSettingsFixture, AFirstStartWithoutTheSettingsFileTakesEveryDefault) {
  core.InitProgramPaths(dir.path().string());  // no final separator
  current.ReadCurrentFormSetting();
  // ProgramDir equals dir.dir(), so the missing final separator has been added.
  EXPECT_EQ(core.paths.ProgramDir, dir.dir());
  // With no stored form the name is NONE, and each derived file is that name with its own
  // extension.
  EXPECT_EQ(current.CurrentFormName(), "NONE");
  EXPECT_EQ(current.LoadedFormPath(), dir.dir() + "NONE.PRD");
  EXPECT_EQ(current.DescriptionFilePath(), dir.dir() + "NONE.DSC");
  EXPECT_EQ(current.SavedOrderPath(), dir.dir() + "NONE.ORD");
  EXPECT_EQ(core.settings.ComPort(), 1);
  EXPECT_EQ(core.settings.BaudRate(), 9600);
  EXPECT_EQ(core.settings.DialPrefix(), "1-555");
  EXPECT_EQ(core.settings.DialNumber(), "014-6633");
  EXPECT_FALSE(core.settings.UseInternet());
  EXPECT_TRUE(core.settings.LoadOrderOnStart());
  EXPECT_TRUE(core.settings.ViewDescriptions());
  EXPECT_TRUE(core.settings.DownloadDescriptions());
}

TEST_F(LoadSettingsFixture, ADirectoryEndingInItsSeparatorGetsNoSecondOne) {
  ProgramPaths paths;
  // The root directory already ends in its separator. rfind at position 0 checks that the settings
  // path does not begin with a doubled one.
  paths.SetProgramDir("/");
  EXPECT_EQ(paths.ProgramDir, "/");
  EXPECT_EQ(paths.SettingsFilePath.rfind("//", 0), std::string::npos);
}

TEST_F(LoadSettingsFixture, StoredValuesAreApplied) {
  dir.Write("QuarNet.INI",
            "[Communications]\r\nComPort=3\r\nBaudRate=19200\r\nUseInternet=YES\r\nShowFTPForm=YES\r\n"
            "[OrderInfo]\r\nOrderFile=DEC2026\r\n");
  core.InitProgramPaths(dir.dir());
  current.ReadCurrentFormSetting();
  // OrderFile gives the form name, and its paths are derived from it in the same way as for NONE.
  EXPECT_EQ(current.LoadedFormPath(), dir.dir() + "DEC2026.PRD");
  EXPECT_EQ(core.settings.ComPort(), 3);
  EXPECT_EQ(core.settings.BaudRate(), 19200);
  EXPECT_TRUE(core.settings.UseInternet());
  EXPECT_TRUE(core.settings.ShowFtpWindow());
}

TEST_F(LoadSettingsFixture, TheFtpWindowIsReadOnlyWithTheInternetLink) {
  dir.Write("QuarNet.INI", "[Communications]\r\nUseInternet=NO\r\nShowFTPForm=YES\r\n");
  core.InitProgramPaths(dir.dir());
  EXPECT_FALSE(core.settings.UseInternet());
  // ShowFTPForm=YES is ignored while UseInternet is NO.
  EXPECT_FALSE(core.settings.ShowFtpWindow());
}
