#pragma once
// The SerialPort port on QSerialPort. Qt reports no line events (breaks, framing and
// parity errors, overruns), so this control raises none; its failures come back as
// errors of the operations.

#include <QSerialPort>

#include "modem/serial_port.h"

class QtSerialPort : public SerialPort {
 public:
  QtSerialPort() = default;

  void Open(const SerialLineSettings& settings) override;
  void Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  long InBufferCount() override;
  std::string Input() override;
  void Output(const std::string& bytes) override;
  void ClearInBuffer() override;
  void ClearOutBuffer() override;
  // QSerialPort reports no line events of this kind.
  std::vector<int> TakeLineEvents() override { return {}; }

 private:
  void ThrowIfBroken();

  QSerialPort port_;
};
