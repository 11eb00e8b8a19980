#pragma once
// The FtpClient on libcurl's multi interface: a command is one transfer of a kept
// easy handle, moved on by Poll, so the window's thread never blocks on the
// network. The connection stays in the multi handle's cache between commands, so
// the account is logged on once per exchange.

#include <cstdio>
#include <string>

#include "ftp/ftp_client.h"

class CurlFtpClient : public FtpClient {
 public:
  CurlFtpClient();
  ~CurlFtpClient() override;
  CurlFtpClient(const CurlFtpClient&) = delete;
  CurlFtpClient& operator=(const CurlFtpClient&) = delete;

  void SetServer(const FtpServer& server) override;
  void SetRequestTimeout(int seconds) override { timeoutSeconds_ = seconds; }
  void Execute(const FtpCommand& command) override;
  bool StillExecuting() const override { return executing_; }
  int Poll(int maxWaitMs) override;
  void Cancel() override;
  std::int32_t ResponseCode() const override { return responseCode_; }
  std::string ResponseInfo() const override { return responseInfo_; }
  std::string GetChunk(std::size_t size) override;
  std::string TakeTranscript() override;
  bool LoggedOnInClear() const override { return loggedOnInClear_; }

  // The remote directory the next command works in ("/" at first).
  const std::string& CurrentDirectory() const { return directory_; }

  // libcurl's callbacks.
  std::size_t OnData(const char* data, std::size_t size);
  std::size_t OnUpload(char* buffer, std::size_t size);
  void OnDebug(int type, const char* data, std::size_t size);

 private:
  void Start();
  // Ends the command with libcurl's result; the state it ended in.
  int Finish(int result);
  void Fail(std::int32_t code, const std::string& info);
  void DropConnection();
  // Closes the local file of a Get or Put; a file written that cannot be closed
  // (a full disk shows itself there) records the write error as the local error.
  void CloseLocalFile();
  void NoteWriteError(int error);
  std::string Url(const std::string& directory, const std::string& file) const;
  std::string DirectoryAfter(const std::string& path) const;

  void* multi_ = nullptr;  // CURLM
  void* easy_ = nullptr;   // CURL
  FtpServer server_;
  bool serverValid_ = false;
  int timeoutSeconds_ = 120;
  std::string directory_ = "/";

  FtpCommand command_;
  bool executing_ = false;
  bool inMulti_ = false;
  std::string pendingDirectory_;  // the directory a Cd moves to when it succeeds
  std::FILE* localFile_ = nullptr;
  // The command was broken off here (a local file that could not be written, a
  // listing far too long): the cause to report, before anything the server said.
  std::string localError_;
  // The server connection libcurl kept after the last command; without one, a Quit
  // has nothing to close (opening one would log on again only to log off).
  bool connected_ = false;
  void* quoteList_ = nullptr;  // curl_slist: the QUIT of a Quit command

  std::int32_t responseCode_ = 0;
  std::string responseInfo_;
  std::string lastReply_;
  std::string data_;
  std::size_t dataRead_ = 0;
  std::string transcript_;
  std::string partialLine_;
  // The log-on as the control connection shows it: an AUTH asked for and accepted
  // since the server's greeting makes the connection encrypted.
  bool authAsked_ = false;
  bool tlsAccepted_ = false;
  bool loggedOnInClear_ = false;
  char errorBuffer_[256] = {};
};

// The check of a server host name from the settings before it goes into a URL:
// letters, digits, dots, dashes and the colons of an IPv6 address.
bool IsValidFtpHost(const std::string& host);
