/*
 * Reads the postage and zone tables named in the application's paths and answers postage questions
 * from them. ReadPostageTable and CheckZoneFiles are the start-up checks: a missing file shows a
 * message and returns false, while a read error is reported and start-up goes on. The zone lookups
 * and the country list read their file afresh on every call and refresh the stored version
 * character as they go. ComputePostage works only from the PostageTable held in memory, so it
 * relies on ReadPostageTable having run first.
 */
#include "orderform/postage.h"

#include <stdexcept>

#include "base/app_core.h"
#include "base/file_io.h"

namespace {

// The decimal text with the leading blank that stands for a plus sign.
std::string NumberWithSignBlank(int value) {
  // A non-negative value gets a blank where a minus would stand: 5 gives " 5", 0 gives " 0", and
  // -3 gives "-3".
  return value < 0 ? std::to_string(value) : ' ' + std::to_string(value);
}

}  // namespace

bool PostageTables::ReadPostageTable() {
  Ui& ui = core_.ui();
  // The busy pointer is turned off again on each of the three exit paths below.
  ui.SetBusyPointer(true);
  const std::string& path = core_.paths.PostageFilePath;
  if (!FileExists(path)) {
    ui.SetBusyPointer(false);
    ui.Message("File Not Found Error",
               std::string("The program could not find the main postage file.") + kTechSupportSuffix,
               MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  // The table is cleared before the read, so a failed read leaves it empty rather than holding
  // records from an earlier call.
  PostageTable.clear();
  const FileResult<std::string> bytes = ReadWholeFile(ResolvePath(path));
  if (!bytes) {
    ui.SetBusyPointer(false);
    ui.Message("File Read Error",
               "An error occurred while reading the postage file. (Error description: " +
                   bytes.error().description + ")" + kTechSupportSuffix,
               MsgIcon::Warning, MsgButtons::Ok);
    // This returns true because only a missing file ends the program; with an empty table
    // ComputePostage finds no record and charges 0.
    return true;
  }
  DecodedTable<PostageRecord> table = DecodePostageFile(*bytes);
  PostageTableVersion = table.version;
  PostageTable = std::move(table.records);
  ui.SetBusyPointer(false);
  return true;
}

bool PostageTables::CheckZoneFiles() {
  Ui& ui = core_.ui();
  const std::string& intlPath = core_.paths.ZoneIntlFilePath;
  const std::string& usaPath = core_.paths.ZoneUsaFilePath;
  if (!FileExists(intlPath) || !FileExists(usaPath)) {
    ui.Message("File Not Found Error",
               std::string("The program could not find a postage zone file.") + kTechSupportSuffix,
               MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  // Only the version characters are wanted here; the records are read on each lookup.
  FileResult<std::string> bytes = ReadWholeFile(ResolvePath(intlPath));
  // The US file is read only when the international one was; bytes is reused, so the check below
  // sees whichever read failed.
  if (bytes) {
    ZoneIntlVersion = bytes->substr(0, 1);
    bytes = ReadWholeFile(ResolvePath(usaPath));
    if (bytes) ZoneUsaVersion = bytes->substr(0, 1);
  }
  if (!bytes) {
    ui.Message("File Read Error",
               "An error occurred while reading the International Zone file. (Error description: " +
                   bytes.error().description + ")" + kTechSupportSuffix,
               MsgIcon::Warning, MsgButtons::Ok);
  }
  // A read error still returns true: both files exist, and each lookup reads them again and
  // reports its own errors.
  return true;
}

std::string PostageTables::LookupUsZone(int prefix) {
  const std::string& path = core_.paths.ZoneUsaFilePath;
  // A missing file gives an empty zone with no message; only a failed read is reported below.
  if (!FileExists(path)) return "";
  const FileResult<std::string> bytes = ReadWholeFile(ResolvePath(path));
  if (bytes) {
    const DecodedTable<ZoneUsaRecord> table = DecodeZoneUsaFile(*bytes);
    ZoneUsaVersion = table.version;
    // The first record with the prefix wins, so later duplicates are never reached.
    for (const ZoneUsaRecord& record : table.records)
      if (record.prefix == prefix) return NumberWithSignBlank(record.zone);
    return "";
  }
  core_.ui().Message("File Read Error",
                     "An error occurred while reading the US Zone file. (Error description: " +
                         bytes.error().description + ")" + kTechSupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
  return "";
}

std::string PostageTables::LookupIntlZone(const std::string& country) {
  const std::string& path = core_.paths.ZoneIntlFilePath;
  if (!FileExists(path)) return "";
  const FileResult<std::string> bytes = ReadWholeFile(ResolvePath(path));
  std::string error;
  if (bytes) {
    ZoneIntlReader reader(*bytes);
    ZoneIntlVersion = reader.Version();
    try {
      // The records are read as the file goes, so a match before a bad record stands.
      ZoneIntlRecord record;
      while (reader.Next(record))
        if (record.country == country) return record.zone;
      return "";
    } catch (const RecordError& bad) {
      error = bad.what();
    }
  } else {
    error = bytes.error().description;
  }
  // A malformed record and a failed read end in the same message, carrying either the record
  // error's text or the file error's description.
  core_.ui().Message("File Read Error",
                     "An error occurred while reading the International Zone file. (Error description: " + error +
                         ")" + kTechSupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
  return "";
}

std::vector<std::string> PostageTables::IntlCountryNames() {
  std::vector<std::string> names;
  const std::string& path = core_.paths.ZoneIntlFilePath;
  if (!FileExists(path)) return names;
  // TakeOrThrow lets a read error escape as an exception instead of a message, which the customer
  // window reports.
  const std::string bytes = ReadWholeFile(ResolvePath(path)).TakeOrThrow();
  ZoneIntlReader reader(bytes);
  ZoneIntlVersion = reader.Version();
  ZoneIntlRecord record;
  while (reader.Next(record)) names.push_back(record.country);
  return names;
}

double PostageTables::ComputePostage(double subtotal, const std::string& shipCode) const {
  if (shipCode.empty()) return 0;
  // Codes beginning with "I" are international and their charges are whole dollars; other charges
  // are cents, so 450 means 4.50 at home but 450 dollars abroad.
  const bool international = shipCode[0] == 'I';
  double fallback = 0;
  // The first record of the code whose bracket holds the subtotal wins: lower 25 and upper 50 take
  // a subtotal of 50 but not 25. Until then, fallback keeps the largest charge seen among the
  // code's records.
  for (const PostageRecord& record : PostageTable) {
    if (record.code != shipCode) continue;
    const double value = international ? record.charge : record.charge / 100.0;
    if (value > fallback) fallback = value;
    if (record.lower < subtotal && subtotal <= record.upper) return value;
  }
  // A domestic subtotal outside every bracket pays the code's largest charge, which is 0 when no
  // record has the code.
  if (!international) return fallback;
  // A fallback of 0 means no record of the code had a positive charge, so an empty table never
  // reaches back() below.
  if (fallback == 0) return 0;
  // Above the top bracket the international charge grows in proportion to the
  // subtotal, measured against the upper bound of the table's last record.
  const int lastUpper = PostageTable.back().upper;
  if (lastUpper <= 0) {
    core_.ui().Message("File Read Error",
                       std::string("An error occurred while reading the postage file. (Error description: "
                                   "Division by zero)") +
                           kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return 0;
  }
  // For example, a fallback of 20 dollars, a last upper bound of 200 and a subtotal of 300 give
  // 300 × 20 / 200 = 30.
  return subtotal * fallback / lastUpper;
}
