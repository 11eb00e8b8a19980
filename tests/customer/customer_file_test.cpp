/*
 * Tests the binary customer record and the customer file built on it. A record starts with a
 * version character and a 16-bit little-endian scramble start. Fields follow: 16-bit and
 * 4-bit-wide-free 4-byte little-endian numbers, and texts stored as tag 8, a 16-bit length and
 * scrambled bytes. The Scrambler's index runs on from one text field into the next.
 * CustomerFixture supplies a temporary directory, a fixed clock and queued message-box answers.
 * Through these the tests cover reading versions 1, 2 and unknown, the prompt to delete a damaged
 * file, owner-only writes, and keeping the previous file whenever a write fails.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "base/record_error.h"
#include "customer/customer_file_format.h"
#include "customer/scrambler.h"
#include "customer_fixture.h"
#include "support/unwritable_dir.h"

namespace {

// Writes the low byte first, the order the record uses for its 16-bit values.
void Put16(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// An empty text field: the tag 8 followed by a 16-bit length of 0.
std::string EmptyText() { return std::string("\x08\x00\x00\x00", 4); }

// A version-1 record written the way the older program did, all texts empty but the
// last name, scrambled from `start`.
std::string VersionOneRecord(int start, const std::string& storedLastName) {
  std::string out = "1";
  Put16(out, start);
  out += EmptyText();                     // Password
  Put16(out, 0);                          // NewAccount
  out += std::string("\x39\x30\0\0", 4);  // AccNum 12345
  out += EmptyText() + EmptyText();       // FirstName, MidName
  out += std::string("\x08\x00", 2);
  // The length counts stored bytes, which matches the character count here because the last name
  // has no high characters.
  Put16(out, static_cast<int>(storedLastName.size()));
  out += storedLastName;
  out += EmptyText() + EmptyText();  // phones
  Put16(out, 2);                     // PaymentMode: pre-payment
  for (int i = 0; i < 3; ++i) out += EmptyText();
  Put16(out, 0);
  for (int i = 0; i < 7; ++i) out += EmptyText();
  Put16(out, 0);
  out += EmptyText();  // ShipCode
  Put16(out, 0);
  for (int i = 0; i < 7; ++i) out += EmptyText();
  out += EmptyText();  // AdultConfirm
  return out;
}

}  // namespace

TEST(CustomerFileFormat, EmptyRecordsTake175BytesAndVersionOne117) {
  const std::string bytes = EncodeCustomerRecord(CustomerRecord{}, 5);
  // An empty version-2 record is 175 bytes, beginning with "2" and the start 5 as bytes 05 00. A
  // version-1 record lacks later fields and is 117 bytes.
  ASSERT_EQ(bytes.size(), 175u);
  EXPECT_EQ(bytes.substr(0, 3), std::string("2\x05\x00", 3));
  EXPECT_EQ(VersionOneRecord(5, "").size(), 117u);
}

TEST(CustomerFileFormat, TextsAreScrambledAcrossFieldsWithTwoBytesForHighCharacters) {
  CustomerRecord record;
  record.Password = "Ab";  // table entries 5 and 6: 29, 120
  record.AccNum = 0x01020304;
  record.FirstName = "\xE9";  // entry 7: 100; 233 is stored as 0 and 133
  record.AdultConfirm = "z";  // entry 8: 102
  const std::string bytes = EncodeCustomerRecord(record, 5);

  std::string expected = "2";
  Put16(expected, 5);
  expected += std::string("\x08\x00\x02\x00", 4) + static_cast<char>(65 + 29) + static_cast<char>(98 + 120);
  Put16(expected, 0);
  expected += std::string("\x04\x03\x02\x01", 4);
  // A character above 127 is stored as the marker 0 followed by its value minus the table entry,
  // so the length field counts 2 bytes for one character.
  expected += std::string("\x08\x00\x02\x00\x00", 5) + static_cast<char>(233 - 100);
  ASSERT_EQ(bytes.substr(0, expected.size()), expected);
  // On top of the empty record's 175 bytes come 2 bytes for the password, 2 for the high character
  // and 1 for the confirmation.
  EXPECT_EQ(bytes.size(), 175u + 2 + 2 + 1);
  EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x08\x00\x01\x00", 4) + static_cast<char>('z' + 102));

  CustomerRecord back;
  // DecodeCustomerRecord returns how many bytes it consumed, here the whole record.
  EXPECT_EQ(DecodeCustomerRecord(bytes, back), bytes.size());
  EXPECT_EQ(back.Password, "Ab");
  EXPECT_EQ(back.FirstName, "\xE9");
  EXPECT_EQ(back.AdultConfirm, "z");
  EXPECT_EQ(back.AccNum, 0x01020304);
}

TEST(CustomerFileFormat, IndexWrapsFrom89To1) {
  Scrambler scrambler(89);
  const std::string stored = scrambler.ScrambleText("ab");
  const std::string expected = {static_cast<char>('a' + 50), static_cast<char>('b' + 118)};
  EXPECT_EQ(stored, expected);
  // Starting at 89, 'a' uses entry 89 and 'b' wraps to entry 1, which leaves the index at 2.
  EXPECT_EQ(scrambler.ScrambleIndex(), 2);
  Scrambler reader(89);
  EXPECT_EQ(reader.UnscrambleText(stored), "ab");
}

TEST(CustomerFileFormat, EveryFieldSurvivesTheRoundTripFromAnyStart) {
  const CustomerRecord record = SampleRecord();
  for (int start : {1, 37, 59}) {
    CustomerRecord back;
    DecodeCustomerRecord(EncodeCustomerRecord(record, static_cast<std::int16_t>(start)), back);
    // Re-encoding both records from one start compares every field byte by byte, whatever start
    // each was first written from.
    EXPECT_EQ(EncodeCustomerRecord(back, 11), EncodeCustomerRecord(record, 11)) << start;
    EXPECT_EQ(back.Version, '2');
  }
}

TEST(CustomerFileFormat, DamagedBytesAreRejected) {
  const std::string good = EncodeCustomerRecord(SampleRecord(), 20);
  CustomerRecord out;
  struct Case {
    const char* what;
    std::string bytes;
    RecordErrorCode code;
  };
  std::string badTag = good;
  // Offset 3 is the first field's tag, the byte right after the version and the two-byte start.
  badTag[3] = 3;  // the password's tag
  std::string badStart = good;
  // 90 lies above the highest start, 89.
  badStart[1] = 90;
  std::string lowByte = EncodeCustomerRecord(CustomerRecord{}, 20);
  // A one-character password stored as byte 1: 1 minus the entry is below 0.
  lowByte.replace(3, 4, std::string("\x08\x00\x01\x00\x01", 5));
  std::string danglingZero = EncodeCustomerRecord(CustomerRecord{}, 20);
  // The marker 0 is the last byte of the text, with no byte after it to pair with.
  danglingZero.replace(3, 4, std::string("\x08\x00\x01\x00\x00", 5));
  const Case cases[] = {
      {"ends inside the record", good.substr(0, good.size() - 1), RecordErrorCode::CutShort},
      {"ends inside a length", good.substr(0, 5), RecordErrorCode::CutShort},
      {"empty file", "", RecordErrorCode::CutShort},
      {"unknown value type", badTag, RecordErrorCode::UnknownTag},
      {"scramble start out of range", badStart, RecordErrorCode::OutOfRange},
      {"character below 0", lowByte, RecordErrorCode::BadText},
      {"marker byte without its pair", danglingZero, RecordErrorCode::BadText},
  };
  for (const Case& c : cases) {
    try {
      DecodeCustomerRecord(c.bytes, out);
      ADD_FAILURE() << c.what << ": no RecordError";
    } catch (const RecordError& error) {
      // Every damaged case must throw a RecordError with its own code. Returning normally counts
      // as a failure.
      EXPECT_EQ(error.code(), c.code) << c.what;
    }
  }
}

TEST(CustomerFile, WritesOwnerOnlyAndReadsBack) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  ASSERT_TRUE(f.customer.WriteCustomerFile());
  EXPECT_EQ(f.customer.CustomerFileStatus(), CustomerFileOutcome::Loaded);
  struct stat info {};
  ASSERT_EQ(::stat(f.CustomerFile().c_str(), &info), 0);
  // The file is written with mode 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string bytes = f.dir.Read("CustInfo.BIN");
  // The scramble start is the fixture clock's seconds, 12. Neither the password nor the card
  // digits appear in plain text.
  EXPECT_EQ(bytes.substr(0, 3), std::string("2\x0C\x00", 3));  // the seconds, 12
  EXPECT_EQ(bytes.find("Secret"), std::string::npos);
  EXPECT_EQ(bytes.find("4111"), std::string::npos);

  CustomerFixture g;
  g.dir.Write("CustInfo.BIN", bytes);
  EXPECT_EQ(g.customer.ReadCustomerFile(), CustomerFileOutcome::Loaded);
  EXPECT_EQ(EncodeCustomerRecord(g.customer.record, 3), EncodeCustomerRecord(SampleRecord(), 3));
  // A fresh fixture reads the same bytes back without showing any message.
  EXPECT_TRUE(g.ui.messages.empty());
}

TEST(CustomerFile, ScrambleStartFollowsTheSecondsAndAvoidsZero) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  std::string first, second;
  f.customer.PutCustomerRecord(first);
  f.customer.PutCustomerRecord(second);
  // Two writes within the same second produce identical bytes.
  EXPECT_EQ(first, second);  // the same second gives the same bytes
  f.dates.Set(FixedNow(0));
  std::string atZero;
  f.customer.PutCustomerRecord(atZero);
  const std::string fixedStart = {static_cast<char>(kFixedScrambleStart), '\0'};
  // At second 0 the fixed start kFixedScrambleStart is used instead, so no record is written from
  // start 0. Both records still decode to the same fields.
  EXPECT_EQ(atZero.substr(1, 2), fixedStart);
  EXPECT_NE(atZero, first);
  CustomerRecord a, b;
  DecodeCustomerRecord(first, a);
  DecodeCustomerRecord(atZero, b);
  EXPECT_EQ(EncodeCustomerRecord(a, 1), EncodeCustomerRecord(b, 1));
}

TEST(CustomerFile, MissingFileMeansFirstRun) {
  CustomerFixture f;
  // A missing file is the first run: the outcome is NoUsableFile and no message is shown.
  EXPECT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::NoUsableFile);
  EXPECT_TRUE(f.ui.messages.empty());
}

TEST(CustomerFile, VersionOneIsReadAndRewrittenAsVersionTwo) {
  CustomerFixture f;
  // "Smith" scrambled from entry 3: 7, 122, 29, 120, 100.
  const std::string stored = {static_cast<char>('S' + 7), static_cast<char>('m' + 122),
                              static_cast<char>('i' + 29), static_cast<char>('t' + 120),
                              static_cast<char>('h' + 100)};
  // Bytes after the version-1 record are ignored when reading.
  f.dir.Write("CustInfo.BIN", VersionOneRecord(3, stored) + "trailing bytes of an older, longer file");
  ASSERT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::Loaded);
  EXPECT_EQ(f.customer.record.LastName, "Smith");
  EXPECT_EQ(f.customer.record.AccNum, 12345);
  EXPECT_EQ(f.customer.record.PaymentMode, 2);
  // Fields that version 1 lacks read as empty or zero.
  EXPECT_EQ(f.customer.record.CSC, "");
  EXPECT_EQ(f.customer.record.NewBillAddress, 0);

  const std::string rewritten = f.dir.Read("CustInfo.BIN");
  // After the read the file is rewritten as version 2: 175 bytes plus the five characters of the
  // last name.
  ASSERT_EQ(rewritten.size(), 175u + 5);
  EXPECT_EQ(rewritten[0], '2');
  CustomerFixture g;
  g.dir.Write("CustInfo.BIN", rewritten);
  ASSERT_EQ(g.customer.ReadCustomerFile(), CustomerFileOutcome::Loaded);
  EXPECT_EQ(g.customer.record.LastName, "Smith");
  // Reading a version-2 file does not rewrite it.
  EXPECT_EQ(g.dir.Read("CustInfo.BIN"), rewritten);  // a version-2 file is left alone
}

TEST(CustomerFile, UnknownVersionCharacterIsReadAsTwoAndRewritten) {
  CustomerFixture f;
  std::string bytes = EncodeCustomerRecord(SampleRecord(), 9);
  // An unknown version character is decoded as version 2, and the file is rewritten with '2'.
  bytes[0] = 'X';
  f.dir.Write("CustInfo.BIN", bytes);
  ASSERT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::Loaded);
  EXPECT_EQ(f.customer.record.LastName,
            "M\xFC"
            "ller");
  EXPECT_EQ(f.dir.Read("CustInfo.BIN")[0], '2');
}

TEST(CustomerFile, DamagedFileAsksWhetherToDeleteIt) {
  // Keeping only the first 60 bytes cuts the record short.
  const std::string truncated = EncodeCustomerRecord(SampleRecord(), 9).substr(0, 60);
  {
    CustomerFixture f;
    f.dir.Write("CustInfo.BIN", truncated);
    f.ui.Answer(MsgAnswer::No);
    // Answering No stops the program and leaves the file untouched.
    EXPECT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::Stop);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].title, "File Read Error");
    EXPECT_EQ(f.ui.messages[0].text,
              "An error occurred while reading the customer information file. The file may be corrupted. "
              "Would you like to delete the file and rebuild it?");
    EXPECT_EQ(f.ui.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(f.dir.Read("CustInfo.BIN"), truncated);
  }
  {
    CustomerFixture f;
    f.dir.Write("CustInfo.BIN", truncated);
    f.ui.Answer(MsgAnswer::Yes);
    // Answering Yes deletes the file and gives NoUsableFile, with the record cleared of whatever
    // was decoded before the damage.
    EXPECT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::NoUsableFile);
    EXPECT_FALSE(std::filesystem::exists(f.CustomerFile()));
    // Nothing read before the damage survives, the password above all.
    EXPECT_EQ(f.customer.record.Password, "");
    EXPECT_EQ(f.customer.record.AccNum, 0);
  }
}

TEST(CustomerFile, FailedDeletionAfterADamagedFileEndsTheProgram) {
  CustomerFixture f;
  f.dir.Write("CustInfo.BIN", "2garbage");
  {
    ScopedUnwritableDir unwritable(f.dir.path().string());
    if (!unwritable.Works()) GTEST_SKIP() << "this file system cannot refuse the deletion";
    // Two answers are queued: Yes to the delete prompt, then Ok to the error that follows. If the
    // deletion fails the outcome is Stop.
    f.ui.Answer(MsgAnswer::Yes);
    f.ui.Answer(MsgAnswer::Ok);
    EXPECT_EQ(f.customer.ReadCustomerFile(), CustomerFileOutcome::Stop);
  }
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[1].title, "File Delete Error");
  // The message must begin with the fixed text, kTechSupportSuffix and the error-description
  // prefix. The OS text after that is not compared.
  EXPECT_EQ(f.ui.messages[1].text.rfind("An error occurred while deleting the customer information file." +
                                            std::string(kTechSupportSuffix) + " (Error description: ",
                                        0),
            0u);
}

TEST(CustomerFile, FailedWriteKeepsThePreviousFileWhole) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  ASSERT_TRUE(f.customer.WriteCustomerFile());
  const std::string before = f.dir.Read("CustInfo.BIN");
  f.customer.SetCustomerFileStatus(CustomerFileOutcome::NoUsableFile);
  f.customer.record.LastName = "Other";
  {
    ScopedUnwritableDir unwritable(f.dir.path().string());
    if (!unwritable.Works()) GTEST_SKIP() << "this file system cannot refuse the write";
    f.ui.Answer(MsgAnswer::Ok);
    // When the write fails, the previous file's bytes, the file status and the record in memory
    // all stay as they were, and the busy pointer is switched off again.
    EXPECT_FALSE(f.customer.WriteCustomerFile());
  }
  EXPECT_EQ(f.dir.Read("CustInfo.BIN"), before);
  EXPECT_EQ(f.customer.CustomerFileStatus(), CustomerFileOutcome::NoUsableFile);
  EXPECT_EQ(f.customer.record.LastName, "Other");
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Write Error");
  EXPECT_EQ(f.ui.messages[0].text.rfind("An error occurred while writing the customer information file." +
                                            std::string(kTechSupportSuffix) + " (Error description: ",
                                        0),
            0u);
  EXPECT_FALSE(f.ui.busyPointer);
}

TEST(CustomerFile, TextTooLongToStoreIsAWriteErrorAndKeepsTheFile) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  ASSERT_TRUE(f.customer.WriteCustomerFile());
  const std::string before = f.dir.Read("CustInfo.BIN");
  // 70000 characters do not fit the 16-bit length field, so the write fails before the file is
  // touched.
  f.customer.record.CardNum = std::string(70000, '4');
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(f.customer.WriteCustomerFile());
  EXPECT_EQ(f.dir.Read("CustInfo.BIN"), before);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Write Error");
  // The description names the fault, never the card data.
  EXPECT_EQ(f.ui.messages[0].text.find("4444"), std::string::npos);
}

TEST(CustomerFile, ClearedRecordWritesEmptyTextsAndZeros) {
  CustomerFixture f;
  f.customer.record = SampleRecord();
  f.customer.ClearCustomerRecord();
  ASSERT_TRUE(f.customer.WriteCustomerFile());
  // A cleared record encodes like a default one from the fixture's start of 12.
  EXPECT_EQ(f.dir.Read("CustInfo.BIN"), EncodeCustomerRecord(CustomerRecord{}, 12));
}
