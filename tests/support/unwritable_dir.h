#pragma once
// Makes a directory refuse new files and deletions for the life of the object,
// also for the superuser (through the immutable attribute where the file system
// has it), so that tests of failed writes and deletions run wherever they can.

#include <string>

class ScopedUnwritableDir {
 public:
  explicit ScopedUnwritableDir(std::string dir);
  ~ScopedUnwritableDir();
  ScopedUnwritableDir(const ScopedUnwritableDir&) = delete;
  ScopedUnwritableDir& operator=(const ScopedUnwritableDir&) = delete;

  // Whether creating a file in the directory really fails now.
  bool Works() const { return works_; }

 private:
  std::string dir_;
  bool immutable_ = false;
  bool works_ = false;
};
