/*
 * Tests the file helpers that return a FileResult. A FileResult holds either a value or a
 * FileError carrying the errno code, its strerror text and the step (Open or Read) that failed.
 * ReadWholeFile, ReplaceFileAtomically and WriteToFile each run inside a fresh TempDir, whose
 * files the tests then read and list. ReplaceFileAtomically is checked to keep the target's
 * permissions or narrow them to owner only, to leave nothing beside the target whether it succeeds
 * or fails, and to remove temporaries that an interrupted save of the same file left behind.
 */
#include "base/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, ReturnsTheErrorWithItsDescriptionAndWhereItFailed) {
  TempDir dir;
  fs::create_directory(dir.File("folder"));
  struct Case {
    const char* name;
    int code;
    FileError::Step step;
  };
  // A directory opens but does not read: that must not pass for an empty file.
  for (const Case& c :
       {Case{"folder", EISDIR, FileError::Step::Read}, Case{"missing", ENOENT, FileError::Step::Open}}) {
    const FileResult<std::string> bytes = ReadWholeFile(dir.File(c.name));
    ASSERT_FALSE(bytes) << c.name;
    EXPECT_EQ(bytes.error().code, c.code) << c.name;
    EXPECT_EQ(bytes.error().description, std::strerror(c.code)) << c.name;
    EXPECT_EQ(bytes.error().step, c.step) << c.name;
  }
  // The content has an embedded NUL and 100000 further bytes, so a read that stopped at the NUL or
  // came back short would not match.
  dir.Write("a.bin", std::string("x\0y", 3) + std::string(100000, 'z'));
  const FileResult<std::string> bytes = ReadWholeFile(dir.File("a.bin"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, std::string("x\0y", 3) + std::string(100000, 'z'));
}

TEST(ReplaceFileAtomically, ReplacesTheFileAndKeepsItsPermissions) {
  TempDir dir;
  dir.Write("a.txt", "old");
  ::chmod(dir.File("a.txt").c_str(), 0640);
  ASSERT_TRUE(ReplaceFileAtomically(dir.File("a.txt"), "new"));
  EXPECT_EQ(dir.Read("a.txt"), "new");
  EXPECT_EQ(fs::status(dir.File("a.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // With ownerOnly set, the group bit is dropped and the file ends at owner read and write only.
  ASSERT_TRUE(ReplaceFileAtomically(dir.File("a.txt"), "secret", /*ownerOnly=*/true));
  EXPECT_EQ(fs::status(dir.File("a.txt")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFileAtomically, AFailureReturnsTheErrorAndLeavesNothingBehind) {
  TempDir dir;
  fs::create_directory(dir.File("target"));
  fs::create_directory(dir.File("target/inside"));
  // A directory that is not empty cannot be replaced by a file.
  const FileResult<void> written = ReplaceFileAtomically(dir.File("target"), "bytes");
  ASSERT_FALSE(written);
  EXPECT_NE(written.error().code, 0);
  EXPECT_EQ(written.error().description, std::strerror(written.error().code));
  EXPECT_TRUE(fs::is_directory(dir.File("target/inside")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // When the parent directory is missing the failure comes at Open with ENOENT, so nothing is
  // written anywhere.
  const FileResult<void> nowhere = ReplaceFileAtomically(dir.File("no/such/dir/a.txt"), "bytes");
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.error().code, ENOENT);
  EXPECT_EQ(nowhere.error().step, FileError::Step::Open);
}

}  // namespace

namespace {

TEST(ReplaceFileAtomically, RemovesWhatAnInterruptedSaveOfTheSameFileLeftBehind) {
  TempDir dir;
  dir.Write("MAY2026.ORD", "old");
  // Our own leftovers of this file, and names that only look alike.
  const char* ours[] = {".MAY2026.ORD.12345.tmp", ".MAY2026.ORD.0.tmp"};
  const char* others[] = {".JUN2026.ORD.12345.tmp", ".MAY2026.ORD.12x45.tmp", "MAY2026.ORD.12345.tmp",
                          ".MAY2026.ORD..tmp", ".MAY2026.ORD.12345.tmp.keep"};
  for (const char* name : ours) dir.Write(name, "half a save");
  for (const char* name : others) dir.Write(name, "someone else's");
  ASSERT_TRUE(ReplaceFileAtomically(dir.File("MAY2026.ORD"), "new"));
  EXPECT_EQ(dir.Read("MAY2026.ORD"), "new");
  for (const char* name : ours) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
  for (const char* name : others) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
}

TEST(WriteToFile, CreatesTruncatesOrAppendsAndReturnsItsError) {
  TempDir dir;
  // Truncate creates the file and Append adds to it. The embedded NUL is written like any other
  // byte.
  ASSERT_TRUE(WriteToFile(dir.File("a.pr_"), std::string("SZ\0D", 4), WriteMode::Truncate));
  ASSERT_TRUE(WriteToFile(dir.File("a.pr_"), "more", WriteMode::Append));
  EXPECT_EQ(dir.Read("a.pr_"), std::string("SZ\0Dmore", 8));
  // An earlier attempt's file is replaced by the first piece of the next one.
  ASSERT_TRUE(WriteToFile(dir.File("a.pr_"), "", WriteMode::Truncate));
  EXPECT_EQ(dir.Read("a.pr_"), "");
  // Append also creates a file that does not exist yet.
  ASSERT_TRUE(WriteToFile(dir.File("b.ds_"), "new", WriteMode::Append));
  EXPECT_EQ(dir.Read("b.ds_"), "new");

  fs::create_directory(dir.File("folder"));
  // A directory and a path whose parent is missing both fail at the Open step, with the strerror
  // text of their code.
  for (const std::string& path : {dir.File("folder"), dir.File("missing/a.pr_")}) {
    const FileResult<void> written = WriteToFile(path, "x", WriteMode::Append);
    ASSERT_FALSE(written) << path;
    EXPECT_EQ(written.error().description, std::strerror(written.error().code)) << path;
    EXPECT_EQ(written.error().step, FileError::Step::Open) << path;
  }
}

}  // namespace
