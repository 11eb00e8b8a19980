#pragma once
// Writes the little-endian fields of a record file, appending to a string: the
// counterpart of ByteReader.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/tagged_value.h"

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}

  void Char(char c) { out_ += c; }
  void U8(std::uint8_t value) { out_ += static_cast<char>(value); }
  void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void U16(std::uint16_t value);
  void I32(std::int32_t value);
  void F32(float value);
  // A fixed-width text: cut, or padded with blanks, to `width` characters.
  void Fixed(std::string_view text, std::size_t width);
  // A tagged value as it was read.
  void Tagged(const TaggedValue& value) { out_ += value.Bytes(); }
  // A text as a tagged value (tag 8). Throws RecordError (TooLong) for a text
  // longer than kLongestTaggedText; a caller that may cut texts uses TaggedText.
  void Text(std::string_view text);
  // The empty tagged value (tag 0).
  void Empty() { U16(kTagEmpty); }
  // A 16-bit integer as a tagged value (tag 2).
  void TaggedInt16(std::int16_t value);

 private:
  std::string& out_;
};
