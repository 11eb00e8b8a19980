#include "modem/modem_database.h"

#include "base/file_io.h"
#include "base/private_profile.h"
#include "base/text.h"

namespace {

// Lines end at CR LF, LF or a lone CR; a last line without its end counts.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

bool ModemDatabase::ReadModemList(std::vector<ModemListEntry>& modems) const {
  const FileResult<std::string> bytes = ReadWholeFile(path_);
  if (!bytes) return false;
  modems.clear();
  const std::vector<std::string> lines = TextLines(*bytes);
  std::size_t at = 0;
  while (at < lines.size() && TrimBlanks(lines[at]) != "[Modems]") ++at;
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
