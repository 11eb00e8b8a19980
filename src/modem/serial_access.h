#pragma once
// Why this user cannot open a serial device, said so that the customer can act on it.

#include <string>

// Empty when the user may read and write the device (or it is missing, which the
// serial control reports itself); else a plain text that names the remedy:
// membership of the dialout group, which owns the serial devices.
std::string SerialDeviceAccessProblem(const std::string& device);
