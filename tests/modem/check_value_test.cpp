/*
 * Tests the check value: each byte, read as unsigned, times its 1-based position, summed, taken
 * modulo 1000 and written as three digits. A reference computes that sum exactly and is compared
 * against DataCRC over whole strings, against CheckSum fed in pieces, and against FileCRC2 reading
 * the same bytes from a file. CheckValuesMatch is tested as a numeric comparison with its rules
 * for "XXX".
 */
#include "modem/check_value.h"

#include <gtest/gtest.h>

#include <random>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

// The sum as written down: every byte times its position, exactly.
std::string Reference(const std::string& bytes) {
  // A 128-bit unsigned sum (a GCC and Clang extension) cannot wrap at any tested length, so the
  // modulo is taken of the true sum.
  unsigned __int128 sum = 0;
  // The cast to unsigned char makes bytes above 127 count as 128 to 255, never as negative values.
  for (std::size_t i = 0; i < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]) * (i + 1);
  const unsigned value = static_cast<unsigned>(sum % 1000);
  char text[4];
  // "%03u" pads to three digits, so a value of 5 gives "005".
  std::snprintf(text, sizeof text, "%03u", value);
  return text;
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  // The fixed seed makes the bytes the same on every run; the cast keeps the low byte of each
  // 32-bit draw.
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

TEST(CheckValue, WorkedExamples) {
  const struct {
    std::string bytes;
    const char* value;
  } cases[] = {
      {"", "000"},         {"abc", "590"}, {"\x05", "005"}, {std::string(1000, 'A'), "500"},
      {"\xFF\xFF", "765"},  // bytes above 127 count as 128 to 255
  };
  // Worked case "abc": 97·1 + 98·2 + 99·3 = 590. For 1000 'A': 65 · 500500 = 32532500, which ends
  // in 500.
  for (const auto& c : cases) EXPECT_EQ(DataCRC(c.bytes), c.value) << c.bytes.size() << " bytes";
}

TEST(CheckValue, MatchesTheExactSumAtEveryLength) {
  // Lengths around the 16-byte steps, the 512-byte blocks and the chunks of the sum.
  for (std::size_t size : {1u, 15u, 16u, 17u, 511u, 512u, 513u, 16383u, 16384u, 16385u, 65536u, 100003u}) {
    const std::string bytes = RandomBytes(size, static_cast<unsigned>(size));
    EXPECT_EQ(DataCRC(bytes), Reference(bytes)) << size << " bytes";
  }
  // All bytes 255: the largest sums a chunk can hold.
  const std::string full(3 * 16384 + 7, '\xFF');
  EXPECT_EQ(DataCRC(full), Reference(full));
}

TEST(CheckValue, PositionsRunOnAcrossPieces) {
  const std::string bytes = RandomBytes(5000, 7);
  CheckSum sum;
  // The pieces cover the bytes in order, including an empty one. Positions must continue across
  // them, so the second piece's first byte counts as position 2.
  sum.Add(std::string_view(bytes).substr(0, 1));
  sum.Add(std::string_view(bytes).substr(1, 512));
  sum.Add(std::string_view(bytes).substr(513, 0));
  sum.Add(std::string_view(bytes).substr(513));
  EXPECT_EQ(sum.Text(), Reference(bytes));
}

TEST(CheckValue, FileGivesTheSameValueAsItsBytes) {
  TempDir dir;
  FakeClock clock;
  for (std::size_t size : {0u, 1u, 512u, 1024u, 1025u, 65536u, 65537u, 300000u}) {
    const std::string bytes = RandomBytes(size, 100 + static_cast<unsigned>(size));
    dir.Write("DATA.BIN", bytes);
    ScriptedUi ui(&clock);
    // 300000 bytes must give at least 4 yields, one for each full 65536 bytes read.
    EXPECT_EQ(FileCRC2(dir.File("DATA.BIN"), ui), DataCRC(bytes)) << size << " bytes";
    EXPECT_GE(ui.yields, static_cast<int>(size / 65536)) << "yields while reading " << size << " bytes";
  }
  ScriptedUi ui(&clock);
  // The file was written as "DATA.BIN" but is asked for in lower case.
  EXPECT_EQ(FileCRC2(dir.File("data.bin"), ui), DataCRC(dir.Read("DATA.BIN"))) << "found without regard to case";
}

TEST(CheckValue, UnreadableFileGivesXXX) {
  TempDir dir;
  ScriptedUi ui;
  EXPECT_EQ(FileCRC2(dir.File("missing.pr_"), ui), "XXX");
  EXPECT_EQ(FileCRC2(dir.dir(), ui), "XXX") << "a directory";
  // An unreadable file only yields "XXX" and shows no message box.
  EXPECT_TRUE(ui.messages.empty());
}

TEST(CheckValue, ComparedAsNumbers) {
  const struct {
    const char* announced;
    const char* computed;
    bool match;
  } cases[] = {
      {"590", "590", true},  {"007", "7", true},
      {"591", "590", false}, {"XXX", "000", true},  // the host's own failure reads as 0
      {"000", "XXX", false},                        // a file that could not be read never passes
      {"XXX", "XXX", false},
  };
  // The values are compared as numbers, so "007" equals "7". "XXX" counts as 0 only when it is the
  // announced value.
  for (const auto& c : cases)
    EXPECT_EQ(CheckValuesMatch(c.announced, c.computed), c.match) << c.announced << " / " << c.computed;
}

}  // namespace
