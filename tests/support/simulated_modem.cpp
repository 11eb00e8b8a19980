/*
 * Joins the in-process Hayes modem and the demo host in virtual time. The constructor wires the
 * modem's callbacks to the host and the host's sends back to the modem, and the SerialPort calls
 * carry bytes between the program and the modem. Each read first pumps: the modem is ticked at the
 * fake clock's time, its output is queued for the program, and deliveries that have come due are
 * appended. Reads and writes throw unless the port is open, and closing drops the bytes not yet
 * read.
 */
#include "support/simulated_modem.h"

#include <algorithm>

SimulatedModem::SimulatedModem(FakeClock& clock) : clock_(clock) {
  modem.onDial = [this](const std::string& number) {
    dialled.push_back(number);
    // With no queued outcome, a default DialResult is answered.
    if (dials_.empty()) return DialResult{};
    const DialResult result = dials_.front();
    dials_.pop_front();
    return result;
  };
  modem.onConnect = [this] { host.CallConnected(); };
  modem.onData = [this](const std::string& bytes) { host.Received(bytes); };
  modem.onHangUp = [this] { host.CallEnded(); };
  modem.onLog = [this](const std::string& line) { modemLog.push_back(line); };
  host.send = [this](const std::string& bytes) { modem.FromHost(bytes); };
  host.hangUp = [this] {
    // A hang-up from the host drops the modem's call and also ends the host's own session.
    modem.HostHangsUp();
    host.CallEnded();
  };
}

void SimulatedModem::QueueDial(DialResult::Kind kind, std::string speed) {
  DialResult result;
  result.kind = kind;
  result.speed = std::move(speed);
  dials_.push_back(result);
}

void SimulatedModem::Open(const SerialLineSettings& settings) {
  opens.push_back(settings);
  if (!openError.empty()) throw SerialPortError(openError);
  open_ = true;
}

void SimulatedModem::Close() {
  if (!open_) return;
  open_ = false;
  ++closes;
  modem.PortClosed(clock_.now);
  waiting_.clear();
}

void SimulatedModem::Pump() {
  modem.Tick(clock_.now);
  const std::string fromModem = modem.TakeOutput();
  // With answers off, the modem's output is still taken but thrown away, so the line looks dead.
  if (answers) waiting_ += fromModem;
  // The stable sort keeps deliveries due at the same tick in the order of their Deliver calls. For
  // example, at tick 0, Deliver("a", 50) and then Deliver("b", 0): "b" arrives on the next pump,
  // and "a" on the first pump at tick 50 or later.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  while (!scheduled_.empty() && scheduled_.front().first <= clock_.now) {
    waiting_ += scheduled_.front().second;
    scheduled_.erase(scheduled_.begin());
  }
}

long SimulatedModem::InBufferCount() {
  if (!open_) throw SerialPortError("Operation valid only when the port is open");
  Pump();
  return static_cast<long>(waiting_.size());
}

std::string SimulatedModem::Input() {
  if (!open_) throw SerialPortError("Operation valid only when the port is open");
  Pump();
  std::string bytes;
  // The swap hands over all waiting bytes and leaves the buffer empty in one step.
  bytes.swap(waiting_);
  return bytes;
}

void SimulatedModem::Output(const std::string& bytes) {
  if (!open_) throw SerialPortError("Operation valid only when the port is open");
  if (!outputError.empty()) throw SerialPortError(outputError);
  sent += bytes;
  pieces.push_back(bytes.size());
  pieceTimes.push_back(clock_.now);
  // The bytes are recorded whether or not anything answers; only passing them on to the modem
  // depends on answers.
  if (answers) modem.FromComputer(bytes, clock_.now);
}

void SimulatedModem::ClearInBuffer() {
  if (!open_) throw SerialPortError("Operation valid only when the port is open");
  Pump();
  waiting_.clear();
}

void SimulatedModem::Deliver(const std::string& bytes, std::int64_t afterMs) {
  // The due tick is absolute. Close clears only the waiting bytes, so scheduled deliveries stay
  // pending until a later pump.
  scheduled_.emplace_back(clock_.now + afterMs, bytes);
}
