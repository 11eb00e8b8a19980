#pragma once
// The modem control on the serial line: reset and initialisation, hang-up,
// dialling with retries, the connect speed, the answer to the host's greeting, and
// closing the line (hang up, close the port, hand the commands back).

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "modem/modem_profile.h"
#include "modem/serial_line.h"

enum class ResetMode { HangUpAndReset, ResetAndInitialise };

class ModemControl {
 public:
  ModemControl(AppCore& core, SerialLine& line, const ModemProfile& profile);

  std::int32_t ConnectSpeed = 0;  // from the modem's connect line

  void ResetModem(ResetMode mode);
  bool DialWithRetries(const std::string& dialString, const std::string& expected, int attempts,
                       int timeoutSeconds);
  bool ReadConnectSpeed();
  bool ConnectToHost();
  void CloseCommPort(bool showStatus, bool beep);
  // True when the customer cancelled: the line is closed and the customer told.
  bool CheckCancel();

 private:
  // Sends Prefix + command + Suffix (or the command alone) and waits for the Ack.
  bool SendModemCommand(const std::string& command, int timeoutSeconds, bool alone = false);
  // One look at what the modem answered to the dial string; Failed has told the customer.
  enum class DialStep { Wait, Connected, Failed, Busy };
  DialStep DialOutcome(const std::string& expected);
  void BusyCountdown(bool& cancelled);
  void FailDialling(const std::string& status, const std::string& title, const std::string& text);

  AppCore& core_;
  SerialLine& line_;
  const ModemProfile& profile_;
};

// Caret notation in modem strings: "^" and a letter become that control character
// ("^M" is CR, "^j" LF); a caret before anything else, or at the end, stays a caret.
std::string ExpandControlNotation(const std::string& text);
