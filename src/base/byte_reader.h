#pragma once
// Reads the little-endian fields of a record file from its bytes in memory.
//
// Every read first checks that the field is whole, and a length read from the
// bytes is checked against what remains before anything is copied. A field cut
// short by the end of the bytes makes the read return false and leaves the
// position where the field began, so that a decoder can tell an ended file from a
// malformed one; bytes that are not of the format (an unknown tag) throw
// RecordError (see base/record_error.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/tagged_value.h"

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  // The reader reads the bytes where they are: they must outlive it.
  explicit ByteReader(std::string&&) = delete;

  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool Skip(std::size_t length);
  // `length` bytes as they stand (a fixed-width text).
  bool ReadFixed(std::size_t length, std::string_view& text);
  bool ReadU8(std::uint8_t& value);
  bool ReadI16(std::int16_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadI32(std::int32_t& value);
  bool ReadF32(float& value);

  // A tagged value of any known tag; throws RecordError for an unknown one.
  bool ReadTagged(TaggedValue& value);
  // The same, keeping only its text (TaggedValue::Text).
  bool ReadTaggedText(std::string& text);
  // The same without copying a text: `text` points into the bytes, or into
  // `converted` for a value stored as another type.
  bool ReadTaggedText(std::string_view& text, std::string& converted);
  // A tagged value that must be a text (tag 8) or empty (tag 0): its characters,
  // without copying them. Throws RecordError for any other tag.
  bool ReadTextValue(std::string_view& text);
  // Passes over a tagged value without copying it; false when it is cut short or
  // its tag is unknown.
  bool SkipTagged();

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};
