#pragma once
// The record encodings shared by the order-form file and the saved order: little-endian
// integers and floats, fixed texts and tagged values, read from bytes in memory.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// A record that does not follow the format (an unknown tag, a header cut short).
class MalformedRecord : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// A tagged value as stored: its tag and the data bytes that follow the tag (for a
// text, the 16-bit length and the characters), so that it can be copied unchanged.
struct TaggedValue {
  std::uint16_t tag = 0;
  std::string data;

  // The value as text: a text as it stands, a number as its decimal text, empty for tag 0.
  std::string Text() const;
  // Tag and data as they are written.
  std::string Bytes() const;
};

// Reads fields one after another. Every read first checks that the field is whole;
// a field cut short by the end of the bytes makes the read return false and leaves
// the position where the field began, so a caller can tell an ended file from a
// malformed one.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Position() const { return pos_; }
  void Seek(std::size_t pos) { pos_ = pos; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool ReadFixed(std::size_t length, std::string_view& text);
  bool ReadU8(std::uint8_t& value);
  bool ReadI16(std::int16_t& value);
  bool ReadU16(std::uint16_t& value);
  bool ReadI32(std::int32_t& value);
  bool ReadF32(float& value);
  bool ReadF64(double& value);
  // Throws MalformedRecord for a tag other than 0, 2, 3, 4, 5 and 8.
  bool ReadTagged(TaggedValue& value);
  // Passes over a tagged value without copying it; false when it is cut short or
  // its tag is unknown.
  bool SkipTagged();
  bool Skip(std::size_t length) {
    if (Remaining() < length) return false;
    pos_ += length;
    return true;
  }
  // The same, keeping only the text: the way the form's texts are read in bulk.
  bool ReadTaggedText(std::string& text);

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Writers for the same encodings.
void AppendI16(std::string& out, std::int16_t value);
void AppendF32(std::string& out, float value);
// A text as a tagged value (tag 8); texts longer than 65535 characters are cut.
void AppendTaggedText(std::string& out, std::string_view text);
TaggedValue TaggedText(std::string_view text);
void AppendFixed(std::string& out, std::string_view text, std::size_t length);

// A number as the program writes it into texts and settings: a point as the decimal
// separator, no blanks, no exponent for ordinary amounts (12, -12.5, 0.5).
std::string FormatDecimal(double value);
