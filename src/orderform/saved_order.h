#pragma once
// The saved order file (.ORD): a short header and one line per ordered item, in the
// order of the order form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/tagged_value.h"

// The sent marker of a saved order. A file may carry any value: 0 or below reads as
// not sent, above 0 as sent.
enum class OrderSentMarker : std::int16_t {
  NotSent = 0,
  Sent = 1,
  // Sent with a coupon applied; the file also carries it while such an order travels,
  // so that the host sees the coupon.
  SentWithCoupon = 2,
};

struct SavedOrderHeader {
  char OrderMarker = '1';
  TaggedValue FormName;
  std::int16_t ShipFreq = 1;  // 1 once a month, 2 twice a month, 4 weekly
  OrderSentMarker OrderSent = OrderSentMarker::NotSent;

  bool IsSent() const { return OrderSent > OrderSentMarker::NotSent; }
};

struct SavedOrderItem {
  std::int16_t Quantity = 0;
  std::string ProdCode;  // 8 characters as stored
};

// Reads a saved order from its bytes. A file that is empty or ends inside its header,
// or whose header is not of the format, counts as a saved order without lines: the
// header is then missing and the caller takes its defaults. It never throws.
class SavedOrderReader {
 public:
  explicit SavedOrderReader(std::string_view bytes);
  // The reader reads the bytes where they are: they must outlive it.
  explicit SavedOrderReader(std::string&&) = delete;

  const std::optional<SavedOrderHeader>& Header() const { return header_; }
  // The next line; nothing once the file has ended.
  std::optional<SavedOrderItem> NextItem();

 private:
  ByteReader reader_;
  std::optional<SavedOrderHeader> header_;
};

// The saved lines are applied in the order of the form: the pending line waits for
// the first item whose product code (blanks trimmed) equals its own. Once the saved
// order is exhausted nothing is pending, so no quantity is applied twice.
class SavedLineMatcher {
 public:
  explicit SavedLineMatcher(SavedOrderReader* reader);

  // The quantity of the pending line when it belongs to this product code (and the
  // next line becomes pending), else nothing.
  std::optional<std::int16_t> Match(std::string_view prodCode);

 private:
  SavedOrderReader* reader_;
  std::optional<SavedOrderItem> pending_;
  std::string pendingCode_;
};

// The bytes of a saved order header.
std::string SavedOrderHeaderBytes(const SavedOrderHeader& header);
// The saved order's bytes with the shipping frequency and the sent marker of
// `header`; the file's own marker, form name and lines stay as they are. A file
// without a header gets the whole of `header` in front.
std::string SavedOrderWithHeader(std::string_view fileBytes, SavedOrderHeader header);
// The bytes of one saved line; the code is cut or padded with blanks to 8 characters.
void AppendSavedOrderItem(std::string& out, std::int16_t quantity, std::string_view prodCode);
