#pragma once
// The modem link: the serial line primitives on which the host dialogue is built
// (read into one receive buffer, send, send-and-wait, lost carrier, cancel) and the
// modem control (reset, hang-up, dialling, connect speed, the host's greeting).
// It owns the link state. Every wait polls the port and yields to the event loop,
// and every time is read from the Clock port.

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "modem/modem_profile.h"
#include "modem/serial_port.h"

enum class ResetMode { HangUpAndReset, ResetAndInitialise };

// The message box of a line event of the serial control; empty for the events that
// only report data or line states.
std::string CommEventText(int event);

class ModemLink {
 public:
  ModemLink(AppCore& core, SerialPort& port, const ModemProfile& profile);

  // Link state.
  std::string ReceiveBuffer;              // every byte read since it was last cleared
  std::int16_t TransferMode = 0;          // 3 while a file is being moved
  std::int32_t ExpectedTransferSize = 0;  // the denominator of the transfer's progress
  std::int16_t ExpectedTransferCrc = 0;   // announced by the host for a file it sends
  std::string DownloadTargetPath;         // the file that receives a download
  std::int32_t ConnectSpeed = 0;          // from the modem's connect line

  // Serial line primitives.
  bool OpenCommPort(int port, long speed);
  void CloseCommPort(bool showStatus, bool beep);
  void ClearPortBuffers();
  bool ReadPort();
  long WritePort(const std::string& text);
  bool SendData(const std::string& text);
  bool WaitForReply(const std::string& text, const std::string& expected, int attempts, int timeoutSeconds);
  bool CheckCarrierLost();
  bool CheckCancel();
  // A line event of the serial control.
  void OnComm(int event);

  // Modem control.
  void ResetModem(ResetMode mode);
  bool DialWithRetries(const std::string& dialString, const std::string& expected, int attempts,
                       int timeoutSeconds);
  bool ReadConnectSpeed();
  bool ConnectToHost();

  bool PortOpen() const { return port_.IsOpen(); }

 private:
  double Now() const;
  void Yield();
  // Sends Prefix + command + Suffix (or the command alone) and waits for the Ack.
  bool SendModemCommand(const std::string& command, int timeoutSeconds, bool alone = false);
  // One look at what the modem answered to the dial string; Failed has told the customer.
  enum class DialStep { Wait, Connected, Failed, Busy };
  DialStep DialOutcome(const std::string& expected);
  void BusyCountdown(bool& cancelled);
  void FailDialling(const std::string& status, const std::string& title, const std::string& text);

  AppCore& core_;
  SerialPort& port_;
  const ModemProfile& profile_;
};

// Caret notation in modem strings: "^" and a letter become that control character
// ("^M" is CR, "^j" LF); a caret before anything else, or at the end, stays a caret.
std::string ExpandControlNotation(const std::string& text);
