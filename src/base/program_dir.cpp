#include "base/program_dir.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/paths.h"

namespace fs = std::filesystem;

namespace {

// The largest first-start file (the background pictures are the largest by far).
constexpr std::size_t kMaxSharedFileBytes = 64u << 20;

// A portable or build-tree copy keeps its tables or its settings beside the executable.
bool HoldsProgramFiles(const std::string& dir) {
  const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + '/';
  return FileExists(prefix + "Postage.BIN") || FileExists(prefix + "QuarNet.INI");
}

FileError ErrorOf(const std::error_code& code) {
  FileError error;
  error.code = code.value();
  error.description = code.message();
  return error;
}

}  // namespace

ProgramDirChoice ChooseProgramDir(const ProgramDirSources& sources) {
  if (!sources.commandLine.empty()) return {sources.commandLine, false};
  if (HoldsProgramFiles(sources.executableDir)) return {sources.executableDir, false};
  // A relative $XDG_DATA_HOME is invalid and ignored.
  if (!sources.xdgDataHome.empty() && sources.xdgDataHome.front() == '/')
    return {(fs::path(sources.xdgDataHome) / "quarnwick-online").string(), true};
  if (sources.home.empty()) return {"", true};
  return {(fs::path(sources.home) / ".local/share/quarnwick-online").string(), true};
}

std::string SharedDataDir(const std::string& executableDir) {
  return (fs::path(executableDir).parent_path() / "share/quarnwick-online").lexically_normal().string();
}

FileResult<void> SeedProgramDir(const std::string& dir, const std::string& sharedDir) {
  std::error_code code;
  if (!fs::is_directory(dir, code)) {
    fs::create_directories(dir, code);
    if (code) return ErrorOf(code);
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, code);
    if (code) return ErrorOf(code);
  }
  const std::string target = dir.back() == '/' ? dir : dir + '/';
  for (fs::directory_iterator it(sharedDir, code), end; !code && it != end; it.increment(code)) {
    std::error_code typeCode;
    if (!it->is_regular_file(typeCode)) continue;
    const std::string name = it->path().filename().string();
    if (FileExists(target + name)) continue;
    FileResult<std::string> bytes = ReadRegularFile(it->path().string(), kMaxSharedFileBytes);
    if (!bytes) return bytes.error();
    if (FileResult<void> written = ReplaceFileAtomically(target + name, *bytes); !written) return written;
  }
  // A package without its shared files leaves the start-up to report what is missing.
  if (code && code != std::errc::no_such_file_or_directory) return ErrorOf(code);
  return {};
}
