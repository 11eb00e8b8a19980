#pragma once
// The FTP server of the tests (tools/demo_ftp/ftp_server.py on pyftpdlib), started on
// 127.0.0.1 over a temporary tree and ended with the test.

#include <sys/types.h>

#include <string>
#include <vector>

#include "ftp/ftp_client.h"
#include "support/temp_dir.h"

class FtpTestServer {
 public:
  struct Options {
    int maxConnections = 0;             // 0: no limit
    std::vector<std::string> readOnly;  // directories where STOR is refused
    bool tls = false;

    static Options MaxConnections(int count) {
      Options options;
      options.maxConnections = count;
      return options;
    }
    static Options ReadOnly(const std::string& directory) {
      Options options;
      options.readOnly = {directory};
      return options;
    }
    static Options Tls() {
      Options options;
      options.tls = true;
      return options;
    }
  };

  FtpTestServer();
  ~FtpTestServer();
  FtpTestServer(const FtpTestServer&) = delete;
  FtpTestServer& operator=(const FtpTestServer&) = delete;

  // Starts the server over Root(); false when it did not report its port.
  bool Start(const Options& options);
  void Stop();

  // The server's tree, with /files/alt and /orders made.
  const TempDir& Root() const { return root_; }
  void Write(const std::string& path, const std::string& bytes) const;
  std::string Read(const std::string& path) const;
  bool Exists(const std::string& path) const;

  // The connection data of the account, and the certificate to trust for TLS.
  FtpServer Server() const;
  int Port() const { return port_; }
  // Opens a connection and keeps it until Stop, taking one of the server's places.
  bool HoldConnection();

  static constexpr const char* kUser = "orderer";
  static constexpr const char* kPassword = "pwd7secret";

 private:
  TempDir root_;
  TempDir tls_;
  pid_t pid_ = -1;
  int port_ = 0;
  bool tlsOn_ = false;
  std::vector<int> held_;
};
