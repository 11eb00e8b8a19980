#pragma once
// The serial devices the machine has (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*), as
// Qt's serial port module finds them, with their descriptions.

#include <vector>

#include "modem/com_settings.h"

std::vector<SerialDevice> MachineSerialDevices();
