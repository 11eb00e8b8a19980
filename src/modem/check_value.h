#pragma once
// The three-digit check value that every file crossing the modem line carries:
// a position-weighted byte sum (b1 x 1 + b2 x 2 + ...), its last three digits.

#include <cstdint>
#include <string>
#include <string_view>

class Ui;

// The running sum, kept modulo 1000 so that a file of any size gives the exact
// last three digits of the whole sum.
class CheckSum {
 public:
  // Adds bytes whose first one stands at the next position.
  void Add(std::string_view bytes);
  // "000" to "999".
  std::string Text() const;

 private:
  std::uint64_t position_ = 0;  // bytes added so far
  std::uint32_t sum_ = 0;       // modulo 1000
};

// The check value of a text's bytes.
std::string DataCRC(std::string_view text);
// The check value of a file's bytes, or "XXX" when the file cannot be opened or
// read. Yields to the event loop after every block, so a large download is
// verified without freezing the window; the file is never held in memory.
std::string FileCRC2(const std::string& path, Ui& ui);

// Compares an announced check value with a computed one as numbers (so "007"
// matches "7"). A computed "XXX" means the bytes could not be read and matches
// nothing.
bool CheckValuesMatch(const std::string& announced, const std::string& computed);
