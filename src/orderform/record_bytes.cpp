/*
 * Decodes and encodes the little-endian fields of order-form records. ByteReader walks a
 * string_view with a position, each read checking the remaining bytes first and, on a cut-short
 * field, leaving the position where the field began. TaggedValue keeps a value's tag and raw data
 * so it can be written back byte for byte through Bytes or shown as text through Text. The Append
 * functions and TaggedText write the same encodings.
 */
#include "orderform/record_bytes.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The tags the format knows; FixedDataSize throws for any other.
constexpr std::uint16_t kTagEmpty = 0;
constexpr std::uint16_t kTagInt16 = 2;
constexpr std::uint16_t kTagInt32 = 3;
constexpr std::uint16_t kTagFloat = 4;
constexpr std::uint16_t kTagDouble = 5;
constexpr std::uint16_t kTagText = 8;

// Builds the value from the highest byte down, so the bytes 0x34 0x12 give 0x1234; at most 4 bytes
// fit the 32-bit result.
std::uint32_t LittleEndian(const char* p, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(p[i]);
  return value;
}

template <typename Number>
std::string NumberText(Number value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The data size that follows a tag, or -1 for a text (whose size is in its data).
int FixedDataSize(std::uint16_t tag) {
  switch (tag) {
    case kTagEmpty: return 0;
    case kTagInt16: return 2;
    case kTagInt32: return 4;
    case kTagFloat: return 4;
    case kTagDouble: return 8;
    case kTagText: return -1;
    default:
      // Throws rather than returning false, since an unknown tag is malformed and not merely cut
      // short.
      throw MalformedRecord("Unknown value type " + std::to_string(tag));
  }
}

}  // namespace

std::string TaggedValue::Text() const {
  const char* p = data.data();
  switch (tag) {
    case kTagInt16:
      // A data size that does not match the tag gives an empty text rather than reading past the
      // data.
      return data.size() == 2 ? NumberText(static_cast<std::int16_t>(LittleEndian(p, 2))) : std::string();
    case kTagInt32:
      return data.size() == 4 ? NumberText(static_cast<std::int32_t>(LittleEndian(p, 4))) : std::string();
    case kTagFloat: {
      if (data.size() != 4) return {};
      const std::uint32_t bits = LittleEndian(p, 4);
      float value;
      std::memcpy(&value, &bits, 4);
      return NumberText(value);
    }
    case kTagDouble: {
      if (data.size() != 8) return {};
      // Two 32-bit halves are joined because LittleEndian returns at most 32 bits.
      const std::uint64_t bits = LittleEndian(p, 4) | (std::uint64_t{LittleEndian(p + 4, 4)} << 32);
      double value;
      std::memcpy(&value, &bits, 8);
      // Doubles take FormatDecimal's 15 digits, unlike floats, which take the shortest text.
      return FormatDecimal(value);
    }
    case kTagText:
      // Drops the 2-byte length at the start of a text's data.
      return data.size() >= 2 ? data.substr(2) : std::string();
    default:
      return {};
  }
}

std::string TaggedValue::Bytes() const {
  std::string out;
  out.reserve(2 + data.size());
  // The tag goes low byte first: tag 8 is written as 0x08 0x00.
  out += static_cast<char>(tag & 0xFF);
  out += static_cast<char>(tag >> 8);
  out += data;
  return out;
}

bool ByteReader::ReadFixed(std::size_t length, std::string_view& text) {
  if (Remaining() < length) return false;
  // The view points into the reader's bytes, so it is valid only while those bytes live.
  text = bytes_.substr(pos_, length);
  pos_ += length;
  return true;
}

bool ByteReader::ReadU8(std::uint8_t& value) {
  if (Remaining() < 1) return false;
  value = static_cast<std::uint8_t>(bytes_[pos_++]);
  return true;
}

bool ByteReader::ReadI16(std::int16_t& value) {
  if (Remaining() < 2) return false;
  value = static_cast<std::int16_t>(LittleEndian(bytes_.data() + pos_, 2));
  pos_ += 2;
  return true;
}

bool ByteReader::ReadU16(std::uint16_t& value) {
  if (Remaining() < 2) return false;
  value = static_cast<std::uint16_t>(LittleEndian(bytes_.data() + pos_, 2));
  pos_ += 2;
  return true;
}

bool ByteReader::ReadI32(std::int32_t& value) {
  if (Remaining() < 4) return false;
  value = static_cast<std::int32_t>(LittleEndian(bytes_.data() + pos_, 4));
  pos_ += 4;
  return true;
}

