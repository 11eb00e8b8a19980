/*
 * Reads and writes the tagged values of the record files. TaggedDataSize tells how many data bytes
 * follow a tag, Text turns the stored little-endian bytes into display text, Bytes writes tag and
 * data back unchanged, and TaggedText builds a text value with its two-byte length in front.
 */
#include "base/tagged_value.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/record_error.h"
#include "base/text.h"

namespace {

// Builds the number least significant byte first by walking down from the last byte, so bytes 34
// 12 give 0x1234; callers check that `size` bytes exist.
std::uint64_t LittleEndian(const char* p, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(p[i]);
  return value;
}

template <typename Number>
std::string NumberText(Number value) {
  char buffer[64];
  // to_chars writes the shortest text that reads back as the same value, and it always uses a
  // point as the decimal separator whatever the locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

int TaggedDataSize(std::uint16_t tag) {
  switch (tag) {
    case kTagEmpty:
      return 0;
    case kTagInt16:
      return 2;
    case kTagInt32:
    case kTagFloat:
      return 4;
    case kTagDouble:
      return 8;
    case kTagText:
      // For a text, the size is taken from the two length bytes at the start of its data.
      return -1;
    default:
      throw RecordError(RecordErrorCode::UnknownTag, "Bad file format");
  }
}

std::string TaggedValue::Text() const {
  const char* p = data.data();
  switch (tag) {
    case kTagInt16:
      // Data of the wrong size gives an empty text instead of reading past its end; bytes FF FF
      // give 65535, which the int16 cast turns into -1.
      return data.size() == 2 ? NumberText(static_cast<std::int16_t>(LittleEndian(p, 2))) : std::string();
    case kTagInt32:
      return data.size() == 4 ? NumberText(static_cast<std::int32_t>(LittleEndian(p, 4))) : std::string();
    case kTagFloat: {
      if (data.size() != 4) return {};
      const auto bits = static_cast<std::uint32_t>(LittleEndian(p, 4));
      float value;
      std::memcpy(&value, &bits, 4);
      return NumberText(value);
    }
    case kTagDouble: {
      if (data.size() != 8) return {};
      const std::uint64_t bits = LittleEndian(p, 8);
      double value;
      std::memcpy(&value, &bits, 8);
      return FormatDecimal(value);
    }
    case kTagText:
      // Drops the two length bytes and keeps whatever characters follow them.
      return data.size() >= 2 ? data.substr(2) : std::string();
    default:
      return {};
  }
}

std::string TaggedValue::Bytes() const {
  std::string out;
  out.reserve(2 + data.size());
  // Writes the low byte first, the order LittleEndian reads back, so tag 8 becomes 08 00.
  out += static_cast<char>(tag & 0xFF);
  out += static_cast<char>(tag >> 8);
  out += data;
  return out;
}

TaggedValue TaggedText(std::string_view text) {
  // A text of 300 characters gets the length bytes 2C 01; characters past 65535 are dropped
  // because the length has only two bytes.
  const std::size_t length = std::min(text.size(), kLongestTaggedText);
  TaggedValue value;
  value.tag = kTagText;
  value.data += static_cast<char>(length & 0xFF);
  value.data += static_cast<char>(length >> 8);
  value.data.append(text.data(), length);
  return value;
}
