/*
 * Loads and stores the modem profile held in ModemSettings::profile. Each text comes from the
 * settings file, falling back to the database's [Default], and the two switches are parsed from
 * their stored text.
 */
#include "modem/modem_settings.h"

#include <cmath>
#include <limits>

std::optional<std::int16_t> ParseSwitch(const std::string& text) {
  // Rounding comes first, then the 16-bit range check: a parsed 2.6 becomes 3, and a parsed 40000
  // gives nothing.
  const double value = std::round(ParseNumber(text));
  if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
    return std::nullopt;
  return static_cast<std::int16_t>(value);
}

bool ModemSettings::LoadModemSettings() {
  const ModemProfile defaults = Database().ReadDefaults();
  for (const ModemProfileKey& key : ModemProfileKeys)
    profile.*key.text = core_.settings.ModemText(std::string(key.key), defaults.*key.text);
  const std::optional<std::int16_t> econ = ParseSwitch(core_.settings.EconSwitch());
  const std::optional<std::int16_t> dcon = ParseSwitch(core_.settings.DconSwitch());
  profile.EconSwitch = econ.value_or(0);
  profile.DconSwitch = dcon.value_or(0);
  if (econ && dcon) return true;
  core_.ui().Message(
      "File Read Error",
      std::string("An error occurred while trying to read the QuarNet.ini file.") + kTechSupportSuffix,
      MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

bool ModemSettings::StoreProfile(const ModemProfile& chosen, const std::optional<std::string>& modemName) {
  const Settings& settings = core_.settings;
  bool stored = !modemName || settings.SetModemName(*modemName);
  for (const ModemProfileKey& key : ModemProfileKeys)
    stored = settings.SetModemText(std::string(key.key), chosen.*key.text) && stored;
  stored = settings.SetEconSwitch(chosen.EconSwitch != 0) && stored;
  stored = settings.SetDconSwitch(chosen.DconSwitch != 0) && stored;
  // The profile in memory changes even when the file refused a value.
  profile = chosen;
  return stored;
}
