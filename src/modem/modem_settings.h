#pragma once
// The modem profile in force, owned for the whole run: loaded at start-up from the
// settings file over the modem database's defaults, changed by the Advanced dialog,
// read by every connection.

#include <cstdint>
#include <optional>
#include <string>

#include "base/app_core.h"
#include "modem/modem_database.h"
#include "modem/modem_profile.h"

class ModemSettings {
 public:
  explicit ModemSettings(AppCore& core) : core_(core) {}

  ModemProfile profile;

  // Section Communications of the settings file, each text defaulting to the same key
  // of the database's [Default]; a missing database leaves those defaults empty. False
  // (after the message) when a switch cannot be read.
  bool LoadModemSettings();
  // Stores a profile chosen in the Advanced dialog in the settings file and in memory;
  // `modemName` is written too when it is given. False when the file could not take
  // every value.
  bool StoreProfile(const ModemProfile& chosen, const std::optional<std::string>& modemName);

  ModemDatabase Database() const { return ModemDatabase(core_.paths.InProgramDir("QuarCom.Mdm")); }
  AppCore& core() { return core_; }

 private:
  AppCore& core_;
};

// A switch as the settings file holds it ("-1" on, "0" off): the number of the text,
// nothing when it does not fit 16 bits.
std::optional<std::int16_t> ParseSwitch(const std::string& text);
