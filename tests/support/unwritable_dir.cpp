/*
 * Locks a directory for a test by removing its write permission and, when running as root, by also
 * setting the file system's immutable flag. A probe file then checks whether creation really
 * fails, and the destructor undoes both steps.
 */
#include "support/unwritable_dir.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>

namespace {

bool SetImmutable(const std::string& dir, bool on) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // Only the immutable bit changes; the directory's other attribute flags are kept.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace

ScopedUnwritableDir::ScopedUnwritableDir(std::string dir) : dir_(std::move(dir)) {
  ::chmod(dir_.c_str(), 0500);
  // The superuser ignores permission bits, so for root only the immutable flag stops writes;
  // immutable_ records whether it must be cleared later.
  if (::geteuid() == 0) immutable_ = SetImmutable(dir_, true);
  const std::string probe = dir_ + "/.probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  // Works is true only if the probe could not be created; a probe that was created is removed at
  // once.
  works_ = fd < 0;
  if (fd >= 0) {
    ::close(fd);
    ::unlink(probe.c_str());
  }
}

ScopedUnwritableDir::~ScopedUnwritableDir() {
  if (immutable_) SetImmutable(dir_, false);
  ::chmod(dir_.c_str(), 0700);
}
