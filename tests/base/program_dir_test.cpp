/*
 * Tests choosing the program's data directory and seeding it from shared data. ChooseProgramDir
 * takes a directory given on the command line, then the executable's directory when that already
 * holds program files. Failing both, it takes a per-user directory under XDG_DATA_HOME or the home
 * directory and marks the choice per-user. SharedDataDir maps a bin directory to its sibling share
 * directory. SeedProgramDir creates the chosen directory and copies in the shared files it lacks.
 */
#include "base/program_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

TEST(ProgramDir, ChosenFromCommandLineThenExecutableThenPerUser) {
  TempDir portable;  // a copy with its files beside the executable
  portable.Write("postage.bin", "tables");
  TempDir withSettings;
  withSettings.Write("QUARNET.ini", "[Options]\r\n");
  const std::string installed = "/usr/bin";
  struct Case {
    ProgramDirSources sources;
    std::string dir;
    bool perUser;
  };
  // Row by row, the first three rows show a command-line directory winning, then an executable
  // directory holding the postage tables, then one holding only a settings file. The /usr/bin
  // executable directory, holding neither, falls through to the per-user directory. With no home
  // directory and no XDG_DATA_HOME, the result is an empty directory, still marked per-user.
  const Case cases[] = {
      {{"/srv/shop", portable.path().string(), "/x", "/home/ann"}, "/srv/shop", false},
      {{"", portable.path().string(), "/x", "/home/ann"}, portable.path().string(), false},
      {{"", withSettings.path().string(), "", "/home/ann"}, withSettings.path().string(), false},
      {{"", installed, "/data/ann", "/home/ann"}, "/data/ann/quarnwick-online", true},
      // A relative $XDG_DATA_HOME is invalid, so the default under the home directory holds.
      {{"", installed, "data", "/home/ann"}, "/home/ann/.local/share/quarnwick-online", true},
      {{"", installed, "", "/home/ann"}, "/home/ann/.local/share/quarnwick-online", true},
      {{"", installed, "", ""}, "", true},
  };
  for (const Case& c : cases) {
    const ProgramDirChoice choice = ChooseProgramDir(c.sources);
    EXPECT_EQ(choice.dir, c.dir) << c.sources.executableDir << " " << c.sources.xdgDataHome;
    EXPECT_EQ(choice.perUser, c.perUser) << c.dir;
  }
}

TEST(ProgramDir, SharedDataLiesBesideTheBinFolder) {
  EXPECT_EQ(SharedDataDir("/usr/bin"), "/usr/share/quarnwick-online");
  EXPECT_EQ(SharedDataDir("/opt/qo/bin"), "/opt/qo/share/quarnwick-online");
}

TEST(ProgramDir, FirstStartCreatesTheDirectoryOwnerOnlyAndSeedsIt) {
  TempDir shared, home;
  shared.Write("CONDITNS.TXT", "conditions");
  shared.Write("Postage.BIN", "tables");
  fs::create_directory(shared.path() / "sub");
  const std::string dir = home.File(".local/share/quarnwick-online");

  // The directory is created as owner_all (0700). Only regular files are copied, so the "sub"
  // folder is not.
  ASSERT_TRUE(SeedProgramDir(dir, shared.path().string()));

  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"CONDITNS.TXT", "Postage.BIN"}));
}

TEST(ProgramDir, ASeededOrDownloadedFileIsNeverReplaced) {
  TempDir shared, dir;
  shared.Write("CONDITNS.TXT", "shipped conditions");
  shared.Write("Postage.BIN", "shipped tables");
  shared.Write("WORLDS.DIB", "picture");
  dir.Write("CONDITNS.TXT", "the customer's conditions");
  dir.Write("postage.bin", "downloaded tables");  // the download writes its own letter case

  // A file already present is kept, and names are compared without regard to letter case, so
  // postage.bin blocks Postage.BIN. Only the missing WORLDS.DIB is copied in.
  ASSERT_TRUE(SeedProgramDir(dir.path().string(), shared.path().string()));

  EXPECT_EQ(dir.Read("CONDITNS.TXT"), "the customer's conditions");
  EXPECT_EQ(dir.Read("postage.bin"), "downloaded tables");
  EXPECT_EQ(dir.Read("WORLDS.DIB"), "picture");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"CONDITNS.TXT", "postage.bin", "WORLDS.DIB"}));
}

TEST(ProgramDir, SeedingReportsADirectoryThatCannotBeMade) {
  TempDir shared, home;
  home.Write("file", "");
  // The would-be parent is a regular file, so the directory cannot be made and an error with a
  // description is returned.
  const FileResult<void> result = SeedProgramDir(home.File("file/quarnwick-online"), shared.path().string());
  ASSERT_FALSE(result);
  EXPECT_FALSE(result.error().description.empty());
}
