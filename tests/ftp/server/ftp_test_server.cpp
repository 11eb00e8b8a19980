/*
 * Runs a Python FTP server as a child process over a temporary tree that holds files/alt and
 * orders, for one test. Start passes the account and the options as command-line flags, then
 * blocks until the child prints its port on the first line of standard output. Tests read and
 * write the tree directly through Root. Stop, also run by the destructor, closes the connections
 * opened by HoldConnection before ending the child with SIGTERM and waiting for it.
 */
#include "ftp/server/ftp_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

FtpTestServer::FtpTestServer() {
  std::filesystem::create_directories(root_.path() / "files" / "alt");
  std::filesystem::create_directories(root_.path() / "orders");
}

FtpTestServer::~FtpTestServer() { Stop(); }

bool FtpTestServer::Start(const Options& options) {
  tlsOn_ = options.tls;
  std::vector<std::string> args = {"/usr/bin/python3", QUARNET_FTP_SERVER_SCRIPT,
                                   "--root",           root_.path().string(),
                                   "--user",           kUser,
                                   "--password",       kPassword};
  // A maxConnections of 0 adds no flag, leaving the server without a limit.
  if (options.maxConnections) args.insert(args.end(), {"--max-cons", std::to_string(options.maxConnections)});
  for (const std::string& path : options.readOnly) args.insert(args.end(), {"--read-only", path});
  if (options.tls) args.insert(args.end(), {"--tls-dir", tls_.path().string()});

  int out[2];
  if (pipe(out) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(out[1], STDOUT_FILENO);
    // The server's own log of every session stays out of the test's output.
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // If execv fails, the child exits at once. The parent then reads end-of-file, gets port 0, and
    // Start returns false.
    _exit(127);
  }
  close(out[1]);
  // The port line is read one byte at a time until a newline or end-of-file. An unparsable line
  // gives atoi 0, so Start returns false.
  std::string line;
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  port_ = std::atoi(line.c_str());
  return port_ > 0;
}

void FtpTestServer::Stop() {
  // Held connections are closed first, then the child is signalled and reaped, so no zombie
  // remains. pid_ is reset so a second Stop does nothing.
  for (const int socket : held_) close(socket);
  held_.clear();
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
}

void FtpTestServer::Write(const std::string& path, const std::string& bytes) const { root_.Write(path, bytes); }
std::string FtpTestServer::Read(const std::string& path) const { return root_.Read(path); }
bool FtpTestServer::Exists(const std::string& path) const { return std::filesystem::exists(root_.path() / path); }

FtpServer FtpTestServer::Server() const {
  // TLS is only tried. A CA file is supplied only when the server was started with TLS.
  FtpServer server{"127.0.0.1", port_, kUser, kPassword, FtpTls::Try, ""};
  if (tlsOn_) server.caFile = tls_.File("cert.pem");
  return server;
}

bool FtpTestServer::HoldConnection() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return false;
  }
  // Read the greeting, so the server has counted the connection.
  char greeting[256];
  const ssize_t n = recv(socket, greeting, sizeof greeting, 0);
  held_.push_back(socket);
  return n > 0;
}
