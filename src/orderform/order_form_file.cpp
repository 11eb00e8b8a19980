#include "orderform/order_form_file.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "orderform/grid_columns.h"

OrderFormHeader OrderFormReader::ReadHeader() {
  OrderFormHeader header;
  std::string_view marker, dueDate;
  bool whole = reader_.ReadFixed(1, marker) && reader_.ReadTagged(header.FormName) &&
               reader_.ReadFixed(10, dueDate) && reader_.ReadI16(header.ItemCount);
  for (std::string& message : header.ItemMessages) whole = whole && reader_.ReadTaggedText(message);
  if (!whole) throw RecordError(RecordErrorCode::CutShort, "The order-form header is incomplete");
  header.FormMarker = marker[0];
  header.DueDate.assign(dueDate);
  return header;
}

bool OrderFormReader::ReadRecord(OrderFormRecord& record) {
  const std::size_t start = reader_.Position();
  std::string_view kind;
  const bool whole =
      reader_.ReadFixed(8, record.ProdCode) && reader_.ReadTaggedText(record.Title, record.convertedTitle) &&
      reader_.ReadTaggedText(record.Issue, record.convertedIssue) && reader_.ReadF32(record.CoverPrice) &&
      reader_.ReadF32(record.OurPrice) && reader_.ReadFixed(1, kind) && reader_.ReadU8(record.ItemFlags);
  if (!whole) {
    reader_.Seek(start);
    return false;
  }
  record.RowKind = kind[0];
  return true;
}

bool OrderFormReader::ReadItem(OrderFormItem& item) {
  if (!ReadRecord(record_)) return false;
  item.ProdCode.assign(record_.ProdCode);
  item.Title.assign(record_.Title);
  item.Issue.assign(record_.Issue);
  item.CoverPrice = record_.CoverPrice;
  item.OurPrice = record_.OurPrice;
  item.RowKind = record_.RowKind;
  item.ItemFlags = record_.ItemFlags;
  return true;
}

std::size_t OrderFormReader::CountItems() const {
  ByteReader scan = reader_;
  std::size_t count = 0;
  std::string_view kind;
  // A file of zero bytes is a run of short records of no known kind: they are not
  // counted, so that such a file cannot size the grid by its length.
  while (scan.Skip(8) && scan.SkipTagged() && scan.SkipTagged() && scan.Skip(4 + 4) && scan.ReadFixed(1, kind) &&
         scan.Skip(1) && RowKindFromChar(kind[0]) != RowKind::Unknown)
    ++count;
  return count;
}

int LoadGridRows(std::int16_t itemCount, std::size_t acceptedRecords) {
  const int records = static_cast<int>(std::min<std::size_t>(acceptedRecords, 1u << 24));
  return std::max(itemCount + 2, records);
}

OrderFormFile ParseOrderForm(std::string_view bytes) {
  OrderFormReader reader(bytes);
  OrderFormFile file;
  file.header = reader.ReadHeader();
  // The header's count cannot describe forms of more than 32767 rows: the records are
  // counted (without copying them), so that the items are not moved twice over
  // while their storage doubles, and never held twice at the peak.
  file.items.reserve(reader.CountItems());
  OrderFormItem item;
  while (reader.ReadItem(item)) file.items.push_back(std::move(item));
  return file;
}

std::string EncodeOrderForm(const OrderFormFile& file) {
  const OrderFormHeader& header = file.header;
  std::string out;
  ByteWriter writer(out);
  writer.Char(header.FormMarker);
  writer.Tagged(header.FormName);
  writer.Fixed(header.DueDate, 10);
  writer.I16(header.ItemCount);
  for (const std::string& message : header.ItemMessages) writer.Tagged(TaggedText(message));
  for (const OrderFormItem& item : file.items) {
    writer.Fixed(item.ProdCode, 8);
    writer.Tagged(TaggedText(item.Title));
    writer.Tagged(TaggedText(item.Issue));
    writer.F32(item.CoverPrice);
    writer.F32(item.OurPrice);
    writer.Char(item.RowKind);
    writer.U8(item.ItemFlags);
  }
  return out;
}
