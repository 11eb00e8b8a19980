#pragma once
// The modem database "QuarCom.Mdm" in the program directory: a settings-style text file
// with a list of modems, a [Default] profile, and one section per modem holding the
// texts where that modem differs from the default.
//
//   [Modems]
//   Hayes Compatible=Hayes        <- the name shown, "=", the modem's section
//   Generic 56K (V.90/V.92)=Generic56K
//                                 <- the list ends at a blank line or a line without "="
//   [Default]
//   Init=ATE0V1Q0X4&C1&D2^M
//   ...
//   [Generic56K]
//   Econ=\N3

#include <string>
#include <vector>

#include "modem/modem_profile.h"

struct ModemListEntry {
  std::string name;     // as the customer sees it
  std::string section;  // where the modem's texts are
};

class ModemDatabase {
 public:
  explicit ModemDatabase(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }

  // Whether the file can be read: a regular file of sane size, as the settings file
  // is read. A FIFO, a device or a huge file is refused without blocking or reading on.
  bool Readable() const;
  // The modems of the "[Modems]" section, in file order; false when the file cannot be
  // read. The section's lines are taken as they stand, not through the settings reader.
  bool ReadModemList(std::vector<ModemListEntry>& modems) const;
  // The thirteen texts of [Default]; a missing file or key gives an empty text.
  ModemProfile ReadDefaults() const;
  // The texts of a modem's section, each from `defaults` where the section lacks it.
  ModemProfile ReadModem(const std::string& section, const ModemProfile& defaults) const;

 private:
  std::string path_;
};
