#include "orderform/order_form_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "orderform/grid_columns.h"

std::string ReadFileBytes(const std::string& path) {
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw FileError(errno ? std::strerror(errno) : "File not found");
  // Sized once from the file's length, so that a large form is not copied as it grows;
  // reading goes on to the real end in case the length changed meanwhile.
  std::size_t expected = 0;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0) expected = static_cast<std::size_t>(size);
    std::rewind(file.get());
  }
  std::string bytes(expected + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const std::size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, file.get());
    used += n;
    if (n == 0) break;
  }
  if (std::ferror(file.get())) throw FileError(errno ? std::strerror(errno) : "Device I/O error");
  bytes.resize(used);
  return bytes;
}

OrderFormHeader OrderFormReader::ReadHeader() {
  OrderFormHeader header;
  std::string_view marker, dueDate;
  bool whole = reader_.ReadFixed(1, marker) && reader_.ReadTagged(header.FormName) &&
               reader_.ReadFixed(10, dueDate) && reader_.ReadI16(header.ItemCount);
  for (std::string& message : header.ItemMessages) whole = whole && reader_.ReadTaggedText(message);
  if (!whole) throw MalformedRecord("The order-form header is incomplete");
  header.FormMarker = marker[0];
  header.DueDate.assign(dueDate);
  return header;
}

bool OrderFormReader::ReadItem(OrderFormItem& item) {
  const std::size_t start = reader_.Position();
  std::string_view code, kind;
  const bool whole = reader_.ReadFixed(8, code) && reader_.ReadTaggedText(item.Title) &&
                     reader_.ReadTaggedText(item.Issue) && reader_.ReadF32(item.CoverPrice) &&
                     reader_.ReadF32(item.OurPrice) && reader_.ReadFixed(1, kind) &&
                     reader_.ReadU8(item.ItemFlags);
  if (!whole) {
    reader_.Seek(start);
    return false;
  }
  item.ProdCode.assign(code);
  item.RowKind = kind[0];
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
  // The count is a hint only; it is not trusted further than the bytes could hold.
  const std::size_t smallestItem = 8 + 2 + 2 + 4 + 4 + 1 + 1;
  file.items.reserve(std::min<std::size_t>(static_cast<std::size_t>(std::max<int>(file.header.ItemCount, 0)),
                                           bytes.size() / smallestItem));
  OrderFormItem item;
  while (reader.ReadItem(item)) file.items.push_back(std::move(item));
  return file;
}

std::string EncodeOrderForm(const OrderFormFile& file) {
  const OrderFormHeader& header = file.header;
  std::string out(1, header.FormMarker);
  out += header.FormName.Bytes();
  AppendFixed(out, header.DueDate, 10);
  AppendI16(out, header.ItemCount);
  for (const std::string& message : header.ItemMessages) AppendTaggedText(out, message);
  for (const OrderFormItem& item : file.items) {
    AppendFixed(out, item.ProdCode, 8);
    AppendTaggedText(out, item.Title);
    AppendTaggedText(out, item.Issue);
    AppendF32(out, item.CoverPrice);
    AppendF32(out, item.OurPrice);
    out += item.RowKind;
    out += static_cast<char>(item.ItemFlags);
  }
  return out;
}
