/*
 * Lists each serial port Qt's serial port module reports as a path and an ANSI description, sorted
 * by path string so every port list shows the same order.
 */
#include "modem/ui/serial_devices.h"

#include <QSerialPortInfo>
#include <algorithm>

#include "base/ui/cp1252.h"
#include "base/ui/path_text.h"

std::vector<SerialDevice> MachineSerialDevices() {
  std::vector<SerialDevice> devices;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
    devices.push_back({QStringToPath(port.systemLocation()), ToAnsi(port.description())});
  std::sort(devices.begin(), devices.end(),
            [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
  return devices;
}
