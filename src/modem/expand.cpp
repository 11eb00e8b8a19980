#include "modem/expand.h"

#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "base/paths.h"
#include "base/temporary_files.h"
#include "base/text.h"

namespace fs = std::filesystem;

namespace {

// The two signatures of the format: the usual one and the variant of the old
// Basic compiler's compressor. A file with neither is not compressed.
constexpr char kSignature[] = "SZDD\x88\xF0\x27\x33";
constexpr char kBasicSignature[] = "SZ \x88\xF0\x27\x33\xD1";

enum class Kind { Unreadable, Plain, Compressed };

Kind KindOf(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Kind::Unreadable;
  char start[8] = {};
  std::size_t have = 0;
  while (have < sizeof start) {
    const ssize_t n = ::read(fd, start + have, sizeof start - have);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return Kind::Unreadable;
    }
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (have == sizeof start && (std::memcmp(start, kSignature, sizeof start) == 0 ||
                               std::memcmp(start, kBasicSignature, sizeof start) == 0))
    return Kind::Compressed;
  return Kind::Plain;
}

// File access for the decoder: plain descriptors, nothing printed, and the output
// gathered into large blocks, since the decoder hands over one byte at a time.
// Output past the length the header announced is padding and is dropped.
struct ExpandSystem : mspack_system {
  std::uint64_t outputLimit = 0;  // bytes of output to keep
  std::uint64_t produced = 0;     // bytes the decoder wrote
  bool writeFailed = false;
};

struct OpenFile {
  OpenFile(ExpandSystem* system, int fd, bool output) : system(system), fd(fd), output(output) {}
  ExpandSystem* system;
  int fd;
  bool output;
  std::size_t used = 0;  // bytes waiting in `pending`
  char pending[64 * 1024];
};

OpenFile* Of(mspack_file* file) { return reinterpret_cast<OpenFile*>(file); }

bool Flush(OpenFile* file) {
  std::size_t done = 0;
  while (done < file->used) {
    const ssize_t n = ::write(file->fd, file->pending + done, file->used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      file->system->writeFailed = true;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  file->used = 0;
  return true;
}

mspack_file* OpenForDecoder(mspack_system* self, const char* filename, int mode) {
  int flags = 0;
  if (mode == MSPACK_SYS_OPEN_READ)
    flags = O_RDONLY;
  else if (mode == MSPACK_SYS_OPEN_WRITE)
    flags = O_WRONLY | O_CREAT | O_TRUNC;
  else
    return nullptr;
  const int fd = ::open(filename, flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  auto* file = new OpenFile(static_cast<ExpandSystem*>(self), fd, mode == MSPACK_SYS_OPEN_WRITE);
  return reinterpret_cast<mspack_file*>(file);
}

void CloseForDecoder(mspack_file* handle) {
  OpenFile* file = Of(handle);
  if (file->output) Flush(file);
  if (::close(file->fd) != 0 && file->output) file->system->writeFailed = true;
  delete file;
}

int ReadForDecoder(mspack_file* handle, void* buffer, int bytes) {
  OpenFile* file = Of(handle);
  int done = 0;
  while (done < bytes) {
    const ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + done, static_cast<std::size_t>(bytes - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += static_cast<int>(n);
  }
  return done;
}

int WriteForDecoder(mspack_file* handle, void* buffer, int bytes) {
  OpenFile* file = Of(handle);
  if (bytes < 0) return -1;
  ExpandSystem& system = *file->system;
  const std::uint64_t room = system.produced < system.outputLimit ? system.outputLimit - system.produced : 0;
  system.produced += static_cast<std::uint64_t>(bytes);
  std::size_t keep =
      room < static_cast<std::uint64_t>(bytes) ? static_cast<std::size_t>(room) : static_cast<std::size_t>(bytes);
  const char* from = static_cast<const char*>(buffer);
  while (keep > 0) {
    if (file->used == sizeof file->pending && !Flush(file)) return -1;
    const std::size_t step = std::min(keep, sizeof file->pending - file->used);
    std::memcpy(file->pending + file->used, from, step);
    file->used += step;
    from += step;
    keep -= step;
  }
  return bytes;
}

int SeekForDecoder(mspack_file* handle, off_t offset, int mode) {
  OpenFile* file = Of(handle);
  if (file->output && !Flush(file)) return -1;
  const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(file->fd, offset, whence) < 0 ? -1 : 0;
}

off_t TellForDecoder(mspack_file* handle) {
  OpenFile* file = Of(handle);
  const off_t at = ::lseek(file->fd, 0, SEEK_CUR);
  return at < 0 ? at : at + static_cast<off_t>(file->used);
}

void MessageForDecoder(mspack_file*, const char*, ...) {}
void* AllocForDecoder(mspack_system*, std::size_t bytes) { return std::malloc(bytes); }
void FreeForDecoder(void* pointer) { std::free(pointer); }
void CopyForDecoder(void* from, void* to, std::size_t bytes) { std::memcpy(to, from, bytes); }

ExpandSystem MakeExpandSystem() {
  ExpandSystem system;
  system.open = OpenForDecoder;
  system.close = CloseForDecoder;
  system.read = ReadForDecoder;
  system.write = WriteForDecoder;
  system.seek = SeekForDecoder;
  system.tell = TellForDecoder;
  system.message = MessageForDecoder;
  system.alloc = AllocForDecoder;
  system.free = FreeForDecoder;
  system.copy = CopyForDecoder;
  system.null_ptr = nullptr;
  return system;
}

struct DecompressorDeleter {
  void operator()(msszdd_decompressor* d) const { mspack_destroy_szdd_decompressor(d); }
};

// A new, empty file beside the target for the expanded bytes, made here so that
// nothing planted under its name is followed.
std::string CreateTempBeside(const fs::path& dir, const std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::string temp = (dir / TemporaryNameBeside(name, random())).string();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return temp;
    }
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

std::optional<std::string> ExpandedFileName(const std::string& compressedName, char missingChar) {
  std::string name = compressedName;
  if (!name.empty() && name.back() == '_') {
    if (missingChar == '\0')
      name.pop_back();
    else
      name.back() = missingChar;
  }
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    return std::nullopt;
  return name;
}

namespace {

// What a download must expand to: the extension of the expanded name.
std::optional<std::string> ExpectedExtension(const std::string& downloadName) {
  const struct {
    const char* download;
    const char* expanded;
  } kinds[] = {{kCompressedFormExtension, ".PRD"}, {kCompressedDescriptionExtension, ".DSC"}};
  for (const auto& kind : kinds)
    if (EndsWithIgnoreCase(downloadName, kind.download)) return kind.expanded;
  return std::nullopt;
}

// Expands `sourcePath` beside itself. With `download` set the source must be in the
// compressed format and, for the kinds ExpectedExtension knows, expand to its
// extension; otherwise a plain source is its own expansion.
std::string Expand(const std::string& sourcePath, bool download) {
  const std::string source = ResolvePath(sourcePath);
  switch (KindOf(source)) {
    case Kind::Unreadable:
      return {};
    case Kind::Plain:
      // Copied unchanged onto itself, a plain file is its own expansion; a download
      // that is plain is not what the distributor sends.
      return download ? std::string() : source;
    case Kind::Compressed:
      break;
  }

  ExpandSystem system = MakeExpandSystem();
  std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(mspack_create_szdd_decompressor(&system));
  if (!decompressor) return {};
  msszddd_header* header = decompressor->open(decompressor.get(), source.c_str());
  if (!header) return {};
  const char missingChar = header->missing_char;
  system.outputLimit = header->length < 0 ? 0 : static_cast<std::uint64_t>(header->length);

  const fs::path sourceFile(source);
  const fs::path dir = sourceFile.parent_path();
  std::optional<std::string> name = ExpandedFileName(sourceFile.filename().string(), missingChar);
  if (name && download) {
    const std::optional<std::string> expected = ExpectedExtension(sourceFile.filename().string());
    if (expected && !EndsWithIgnoreCase(*name, *expected)) name.reset();
  }
  std::string temp;
  int error = MSPACK_ERR_ARGS;
  if (name) {
    temp = CreateTempBeside(dir.empty() ? fs::path(".") : dir, *name);
    if (!temp.empty()) error = decompressor->extract(decompressor.get(), header, temp.c_str());
  }
  decompressor->close(decompressor.get(), header);

  // The format carries no check value; a truncated download shows as less output
  // than its header announced.
  const bool whole = error == MSPACK_ERR_OK && !system.writeFailed && system.produced >= system.outputLimit;
  std::string target = whole ? ResolvePath((dir / *name).string()) : std::string();
  if (!whole || std::rename(temp.c_str(), target.c_str()) != 0) {
    if (!temp.empty()) std::remove(temp.c_str());
    return {};
  }
  std::error_code sameError;
  if (!fs::equivalent(source, target, sameError)) std::remove(source.c_str());
  return target;
}

}  // namespace

std::string ExpandFile(const std::string& sourcePath) { return Expand(sourcePath, false); }

std::string ExpandDownload(const std::string& downloadPath) {
  std::string expanded = Expand(downloadPath, true);
  if (expanded.empty()) {
    std::error_code ignored;
    fs::remove(ResolvePath(downloadPath), ignored);
  }
  return expanded;
}
