/*
 * Names the program's temporary files and removes the ones left in its directory.
 * TemporaryNameBeside and IsTemporaryNameBeside are matched pairs: one builds
 * ".<name>.<number>.tmp" and the other recognises it. IsLeftoverTemporary combines that pattern
 * with the fixed FTP and order-transfer names and the compressed-download extensions, and
 * RemoveLeftoverTemporaries deletes only the regular files it matches.
 */
#include "base/temporary_files.h"

#include <filesystem>
#include <system_error>

#include "base/text.h"

namespace {

constexpr std::string_view kTempSuffix = ".tmp";

}  // namespace

std::string TemporaryNameBeside(std::string_view name, std::uint32_t number) {
  // TemporaryNameBeside("A.ORD", 7) gives ".A.ORD.7.tmp".
  return '.' + std::string(name) + "." + std::to_string(number) + std::string(kTempSuffix);
}

bool IsTemporaryNameBeside(std::string_view entry, std::string_view name) {
  // Six characters is the shortest possible match: a dot, one name character, a dot, and ".tmp"
  // would still lack a digit, so the later checks reject it. The ".tmp" test is case-sensitive.
  if (entry.size() < 2 + kTempSuffix.size() || entry.front() != '.' || !entry.ends_with(kTempSuffix)) return false;
  const std::string_view inner = entry.substr(1, entry.size() - 1 - kTempSuffix.size());
  const std::size_t dot = inner.rfind('.');
  // In ".A.ORD.7.tmp" the inner part is "A.ORD.7" and the last dot splits off "7". A dot at 0
  // means an empty name, so "..7.tmp" is refused.
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view number = inner.substr(dot + 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return name.empty() || inner.substr(0, dot) == name;
}

std::string JournalNameBeside(std::string_view savedOrderName) {
  return '.' + std::string(savedOrderName) + ".journal";
}

std::string SetAsideJournalName(std::string_view journalName) { return std::string(journalName) + ".bad"; }

bool IsLeftoverTemporary(std::string_view fileName) {
  for (const std::string_view fixed : {kFtpDataFileName, kFtpCommandFileName, kOrderTransferTempName})
    if (EqualsIgnoreCase(fileName, fixed)) return true;
  return EndsWithIgnoreCase(fileName, kCompressedFormExtension) ||
         EndsWithIgnoreCase(fileName, kCompressedDescriptionExtension) || IsTemporaryNameBeside(fileName);
}

void RemoveLeftoverTemporaries(const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return;  // no program directory yet
  std::error_code error;
  // Uses the error_code overloads so that an unreadable directory or entry ends the scan without
  // throwing.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (!IsLeftoverTemporary(it->path().filename().string())) continue;
    std::error_code ignored;
    // symlink_status does not follow links, so a link or a directory that carries a temporary name
    // is left in place.
    if (it->symlink_status(ignored).type() == fs::file_type::regular) fs::remove(it->path(), ignored);
  }
}
