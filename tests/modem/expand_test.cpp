/*
 * Tests expanding files packed by the external mscompress tool, run through the shell, so the tool
 * must be installed. ExpandedFileName rebuilds the name from the compressed name and the character
 * kept in the header. ExpandFile puts the expansion in place of the compressed file, replacing any
 * file of that name in any case, and returns the new path. On any failure it returns "" and leaves
 * the directory as it was. CompressAs patches the header byte to test names the tool would not
 * produce.
 */
#include "modem/expand.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// An order form's worth of text: repeats for the compressor to find, and noise.
std::string Sample(std::size_t size) {
  // The fixed seed gives the same sample on every run.
  std::mt19937 random(42);
  std::string text;
  while (text.size() < size) {
    text += "Monthly Review #" + std::to_string(random() % 60) + " 2026\t";
    // About one piece in four gets a random byte, which can be any of the 256 values.
    if (random() % 4 == 0) text += static_cast<char>(random());
  }
  // Trims the last piece so the sample is exactly `size` bytes.
  text.resize(size);
  return text;
}

// Compresses dir/name with the mscompress tool into dir/name_ (missing character zero).
void Compress(const TempDir& dir, const std::string& name, const std::string& bytes) {
  ASSERT_EQ(std::system("command -v mscompress >/dev/null"), 0)
      << "the mscompress tool is missing: run scripts/install_packages.sh";
  dir.Write(name, bytes);
  // Running the tool from inside the directory makes it write name_ beside the input; the names
  // are single-quoted for the shell.
  const std::string command = "cd '" + dir.path().string() + "' && mscompress '" + name + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Only the compressed file is left, so listings show just what ExpandFile creates or keeps.
  fs::remove(dir.File(name));
}

// Makes dir/compressedName a compressed file whose header keeps `missingChar`.
void CompressAs(const TempDir& dir, const std::string& compressedName, char missingChar,
                const std::string& bytes) {
  Compress(dir, "work", bytes);
  std::string file = dir.Read("work_");
  file[9] = missingChar;  // the header's missing character
  fs::remove(dir.File("work_"));
  dir.Write(compressedName, file);
}

std::set<std::string> Listing(const TempDir& dir) {
  std::set<std::string> names;
  // Only the top level is listed, as bare file names.
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
  return names;
}

TEST(ExpandedFileName, RestoresTheLastCharacter) {
  const struct {
    const char* compressed;
    char missing;
    const char* expanded;  // nullptr: refused
  } cases[] = {
      {"0798.pr_", 'D', "0798.prD"},
      {"0798.PRD_", '\0', "0798.PRD"},
      {"notes.txt", 'X', "notes.txt"},  // no final "_": the name stays
      {"a_", '.', "a."},
      {"x.pr_", '/', nullptr},
      {"x.pr_", '\\', nullptr},
      {"._", '.', nullptr},
      {"._", '\0', nullptr},
      {"_", '\0', nullptr},
  };
  // The kept character replaces the final underscore, and '\0' just drops it: "0798.PRD_" becomes
  // "0798.PRD". A name is refused when it would hold a slash or backslash, or would be "..", "."
  // or empty, as with "._" and '.', "._" and '\0', or "_" and '\0'.
  for (const auto& c : cases) {
    const auto name = ExpandedFileName(c.compressed, c.missing);
    if (c.expanded)
      EXPECT_EQ(name, std::optional<std::string>(c.expanded)) << c.compressed;
    else
      EXPECT_EQ(name, std::nullopt) << c.compressed << " with " << c.missing;
  }
}

TEST(ExpandFile, ExpandsWhatTheCompressorMade) {
  TempDir dir;
  const std::string bytes = Sample(300000);
  Compress(dir, "0798.PRD", bytes);
  EXPECT_EQ(ExpandFile(dir.File("0798.PRD_")), dir.File("0798.PRD"));
  EXPECT_EQ(dir.Read("0798.PRD"), bytes);
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.PRD"})) << "the compressed file is gone";

  Compress(dir, "EMPTY.DSC", "");  // the tool pads it with one byte past the announced length
  EXPECT_EQ(ExpandFile(dir.File("EMPTY.DSC_")), dir.File("EMPTY.DSC"));
  EXPECT_EQ(dir.Read("EMPTY.DSC"), "");
}

TEST(ExpandFile, RestoresTheCharacterKeptInTheHeader) {
  TempDir dir;
  const std::string bytes = Sample(5000);
  CompressAs(dir, "0798.pr_", 'D', bytes);
  // The 'D' from the header replaces the underscore: "0798.pr_" becomes "0798.prD".
  EXPECT_EQ(ExpandFile(dir.File("0798.pr_")), dir.File("0798.prD"));
  EXPECT_EQ(dir.Read("0798.prD"), bytes);
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.prD"}));
}

