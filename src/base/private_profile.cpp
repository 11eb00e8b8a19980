#include "base/private_profile.h"

#include <filesystem>
#include <vector>

#include "base/file_io.h"
#include "base/text.h"

namespace {

constexpr std::size_t kLongestValue = 254;
// Far above any settings file the program writes; a larger one is not read.
constexpr std::size_t kLargestFile = 4u << 20;

std::string TrimWhite(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The section name of a "[name]" line, or nothing when the line is not a section line.
bool SectionOf(const std::string& line, std::string& name) {
  const std::string trimmed = TrimWhite(line);
  if (trimmed.size() < 2 || trimmed.front() != '[') return false;
  const auto close = trimmed.find(']');
  if (close == std::string::npos) return false;
  name = TrimWhite(trimmed.substr(1, close - 1));
  return true;
}

bool KeyOf(const std::string& line, std::string& key, std::string& value) {
  const std::string trimmed = TrimWhite(line);
  if (trimmed.empty() || trimmed.front() == ';') return false;
  const auto equals = line.find('=');
  if (equals == std::string::npos) return false;
  key = TrimWhite(line.substr(0, equals));
  value = line.substr(equals + 1);
  return true;
}

bool NameIsSafe(const std::string& name) {
  return !name.empty() && name.find_first_of("\r\n[]=") == std::string::npos;
}

}  // namespace

std::string PrivateProfile::Read(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  std::string result = defaultValue;
  if (const FileResult<std::string> bytes = ReadRegularFile(path_, kLargestFile)) {
    bool inSection = false;
    for (const std::string& line : SplitTextLines(*bytes)) {
      std::string name, lineKey, value;
      if (SectionOf(line, name)) {
        if (inSection) break;
        inSection = EqualsIgnoreCase(name, section);
      } else if (inSection && KeyOf(line, lineKey, value) && EqualsIgnoreCase(lineKey, key)) {
        result = value;
        break;
      }
    }
  }
  // The value ends at its first NUL, as a text handed over in a C buffer does.
  result = TrimBlanks(result.substr(0, result.find('\0')));
  if (result.size() > kLongestValue) result.resize(kLongestValue);
  return TrimBlanks(result);
}

bool PrivateProfile::Write(const std::string& section, const std::string& key, const std::string& value) const {
  if (!NameIsSafe(section) || !NameIsSafe(key)) return false;
  std::string cleanValue;
  for (char c : value)
    if (c != '\r' && c != '\n') cleanValue += c;

  // A settings file that exists but cannot be read (or is a FIFO, a device or far too
  // large) is left alone: rewriting it would keep this one key and lose every other setting.
  const FileResult<std::string> bytes = ReadRegularFile(path_, kLargestFile);
  std::error_code error;
  if (!bytes && std::filesystem::exists(path_, error)) return false;
  std::vector<std::string> lines = SplitTextLines(bytes ? *bytes : std::string());
  const std::string newLine = key + "=" + cleanValue;

  int sectionLine = -1;
  int lastEntryLine = -1;  // the last non-blank line of the section
  bool replaced = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string name, lineKey, lineValue;
    if (SectionOf(lines[i], name)) {
      if (sectionLine >= 0) break;
      if (EqualsIgnoreCase(name, section)) sectionLine = lastEntryLine = static_cast<int>(i);
    } else if (sectionLine >= 0) {
      if (KeyOf(lines[i], lineKey, lineValue) && EqualsIgnoreCase(lineKey, key)) {
        lines[i] = lineKey + "=" + cleanValue;
        replaced = true;
        break;
      }
      if (!TrimWhite(lines[i]).empty()) lastEntryLine = static_cast<int>(i);
    }
  }
  if (!replaced) {
    if (sectionLine >= 0) {
      lines.insert(lines.begin() + lastEntryLine + 1, newLine);
    } else {
      if (!lines.empty() && !TrimWhite(lines.back()).empty()) lines.emplace_back();
      lines.push_back("[" + section + "]");
      lines.push_back(newLine);
    }
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return static_cast<bool>(ReplaceFileAtomically(path_, out, ownerOnly_));
}
