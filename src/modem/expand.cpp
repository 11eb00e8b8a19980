#include "modem/expand.h"

#include <fcntl.h>
#include <mspack.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

#include "base/paths.h"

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
  if (have == sizeof start &&
      (std::memcmp(start, kSignature, sizeof start) == 0 || std::memcmp(start, kBasicSignature, sizeof start) == 0))
    return Kind::Compressed;
  return Kind::Plain;
}

struct DecompressorDeleter {
  void operator()(msszdd_decompressor* d) const { mspack_destroy_szdd_decompressor(d); }
};

// A new, empty file beside the target for the expanded bytes, made here so that
// nothing planted under its name is followed.
std::string CreateTempBeside(const fs::path& dir, const std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 10; ++attempt) {
    const std::string temp = (dir / ("." + name + "." + std::to_string(random()) + ".tmp")).string();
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

std::string ExpandFile(const std::string& sourcePath) {
  const std::string source = ResolvePath(sourcePath);
  switch (KindOf(source)) {
    case Kind::Unreadable:
      return {};
    case Kind::Plain:
      // Copied unchanged onto itself: the file already is its own expansion.
      return source;
    case Kind::Compressed:
      break;
  }

  std::unique_ptr<msszdd_decompressor, DecompressorDeleter> decompressor(mspack_create_szdd_decompressor(nullptr));
  if (!decompressor) return {};
  msszddd_header* header = decompressor->open(decompressor.get(), source.c_str());
  if (!header) return {};
  const char missingChar = header->missing_char;
  const off_t expectedLength = header->length;

  const fs::path sourceFile(source);
  const fs::path dir = sourceFile.parent_path();
  const std::optional<std::string> name = ExpandedFileName(sourceFile.filename().string(), missingChar);
  std::string temp;
  int error = MSPACK_ERR_ARGS;
  if (name) {
    temp = CreateTempBeside(dir.empty() ? fs::path(".") : dir, *name);
    if (!temp.empty()) error = decompressor->extract(decompressor.get(), header, temp.c_str());
  }
  decompressor->close(decompressor.get(), header);

  // The format carries no check value; a truncated download shows as less than
  // the length its header announced. Bytes past that length are padding (the
  // compressor pads an empty file with one) and are cut off.
  std::error_code fileError;
  bool whole = error == MSPACK_ERR_OK && expectedLength >= 0;
  if (whole) {
    const std::uintmax_t expanded = fs::file_size(temp, fileError);
    const auto announced = static_cast<std::uintmax_t>(expectedLength);
    if (fileError || expanded < announced) whole = false;
    if (whole && expanded > announced) {
      fs::resize_file(temp, announced, fileError);
      whole = !fileError;
    }
  }
  const std::string target = whole ? ResolvePath((dir / *name).string()) : std::string();
  if (!whole || std::rename(temp.c_str(), target.c_str()) != 0) {
    if (!temp.empty()) std::remove(temp.c_str());
    return {};
  }
  if (!fs::equivalent(source, target, fileError)) std::remove(source.c_str());
  return target;
}
