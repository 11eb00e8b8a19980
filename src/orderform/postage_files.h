#pragma once
// The byte layouts of the postage table and the two zone tables: one version
// character, then records to the end of the file. A record cut short by the end
// of the file is not used.

#include <cstdint>
#include <string>
#include <vector>

struct PostageRecord {
  std::string code;        // the ShipCode it applies to, two characters
  std::int16_t lower = 0;  // subtotal bracket in whole dollars, exclusive
  std::int16_t upper = 0;  // inclusive
  std::int16_t charge = 0; // cents, or whole dollars for codes beginning with "I"
};

struct ZoneUsaRecord {
  std::int16_t prefix = 0;  // first three digits of a zip code
  std::int16_t zone = 0;
};

struct ZoneIntlRecord {
  std::string country;  // as the customer window's country list spells it
  std::string zone;     // one character
};

// What a decoder met: the file's version character and its complete records.
// `error` holds a description when the bytes are not of the format (reading stops there).
template <typename Record>
struct DecodedTable {
  std::string version;
  std::vector<Record> records;
  std::string error;
};

DecodedTable<PostageRecord> DecodePostageFile(const std::string& bytes);
DecodedTable<ZoneUsaRecord> DecodeZoneUsaFile(const std::string& bytes);
DecodedTable<ZoneIntlRecord> DecodeZoneIntlFile(const std::string& bytes);

// Writers, for the sample directory and for tests. Texts are cut or padded with
// blanks to their fixed widths; a version of more than one character keeps its first.
std::string EncodePostageFile(const std::string& version, const std::vector<PostageRecord>& records);
std::string EncodeZoneUsaFile(const std::string& version, const std::vector<ZoneUsaRecord>& records);
std::string EncodeZoneIntlFile(const std::string& version, const std::vector<ZoneIntlRecord>& records);

// The same, written atomically to a path; false when the file could not be written.
bool WritePostageFile(const std::string& path, const std::string& version,
                      const std::vector<PostageRecord>& records);
bool WriteZoneUsaFile(const std::string& path, const std::string& version,
                      const std::vector<ZoneUsaRecord>& records);
bool WriteZoneIntlFile(const std::string& path, const std::string& version,
                       const std::vector<ZoneIntlRecord>& records);
