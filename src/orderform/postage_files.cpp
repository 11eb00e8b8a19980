#include "orderform/postage_files.h"

#include <cstddef>

#include "base/private_profile.h"

namespace {

// Reads little-endian fields from the bytes of a table file; every read is
// checked against what remains.
class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
  std::size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

  bool Int16(std::int16_t& value) {
    if (Remaining() < 2) return false;
    const auto lo = static_cast<unsigned char>(bytes_[pos_]);
    const auto hi = static_cast<unsigned char>(bytes_[pos_ + 1]);
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    pos_ += 2;
    return true;
  }
  bool Text(std::size_t length, std::string& value) {
    if (Remaining() < length) return false;
    value = bytes_.substr(pos_, length);
    pos_ += length;
    return true;
  }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

void PutInt16(std::string& out, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  out += static_cast<char>(bits & 0xFF);
  out += static_cast<char>(bits >> 8);
}

void PutFixed(std::string& out, const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  out += field;
}

template <typename Record>
void ReadVersion(ByteReader& reader, DecodedTable<Record>& table) {
  reader.Text(1, table.version);  // an empty file leaves the version empty
}

}  // namespace

DecodedTable<PostageRecord> DecodePostageFile(const std::string& bytes) {
  DecodedTable<PostageRecord> table;
  ByteReader reader(bytes);
  ReadVersion(reader, table);
  for (;;) {
    PostageRecord record;
    if (!reader.Text(2, record.code) || !reader.Int16(record.lower) || !reader.Int16(record.upper) ||
        !reader.Int16(record.charge))
      break;
    table.records.push_back(record);
  }
  return table;
}

DecodedTable<ZoneUsaRecord> DecodeZoneUsaFile(const std::string& bytes) {
  DecodedTable<ZoneUsaRecord> table;
  ByteReader reader(bytes);
  ReadVersion(reader, table);
  for (;;) {
    ZoneUsaRecord record;
    if (!reader.Int16(record.prefix) || !reader.Int16(record.zone)) break;
    table.records.push_back(record);
  }
  return table;
}

DecodedTable<ZoneIntlRecord> DecodeZoneIntlFile(const std::string& bytes) {
  DecodedTable<ZoneIntlRecord> table;
  ByteReader reader(bytes);
  ReadVersion(reader, table);
  while (!reader.AtEnd()) {
    ZoneIntlRecord record;
    std::int16_t tag = 0;
    if (!reader.Int16(tag)) break;
    if (tag == 8) {
      // The length of a tagged text is unsigned.
      std::int16_t length = 0;
      if (!reader.Int16(length)) break;
      if (!reader.Text(static_cast<std::uint16_t>(length), record.country)) break;
    } else if (tag != 0) {
      table.error = "Bad file format";
      break;
    }
    if (!reader.Text(1, record.zone)) break;
    table.records.push_back(record);
  }
  return table;
}

std::string EncodePostageFile(const std::string& version, const std::vector<PostageRecord>& records) {
  std::string out;
  PutFixed(out, version, 1);
  for (const PostageRecord& record : records) {
    PutFixed(out, record.code, 2);
    PutInt16(out, record.lower);
    PutInt16(out, record.upper);
    PutInt16(out, record.charge);
  }
  return out;
}

std::string EncodeZoneUsaFile(const std::string& version, const std::vector<ZoneUsaRecord>& records) {
  std::string out;
  PutFixed(out, version, 1);
  for (const ZoneUsaRecord& record : records) {
    PutInt16(out, record.prefix);
    PutInt16(out, record.zone);
  }
  return out;
}

std::string EncodeZoneIntlFile(const std::string& version, const std::vector<ZoneIntlRecord>& records) {
  std::string out;
  PutFixed(out, version, 1);
  for (const ZoneIntlRecord& record : records) {
    const std::string name = record.country.substr(0, 0x7FFF);
    PutInt16(out, 8);
    PutInt16(out, static_cast<std::int16_t>(name.size()));
    out += name;
    PutFixed(out, record.zone, 1);
  }
  return out;
}

bool WritePostageFile(const std::string& path, const std::string& version,
                      const std::vector<PostageRecord>& records) {
  return ReplaceFileAtomically(path, EncodePostageFile(version, records));
}

bool WriteZoneUsaFile(const std::string& path, const std::string& version,
                      const std::vector<ZoneUsaRecord>& records) {
  return ReplaceFileAtomically(path, EncodeZoneUsaFile(version, records));
}

bool WriteZoneIntlFile(const std::string& path, const std::string& version,
                       const std::vector<ZoneIntlRecord>& records) {
  return ReplaceFileAtomically(path, EncodeZoneIntlFile(version, records));
}
