#pragma once
// A fresh directory under the system's temporary directory, removed afterwards.

#include <filesystem>
#include <set>
#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The directory with a final separator, as the program keeps its ProgramDir.
  std::string dir() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // The names of the directory's entries, hidden ones included.
  std::set<std::string> Names() const;

 private:
  std::filesystem::path path_;
};
