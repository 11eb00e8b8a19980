/*
 * Implements SerialLine over a SerialPort. ReadPort appends every waiting byte to ReceiveBuffer,
 * SendData writes in pieces through WritePort, and WaitForReply sends and then polls
 * CheckCarrierLost (which reads) until the expected text appears in the buffer. OpenCommPort
 * relies on WaitForReply to check that a modem answers. Every loop yields to the event loop and
 * watches the cancel flag or the clock, and file-move progress is reported from both reading and
 * sending.
 */
#include "modem/serial_line.h"

#include <algorithm>
#include <exception>

namespace {

// The size of the port's buffers; SendData sizes each piece from what is left of it.
constexpr long kBufferSize = 30000;
constexpr const char* kProgramTitle = "Quarnwick Online";

}  // namespace

std::string CommEventText(int event) {
  switch (event) {
    case comEventBreak:
      return "A Break was received.   ";
    case comEventCTSTO:
      return "CTS Timeout.   ";
    case comEventDSRTO:
      return "DSR Timeout.   ";
    case comEventFrame:
      return "Framing Error   ";
    case comEventOverrun:
      return "Data Lost.   ";
    case comEventCDTO:
      return "CD (RLSD) Timeout.   ";
    case comEventRxOver:
      return "Receive buffer overflow.   ";
    case comEventRxParity:
      return "Parity Error.   ";
    case comEventTxFull:
      return "Transmit buffer full.   ";
    case comEventDCB:
      return "Unexpected error retrieving DCB   ";
    default:
      return "";
  }
}

SerialLine::SerialLine(AppCore& core, SerialPort& port) : core_(core), port_(port) {
  // Line events of the port reach OnComm through this callback, which holds this object's address.
  port_.OnComm = [this](int event) { OnComm(event); };
}

// TickCount is taken as milliseconds: 12345 gives 12.345 seconds.
double SerialLine::Now() const { return static_cast<double>(core_.feedback.clock().TickCount()) / 1000.0; }

void SerialLine::Yield() { core_.ui().Yield(); }

void SerialLine::OnComm(int event) {
  const std::string text = CommEventText(event);
  if (!text.empty()) core_.ui().Message(kProgramTitle, text, MsgIcon::Warning, MsgButtons::Ok);
}

bool SerialLine::OpenCommPort(int port, long speed) {
  try {
    if (port_.IsOpen()) port_.Close();
    // Throwing here sends a bad port number through the same close-and-message path as a failure
    // of the control.
    if (port < 1 || port > 4) throw SerialPortError("Invalid port number");
    SerialLineSettings settings;
    settings.device = core_.settings.ComDevice(port);
    settings.baudRate = speed;
    port_.Open(settings);
  } catch (const std::exception& error) {
    port_.Close();
    core_.ui().Message("Communications Error",
                       std::string("An error occurred while opening the communications port. (Error: ") +
                           error.what() + ")" + kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  // Two tries, of up to five seconds each, for OK in answer to the bare AT command.
  if (WaitForReply("AT\r", "OK", 2, 5)) return true;
  // A port that does not answer is not left open until the next command.
  port_.Close();
  core_.ui().Message(kProgramTitle, "The port cannot be opened.", MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

void SerialLine::ClosePort() {
  port_.Close();
  ReceiveBuffer.clear();
}

void SerialLine::ClearPortBuffers() {
  port_.ClearInBuffer();
  port_.ClearOutBuffer();
}

bool SerialLine::ReadPort() {
  if (!port_.IsOpen()) return false;
  try {
    while (port_.InBufferCount() > 0) {
      const std::string bytes = port_.Input();
      // A read that yields nothing while bytes were counted ends the read as a failure and closes
      // the cancel dialog.
      if (bytes.empty()) {
        core_.feedback.CloseCancelDialog();
        return false;
      }
      ReceiveBuffer += bytes;
      // Progress here is the whole buffer's length measured against the expected size.
      if (TransferMode == TransferModeCode::FileMoving && ExpectedTransferSize > 0)
        core_.feedback.StepProgressValue(static_cast<double>(ReceiveBuffer.size()), ExpectedTransferSize);
      Yield();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

long SerialLine::WritePort(const std::string& text) {
  try {
    port_.Output(text);
    return static_cast<long>(text.size());
  } catch (const std::exception& error) {
    core_.ui().Message(kProgramTitle, error.what(), MsgIcon::Warning, MsgButtons::Ok);
    return 0;
  }
}

bool SerialLine::SendData(const std::string& text) {
  if (!port_.IsOpen()) return false;
  try {
    std::string rest = text;
    while (!rest.empty()) {
      // At least one byte goes out on every pass: with the receive buffer full the
      // room would be nothing, and the loop would never end.
      const long room = std::max(kBufferSize - port_.InBufferCount(), 1L);
      std::string piece;
      if (static_cast<long>(rest.size()) > room) {
        piece = rest.substr(0, static_cast<std::size_t>(room));
        rest.erase(0, static_cast<std::size_t>(room));
      } else {
        piece.swap(rest);
      }
      // A short write (WritePort gives 0 after its message) ends the send.
      if (WritePort(piece) < static_cast<long>(piece.size())) {
        core_.feedback.CloseCancelDialog();
        return false;
      }
      if (TransferMode == TransferModeCode::FileMoving && ExpectedTransferSize > 0)
        core_.feedback.StepProgressValue(static_cast<double>(piece.size()), ExpectedTransferSize, true);
      Yield();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool SerialLine::WaitForReply(const std::string& text, const std::string& expected, int attempts,
                              int timeoutSeconds) {
  // No tries, no time or nothing to look for gives false at once, without sending.
  if (attempts <= 0 || timeoutSeconds <= 0 || expected.empty()) return false;
  // The length mark outlives the attempts, so the idle timer compares against the longest buffer
  // seen so far.
  std::size_t lengthMark = 0;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    const double start = Now();
    if (!text.empty() && !SendData(text)) return false;
    Yield();
    double lastProgress = Now();
    do {
      if (CheckCarrierLost()) return false;
      if (TransferMode == TransferModeCode::FileMoving) {
        if (ReceiveBuffer.size() > lengthMark) {
          lastProgress = Now();
          lengthMark = ReceiveBuffer.size();
        } else if (Now() > lastProgress + 30) {
          return false;  // a transfer whose line stays silent for half a minute
        }
      }
      // The search covers the whole receive buffer, including bytes received before this call.
      if (ReceiveBuffer.find(expected) != std::string::npos) return true;
      Yield();
      if (core_.feedback.CancelRequested) return false;
    } while (!(Now() > start + timeoutSeconds));
  }
  return false;
}

bool SerialLine::CheckCarrierLost() {
  Yield();
  // A closed port or a failed read counts as a lost carrier.
  if (!ReadPort()) return true;
  return ReceiveBuffer.find("NO CARRIER") != std::string::npos;
}
