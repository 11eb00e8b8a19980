/*
 * Builds the text the program sends the host when a session opens. The running kernel's release
 * becomes an "n.nn" version, that version and the program version fill a fixed call-information
 * line, and the line goes into a start/end block with the customer's account number and name.
 */
#include "host/call_info.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

#include "host/protocol.h"

namespace host {

// Drops the sign and keeps the last `width` digits, padded on the left with zeros: 42 at width 4
// gives "0042", -42 gives the same, and 123456 at width 4 gives "3456".
std::string ZeroPadded(long value, int width) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits.substr(digits.size() - static_cast<std::size_t>(width));
}

}  // namespace host

std::string VersionText(int major, int minor) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d", major, minor);
  return text;
}

std::string KernelVersionText(const std::string& release) {
  const char* p = release.c_str();
  char* end = nullptr;
  const long major = std::strtol(p, &end, 10);
  if (end == p) return VersionText(0, 0);
  long minor = 0;
  if (*end == '.') minor = std::strtol(end + 1, nullptr, 10);
  return VersionText(static_cast<int>(major), static_cast<int>(minor));
}

std::string DosVersionText() {
  utsname name{};
  if (uname(&name) != 0) return VersionText(0, 0);
  return KernelVersionText(name.release);
}

std::string BuildCallInfoLine(int programVersion, const std::string& dosVersion) {
  return "<<KVO  " + std::to_string(programVersion) + "/MS Windows v.    " + " (Standard Mode)" +
         "/DOS: " + dosVersion + "/0%/0%" + "/FreeMem:  bytes" + ">>";
}

std::string BuildCallInfoBlock(const CustomerRecord& customer, const std::string& callInfoLine) {
  const std::string name = customer.FirstName + " " + customer.LastName;
  // An account number of 0 marks a new customer, whose block carries no call-information line.
  if (customer.AccNum == 0)
    return std::string(host::kCallInfoStart) + "(New Customer) - " + name + host::kCallInfoEnd;
  return host::kCallInfoStart + std::to_string(customer.AccNum) + " - " + name + "\r\n" + callInfoLine +
         host::kCallInfoEnd;
}
