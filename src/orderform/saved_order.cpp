/*
 * Reads and writes saved orders as a header followed by lines. The header is a one-character
 * marker, a tagged form name and two 16-bit values. Each line is a 16-bit quantity and an
 * 8-character product code. SavedOrderReader parses the header once in its constructor and then
 * hands out lines through NextItem. SavedLineMatcher pulls lines from such a reader one at a time,
 * as form items ask for them. The writers emit the fields in the order the reader reads them, so
 * SavedOrderWithHeader can swap a header and keep the lines behind it.
 */
#include "orderform/saved_order.h"

#include "base/byte_writer.h"
#include "base/record_error.h"
#include "base/text.h"

SavedOrderReader::SavedOrderReader(std::string_view bytes) : reader_(bytes) {
  SavedOrderHeader header;
  std::string_view marker;
  std::int16_t sent = 0;
  try {
    if (reader_.ReadFixed(1, marker) && reader_.ReadTagged(header.FormName) && reader_.ReadI16(header.ShipFreq) &&
        reader_.ReadI16(sent)) {
      header.OrderMarker = marker[0];
      header.OrderSent = static_cast<OrderSentMarker>(sent);
      // header_ is set only when all four reads succeed, so a file that ends inside its header
      // leaves it empty.
      header_ = std::move(header);
      return;
    }
  } catch (const RecordError&) {
    // A damaged header must not make the order form unloadable; the lines after
    // it cannot be found, so the order reads as empty.
  }
}

std::optional<SavedOrderItem> SavedOrderReader::NextItem() {
  // Without a header the position of the first line is unknown, so no lines are read.
  if (!header_) return std::nullopt;
  SavedOrderItem item;
  std::string_view code;
  const std::size_t start = reader_.Position();
  if (!reader_.ReadI16(item.Quantity) || !reader_.ReadFixed(8, code)) {
    // A line cut short by the end of the file is not returned; the position goes back to its
    // start, so every later call also returns nothing.
    reader_.Seek(start);
    return std::nullopt;
  }
  item.ProdCode.assign(code);
  return item;
}

SavedLineMatcher::SavedLineMatcher(SavedOrderReader* reader) : reader_(reader) {
  // With a null reader nothing is ever pending and Match always returns nothing. The pending code
  // is trimmed once here rather than on every Match call.
  if (reader_) pending_ = reader_->NextItem();
  if (pending_) pendingCode_ = TrimBlanks(pending_->ProdCode);
}

std::optional<std::int16_t> SavedLineMatcher::Match(std::string_view prodCode) {
  // A saved line "AB12    " is pending as "AB12": Match("AB12") takes its quantity and moves on,
  // while Match("CD34") leaves it pending, so form items missing from the file are passed over.
  if (!pending_ || TrimmedBlanks(prodCode) != pendingCode_) return std::nullopt;
  const std::int16_t quantity = pending_->Quantity;
  pending_ = reader_->NextItem();
  pendingCode_ = pending_ ? TrimBlanks(pending_->ProdCode) : std::string();
  return quantity;
}

std::string SavedOrderHeaderBytes(const SavedOrderHeader& header) {
  std::string out;
  ByteWriter writer(out);
  writer.Char(header.OrderMarker);
  writer.Tagged(header.FormName);
  writer.I16(header.ShipFreq);
  writer.I16(static_cast<std::int16_t>(header.OrderSent));
  return out;
}

std::string SavedOrderWithHeader(std::string_view fileBytes, SavedOrderHeader header) {
  // The lines follow the header, whose length is that of its form name.
  SavedOrderReader reader(fileBytes);
  std::size_t headerSize = 0;
  if (reader.Header()) {
    // The file's header length is found by writing the parsed header again; a file without a
    // header keeps all its bytes behind the new one.
    headerSize = SavedOrderHeaderBytes(*reader.Header()).size();
    header.OrderMarker = reader.Header()->OrderMarker;
    header.FormName = reader.Header()->FormName;
  }
  return SavedOrderHeaderBytes(header) + std::string(fileBytes.substr(headerSize));
}

void AppendSavedOrderItem(std::string& out, std::int16_t quantity, std::string_view prodCode) {
  ByteWriter writer(out);
  writer.I16(quantity);
  writer.Fixed(prodCode, 8);
}
