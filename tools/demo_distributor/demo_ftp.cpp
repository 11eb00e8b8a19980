/*
 * Runs the demo FTP server as a child process, python3 running the DEMO_FTP_SERVER_SCRIPT script
 * over the given tree with the default account from Settings. The port is taken from the first
 * line the child prints. Stopping sends SIGTERM and reaps the child.
 */
#include "demo_ftp.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "base/settings.h"

DemoFtpServer StartDemoFtpServer(const std::string& tree, const std::string& logPath) {
  DemoFtpServer server;
  const Settings defaults;  // the account the program logs on with unless its settings say otherwise
  const std::string user = defaults.FtpUser();
  const std::string password = defaults.FtpPassword();
  int out[2];
  if (pipe(out) != 0) return server;
  const pid_t pid = fork();
  if (pid == 0) {
    // Standard output goes into the pipe so the parent can read the port; standard error is
    // appended to the log.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) dup2(log, STDERR_FILENO);
    execl("/usr/bin/python3", "python3", DEMO_FTP_SERVER_SCRIPT, "--root", tree.c_str(), "--user", user.c_str(),
          "--password", password.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // No digits, or end of file when the child exits or fork fails, leaves port 0; the child is then
  // terminated and reaped, and pid stays -1.
  server.port = std::atoi(line.c_str());
  if (pid > 0 && server.port > 0) {
    server.pid = pid;
  } else if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return server;
}

void StopDemoFtpServer(DemoFtpServer& server) {
  if (server.pid <= 0) return;
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  server.pid = -1;
}
