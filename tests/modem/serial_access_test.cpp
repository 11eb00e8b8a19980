/*
 * Tests SerialDeviceAccessProblem. It gives empty text for a device the user can open or one that
 * does not exist, and otherwise a message naming the device with the command to join the dialout
 * group. Permission checks do not hold for the superuser, so the helper runs the check in a forked
 * child that has dropped to an unprivileged user. The child sends its text back through a pipe.
 */
#include "modem/serial_access.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

#include "support/temp_dir.h"

namespace {

// The problem as an ordinary user meets it: the superuser may open any file, so the
// check runs in a child that has become the user "nobody".
std::string ProblemAsOrdinaryUser(const std::string& device) {
  // Already unprivileged: the check can run in this process.
  if (geteuid() != 0) return SerialDeviceAccessProblem(device);
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return "no pipe";
  const pid_t child = fork();
  // Child: the group is dropped before the user, since setgid may no longer succeed once the user
  // id is unprivileged. If either call fails, the child exits with 1.
  if (child == 0) {
    close(pipe[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(1);
    const std::string problem = SerialDeviceAccessProblem(device);
    const ssize_t written = write(pipe[1], problem.data(), problem.size());
    // The exit status tells the parent whether the whole text went through the pipe.
    _exit(written == static_cast<ssize_t>(problem.size()) ? 0 : 1);
  }
  // The parent closes its write end so the read loop sees end of file once the child exits.
  close(pipe[1]);
  std::string problem;
  char buffer[512];
  // Reads until end of file or an error, appending each chunk.
  for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;)
    problem.append(buffer, static_cast<std::size_t>(n));
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that failed or was killed yields a text that matches none of the expectations.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? problem : "the check failed";
}

}  // namespace

TEST(SerialDeviceAccess, ADeviceTheUserMayNotOpenNamesTheDialoutGroup) {
  TempDir dir;
  // The directory must be searchable by others so the unprivileged child can reach the file.
  chmod(dir.path().c_str(), 0755);
  dir.Write("ttyS9", "");
  const std::string device = dir.File("ttyS9");

  // With read and write for everyone, no problem is reported.
  chmod(device.c_str(), 0666);
  EXPECT_EQ(ProblemAsOrdinaryUser(device), "");
  EXPECT_EQ(ProblemAsOrdinaryUser(dir.File("ttyUSB7")), "");  // missing: the serial control says so

  // With no permissions at all, the message names the device and the group command.
  chmod(device.c_str(), 0000);
  const std::string problem = ProblemAsOrdinaryUser(device);
  EXPECT_NE(problem.find("no permission to use the serial device " + device), std::string::npos) << problem;
  EXPECT_NE(problem.find("sudo adduser "), std::string::npos) << problem;
  EXPECT_NE(problem.find(" dialout)"), std::string::npos) << problem;
}