bool ByteReader::ReadF32(float& value) {
  if (Remaining() < 4) return false;
  const std::uint32_t bits = LittleEndian(bytes_.data() + pos_, 4);
  std::memcpy(&value, &bits, 4);
  pos_ += 4;
  return true;
}

bool ByteReader::ReadF64(double& value) {
  if (Remaining() < 8) return false;
  const std::uint64_t bits = LittleEndian(bytes_.data() + pos_, 4) |
                             (std::uint64_t{LittleEndian(bytes_.data() + pos_ + 4, 4)} << 32);
  std::memcpy(&value, &bits, 8);
  pos_ += 8;
  return true;
}

bool ByteReader::ReadTagged(TaggedValue& value) {
  const std::size_t start = pos_;
  std::uint16_t tag;
  if (!ReadU16(tag)) return false;
  int size = FixedDataSize(tag);
  if (size < 0) {
    std::uint16_t length;
    if (!ReadU16(length)) {
      pos_ = start;
      return false;
    }
    // For a text the length is read and stepped back over, so the data keeps its 2 length bytes: a
    // length of 3 makes size 5.
    size = 2 + length;
    pos_ -= 2;
  }
  // The length is checked against what remains before anything is copied.
  if (Remaining() < static_cast<std::size_t>(size)) {
    pos_ = start;
    return false;
  }
  value.tag = tag;
  value.data.assign(bytes_.data() + pos_, static_cast<std::size_t>(size));
  pos_ += static_cast<std::size_t>(size);
  return true;
}

// Unlike ReadTagged, an unknown tag returns false with the position restored instead of throwing.
bool ByteReader::SkipTagged() {
  const std::size_t start = pos_;
  std::uint16_t tag, length;
  if (!ReadU16(tag)) return false;
  bool whole = false;
  switch (tag) {
    case kTagEmpty: whole = true; break;
    case kTagInt16: whole = Skip(2); break;
    case kTagInt32:
    case kTagFloat: whole = Skip(4); break;
    case kTagDouble: whole = Skip(8); break;
    // A text skips its 2-byte length and then that many characters.
    case kTagText: whole = ReadU16(length) && Skip(length); break;
    default: break;
  }
  if (!whole) pos_ = start;
  return whole;
}

bool ByteReader::ReadTaggedText(std::string& text) {
  const std::size_t start = pos_;
  std::uint16_t tag;
  if (!ReadU16(tag)) return false;
  // A text is copied straight from the bytes without its length prefix, skipping the TaggedValue
  // copy.
  if (tag == kTagText) {
    std::uint16_t length;
    if (!ReadU16(length) || Remaining() < length) {
      pos_ = start;
      return false;
    }
    text.assign(bytes_.data() + pos_, length);
    pos_ += length;
    return true;
  }
  // Rewinds so ReadTagged reads the tag again; a number then comes back as its decimal text, an
  // int16 of 5 as "5".
  pos_ = start;
  TaggedValue value;
  if (!ReadTagged(value)) return false;
  text = value.Text();
  return true;
}

void AppendI16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out += static_cast<char>(bits & 0xFF);
  out += static_cast<char>(bits >> 8);
}

void AppendF32(std::string& out, float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void AppendTaggedText(std::string& out, std::string_view text) {
  out += TaggedText(text).Bytes();
}

TaggedValue TaggedText(std::string_view text) {
  // Lengths above 65535 are cut so they fit the 16-bit length field.
  const std::size_t length = std::min<std::size_t>(text.size(), 65535);
  TaggedValue value;
  value.tag = kTagText;
  value.data += static_cast<char>(length & 0xFF);
  value.data += static_cast<char>(length >> 8);
  value.data.append(text.data(), length);
  return value;
}

// Writes exactly length bytes, cutting or padding with blanks: "AB" in 4 gives "AB" and two
// blanks.
void AppendFixed(std::string& out, std::string_view text, std::size_t length) {
  const std::size_t used = std::min(text.size(), length);
  out.append(text.data(), used);
  out.append(length - used, ' ');
}

std::string FormatDecimal(double value) {
  // Zero and negative zero both give "0", never "-0".
  if (value == 0) return "0";
  char buffer[64];
  // General format with 15 significant digits drops trailing zeros, so 12.5 gives "12.5"; an
  // exponent appears only for very large or very small values.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}
