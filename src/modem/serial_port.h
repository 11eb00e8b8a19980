#pragma once
// What the modem link needs of a serial control: open with settings, the count of
// waiting bytes, raw input and output, discarding the buffers, and line-error events.

#include <stdexcept>
#include <string>
#include <vector>

// How the line is set up when it is opened: the speed with no parity, 8 data bits and
// 1 stop bit, DTR and RTS on, no handshaking, raw bytes, buffers of 30000 bytes.
struct SerialLineSettings {
  std::string device;  // the serial device of the port number, for example /dev/ttyS0
  long baudRate = 9600;
  char parity = 'N';
  int dataBits = 8;
  int stopBits = 1;
  bool dtrEnable = true;
  bool rtsEnable = true;
  bool handshaking = false;
  int inBufferSize = 30000;
  int outBufferSize = 30000;
};

// A failure of the serial control; what() is the description shown to the customer.
class SerialPortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The line events a serial control reports beside its data (the numbers of the
// event codes the program's messages are keyed on).
enum CommEvent : int {
  comEventBreak = 1001,
  comEventCTSTO = 1002,
  comEventDSRTO = 1003,
  comEventFrame = 1004,
  comEventOverrun = 1006,
  comEventCDTO = 1007,
  comEventRxOver = 1008,
  comEventRxParity = 1009,
  comEventTxFull = 1010,
  comEventDCB = 1011,
};

// Every operation but IsOpen and Close may throw SerialPortError.
class SerialPort {
 public:
  virtual ~SerialPort() = default;

  virtual void Open(const SerialLineSettings& settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Bytes received and waiting to be taken.
  virtual long InBufferCount() = 0;
  // Returns and removes every waiting byte.
  virtual std::string Input() = 0;
  // Queues the bytes for sending.
  virtual void Output(const std::string& bytes) = 0;
  // Discard what waits in the receive and the send buffer.
  virtual void ClearInBuffer() = 0;
  virtual void ClearOutBuffer() = 0;
  // The line events noticed since the last call, oldest first (the owner of the link
  // takes them after each pass of the event loop).
  virtual std::vector<int> TakeLineEvents() = 0;
};