TEST(ExpandFile, ReplacesAnEarlierFileOfTheSameNameInAnyCase) {
  TempDir dir;
  dir.Write("0798.PRD", "last month");
  const std::string bytes = Sample(5000);
  CompressAs(dir, "0798.pr_", 'D', bytes);
  // The file already named "0798.PRD" keeps its spelling and gets the new contents; no second
  // "0798.prD" appears.
  EXPECT_EQ(ExpandFile(dir.File("0798.pr_")), dir.File("0798.PRD"));
  EXPECT_EQ(dir.Read("0798.PRD"), bytes);
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.PRD"}));
}

TEST(ExpandFile, CompressedFileWithoutUnderscoreIsExpandedInPlace) {
  TempDir dir;
  const std::string bytes = Sample(5000);
  CompressAs(dir, "0798.PRD", 'D', bytes);
  // Without a final underscore the name stays the same and the contents are replaced in place.
  EXPECT_EQ(ExpandFile(dir.File("0798.PRD")), dir.File("0798.PRD"));
  EXPECT_EQ(dir.Read("0798.PRD"), bytes);
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.PRD"}));
}

TEST(ExpandFile, FileThatIsNotCompressedStaysAsItIs) {
  TempDir dir;
  dir.Write("0798.pr_", "plain text");
  // Bytes without the compressed header are left alone, and the file's own path is returned.
  EXPECT_EQ(ExpandFile(dir.File("0798.pr_")), dir.File("0798.pr_"));
  EXPECT_EQ(dir.Read("0798.pr_"), "plain text");
  dir.Write("ab", "ab");  // shorter than a header
  EXPECT_EQ(ExpandFile(dir.File("ab")), dir.File("ab"));
}

TEST(ExpandFile, FailureKeepsEveryFile) {
  TempDir dir;
  const std::string bytes = Sample(100000);
  Compress(dir, "0798.PRD", bytes);
  const std::string whole = dir.Read("0798.PRD_");
  fs::remove(dir.File("0798.PRD_"));
  dir.Write("0798.PRD", "last month");

  const struct {
    const char* what;
    std::string file;
  } damaged[] = {
      {"truncated", whole.substr(0, whole.size() / 2)},
      {"cut inside the header", whole.substr(0, 10)},
      {"announcing more than it holds", whole.substr(0, 12) + '\x7F' + whole.substr(13)},
  };
  // Each damaged download must give "" and leave both the download and last month's form
  // untouched, with no partly written file left in the directory.
  for (const auto& d : damaged) {
    dir.Write("0798.PRD_", d.file);
    EXPECT_EQ(ExpandFile(dir.File("0798.PRD_")), "") << d.what;
    EXPECT_EQ(dir.Read("0798.PRD_"), d.file) << d.what << ": the download is kept";
    EXPECT_EQ(dir.Read("0798.PRD"), "last month") << d.what << ": the earlier form is kept";
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.PRD", "0798.PRD_"})) << d.what << ": nothing left behind";
  }
  // A missing file also gives "".
  EXPECT_EQ(ExpandFile(dir.File("missing.pr_")), "");
}

TEST(ExpandFile, WriteFailureKeepsEveryFile) {
  // A disk that fills up: writes past 20 KB fail, while the expansion goes on
  // (a large file) or when its last block is written (a small one).
  for (std::size_t size : {400000u, 50000u}) {
    TempDir dir;
    Compress(dir, "0798.PRD", Sample(size));
    const std::string download = dir.Read("0798.PRD_");
    dir.Write("0798.PRD", "last month");

    // Limits this process's files to 20000 bytes. SIGXFSZ is ignored so a write past the limit
    // fails with an error instead of ending the test process. Both the limit and the handler are
    // restored right after the call.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string result = ExpandFile(dir.File("0798.PRD_"));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // For both sizes, the failed write must give "" and keep both files as they were.
    EXPECT_EQ(result, "") << size;
    EXPECT_EQ(dir.Read("0798.PRD_"), download) << size;
    EXPECT_EQ(dir.Read("0798.PRD"), "last month") << size;
    EXPECT_EQ(Listing(dir), (std::set<std::string>{"0798.PRD", "0798.PRD_"})) << size;
  }
}

TEST(ExpandFile, NameFromTheHeaderNeverLeavesTheDirectory) {
  TempDir dir;
  fs::create_directories(dir.path() / "sub");
  const std::string bytes = Sample(2000);
  for (char missing : {'/', '\\'}) {
    // Inside "sub", a kept '/' or '\\' would point outside the file's own directory. It is
    // refused, and the compressed file stays.
    CompressAs(dir, "sub/x.pr_", missing, bytes);
    EXPECT_EQ(ExpandFile(dir.File("sub/x.pr_")), "") << missing;
    EXPECT_TRUE(fs::exists(dir.path() / "sub" / "x.pr_"));
  }
  // "._" with '.' would name "..", so it is refused as well.
  CompressAs(dir, "sub/._", '.', bytes);
  EXPECT_EQ(ExpandFile(dir.File("sub/._")), "");
  EXPECT_EQ(Listing(dir), (std::set<std::string>{"sub"}));
  // "sub" holds exactly "x.pr_" and "._", the two compressed files written there, and nothing
  // else.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "sub"), fs::directory_iterator()), 2);
}

}  // namespace
