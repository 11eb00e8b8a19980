/*
 * Appends each field low byte first, the order in which ByteReader reads it back.
 */
#include "base/byte_writer.h"

#include <algorithm>
#include <cstring>

#include "base/record_error.h"

void ByteWriter::U16(std::uint16_t value) {
  out_ += static_cast<char>(value & 0xFF);
  out_ += static_cast<char>(value >> 8);
}

void ByteWriter::I32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Emits the bytes from the lowest up, so -1 becomes FF FF FF FF.
  for (int shift = 0; shift < 32; shift += 8) out_ += static_cast<char>((bits >> shift) & 0xFF);
}

void ByteWriter::F32(float value) {
  std::uint32_t bits;
  // Stores the float's bit pattern unchanged.
  std::memcpy(&bits, &value, 4);
  I32(static_cast<std::int32_t>(bits));
}

void ByteWriter::Fixed(std::string_view text, std::size_t width) {
  // "AB" at width 4 writes "AB  ", and "ABCDE" at width 3 writes "ABC".
  const std::size_t used = std::min(text.size(), width);
  out_.append(text.data(), used);
  out_.append(width - used, ' ');
}

void ByteWriter::Text(std::string_view text) {
  // The length is checked before anything is appended, so a throw leaves the output unchanged.
  if (text.size() > kLongestTaggedText)
    throw RecordError(RecordErrorCode::TooLong, "a text is too long for its field");
  U16(kTagText);
  U16(static_cast<std::uint16_t>(text.size()));
  out_.append(text);
}

void ByteWriter::TaggedInt16(std::int16_t value) {
  U16(kTagInt16);
  I16(value);
}
