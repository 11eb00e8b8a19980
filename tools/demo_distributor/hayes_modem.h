#pragma once
// A Hayes-style modem as the computer sees it across the serial line: command mode
// with echo, verbose or numeric result codes, dialling with a chosen outcome, the
// "+++" escape with its guard time, and NO CARRIER when the call ends. It knows
// nothing of what is at the far end of a call: the owner connects the line to a
// host through the callbacks. Time comes in from outside (milliseconds), so the
// same modem runs on a pseudo-terminal in real time and in tests in virtual time.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the far end does when a number is dialled.
struct DialResult {
  enum Kind { Connect, Busy, NoDialTone, NoAnswer, NoCarrier, Voice, Silent };
  Kind kind = Connect;
  std::string speed = "9600/ARQ";  // the text after CONNECT
  std::int64_t delayMs = 3000;     // from the dial command to the result
};

class HayesModem {
 public:
  // Bytes typed by the computer at the given time.
  void FromComputer(const std::string& bytes, std::int64_t nowMs);
  // Lets time pass: due dial results, and an escape whose closing guard time is over.
  void Tick(std::int64_t nowMs);
  // The computer dropped DTR (closed the port): a call in progress ends.
  void PortClosed(std::int64_t nowMs);
  // Data from the host of the call, and the host hanging up.
  void FromHost(const std::string& bytes);
  void HostHangsUp();

  // Everything the modem sent to the computer since the last call.
  std::string TakeOutput();

  bool online() const { return online_; }
  bool inCall() const { return inCall_; }
  bool echo() const { return echo_; }
  bool verbose() const { return verbose_; }

  // Asked for the outcome of each dial command, with the number dialled.
  std::function<DialResult(const std::string& number)> onDial;
  // A call connected; the host may greet the caller with FromHost.
  std::function<void()> onConnect;
  // Bytes from the computer while online (the escape's pluses included).
  std::function<void(const std::string&)> onData;
  // The call ended from this side (hang-up command, dropped DTR, aborted dial).
  std::function<void()> onHangUp;
  // Every command line received, without "AT" and the CR, and every result word sent.
  std::function<void(const std::string& line)> onLog;

  // The guard time of the escape (register S12, in fiftieths of a second).
  std::int64_t guardMs = 1000;

 private:
  void CommandByte(char c, std::int64_t nowMs);
  void OnlineByte(char c, std::int64_t nowMs);
  void Execute(const std::string& line, std::int64_t nowMs);
  void Result(const std::string& word, int code);
  void EndCall(bool tellHost);
  void Log(const std::string& line) {
    if (onLog) onLog(line);
  }

  std::string output_;
  std::string line_;     // the command line being typed
  bool sawA_ = false;    // "A" typed, waiting for "T"
  bool inLine_ = false;  // after "AT"
  bool echo_ = true;
  bool verbose_ = true;
  bool quiet_ = false;
  bool online_ = false;  // data passes to the host
  bool inCall_ = false;  // a call is up (online or escaped to command mode)
  // A dial waiting for its result.
  bool dialling_ = false;
  DialResult pending_;
  std::int64_t resultDueMs_ = 0;
  // The escape: time of the last byte from the computer, pluses counted so far.
  std::int64_t lastByteMs_ = -1'000'000;
  std::int64_t lastPlusMs_ = 0;
  int pluses_ = 0;
};
