#include "modem/ui/qt_serial_port.h"

#include "modem/serial_access.h"

namespace {

std::string Describe(const QSerialPort& port) { return port.errorString().toStdString(); }

}  // namespace

void QtSerialPort::Open(const SerialLineSettings& settings) {
  Close();
  // A full path ("/dev/ttyS0", a pseudo-terminal) is taken as it stands.
  port_.setPortName(QString::fromStdString(settings.device));
  port_.setBaudRate(static_cast<qint32>(settings.baudRate));
  port_.setParity(QSerialPort::NoParity);
  port_.setDataBits(QSerialPort::Data8);
  port_.setStopBits(QSerialPort::OneStop);
  port_.setFlowControl(settings.handshaking ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
  // The receive buffer holds at most this much; beyond it the bytes wait in the
  // driver, so that the count of waiting bytes means what the program expects of it.
  port_.setReadBufferSize(settings.inBufferSize);
  if (!port_.open(QIODevice::ReadWrite)) {
    const std::string problem = SerialDeviceAccessProblem(settings.device);
    const std::string description = problem.empty() ? Describe(port_) : problem;
    port_.clearError();
    throw SerialPortError(description);
  }
  // A line without modem-control signals (a pseudo-terminal) refuses DTR and RTS;
  // it carries the data all the same.
  port_.setDataTerminalReady(settings.dtrEnable);
  if (!settings.handshaking) port_.setRequestToSend(settings.rtsEnable);
  port_.clearError();
}

void QtSerialPort::Close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
}

void QtSerialPort::ThrowIfBroken() {
  if (!port_.isOpen()) throw SerialPortError("Operation valid only when the port is open");
  switch (port_.error()) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::NotOpenError:
      throw SerialPortError(Describe(port_));
    default:
      break;
  }
}

long QtSerialPort::InBufferCount() {
  ThrowIfBroken();
  // Take what the driver holds without waiting, so that the count is current even
  // between passes of the event loop.
  if (port_.bytesAvailable() == 0) port_.waitForReadyRead(0);
  ThrowIfBroken();
  return static_cast<long>(port_.bytesAvailable());
}

std::string QtSerialPort::Input() {
  ThrowIfBroken();
  const QByteArray bytes = port_.readAll();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void QtSerialPort::Output(const std::string& bytes) {
  ThrowIfBroken();
  const qint64 written = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (written != static_cast<qint64>(bytes.size())) throw SerialPortError(Describe(port_));
  // Hand the bytes to the driver now rather than on the next pass of the event loop.
  port_.flush();
  ThrowIfBroken();
}

void QtSerialPort::ClearInBuffer() {
  ThrowIfBroken();
  port_.clear(QSerialPort::Input);
}

void QtSerialPort::ClearOutBuffer() {
  ThrowIfBroken();
  port_.clear(QSerialPort::Output);
}
