/*
 * Checks read and write access with the effective user's ids. Only on a permission refusal does it
 * build a message that names the current user in the dialout remedy; other errors, such as a
 * missing device, give an empty text.
 */
#include "modem/serial_access.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string UserName() {
  if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return entry->pw_name;
  return "your-user-name";
}

}  // namespace

std::string SerialDeviceAccessProblem(const std::string& device) {
  if (faccessat(AT_FDCWD, device.c_str(), R_OK | W_OK, AT_EACCESS) == 0 || errno != EACCES) return "";
  const std::string user = UserName();
  return "You have no permission to use the serial device " + device +
         ". Serial devices belong to the group dialout: ask your administrator to add you to it (sudo adduser " +
         user + " dialout), then log out and log in again.";
}
