// The demo distributor's compressor against the program's expander and the
// msexpand tool: both give back the bytes that went in.

#include "szdd_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "modem/expand.h"
#include "support/temp_dir.h"

namespace {

// The same seed always gives the same text: repeated phrases with runs of spaces and tabs, now and
// then a random byte that may be zero or above 127, cut to exactly size bytes.
std::string Sample(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    text += "Monthly Review #" + std::to_string(random() % 60) + "    \t";
    if (random() % 3 == 0) text += static_cast<char>(random());
  }
  text.resize(size);
  return text;
}

TEST(SzddWriter, ExpandsToTheSameBytesWithTheProgramAndTheMsexpandTool) {
  TempDir dir;
  // msexpand must be on the path; without it this test fails rather than skips.
  ASSERT_EQ(std::system("command -v msexpand >/dev/null"), 0) << "run scripts/install_packages.sh";
  const std::string inputs[] = {
      "", "a", std::string(5000, ' '), std::string(70'000, 'x'), Sample(300'000, 1), '\0' + Sample(9000, 2)};
  int n = 0;
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input.size());
    const std::string name = 'F' + std::to_string(++n) + ".pr_";
    dir.Write(name, SzddCompress(input, 'D'));
    const std::string command =
        "msexpand < '" + dir.File(name) + "' > '" + dir.File("tool" + std::to_string(n)) + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.Read("tool" + std::to_string(n)), input);
    // ExpandFile names its output by replacing the trailing underscore with the letter given to
    // SzddCompress, so F1.pr_ becomes F1.prD.
    ASSERT_EQ(ExpandFile(dir.File(name)), dir.File('F' + std::to_string(n) + ".prD"));
    EXPECT_EQ(dir.Read('F' + std::to_string(n) + ".prD"), input);
  }
  // Text of order forms shrinks.
  EXPECT_LT(SzddCompress(Sample(300'000, 3), 'D').size(), 200'000u);
}

}  // namespace
