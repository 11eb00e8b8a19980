#pragma once
// The modem profile of the sample settings: a Hayes-style modem with verbose results.

#include "modem/modem_profile.h"

inline ModemProfile SampleProfile() {
  ModemProfile profile;
  profile.Init = "ATE0V1Q0X4&C1&D2^M";
  profile.Prefix = "AT";
  profile.Suffix = "^M";
  profile.Tone = "DT";
  profile.Pulse = "DP";
  profile.Reset = 'Z';
  profile.HangUp = "H0";
  profile.Escape = "+++";
  profile.Ack = "OK";
  profile.Success = "CONNECT";
  profile.Failure = "NO CARRIER";
  profile.Econ = "&Q5";
  profile.Dcon = "&Q5%C1";
  return profile;
}
