/*
 * Implements the bounds-checked reads. Each primitive checks Remaining() before it touches a byte,
 * and the tagged readers build on ReadU16, ReadFixed and Skip. They put the position back where
 * the field began whenever a field turns out to be cut short.
 */
#include "base/byte_reader.h"

#include <cstring>

#include "base/record_error.h"

namespace {

// Builds the value from the last byte down, so the bytes 34 12 give 0x1234.
std::uint64_t LittleEndian(const char* p, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(p[i]);
  return value;
}

}  // namespace

bool ByteReader::Skip(std::size_t length) {
  if (Remaining() < length) return false;
  pos_ += length;
  return true;
}

bool ByteReader::ReadFixed(std::size_t length, std::string_view& text) {
  if (Remaining() < length) return false;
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
  std::uint16_t bits;
  if (!ReadU16(bits)) return false;
  value = static_cast<std::int16_t>(bits);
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
  // Goes through the unsigned bits, so FF FF FF FF reads as -1.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndian(bytes_.data() + pos_, 4)));
  pos_ += 4;
  return true;
}

bool ByteReader::ReadF32(float& value) {
  if (Remaining() < 4) return false;
  const auto bits = static_cast<std::uint32_t>(LittleEndian(bytes_.data() + pos_, 4));
  // Copies the bit pattern rather than converting it, so the stored float comes back exactly.
  std::memcpy(&value, &bits, 4);
  pos_ += 4;
  return true;
}

bool ByteReader::ReadTagged(TaggedValue& value) {
  const std::size_t start = pos_;
  std::uint16_t tag;
  if (!ReadU16(tag)) return false;
  int size = TaggedDataSize(tag);
  // A negative size marks a value whose length follows the tag. Stepping back two bytes keeps that
  // length word inside the copied data, so the data is 2 + length bytes long.
  if (size < 0) {
    std::uint16_t length;
    if (!ReadU16(length)) {
      pos_ = start;
      return false;
    }
    size = 2 + length;
    pos_ -= 2;
  }
  if (Remaining() < static_cast<std::size_t>(size)) {
    pos_ = start;
    return false;
  }
  value.tag = tag;
  value.data.assign(bytes_.data() + pos_, static_cast<std::size_t>(size));
  pos_ += static_cast<std::size_t>(size);
  return true;
}

bool ByteReader::ReadTaggedText(std::string& text) {
  std::string_view chars;
  if (!ReadTaggedText(chars, text)) return false;
  // A converted value already sits in text, because chars points into it, so only characters taken
  // straight from the bytes are copied.
  if (chars.data() != text.data()) text.assign(chars);
  return true;
}

bool ByteReader::ReadTaggedText(std::string_view& text, std::string& converted) {
  const std::size_t start = pos_;
  std::uint16_t tag;
  if (!ReadU16(tag)) return false;
  if (tag == kTagText) {
    std::uint16_t length;
    if (!ReadU16(length) || !ReadFixed(length, text)) {
      pos_ = start;
      return false;
    }
    return true;
  }
  // Any other tag is rewound and read whole, so that TaggedValue::Text can convert it.
  pos_ = start;
  TaggedValue value;
  if (!ReadTagged(value)) return false;
  converted = value.Text();
  text = converted;
  return true;
}

bool ByteReader::ReadTextValue(std::string_view& text) {
  const std::size_t start = pos_;
  std::uint16_t tag;
  if (!ReadU16(tag)) return false;
  // An empty value counts as read and gives an empty text.
  if (tag == kTagEmpty) {
    text = {};
    return true;
  }
  if (tag != kTagText) {
    // The position goes back to the field's start before the throw.
    pos_ = start;
    throw RecordError(RecordErrorCode::UnknownTag, "Bad file format");
  }
  std::uint16_t length;
  if (!ReadU16(length) || !ReadFixed(length, text)) {
    pos_ = start;
    return false;
  }
  return true;
}

bool ByteReader::SkipTagged() {
  const std::size_t start = pos_;
  std::uint16_t tag, length;
  if (!ReadU16(tag)) return false;
  bool whole = false;
  switch (tag) {
    case kTagEmpty:
      whole = true;
      break;
    case kTagInt16:
      whole = Skip(2);
      break;
    case kTagInt32:
    case kTagFloat:
      whole = Skip(4);
      break;
    case kTagDouble:
      whole = Skip(8);
      break;
    case kTagText:
      whole = ReadU16(length) && Skip(length);
      break;
    // An unknown tag leaves whole false, so the position is restored and false is returned.
    default:
      break;
  }
  if (!whole) pos_ = start;
  return whole;
}
