/*
 * Handles case-insensitive file lookup and builds the program's fixed file paths. ResolvePath
 * underlies FileExists and ProgramPaths::InProgramDir. SetProgramDir fills every path field from
 * the directory, so it runs before those fields are used. IsBareName and IsBareFileName decide
 * whether text from outside may become part of a path.
 */
#include "base/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/text.h"

namespace fs = std::filesystem;

std::string ResolvePath(const std::string& path) {
  std::error_code error;
  // An error from exists counts as not existing, and the directory scan below decides.
  if (fs::exists(path, error)) return path;
  const fs::path wanted(path);
  // A name without a directory is looked up in the current directory. It is returned without a
  // "./" prefix.
  const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  const std::string name = wanted.filename().string();
  // The scan stops at the first iteration error and then returns the path unchanged. Among names
  // that differ only by case, the first one in directory order wins.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (EqualsIgnoreCase(it->path().filename().string(), name)) {
      return wanted.has_parent_path() ? (dir / it->path().filename()).string() : it->path().filename().string();
    }
  }
  return path;
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(ResolvePath(path), error);
}

std::vector<std::string> FilesWithExtension(const std::string& dir, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  // Extension "bin" becomes ".BIN". "Zone.bin" matches, but ".bin" alone does not, because the
  // name must be longer than the suffix.
  const std::string wanted = '.' + ToUpperAscii(extension);
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() > wanted.size() && ToUpperAscii(name.substr(name.size() - wanted.size())) == wanted)
      names.push_back(name);
  }
  // The sort is byte-wise, so upper-case names come before lower-case ones.
  std::sort(names.begin(), names.end());
  return names;
}

void ProgramPaths::SetProgramDir(const std::string& directory) {
  ProgramDir = directory;
  if (ProgramDir.empty() || ProgramDir.back() != '/') ProgramDir += '/';
  // Each path is resolved at this moment. A file created later under another letter case is not
  // reflected in these fields.
  SettingsFilePath = InProgramDir("QuarNet.INI");
  CustomerFilePath = InProgramDir("CustInfo.BIN");
  PostageFilePath = InProgramDir("Postage.BIN");
  ZoneUsaFilePath = InProgramDir("ZoneUSA.BIN");
  ZoneIntlFilePath = InProgramDir("ZoneINTL.BIN");
  MessageFilePath = InProgramDir("EMail.TXT");
  HelpFilePath = InProgramDir("QUARNET.HLP");
}

bool IsBareName(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name) {
    // Only ASCII letters and digits count, so any non-ASCII byte is refused.
    const bool letterOrDigit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letterOrDigit && c != '_' && c != '-') return false;
  }
  return true;
}

bool IsBareFileName(std::string_view name) {
  // The first dot splits the name. "A.B.C" gives the extension "B.C", which is not bare, so it is
  // refused.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view extension = name.substr(dot + 1);
  // The extension also may not hold '_' or '-'. "WORLDS.DIB" passes, while "A.D-B" fails.
  return IsBareName(name.substr(0, dot)) && IsBareName(extension) &&
         extension.find_first_of("_-") == std::string_view::npos;
}

std::string ProgramPaths::InProgramDir(const std::string& name) const { return ResolvePath(ProgramDir + name); }
