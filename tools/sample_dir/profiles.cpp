// The modem database "QuarCom.Mdm" and the settings file "QuarNet.INI".

#include <cstdio>
#include <utility>

#include "base/private_profile.h"
#include "sample_dir.h"

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The profile every modem starts from: verbose result words, extended results
// (BUSY, NO DIAL TONE), echo off, and the usual carrier and DTR handling.
const Entries kDefaultProfile = {{"Init", "ATE0V1Q0X4&C1&D2^M"},
                                 {"Prefix", "AT"},
                                 {"Suffix", "^M"},
                                 {"Tone", "DT"},
                                 {"Pulse", "DP"},
                                 {"Reset", "Z"},
                                 {"HangUp", "H0"},
                                 {"Escape", "+++"},
                                 {"Ack", "OK"},
                                 {"Success", "CONNECT"},
                                 {"Failure", "NO CARRIER"},
                                 {"Econ", "&Q5"},
                                 {"Dcon", "&Q5%C1"}};

// Writes keys in vector order and stops at the first failed write, returning false.
bool WriteSection(const PrivateProfile& file, const std::string& section, const Entries& entries) {
  for (const auto& [key, value] : entries)
    if (!file.Write(section, key, value)) return false;
  return true;
}

}  // namespace

bool WriteModemDatabase(const std::string& path) {
  // The old file is removed so that keys from an earlier file do not survive. Its result is
  // ignored, so a missing file is not an error.
  std::remove(path.c_str());
  const PrivateProfile file(path);
  // Each key is the name shown for a modem, and its value names the section written below for that
  // modem.
  const std::vector<std::pair<std::string, std::string>> modems = {{"Hayes Compatible", "Hayes"},
                                                                   {"Generic 56K (V.90/V.92)", "Generic56K"},
                                                                   {"Generic 33.6K (V.34)", "Generic336"},
                                                                   {"Generic 14.4K (V.32bis)", "Generic144"},
                                                                   {"ISDN Terminal Adapter", "ISDN"}};
  if (!WriteSection(file, "Modems", modems)) return false;
  // The section-specific entries written next each list only the keys they set.
  if (!WriteSection(file, "Default", kDefaultProfile)) return false;
  // The chain stops at the first section that fails to write.
  return WriteSection(file, "Hayes", {{"Init", "ATE0V1Q0X4&C1&D2^M"}}) &&
         WriteSection(file, "Generic56K",
                      {{"Init", "AT&FE0V1Q0X4&C1&D2S0=0^M"}, {"Econ", "\\N3"}, {"Dcon", "\\N3%C1"}}) &&
         WriteSection(file, "Generic336", {{"Init", "AT&FE0V1X4&C1&D2^M"}, {"Econ", "&M4"}, {"Dcon", "&M4&K3"}}) &&
         WriteSection(file, "Generic144", {{"Init", "ATE0V1X4^M"}, {"Dcon", "&Q5S46=138"}}) &&
         // A terminal adapter corrects errors itself, so it has no switches to offer.
         WriteSection(file, "ISDN", {{"Init", "AT&FE0V1^M"}, {"Tone", "D"}, {"Econ", ""}, {"Dcon", ""}});
}

bool WriteSettingsFile(const std::string& path, const std::string& currentForm) {
  std::remove(path.c_str());
  // The file is created for its owner only, since it holds the dial number and order settings.
  const PrivateProfile file(path, /*ownerOnly=*/true);
  Entries communications = {
      {"ComPort", "1"},      {"BaudRate", "57600"}, {"DialPrefix", "1-555"},          {"DialNumber", "014-6633"},
      {"UseInternet", "NO"}, {"ShowFTPForm", "NO"}, {"ModemName", "Hayes Compatible"}};
  // Appending kDefaultProfile gives the Communications section the same command keys as the
  // Default modem section.
  communications.insert(communications.end(), kDefaultProfile.begin(), kDefaultProfile.end());
  communications.push_back({"EconSwitch", "0"});
  communications.push_back({"DconSwitch", "0"});
  return WriteSection(file, "Communications", communications) &&
         WriteSection(
             file, "OrderInfo",
             {{"OrderFile", currentForm}, {"Disclaimer", "NO"}, {"LastShipFreq", "1"}, {"AccountBalance", "0"}}) &&
         WriteSection(file, "Options",
                      {{"LoadOrderOnStart", "YES"},
                       {"ViewDescriptions", "YES"},
                       {"DownloadDescriptions", "YES"},
                       {"FindInDescriptions", "0"},
                       {"DescWindowPercent", "18"},
                       {"BackgroundFile", "WORLDS.DIB"},
                       {"FirstTimeMessage", "YES"},
                       {"FirstTimeAutoOrder", "YES"},
                       {"PrintTitleFont", "Times New Roman"},
                       {"PrintItemFont", "Arial"},
                       {"PrintAllItems", "False"}});
}
