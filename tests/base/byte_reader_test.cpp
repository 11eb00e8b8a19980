/*
 * Checks the byte reader and writer against each other. A read of a field cut short must return
 * false and leave the position where the read began. An unknown tag must raise a RecordError with
 * code UnknownTag. Values written by ByteWriter must come back unchanged through ByteReader.
 */
#include "base/byte_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/byte_writer.h"
#include "base/record_error.h"

namespace {

// Runs one read and returns the RecordError code it throws. When nothing is thrown it records a
// failure, and CutShort only gives the function a value to return.
RecordErrorCode CodeOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const RecordError& error) {
    return error.code();
  }
  ADD_FAILURE() << "no RecordError";
  return RecordErrorCode::CutShort;
}

TEST(ByteReader, AFieldCutShortReadsAsFalseAndLeavesThePositionWhereItBegan) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a text longer than what remains", std::string("\x08\x00\xff\xff"
                                                      "abc",
                                                      7)},
      {"a text whose length is cut", std::string("\x08\x00\x05", 3)},
      {"a tag cut in half", std::string("\x08", 1)},
      {"a double without its bytes", std::string("\x05\x00\x01\x02", 4)},
  };
  for (const Case& c : cases) {
    // ways 0, 1 and 2 try ReadTagged, ReadTaggedText and SkipTagged, each on a fresh reader, so
    // every attempt starts at position 0.
    for (int way = 0; way < 3; ++way) {
      ByteReader reader(c.bytes);
      TaggedValue value;
      std::string text;
      const bool whole = way == 0   ? reader.ReadTagged(value)
                         : way == 1 ? reader.ReadTaggedText(text)
                                    : reader.SkipTagged();
      EXPECT_FALSE(whole) << c.what << " way " << way;
      EXPECT_EQ(reader.Position(), 0u) << c.what << " way " << way;
    }
  }
  // A 32-bit read from three bytes fails the same way and does not move the position.
  const std::string threeBytes("\x01\x02\x03", 3);
  ByteReader reader(threeBytes);
  std::int32_t number = 0;
  EXPECT_FALSE(reader.ReadI32(number));
  EXPECT_EQ(reader.Position(), 0u);
}

TEST(ByteReader, AnUnknownTagIsARecordError) {
  const std::string bytes("\x09\x00\x01\x00x", 5);
  TaggedValue value;
  std::string text;
  std::string_view view;
  EXPECT_EQ(CodeOf([&] { ByteReader(bytes).ReadTagged(value); }), RecordErrorCode::UnknownTag);
  EXPECT_EQ(CodeOf([&] { ByteReader(bytes).ReadTaggedText(text); }), RecordErrorCode::UnknownTag);
  // SkipTagged reports the same unknown tag as false rather than throwing.
  EXPECT_FALSE(ByteReader(bytes).SkipTagged());
  // Where only a text or nothing may stand, a number is as unknown as tag 9.
  const std::string number16("\x02\x00\x01\x00", 4);
  EXPECT_EQ(CodeOf([&] { ByteReader(number16).ReadTextValue(view); }), RecordErrorCode::UnknownTag);
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
  std::string out;
  ByteWriter writer(out);
  writer.Char('Q');
  writer.I16(-2);
  writer.I32(-70000);
  writer.F32(1.5f);
  writer.Fixed("ABCDEFGHIJ", 4);
  writer.Fixed("AB", 4);
  writer.Text("text");
  writer.Empty();
  writer.TaggedInt16(12);
  // The expected 33 bytes are the exact image of the calls above. Fixed cuts a longer text to the
  // width and pads a shorter one with spaces.
  EXPECT_EQ(out, std::string("Q\xfe\xff\x90\xee\xfe\xff\x00\x00\xc0\x3f"
                             "ABCDAB  \x08\x00\x04\x00text\x00\x00\x02\x00\x0c\x00",
                             33));

  ByteReader reader(out);
  std::string_view fixed, text;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  float f32 = 0;
  TaggedValue number;
  // Skip(1) passes the Char, and the two 4-byte Fixed fields are read back as one 8-byte field.
  ASSERT_TRUE(reader.Skip(1) && reader.ReadI16(i16) && reader.ReadI32(i32) && reader.ReadF32(f32) &&
              reader.ReadFixed(8, fixed) && reader.ReadTextValue(text));
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(i32, -70000);
  EXPECT_EQ(f32, 1.5f);
  EXPECT_EQ(text, "text");
  ASSERT_TRUE(reader.ReadTextValue(text));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(reader.ReadTagged(number));
  EXPECT_EQ(number.Text(), "12");
  EXPECT_TRUE(reader.AtEnd());

  // Text throws TooLong for a 65536-byte string. TaggedText of the same string does not throw and
  // holds 2 + 65535 bytes of data.
  EXPECT_EQ(CodeOf([&] { writer.Text(std::string(65536, 'x')); }), RecordErrorCode::TooLong);
  EXPECT_EQ(TaggedText(std::string(65536, 'x')).data.size(), 2u + 65535u);
}

}  // namespace
