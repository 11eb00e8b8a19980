#pragma once
// The serial line primitives on which the host dialogue is built: open the port
// and check that the modem answers, read into one receive buffer, send,
// send-and-wait, lost carrier. It owns the line's state. Every wait polls the port
// and yields to the event loop, and every time is read from the Clock port.

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "modem/serial_port.h"

// The message box of a line event of the serial control; empty for the events that
// only report data or line states.
std::string CommEventText(int event);

// Whether a file is being moved over the line: the idle timeout of the waits and
// the progress reports apply only while it is. Any value but FileMoving means none.
enum class TransferModeCode : std::int16_t {
  NoTransfer = 0,
  TransferEnded = 2,
  FileMoving = 3,
};

class SerialLine {
 public:
  SerialLine(AppCore& core, SerialPort& port);

  // Line state.
  std::string ReceiveBuffer;  // every byte read since it was last cleared
  TransferModeCode TransferMode = TransferModeCode::NoTransfer;
  std::int32_t ExpectedTransferSize = 0;  // the denominator of the transfer's progress
  std::int16_t ExpectedTransferCrc = 0;   // announced by the host for a file it sends
  std::string DownloadTargetPath;         // the file that receives a download

  bool OpenCommPort(int port, long speed);
  // Closes the port and drops what was received; the modem control hangs up first.
  void ClosePort();
  void ClearPortBuffers();
  bool ReadPort();
  long WritePort(const std::string& text);
  bool SendData(const std::string& text);
  bool WaitForReply(const std::string& text, const std::string& expected, int attempts, int timeoutSeconds);
  bool CheckCarrierLost();
  // A line event of the serial control.
  void OnComm(int event);

  bool PortOpen() const { return port_.IsOpen(); }
  // The clock in seconds, as every wait on the line counts it.
  double Now() const;

 private:
  void Yield();

  AppCore& core_;
  SerialPort& port_;
};
