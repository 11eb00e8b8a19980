/*
 * Reads the modem database through a size-capped read of a regular file. ReadModemList scans the
 * raw lines itself, while ReadDefaults and ReadModem go through PrivateProfile, with ReadModem
 * laying a modem's section over the profile that ReadDefaults returns. The file is read anew on
 * each call and nothing is cached.
 */
#include "modem/modem_database.h"

#include "base/file_io.h"
#include "base/private_profile.h"
#include "base/text.h"

namespace {

// Far above any modem database; the settings reader that reads the modems' sections
// refuses nothing below it either.
constexpr std::size_t kLargestDatabase = 4u << 20;

FileResult<std::string> ReadDatabase(const std::string& path) { return ReadRegularFile(path, kLargestDatabase); }

}  // namespace

bool ModemDatabase::Readable() const { return static_cast<bool>(ReadDatabase(path_)); }

bool ModemDatabase::ReadModemList(std::vector<ModemListEntry>& modems) const {
  const FileResult<std::string> bytes = ReadDatabase(path_);
  if (!bytes) return false;
  modems.clear();
  const std::vector<std::string> lines = SplitTextLines(*bytes);
  std::size_t at = 0;
  while (at < lines.size() && TrimBlanks(lines[at]) != "[Modems]") ++at;
  // With no [Modems] line, at is already past the end, so this loop does not run and the result is
  // an empty list with true.
  for (++at; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (TrimBlanks(line).empty()) break;
    const auto equals = line.find('=');
    if (equals == std::string::npos) break;
    modems.push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  return true;
}

ModemProfile ModemDatabase::ReadDefaults() const { return ReadModem("Default", ModemProfile{}); }

ModemProfile ModemDatabase::ReadModem(const std::string& section, const ModemProfile& defaults) const {
  const PrivateProfile file(path_);
  ModemProfile profile = defaults;
  for (const ModemProfileKey& key : ModemProfileKeys)
    profile.*key.text = file.Read(section, std::string(key.key), defaults.*key.text);
  return profile;
}
