#pragma once
// The recovery journal's bytes: a header naming the order form, then one record per
// quantity changed, appended as it changes. It holds rows, product codes and
// quantities, never anything of the customer.
//
// Header: "QOJ1", the form name (a length byte and up to 64 characters), the time the
// journal was begun (seconds since 1970, two little-endian 32-bit halves).
// Record (16 bytes): row (32 bits), product code (8 characters, blank-padded),
// quantity (16 bits, 0 for an emptied cell), a check of the 14 bytes before it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kJournalRecordSize = 16;
// A journal is read whole only up to this size (a million changes); a larger file is
// not one the program wrote.
inline constexpr std::size_t kLargestJournal = 16u * 1024 * 1024;
inline constexpr std::size_t kLongestJournalFormName = 64;

struct JournalEntry {
  std::int32_t Row = 0;
  std::string ProdCode;  // blanks trimmed
  std::int16_t Quantity = 0;
};

struct JournalContents {
  std::string FormName;
  std::int64_t BegunAt = 0;
  std::vector<JournalEntry> Entries;
};

// Throws RecordError (TooLong) for a form name longer than the header holds.
std::string JournalHeaderBytes(std::string_view formName, std::int64_t begunAt);
void AppendJournalEntry(std::string& out, std::int32_t row, std::string_view prodCode, std::int16_t quantity);

// Reads a whole journal. Throws RecordError: CutShort when the bytes end inside the
// header or a record (a write cut off), OutOfRange for bytes not of the format (a
// wrong marker, a failed check, a row or quantity out of range).
JournalContents DecodeJournal(std::string_view bytes);
