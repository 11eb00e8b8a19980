#pragma once
// The SerialPort port on QSerialPort.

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

 private:
  void ThrowIfBroken();

  QSerialPort port_;
  int inBufferSize_ = 30000;
  int outBufferSize_ = 30000;
  bool overflowReported_ = false;
};
