#pragma once
// Our own private-profile ("INI") reader and writer: sections in square brackets,
// key=value lines, names compared without regard to letter case, values replaced
// in place, the file replaced atomically on every write.

#include <string>

class PrivateProfile {
 public:
  // `ownerOnly`: every write leaves the file readable and writable by its owner alone
  // (a file that holds a secret); otherwise a rewritten file keeps its permissions.
  explicit PrivateProfile(std::string path, bool ownerOnly = false)
      : path_(std::move(path)), ownerOnly_(ownerOnly) {}

  const std::string& path() const { return path_; }

  // The value with blanks trimmed at both ends and cut to 254 characters,
  // or the default when the file, section or key is missing.
  std::string Read(const std::string& section, const std::string& key, const std::string& defaultValue) const;
  // Creates the file, section or key as needed. A line break in the value is
  // removed so that a value can never add keys or sections; a section or key
  // name that could do so is refused. Returns false when nothing was written.
  bool Write(const std::string& section, const std::string& key, const std::string& value) const;

 private:
  std::string path_;
  bool ownerOnly_ = false;
};
