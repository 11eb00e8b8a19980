#pragma once
// The byte layouts of the postage table and the two zone tables: one version
// character, then records to the end of the file. A record cut short by the end
// of the file is not used; a record not of the format throws RecordError
// (base/record_error.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/file_io.h"
#include "base/record_error.h"

struct PostageRecord {
  std::string code;         // the ShipCode it applies to, two characters
  std::int16_t lower = 0;   // subtotal bracket in whole dollars, exclusive
  std::int16_t upper = 0;   // inclusive
  std::int16_t charge = 0;  // cents, or whole dollars for codes beginning with "I"
};

struct ZoneUsaRecord {
  std::int16_t prefix = 0;  // first three digits of a zip code
  std::int16_t zone = 0;
};

struct ZoneIntlRecord {
  std::string country;  // as the customer window's country list spells it
  std::string zone;     // one character
};

// What a decoder read: the file's version character (empty for an empty file) and
// its complete records.
template <typename Record>
struct DecodedTable {
  std::string version;
  std::vector<Record> records;
};

DecodedTable<PostageRecord> DecodePostageFile(std::string_view bytes);
DecodedTable<ZoneUsaRecord> DecodeZoneUsaFile(std::string_view bytes);
// Throws RecordError (UnknownTag) for a country name that is not a text.
DecodedTable<ZoneIntlRecord> DecodeZoneIntlFile(std::string_view bytes);

// The international zone table record by record, for a lookup that may use the
// records before a bad one.
class ZoneIntlReader {
 public:
  explicit ZoneIntlReader(std::string_view bytes);
  // The reader reads the bytes where they are: they must outlive it.
  explicit ZoneIntlReader(std::string&&) = delete;
  const std::string& Version() const { return version_; }
  // The next record; false at the end of the records. Throws RecordError (UnknownTag).
  bool Next(ZoneIntlRecord& record);

 private:
  ByteReader reader_;
  std::string version_;
};

// Writers, for the sample directory and for tests. Texts are cut or padded with
// blanks to their fixed widths; a version of more than one character keeps its first.
std::string EncodePostageFile(const std::string& version, const std::vector<PostageRecord>& records);
std::string EncodeZoneUsaFile(const std::string& version, const std::vector<ZoneUsaRecord>& records);
std::string EncodeZoneIntlFile(const std::string& version, const std::vector<ZoneIntlRecord>& records);

// The same, written atomically to a path.
FileResult<void> WritePostageFile(const std::string& path, const std::string& version,
                                  const std::vector<PostageRecord>& records);
FileResult<void> WriteZoneUsaFile(const std::string& path, const std::string& version,
                                  const std::vector<ZoneUsaRecord>& records);
FileResult<void> WriteZoneIntlFile(const std::string& path, const std::string& version,
                                   const std::vector<ZoneIntlRecord>& records);
