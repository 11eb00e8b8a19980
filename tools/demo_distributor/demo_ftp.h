#pragma once
// The distributor's FTP server for the demo: tools/demo_ftp/ftp_server.py over a
// tree written by `make_sample_dir --ftp-tree`, with the program's default account.

#include <sys/types.h>

#include <string>

struct DemoFtpServer {
  pid_t pid = -1;
  int port = 0;
};

// Starts the server on 127.0.0.1; its log goes to `logPath`. pid -1 when it did not start.
DemoFtpServer StartDemoFtpServer(const std::string& tree, const std::string& logPath);
void StopDemoFtpServer(DemoFtpServer& server);
