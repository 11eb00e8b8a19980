/*
 * Converts the three postage files between their bytes and record lists. Each decoder reads the
 * one-character version, then whole records until the bytes run out, and stops without error at a
 * record cut short. The international table goes through ZoneIntlReader, whose Next serves both
 * DecodeZoneIntlFile and the record-by-record lookups. Each encoder writes the same layout back,
 * and each Write function passes the encoded bytes to ReplaceFileAtomically.
 */
#include "orderform/postage_files.h"

#include <algorithm>

#include "base/byte_writer.h"

namespace {

// The version character; an empty file leaves it empty.
std::string ReadVersion(ByteReader& reader) {
  std::string_view version;
  // On a file with no bytes this read fails and version stays an empty view, so the result is an
  // empty string.
  reader.ReadFixed(1, version);
  return std::string(version);
}

void WriteVersion(ByteWriter& writer, const std::string& version) { writer.Fixed(version, 1); }

}  // namespace

DecodedTable<PostageRecord> DecodePostageFile(std::string_view bytes) {
  DecodedTable<PostageRecord> table;
  ByteReader reader(bytes);
  table.version = ReadVersion(reader);
  for (;;) {
    PostageRecord record;
    std::string_view code;
    // A record is kept only if all four parts are read: a code whose numbers are cut off by the
    // end of the bytes is dropped, and decoding ends there.
    if (!reader.ReadFixed(2, code) || !reader.ReadI16(record.lower) || !reader.ReadI16(record.upper) ||
        !reader.ReadI16(record.charge))
      break;
    // The code is copied out of the reader's view only after the whole record has been read.
    record.code.assign(code);
    table.records.push_back(record);
  }
  return table;
}

DecodedTable<ZoneUsaRecord> DecodeZoneUsaFile(std::string_view bytes) {
  DecodedTable<ZoneUsaRecord> table;
  ByteReader reader(bytes);
  table.version = ReadVersion(reader);
  for (;;) {
    ZoneUsaRecord record;
    // The same rule applies here: a prefix without its zone is dropped and ends the table.
    if (!reader.ReadI16(record.prefix) || !reader.ReadI16(record.zone)) break;
    table.records.push_back(record);
  }
  return table;
}

ZoneIntlReader::ZoneIntlReader(std::string_view bytes) : reader_(bytes) { version_ = ReadVersion(reader_); }

bool ZoneIntlReader::Next(ZoneIntlRecord& record) {
  std::string_view country, zone;
  // False only means the records ran out; a country value that is not a text throws instead of
  // returning.
  if (!reader_.ReadTextValue(country) || !reader_.ReadFixed(1, zone)) return false;
  // Both fields are copied out of the reader's views, so the record stays valid after the bytes
  // are gone, though the reader does not.
  record.country.assign(country);
  record.zone.assign(zone);
  return true;
}

DecodedTable<ZoneIntlRecord> DecodeZoneIntlFile(std::string_view bytes) {
  DecodedTable<ZoneIntlRecord> table;
  ZoneIntlReader reader(bytes);
  table.version = reader.Version();
  ZoneIntlRecord record;
  while (reader.Next(record)) table.records.push_back(record);
  return table;
}

std::string EncodePostageFile(const std::string& version, const std::vector<PostageRecord>& records) {
  std::string out;
  ByteWriter writer(out);
  WriteVersion(writer, version);
  for (const PostageRecord& record : records) {
    writer.Fixed(record.code, 2);
    writer.I16(record.lower);
    writer.I16(record.upper);
    writer.I16(record.charge);
  }
  return out;
}

std::string EncodeZoneUsaFile(const std::string& version, const std::vector<ZoneUsaRecord>& records) {
  std::string out;
  ByteWriter writer(out);
  WriteVersion(writer, version);
  for (const ZoneUsaRecord& record : records) {
    writer.I16(record.prefix);
    writer.I16(record.zone);
  }
  return out;
}

std::string EncodeZoneIntlFile(const std::string& version, const std::vector<ZoneIntlRecord>& records) {
  std::string out;
  ByteWriter writer(out);
  WriteVersion(writer, version);
  for (const ZoneIntlRecord& record : records) {
    // Names have always been written to at most 32767 characters.
    writer.Text(std::string_view(record.country).substr(0, 0x7FFF));
    writer.Fixed(record.zone, 1);
  }
  return out;
}

FileResult<void> WritePostageFile(const std::string& path, const std::string& version,
                                  const std::vector<PostageRecord>& records) {
  // The whole file is encoded in memory before ReplaceFileAtomically writes it.
  return ReplaceFileAtomically(path, EncodePostageFile(version, records));
}

FileResult<void> WriteZoneUsaFile(const std::string& path, const std::string& version,
                                  const std::vector<ZoneUsaRecord>& records) {
  return ReplaceFileAtomically(path, EncodeZoneUsaFile(version, records));
}

FileResult<void> WriteZoneIntlFile(const std::string& path, const std::string& version,
                                   const std::vector<ZoneIntlRecord>& records) {
  return ReplaceFileAtomically(path, EncodeZoneIntlFile(version, records));
}
