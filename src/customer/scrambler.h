#pragma once
// The scrambling of the customer file's text fields. The table and the fixed start
// index are shared with the distributor's reader of customer records and order-transfer
// files: they must never change.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int kScrambleTableSize = 89;
// Used as ScrambleStart when a record is written at second 0 of a minute.
inline constexpr std::int16_t kFixedScrambleStart = 37;

// Entries 1 to 89 (index 0 unused). Every value lies between 1 and 127, so a
// scrambled byte is never 0 and never leaves 0 to 255.
extern const std::array<std::uint8_t, kScrambleTableSize + 1> ScrambleTable;

// Raised when stored bytes cannot stand for any text.
class ScrambleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks ScrambleTable across the text fields of one record: the index runs on
// from field to field.
class Scrambler {
 public:
  // `start` must lie between 1 and 89.
  explicit Scrambler(int start);

  std::string ScrambleText(std::string_view text);
  // Throws ScrambleError when a byte gives no character of 0 to 255.
  std::string UnscrambleText(std::string_view stored);

  int ScrambleIndex() const { return index_; }

 private:
  int Entry() const { return ScrambleTable[static_cast<std::size_t>(index_)]; }
  void Advance() { index_ = index_ + 1 > kScrambleTableSize ? 1 : index_ + 1; }

  int index_;
};
