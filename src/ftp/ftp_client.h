#pragma once
// The FtpClient port: what the FTP exchanges need of an FTP client. One command at
// a time runs in the background: Execute returns at once, the waiting loop moves
// the command on with Poll between passes of the event loop, and Poll tells the end
// of the command. The client keeps the logged-on
// connection from one command to the next.

#include <cstddef>
#include <cstdint>
#include <string>

// Whether the control connection and the transfers are encrypted (AUTH TLS).
enum class FtpTls {
  Try,      // when the server offers it; a server without TLS is used in clear text
  Require,  // refuse a server that does not offer it
  Off,
};

struct FtpServer {
  std::string host;
  int port = 21;
  std::string user;
  std::string password;
  FtpTls tls = FtpTls::Try;
  std::string caFile;  // certificates to trust besides the system's; empty for the system's alone
};

struct FtpCommand {
  enum class Kind {
    Dir,   // the names of the current directory's entries, one a line, CR LF between them
    Cd,    // remote: the directory to change to (absolute, or relative to the current one)
    Size,  // remote: a file of the current directory; its size in bytes as decimal text
    Get,   // remote into the local path
    Put,   // the local path as remote
    Quit,  // logs off
    Close  // drops the connection
  };
  Kind kind = Kind::Dir;
  std::string remote;
  std::string local;
};

// The states in which Poll reports the end of a command.
inline constexpr int kFtpStateError = 11;     // the command failed: ResponseCode and ResponseInfo say why
inline constexpr int kFtpStateComplete = 12;  // the command is done; its data can be read with GetChunk

// Response codes with a meaning of their own. Any other failure reports the
// server's reply code when the server refused the command, or 10000 plus the
// client's own error number when no reply came (no connection, a time-out, a
// local file that could not be read or written).
inline constexpr std::int32_t kFtpServerBusy = 12015;    // the server refused the log-on with 421
inline constexpr std::int32_t kFtpStoreRefused = 12003;  // the server refused to store the file (550, 553)
inline constexpr std::int32_t kFtpLocalErrorBase = 10000;

class FtpClient {
 public:
  virtual ~FtpClient() = default;

  // The server and account; a change drops the connection.
  virtual void SetServer(const FtpServer& server) = 0;
  // The longest a command may take, in seconds.
  virtual void SetRequestTimeout(int seconds) = 0;

  virtual void Execute(const FtpCommand& command) = 0;
  virtual bool StillExecuting() const = 0;
  // Moves the running command on, waiting at most `maxWaitMs` for the network. Returns
  // the state the command ended in when it ended during this call, else 0; returns at
  // once when nothing runs.
  virtual int Poll(int maxWaitMs) = 0;
  // Abandons the running command and drops its connection.
  virtual void Cancel() = 0;

  // The reply code and the last reply line of the last command (or the error's code
  // and description).
  virtual std::int32_t ResponseCode() const = 0;
  virtual std::string ResponseInfo() const = 0;
  // The next piece of at most `size` bytes of the data the last command received;
  // empty at the end.
  virtual std::string GetChunk(std::size_t size) = 0;
  // The lines exchanged with the server since the last call: the commands sent (the
  // password never shown) and the server's replies.
  virtual std::string TakeTranscript() = 0;
  // True when the last command logged on without encryption: the account name and
  // the password went to the server as plain text.
  virtual bool LoggedOnInClear() const = 0;
};
