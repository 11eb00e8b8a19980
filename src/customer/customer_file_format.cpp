#include "customer/customer_file_format.h"

#include <limits>
#include <optional>

#include "customer/scrambler.h"

namespace {

constexpr std::int16_t kTagEmpty = 0;
constexpr std::int16_t kTagText = 8;
constexpr int kReservedValues = 11;

class RecordWriter {
 public:
  explicit RecordWriter(std::int16_t scrambleStart) : scrambler_(scrambleStart) {}

  void Byte(char c) { out_ += c; }
  void Int16(std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    out_ += static_cast<char>(v & 0xFF);
    out_ += static_cast<char>(v >> 8);
  }
  void Int32(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_ += static_cast<char>((v >> shift) & 0xFF);
  }
  void Text(const std::string& text) {
    const std::string stored = scrambler_.ScrambleText(text);
    if (stored.size() > std::numeric_limits<std::uint16_t>::max())
      throw CustomerFileFormatError("a text field is too long for the customer file");
    Int16(kTagText);
    Int16(static_cast<std::int16_t>(static_cast<std::uint16_t>(stored.size())));
    out_ += stored;
  }
  void Empty() { Int16(kTagEmpty); }
  std::string Take() { return std::move(out_); }

 private:
  Scrambler scrambler_;
  std::string out_;
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

  char Byte() {
    Need(1);
    return bytes_[pos_++];
  }
  std::int16_t Int16() { return static_cast<std::int16_t>(UInt16()); }
  std::int32_t Int32() {
    Need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_++])) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  void StartScrambling(std::int16_t start) {
    if (start < 1 || start > kScrambleTableSize)
      throw CustomerFileFormatError("the record's scramble start is out of range");
    scrambler_.emplace(start);
  }
  std::string Text() {
    const std::string_view stored = TaggedBytes();
    try {
      return scrambler_->UnscrambleText(stored);
    } catch (const ScrambleError& error) {
      throw CustomerFileFormatError(error.what());
    }
  }
  // Reserved values are read over without unscrambling, so they do not move the index.
  void SkipValue() { TaggedBytes(); }
  std::size_t Position() const { return pos_; }

 private:
  void Need(std::size_t count) const {
    if (bytes_.size() - pos_ < count) throw CustomerFileFormatError("the file ends inside the customer record");
  }
  std::uint16_t UInt16() {
    Need(2);
    const auto lo = static_cast<unsigned char>(bytes_[pos_]);
    const auto hi = static_cast<unsigned char>(bytes_[pos_ + 1]);
    pos_ += 2;
    return static_cast<std::uint16_t>(lo | (hi << 8));
  }
  std::string_view TaggedBytes() {
    const std::int16_t tag = Int16();
    if (tag == kTagEmpty) return {};
    if (tag != kTagText) throw CustomerFileFormatError("the customer record holds a value of an unknown type");
    const std::size_t length = UInt16();
    Need(length);
    const std::string_view stored = bytes_.substr(pos_, length);
    pos_ += length;
    return stored;
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::optional<Scrambler> scrambler_;
};

}  // namespace

std::string EncodeCustomerRecord(const CustomerRecord& r, std::int16_t scrambleStart) {
  if (scrambleStart < 1 || scrambleStart > kScrambleTableSize)
    throw CustomerFileFormatError("the scramble start is out of range");
  RecordWriter w(scrambleStart);
  w.Byte('2');
  w.Int16(scrambleStart);
  w.Text(r.Password);
  w.Int16(r.NewAccount);
  w.Int32(r.AccNum);
  for (const std::string* text : {&r.FirstName, &r.MidName, &r.LastName, &r.HomeFone, &r.WorkFone}) w.Text(*text);
  w.Int16(r.PaymentMode);
  for (const std::string* text : {&r.CardNum, &r.CardType, &r.ExpDate, &r.CSC}) w.Text(*text);
  w.Int16(r.NewShipAddress);
  for (const std::string* text : {&r.ShipAddress1, &r.ShipAddress2, &r.ShipCity, &r.ShipState, &r.ShipZip,
                                  &r.ShipCountry, &r.ShipStartDate})
    w.Text(*text);
  w.Int16(r.ShipMethodIndex);
  w.Text(r.ShipCode);
  w.Int16(r.NewMailAddress);
  for (const std::string* text : {&r.MailAddress1, &r.MailAddress2, &r.MailCity, &r.MailState, &r.MailZip,
                                  &r.MailCountry, &r.MailStartDate})
    w.Text(*text);
  w.Int16(r.NewBillAddress);
  for (const std::string* text : {&r.BillAddress1, &r.BillAddress2, &r.BillCity, &r.BillState, &r.BillZip,
                                  &r.BillCountry, &r.BillStartDate})
    w.Text(*text);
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
  if (!v1) r.CSC = rd.Text();
  r.NewShipAddress = rd.Int16();
  for (std::string* text : {&r.ShipAddress1, &r.ShipAddress2, &r.ShipCity, &r.ShipState, &r.ShipZip,
                            &r.ShipCountry, &r.ShipStartDate})
    *text = rd.Text();
  r.ShipMethodIndex = rd.Int16();
  r.ShipCode = rd.Text();
  r.NewMailAddress = rd.Int16();
  for (std::string* text : {&r.MailAddress1, &r.MailAddress2, &r.MailCity, &r.MailState, &r.MailZip,
                            &r.MailCountry, &r.MailStartDate})
    *text = rd.Text();
  if (!v1) {
    r.NewBillAddress = rd.Int16();
    for (std::string* text : {&r.BillAddress1, &r.BillAddress2, &r.BillCity, &r.BillState, &r.BillZip,
                              &r.BillCountry, &r.BillStartDate})
      *text = rd.Text();
    rd.Int16();
    for (int i = 0; i < kReservedValues; ++i) rd.SkipValue();
  }
  r.AdultConfirm = rd.Text();
  out = std::move(r);
  return rd.Position();
}
