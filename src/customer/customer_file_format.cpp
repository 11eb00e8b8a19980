/*
 * Encodes and decodes the single customer record one field at a time in a fixed order: integers
 * are written as they are, and every text goes through a Scrambler. RecordWriter and RecordReader
 * wrap the byte writer and reader. The reader turns every short read into a CutShort RecordError
 * and starts its Scrambler only after reading the scramble start from the record. Encode and
 * Decode must list the fields in the same order, because each scrambled text moves the scrambler
 * on.
 */
#include "customer/customer_file_format.h"

#include <optional>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/tagged_value.h"
#include "customer/scrambler.h"

namespace {

constexpr int kReservedValues = 11;

class RecordWriter {
 public:
  explicit RecordWriter(std::int16_t scrambleStart) : scrambler_(scrambleStart) {}

  void Byte(char c) { writer_.Char(c); }
  void Int16(std::int16_t value) { writer_.I16(value); }
  void Int32(std::int32_t value) { writer_.I32(value); }
  void Text(const std::string& text) {
    // Scrambled first, so the length limit applies to the stored bytes rather than to the
    // customer's text.
    const std::string stored = scrambler_.ScrambleText(text);
    if (stored.size() > kLongestTaggedText)
      throw RecordError(RecordErrorCode::TooLong, "a text field is too long for the customer file");
    writer_.Text(stored);
  }
  void Empty() { writer_.Empty(); }
  // Leaves out_ moved from, so call it once, after the last field.
  std::string Take() { return std::move(out_); }

 private:
  Scrambler scrambler_;
  std::string out_;
  // Declared after out_, so out_ is constructed before the writer is bound to it.
  ByteWriter writer_{out_};
};

// The customer file holds one record that must be whole: every field cut short is an error.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : reader_(bytes) {}

  char Byte() {
    std::string_view byte;
    Need(reader_.ReadFixed(1, byte));
    // Need throws when the file has ended, so byte[0] is only read when it exists.
    return byte[0];
  }
  std::int16_t Int16() {
    std::int16_t value;
    Need(reader_.ReadI16(value));
    return value;
  }
  std::int32_t Int32() {
    std::int32_t value;
    Need(reader_.ReadI32(value));
    return value;
  }
  void StartScrambling(std::int16_t start) {
    // The same range the encoder accepts. A start outside it means the record is damaged.
    if (start < 1 || start > kScrambleTableSize)
      throw RecordError(RecordErrorCode::OutOfRange, "the record's scramble start is out of range");
    scrambler_.emplace(start);
  }
  std::string Text() {
    const std::string_view stored = TextBytes();
    try {
      // scrambler_ was set by StartScrambling, which DecodeCustomerRecord calls before the first
      // text.
      return scrambler_->UnscrambleText(stored);
    } catch (const ScrambleError& error) {
      // Wrapped so that callers catch only RecordError.
      throw RecordError(RecordErrorCode::BadText, error.what());
    }
  }
  // Reserved values are read over without unscrambling, so they do not move the index.
  void SkipValue() { TextBytes(); }
  std::size_t Position() const { return reader_.Position(); }

 private:
  static void Need(bool whole) {
    if (!whole) throw RecordError(RecordErrorCode::CutShort, "the file ends inside the customer record");
  }
  std::string_view TextBytes() {
    std::string_view stored;
    Need(reader_.ReadTextValue(stored));
    return stored;
  }

  ByteReader reader_;
  std::optional<Scrambler> scrambler_;
};

}  // namespace

