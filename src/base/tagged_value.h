#pragma once
// The tagged value of the record files: a 16-bit tag, then the data of its type.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint16_t kTagEmpty = 0;   // no data
inline constexpr std::uint16_t kTagInt16 = 2;   // 16-bit integer
inline constexpr std::uint16_t kTagInt32 = 3;   // 32-bit integer
inline constexpr std::uint16_t kTagFloat = 4;   // 32-bit float
inline constexpr std::uint16_t kTagDouble = 5;  // 64-bit float
inline constexpr std::uint16_t kTagText = 8;    // 16-bit length, then the characters

// The longest text a tagged value holds.
inline constexpr std::size_t kLongestTaggedText = 65535;

// A tagged value as stored: its tag and the data bytes that follow the tag (for a
// text, the 16-bit length and the characters), so that it can be copied unchanged.
struct TaggedValue {
  std::uint16_t tag = kTagEmpty;
  std::string data;

  // The value as text: a text as it stands, a number as its decimal text, empty for tag 0.
  std::string Text() const;
  // Tag and data as they are written.
  std::string Bytes() const;
};

// A text as a tagged value (tag 8); a text longer than kLongestTaggedText is cut.
TaggedValue TaggedText(std::string_view text);

// The data size that follows a known tag, or -1 for a text (whose size is in its
// data). Throws RecordError (UnknownTag) for any other tag.
int TaggedDataSize(std::uint16_t tag);
