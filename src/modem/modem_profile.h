#pragma once
// The modem profile in force: every command the link sends to the modem and every reply it
// waits for. The texts may hold caret notation for control characters ("^M" is CR).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct ModemProfile {
  std::string Init;     // initialisation command, sent alone
  std::string Prefix;   // put before every command and the dial string
  std::string Suffix;   // put after every command and the dial string; ends the connect line
  std::string Tone;     // tone dial command, between Prefix and the number
  std::string Pulse;    // pulse dial command: stored and edited, never dialled
  std::string Reset;    // reset command
  std::string HangUp;   // hang-up command
  std::string Escape;   // escape to command mode, sent alone
  std::string Ack;      // the modem's reply to a good command
  std::string Success;  // the modem's reply when the call connects
  std::string Failure;  // a further reply that means the call failed (taken literally)
  std::string Econ;     // turns on error correction
  std::string Dcon;     // turns on error correction with data compression

  // -1 on, 0 off. EconSwitch sends Econ (or Dcon) after the initialisation; DconSwitch
  // chooses Dcon over Econ.
  std::int16_t EconSwitch = 0;
  std::int16_t DconSwitch = 0;

  bool operator==(const ModemProfile&) const = default;
};

// The thirteen texts in the order the files and the dialog use them; the key is also the
// name of the value in the settings file and in the modem database.
struct ModemProfileKey {
  std::string_view key;
  std::string ModemProfile::*text;
};

inline constexpr std::array<ModemProfileKey, 13> ModemProfileKeys{{
    {"Init", &ModemProfile::Init},
    {"Prefix", &ModemProfile::Prefix},
    {"Suffix", &ModemProfile::Suffix},
    {"Tone", &ModemProfile::Tone},
    {"Pulse", &ModemProfile::Pulse},
    {"Reset", &ModemProfile::Reset},
    {"HangUp", &ModemProfile::HangUp},
    {"Escape", &ModemProfile::Escape},
    {"Ack", &ModemProfile::Ack},
    {"Success", &ModemProfile::Success},
    {"Failure", &ModemProfile::Failure},
    {"Econ", &ModemProfile::Econ},
    {"Dcon", &ModemProfile::Dcon},
}};
