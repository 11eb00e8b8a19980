#pragma once
// An in-process modem behind the SerialPort port, in virtual time: the demo
// distributor's Hayes modem and host, driven by the FakeClock, with the line's
// traffic recorded and raw bytes that can be put on the line at a chosen time.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "demo_host.h"
#include "hayes_modem.h"
#include "modem/serial_port.h"
#include "support/scripted_ui.h"

class SimulatedModem : public SerialPort {
 public:
  explicit SimulatedModem(FakeClock& clock);

  void Open(const SerialLineSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  long InBufferCount() override;
  std::string Input() override;
  void Output(const std::string& bytes) override;
  void ClearInBuffer() override;
  void ClearOutBuffer() override {}
  std::vector<int> TakeLineEvents() override {
    std::vector<int> taken;
    taken.swap(lineEvents);
    return taken;
  }

  // Bytes that reach the program `afterMs` from now, past the modem.
  void Deliver(const std::string& bytes, std::int64_t afterMs = 0);
  // Outcomes of the next dial commands; connect when none is left.
  void QueueDial(DialResult::Kind kind, std::string speed = "9600/ARQ");

  HayesModem modem;
  DemoHost host;
  bool answers = true;      // false: nothing on the line reacts to the program
  std::string openError;    // Open fails with this description
  std::string outputError;  // Output fails with this description
  std::vector<SerialLineSettings> opens;
  int closes = 0;
  std::string sent;                      // every byte the program handed over
  std::vector<std::size_t> pieces;       // the size of each Output
  std::vector<std::int64_t> pieceTimes;  // the tick of each Output
  std::vector<std::string> modemLog;     // command lines and result words
  std::vector<std::string> dialled;      // the numbers dialled
  std::vector<int> lineEvents;           // line events the control noticed, not yet taken

 private:
  void Pump();

  FakeClock& clock_;
  bool open_ = false;
  std::string waiting_;
  std::deque<DialResult> dials_;
  std::vector<std::pair<std::int64_t, std::string>> scheduled_;
};
