#pragma once
// The order-form file (.PRD): one header record, then item records to the end of
// the file. Read from the bytes in memory; a file not of the format throws
// RecordError (base/record_error.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/record_error.h"
#include "base/tagged_value.h"

struct OrderFormHeader {
  char FormMarker = ' ';
  TaggedValue FormName;  // kept with its tag: the saved order copies it unchanged
  std::string DueDate;   // 10 characters
  std::int16_t ItemCount = 0;
  std::array<std::string, 8> ItemMessages;
};

struct OrderFormItem {
  std::string ProdCode;  // 8 characters as stored
  std::string Title;
  std::string Issue;
  float CoverPrice = 0;
  float OurPrice = 0;
  char RowKind = ' ';  // "1" to "8" as stored; RowKindFromChar names it
  std::uint8_t ItemFlags = 0;
};

// An item record as it lies in the file's bytes: the texts point into them, or into
// the record's own storage for a value stored as another type (an issue number).
struct OrderFormRecord {
  std::string_view ProdCode;
  std::string_view Title;
  std::string_view Issue;
  float CoverPrice = 0;
  float OurPrice = 0;
  char RowKind = ' ';
  std::uint8_t ItemFlags = 0;
  std::string convertedTitle;
  std::string convertedIssue;
};

class OrderFormReader {
 public:
  explicit OrderFormReader(std::string_view bytes) : reader_(bytes) {}
  // The reader reads the bytes where they are: they must outlive it.
  explicit OrderFormReader(std::string&&) = delete;

  // Throws RecordError: CutShort when the header is incomplete, UnknownTag for a
  // value of an unknown type.
  OrderFormHeader ReadHeader();
  // The next item record; false when the file ends before the record is complete.
  // Throws RecordError (UnknownTag).
  bool ReadItem(OrderFormItem& item);
  // The same without copying its texts; they hold while the bytes and the record do.
  bool ReadRecord(OrderFormRecord& record);
  // How many item records a load would accept, counted without reading them; the
  // count stops at a record that is cut short, holds an unknown tag or a row kind
  // other than "1" to "8" (where a load stops too).
  std::size_t CountItems() const;
  // True once every byte has been read: after the last item, false when the file
  // ended inside a record.
  bool AtEnd() const { return reader_.AtEnd(); }

 private:
  ByteReader reader_;
  OrderFormRecord record_;  // ReadItem's
};

// The rows the grid is given before the items are read: ItemCount + 2, or the records
// a load would accept when there are more (ItemCount cannot count beyond 32767).
int LoadGridRows(std::int16_t itemCount, std::size_t acceptedRecords);

struct OrderFormFile {
  OrderFormHeader header;
  std::vector<OrderFormItem> items;
};

// Header and every complete item record.
OrderFormFile ParseOrderForm(std::string_view bytes);

// The bytes of an order-form file, for the sample directory, tests and benchmarks.
// ItemCount is written as it stands in the header; texts longer than a tagged value
// holds are cut.
std::string EncodeOrderForm(const OrderFormFile& file);
