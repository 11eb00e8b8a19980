#include "base/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/temporary_files.h"

namespace {

FileError ErrorOf(int code, FileError::Step step) {
  // A failure that set no errno (a write that wrote nothing) is still an I/O error.
  if (code == 0) code = EIO;
  return FileError{code, std::strerror(code), step};
}

// Closes the descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

FileResult<std::string> ReadFrom(int fd, std::size_t sizeHint, std::size_t maxBytes = std::string::npos) {
  std::string content;
  // Sized once from the file's length, so that a large file is not copied as it
  // grows; reading goes on to the real end in case the length changed meanwhile.
  content.reserve(sizeHint + 1);
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return ErrorOf(errno, FileError::Step::Read);
    }
    if (static_cast<std::size_t>(n) > maxBytes - content.size()) return ErrorOf(EFBIG, FileError::Step::Read);
    content.append(block, static_cast<std::size_t>(n));
  }
  return content;
}

// Writes every byte, going on after a write that was interrupted or wrote less.
std::optional<FileError> WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrorOf(n < 0 ? errno : 0, FileError::Step::Write);
    written += static_cast<std::size_t>(n);
  }
  return std::nullopt;
}

// Removes the temporary files that a save of the same file left beside it when it
// was interrupted; nothing else, however alike its name.
void RemoveTemporariesBeside(const std::filesystem::path& dir, const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (!IsTemporaryNameBeside(it->path().filename().string(), name)) continue;
    std::error_code ignored;
    if (it->symlink_status(ignored).type() == fs::file_type::regular) fs::remove(it->path(), ignored);
  }
}

}  // namespace

FileResult<std::string> ReadWholeFile(const std::string& path) {
  // Read directly so that a read error is reported rather than taken for the end of the file.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return ErrorOf(errno, FileError::Step::Open);
  struct stat info {};
  const bool regular = ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode);
  return ReadFrom(fd.get(), regular ? static_cast<std::size_t>(info.st_size) : 0);
}

FileResult<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes) {
  // Opened without waiting, so that a FIFO without a writer does not block; what it
  // is decides before anything is read.
  const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return ErrorOf(errno, FileError::Step::Open);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return ErrorOf(errno, FileError::Step::Open);
  if (!S_ISREG(info.st_mode)) return FileError{EINVAL, "Not a regular file", FileError::Step::Open};
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) return ErrorOf(EFBIG, FileError::Step::Open);
  return ReadFrom(fd.get(), static_cast<std::size_t>(info.st_size), maxBytes);
}

FileResult<void> ReplaceFileAtomically(const std::string& path, const std::string& bytes, bool ownerOnly) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  RemoveTemporariesBeside(dir, target.filename().string());
  std::random_device random;
  const std::string temp = (dir / TemporaryNameBeside(target.filename().string(), random())).string();
  mode_t mode = ownerOnly ? 0600 : 0666;
  if (!ownerOnly) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) mode = existing.st_mode & 0777;
  }
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return ErrorOf(errno, FileError::Step::Open);
  if (ownerOnly) ::fchmod(fd, 0600);
  std::optional<FileError> error = WriteAll(fd, bytes);
  if (!error && ::fsync(fd) != 0) error = ErrorOf(errno, FileError::Step::Write);
  if (::close(fd) != 0 && !error) error = ErrorOf(errno, FileError::Step::Write);
  if (!error && std::rename(temp.c_str(), path.c_str()) != 0) error = ErrorOf(errno, FileError::Step::Write);
  if (error) {
    std::remove(temp.c_str());
    return *error;
  }
  return {};
}

FileResult<void> WriteToFile(const std::string& path, const std::string& bytes, WriteMode mode) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return ErrorOf(errno, FileError::Step::Open);
  std::optional<FileError> error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && !error) error = ErrorOf(errno, FileError::Step::Write);
  if (error) return *error;
  return {};
}
