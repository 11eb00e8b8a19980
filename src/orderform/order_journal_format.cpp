/*
 * Encodes and decodes the bytes of the recovery journal. JournalHeaderBytes and AppendJournalEntry
 * write through ByteWriter into the caller's string. DecodeJournal reads the same layout back with
 * ByteReader and turns a short read or a mismatch into a RecordError. Writer and reader compute
 * each record's closing check the same way, over the record's first kCheckedBytes bytes.
 */
#include "orderform/order_journal_format.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/record_error.h"
#include "base/text.h"

namespace {

constexpr std::string_view kJournalMarker = "QOJ1";
constexpr std::size_t kCheckedBytes = kJournalRecordSize - 2;

// Fletcher's check over the record: a torn or altered record fails it.
std::uint16_t RecordCheck(std::string_view bytes) {
  std::uint32_t low = 0, high = 0;
  for (const char c : bytes) {
    low = (low + static_cast<unsigned char>(c)) % 255;
    high = (high + low) % 255;
  }
  // Both sums stay below 255, so each fits in one byte of the result.
  return static_cast<std::uint16_t>((high << 8) | low);
}

[[noreturn]] void Malformed(const char* what) { throw RecordError(RecordErrorCode::OutOfRange, what); }
[[noreturn]] void CutShort(const char* what) { throw RecordError(RecordErrorCode::CutShort, what); }

}  // namespace

std::string JournalHeaderBytes(std::string_view formName, std::int64_t begunAt) {
  if (formName.size() > kLongestJournalFormName)
    throw RecordError(RecordErrorCode::TooLong, "the form name is too long for the journal");
  std::string out(kJournalMarker);
  ByteWriter writer(out);
  writer.U8(static_cast<std::uint8_t>(formName.size()));
  out.append(formName);
  // The time is split through an unsigned value, so a negative time keeps its bits. The low half
  // is written first.
  const auto bits = static_cast<std::uint64_t>(begunAt);
  writer.I32(static_cast<std::int32_t>(bits & 0xFFFFFFFFu));
  writer.I32(static_cast<std::int32_t>(bits >> 32));
  return out;
}

void AppendJournalEntry(std::string& out, std::int32_t row, std::string_view prodCode, std::int16_t quantity) {
  const std::size_t start = out.size();
  ByteWriter writer(out);
  writer.I32(row);
  writer.Fixed(prodCode, 8);
  writer.I16(quantity);
  // The check covers only the bytes written since start, so it is this record's alone even when
  // out already holds other records.
  writer.U16(RecordCheck(std::string_view(out).substr(start, kCheckedBytes)));
}

JournalContents DecodeJournal(std::string_view bytes) {
  ByteReader reader(bytes);
  JournalContents contents;
  std::string_view marker, name;
  std::uint8_t nameLength = 0;
  if (!reader.ReadFixed(kJournalMarker.size(), marker)) CutShort("the journal ends inside its header");
  if (marker != kJournalMarker) Malformed("the journal's marker is wrong");
  std::int32_t low = 0, high = 0;
  if (!reader.ReadU8(nameLength) || !reader.ReadFixed(nameLength, name) || !reader.ReadI32(low) ||
      !reader.ReadI32(high))
    CutShort("the journal ends inside its header");
  if (nameLength > kLongestJournalFormName) Malformed("the journal's form name is too long");
  contents.FormName.assign(name);
  // Each half is widened as an unsigned 32-bit value, so a set top bit in the low half does not
  // sign-extend over the high half.
  contents.BegunAt = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | static_cast<std::uint32_t>(low));

  // A torn last record is caught before any record is decoded. For example, 50 bytes after the
  // header are 3 records plus 2 stray bytes, so the read throws.
  if (reader.Remaining() % kJournalRecordSize != 0) CutShort("the journal ends inside a record");
  contents.Entries.reserve(reader.Remaining() / kJournalRecordSize);
  while (!reader.AtEnd()) {
    const std::size_t start = reader.Position();
    JournalEntry entry;
    std::string_view code;
    std::uint16_t check = 0;
    if (!reader.ReadI32(entry.Row) || !reader.ReadFixed(8, code) || !reader.ReadI16(entry.Quantity) ||
        !reader.ReadU16(check))
      CutShort("the journal ends inside a record");
    if (check != RecordCheck(bytes.substr(start, kCheckedBytes))) Malformed("a journal record fails its check");
    // Rows below 1 and negative quantities are rejected even when the check passes.
    if (entry.Row < 1 || entry.Quantity < 0) Malformed("a journal record is out of range");
    entry.ProdCode = TrimBlanks(code);
    contents.Entries.push_back(std::move(entry));
  }
  return contents;
}