std::string EncodeCustomerRecord(const CustomerRecord& r, std::int16_t scrambleStart) {
  // Rejected before anything is written.
  if (scrambleStart < 1 || scrambleStart > kScrambleTableSize)
    throw RecordError(RecordErrorCode::OutOfRange, "the scramble start is out of range");
  RecordWriter w(scrambleStart);
  // Always written as version 2, even when the record was read from version 1.
  w.Byte('2');
  // Stored unscrambled, so the reader can set up its Scrambler before the first text.
  w.Int16(scrambleStart);
  w.Text(r.Password);
  w.Int16(r.NewAccount);
  w.Int32(r.AccNum);
  for (const std::string* text : {&r.FirstName, &r.MidName, &r.LastName, &r.HomeFone, &r.WorkFone}) w.Text(*text);
  w.Int16(r.PaymentMode);
  for (const std::string* text : {&r.CardNum, &r.CardType, &r.ExpDate, &r.CSC}) w.Text(*text);
  w.Int16(r.NewShipAddress);
  for (const std::string* text :
       {&r.ShipAddress1, &r.ShipAddress2, &r.ShipCity, &r.ShipState, &r.ShipZip, &r.ShipCountry, &r.ShipStartDate})
    w.Text(*text);
  w.Int16(r.ShipMethodIndex);
  w.Text(r.ShipCode);
  w.Int16(r.NewMailAddress);
  for (const std::string* text :
       {&r.MailAddress1, &r.MailAddress2, &r.MailCity, &r.MailState, &r.MailZip, &r.MailCountry, &r.MailStartDate})
    w.Text(*text);
  w.Int16(r.NewBillAddress);
  for (const std::string* text :
       {&r.BillAddress1, &r.BillAddress2, &r.BillCity, &r.BillState, &r.BillZip, &r.BillCountry, &r.BillStartDate})
    w.Text(*text);
  // One integer and eleven empty values are reserved. The decoder reads the integer and skips the
  // values, so both sides must change together.
  w.Int16(0);
  for (int i = 0; i < kReservedValues; ++i) w.Empty();
  w.Text(r.AdultConfirm);
  return w.Take();
}

std::size_t DecodeCustomerRecord(std::string_view bytes, CustomerRecord& out) {
  RecordReader rd(bytes);
  CustomerRecord r;
  const char version = rd.Byte();
  const bool v1 = version == '1';
  // Any first byte other than '1' is taken as version 2.
  r.Version = v1 ? '1' : '2';
  rd.StartScrambling(rd.Int16());
  r.Password = rd.Text();
  r.NewAccount = rd.Int16();
  r.AccNum = rd.Int32();
  for (std::string* text : {&r.FirstName, &r.MidName, &r.LastName, &r.HomeFone, &r.WorkFone}) *text = rd.Text();
  r.PaymentMode = rd.Int16();
  r.CardNum = rd.Text();
  r.CardType = rd.Text();
  r.ExpDate = rd.Text();
  // Version 1 has no security code, so the field keeps its empty default.
  if (!v1) r.CSC = rd.Text();
  r.NewShipAddress = rd.Int16();
  for (std::string* text :
       {&r.ShipAddress1, &r.ShipAddress2, &r.ShipCity, &r.ShipState, &r.ShipZip, &r.ShipCountry, &r.ShipStartDate})
    *text = rd.Text();
  r.ShipMethodIndex = rd.Int16();
  r.ShipCode = rd.Text();
  r.NewMailAddress = rd.Int16();
  for (std::string* text :
       {&r.MailAddress1, &r.MailAddress2, &r.MailCity, &r.MailState, &r.MailZip, &r.MailCountry, &r.MailStartDate})
    *text = rd.Text();
  // Version 1 ends its mailing address straight into AdultConfirm, with no billing address or
  // reserved values.
  if (!v1) {
    r.NewBillAddress = rd.Int16();
    for (std::string* text : {&r.BillAddress1, &r.BillAddress2, &r.BillCity, &r.BillState, &r.BillZip,
                              &r.BillCountry, &r.BillStartDate})
      *text = rd.Text();
    rd.Int16();
    for (int i = 0; i < kReservedValues; ++i) rd.SkipValue();
  }
  r.AdultConfirm = rd.Text();
  // out is assigned only after every field has decoded, so a throw leaves the caller's record
  // untouched.
  out = std::move(r);
  // The count of bytes used; any bytes after the record are not examined.
  return rd.Position();
}
