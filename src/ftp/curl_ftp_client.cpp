/*
 * Runs one FTP command at a time over libcurl without blocking. Execute sets up the easy handle
 * and adds it to a multi handle; the caller then keeps calling Poll, which drives the transfer
 * and, at its end, lets Finish set the response code and text and report completion or error
 * through onStateChanged. A Get writes into a local file and a Put reads from one, while other
 * commands collect data in data_, which GetChunk hands out piece by piece. The debug callback
 * records a transcript with the password masked and keeps the last reply. DropConnection replaces
 * both handles to forget a cached connection.
 */
#include "ftp/curl_ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/text.h"

namespace {

// A listing of the distributor's server holds a handful of names; this is room for
// tens of thousands. A longer one is refused rather than read into memory whole.
constexpr std::size_t kMaxListingBytes = 1 << 20;

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// libcurl passes the size and count separately; their product is the byte count. Returning less
// than it ends the transfer with an error.
std::size_t WriteThunk(char* data, std::size_t size, std::size_t count, void* client) {
  return static_cast<CurlFtpClient*>(client)->OnData(data, size * count);
}

std::size_t ReadThunk(char* buffer, std::size_t size, std::size_t count, void* client) {
  return static_cast<CurlFtpClient*>(client)->OnUpload(buffer, size * count);
}

int DebugThunk(CURL*, curl_infotype type, char* data, std::size_t size, void* client) {
  static_cast<CurlFtpClient*>(client)->OnDebug(static_cast<int>(type), data, size);
  // libcurl requires a debug callback to return 0.
  return 0;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// As a function-local static, curl_global_init runs once, when the first client is constructed.
void EnsureCurlGlobal() { static CurlGlobal global; }

long UseSsl(FtpTls tls) {
  switch (tls) {
    case FtpTls::Require:
      return CURLUSESSL_ALL;
    case FtpTls::Off:
      return CURLUSESSL_NONE;
    case FtpTls::Try:
      break;
  }
  // Try, and any value other than Require or Off, asks for TLS only if the server offers it.
  return CURLUSESSL_TRY;
}

std::string Escape(CURL* easy, const std::string& segment) {
  // Percent-encodes one path segment, so a slash or space inside a name cannot split or break the
  // URL. A null result gives an empty string.
  char* escaped = curl_easy_escape(easy, segment.c_str(), static_cast<int>(segment.size()));
  std::string out = escaped ? escaped : "";
  curl_free(escaped);
  return out;
}

// Splits on slashes, drops empty and "." segments, and lets ".." remove the previous segment but
// never go above the root. For example, "/a/./b/../c" gives a and c.
std::vector<std::string> Segments(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  // The extra slash flushes the last segment.
  for (const char c : path + "/") {
    if (c != '/') {
      part += c;
      continue;
    }
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  return parts;
}

}  // namespace

bool IsValidFtpHost(const std::string& host) {
  if (host.empty() || host.size() > 253) return false;
  // Accepts only letters, digits, dots, hyphens and colons; the colon admits IPv6 addresses.
  return std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == ':';
  });
}

CurlFtpClient::CurlFtpClient() {
  EnsureCurlGlobal();
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
}

CurlFtpClient::~CurlFtpClient() {
  if (inMulti_) curl_multi_remove_handle(Multi(multi_), Easy(easy_));
  CloseLocalFile();
  curl_slist_free_all(static_cast<curl_slist*>(quoteList_));
  curl_easy_cleanup(Easy(easy_));
  curl_multi_cleanup(Multi(multi_));
}

void CurlFtpClient::SetServer(const FtpServer& server) {
  DropConnection();
  server_ = server;
  serverValid_ = IsValidFtpHost(server.host) && server.port > 0 && server.port < 65536;
  // A new server always starts at the root directory.
  directory_.assign(1, '/');
}

std::string CurlFtpClient::Url(const std::string& directory, const std::string& file) const {
  const bool ipv6 = server_.host.find(':') != std::string::npos;
  // A host with a colon is taken as IPv6 and put in brackets.
  std::string url =
      "ftp://" + (ipv6 ? "[" + server_.host + "]" : server_.host) + ":" + std::to_string(server_.port);
  // "%2F" makes the path absolute, from the server's root rather than the log-on directory.
  url += "/%2F";
  for (const std::string& segment : Segments(directory)) url += Escape(Easy(easy_), segment) + "/";
  if (!file.empty()) url += Escape(Easy(easy_), file);
  return url;
}

std::string CurlFtpClient::DirectoryAfter(const std::string& path) const {
  // A path starting with a slash replaces the current directory; any other path is appended to it.
  // For example, "/in" with "../out" gives "/out".
  const std::string joined = !path.empty() && path[0] == '/' ? path : directory_ + "/" + path;
  std::string normal;
  for (const std::string& segment : Segments(joined)) normal += "/" + segment;
  return normal.empty() ? "/" : normal;
}

void CurlFtpClient::Execute(const FtpCommand& command) {
  // A command still running is cancelled, which also drops its connection.
  if (executing_) Cancel();
  command_ = command;
  responseCode_ = 0;
  responseInfo_.clear();
  lastReply_.clear();
  data_.clear();
  dataRead_ = 0;
  loggedOnInClear_ = false;
  localError_.clear();
  errorBuffer_[0] = '\0';
  // Close, and Quit with no open connection, only drop the connection. Nothing starts, executing_
  // stays false, and Poll reports nothing.
  if (command.kind == FtpCommand::Kind::Close || (command.kind == FtpCommand::Kind::Quit && !connected_)) {
    DropConnection();
    return;
  }
  Start();
}

void CurlFtpClient::Start() {
  executing_ = true;
  // A bad server fails without using curl. Because inMulti_ stays false, the next Poll reports the
  // failure.
  if (!serverValid_) {
    Fail(kFtpLocalErrorBase + CURLE_URL_MALFORMAT, "The FTP server's name or port is not valid");
    return;
  }
  CURL* easy = Easy(easy_);
  // The reset clears every option from the previous command, so each one is set again below.
  curl_easy_reset(easy);
  curl_easy_setopt(easy, CURLOPT_USERNAME, server_.user.c_str());
  curl_easy_setopt(easy, CURLOPT_PASSWORD, server_.password.c_str());
  curl_easy_setopt(easy, CURLOPT_USE_SSL, UseSsl(server_.tls));
  if (!server_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, server_.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds_));
  // The connection phase may last no longer than 120 seconds, even when the total timeout is
  // longer.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(std::min(timeoutSeconds_, 120)));
  curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  // The debug callback runs only in verbose mode, and the transcript and reply tracking depend on
  // it.
  curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, DebugThunk);
  curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteThunk);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);

  std::string url;
  switch (command_.kind) {
    case FtpCommand::Kind::Dir:
      url = Url(directory_, "");
      curl_easy_setopt(easy, CURLOPT_DIRLISTONLY, 1L);
      break;
    case FtpCommand::Kind::Cd:
      // The new directory stays pending and becomes current only when Finish sees success. NOBODY
      // lets curl change into it without transferring anything.
      pendingDirectory_ = DirectoryAfter(command_.remote);
      url = Url(pendingDirectory_, "");
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case FtpCommand::Kind::Size:
      url = Url(directory_, command_.remote);
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case FtpCommand::Kind::Get:
      // The file is created before the transfer starts; Finish or Cancel removes it if the
      // transfer does not succeed.
      localFile_ = std::fopen(command_.local.c_str(), "wb");
      if (!localFile_) {
        Fail(kFtpLocalErrorBase + CURLE_WRITE_ERROR,
             "Cannot create " + command_.local + ": " + std::strerror(errno));
        return;
      }
      url = Url(directory_, command_.remote);
      break;
    case FtpCommand::Kind::Put: {
      localFile_ = std::fopen(command_.local.c_str(), "rb");
      if (!localFile_) {
        Fail(kFtpLocalErrorBase + CURLE_READ_ERROR, "Cannot open " + command_.local + ": " + std::strerror(errno));
        return;
      }
      std::fseek(localFile_, 0, SEEK_END);
      // If ftell fails it returns -1, which is sent as a size of 0.
      const long size = std::ftell(localFile_);
      std::fseek(localFile_, 0, SEEK_SET);
      url = Url(directory_, command_.remote);
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, ReadThunk);
      curl_easy_setopt(easy, CURLOPT_READDATA, this);
      curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size < 0 ? 0 : size));
      break;
    }
    case FtpCommand::Kind::Quit: {
      // QUIT as a command of its own, so that waiting for the server's goodbye does
      // not block; the connection is then closed rather than kept.
      curl_slist_free_all(static_cast<curl_slist*>(quoteList_));
      quoteList_ = curl_slist_append(nullptr, "QUIT");
      url = Url("/", "");
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      curl_easy_setopt(easy, CURLOPT_QUOTE, static_cast<curl_slist*>(quoteList_));
      curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
      break;
    }
    case FtpCommand::Kind::Close:
      break;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Nothing happens on the network until Poll calls curl_multi_perform.
  curl_multi_add_handle(Multi(multi_), easy);
  inMulti_ = true;
}

void CurlFtpClient::Fail(std::int32_t code, const std::string& info) {
  // Reported by the next Poll, like any other end of a command.
  responseCode_ = code;
  // This leaves inMulti_ false and executing_ true, which Poll takes as a command that failed to
  // start.
  responseInfo_ = info;
}

void CurlFtpClient::Poll(int maxWaitMs) {
  if (!executing_) return;
  if (!inMulti_) {
    // A command that failed before it could start.
    executing_ = false;
    if (onStateChanged) onStateChanged(kFtpStateError);
    return;
  }
  auto perform = [this] {
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    // Messages for other handles are skipped; only this client's easy handle ends the command.
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == Easy(easy_)) {
        Finish(message->data.result);
        return true;
      }
    }
    return false;
  };
  if (perform()) return;
  // A negative wait counts as 0. Each Poll performs, waits once for activity, then performs again.
  curl_multi_poll(Multi(multi_), nullptr, 0, std::max(0, maxWaitMs), nullptr);
  perform();
}

void CurlFtpClient::Finish(int result) {
  // Asked while the handle is still in the multi handle, whose cache holds the connection.
  curl_socket_t kept = CURL_SOCKET_BAD;
  // A socket still active after the command means the connection is kept for the next command;
  // Execute uses this to decide how Quit is handled.
  connected_ = curl_easy_getinfo(Easy(easy_), CURLINFO_ACTIVESOCKET, &kept) == CURLE_OK && kept != CURL_SOCKET_BAD;
  curl_multi_remove_handle(Multi(multi_), Easy(easy_));
  inMulti_ = false;
  CloseLocalFile();
  long code = 0;
  curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &code);
  if (result == CURLE_OK && localError_.empty()) {
    responseCode_ = static_cast<std::int32_t>(code);
    responseInfo_ = lastReply_;
    if (command_.kind == FtpCommand::Kind::Cd) directory_ = pendingDirectory_;
    if (command_.kind == FtpCommand::Kind::Dir) {
      // A listing in text mode arrives with the line ends of this system; the names
      // are handed on one a line with CR LF after each.
      std::string lines;
      for (const std::string& name : SplitTextLines(data_)) lines += name + "\r\n";
      data_ = lines;
    }
    if (command_.kind == FtpCommand::Kind::Size) {
      curl_off_t size = -1;
      curl_easy_getinfo(Easy(easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
      // For Size, the data becomes the size as decimal text, such as "1048576". Without a size it
      // keeps whatever was received.
      if (size >= 0) data_ = std::to_string(size);
    }
    executing_ = false;
    if (onStateChanged) onStateChanged(kFtpStateComplete);
    return;
  }
  if (command_.kind == FtpCommand::Kind::Get) std::remove(command_.local.c_str());  // no half file stays
  // A server refusal needs a reply code of 400 or more and a reply line actually received, such as
  // 550 after a RETR.
  const bool serverRefused = code >= 400 && !lastReply_.empty();
  // Order of precedence: a local write error first, then 421 as busy, then 550 or 553 on a Put as
  // a refused store, then any other refusal. Everything else is the curl result plus
  // kFtpLocalErrorBase.
  if (!localError_.empty()) {
    // The transfer was broken off here: what the server said about it is not the cause.
    responseCode_ = kFtpLocalErrorBase + CURLE_WRITE_ERROR;
    responseInfo_ = localError_;
    executing_ = false;
    if (onStateChanged) onStateChanged(kFtpStateError);
    return;
  }
  if (code == 421) {
    responseCode_ = kFtpServerBusy;
  } else if (command_.kind == FtpCommand::Kind::Put && (code == 550 || code == 553)) {
    responseCode_ = kFtpStoreRefused;
  } else if (serverRefused) {
    responseCode_ = static_cast<std::int32_t>(code);
  } else {
    responseCode_ = kFtpLocalErrorBase + result;
  }
  if (serverRefused)
    responseInfo_ = lastReply_;
  else
    responseInfo_ = errorBuffer_[0] ? errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(result));
  executing_ = false;
  if (onStateChanged) onStateChanged(kFtpStateError);
}

void CurlFtpClient::Cancel() {
  // Only a command that has started drops the connection; one that failed before starting just
  // stops executing.
  if (inMulti_) {
    // Removed half-way, the connection is closed without waiting for the server.
    curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    inMulti_ = false;
    const bool get = command_.kind == FtpCommand::Kind::Get;
    CloseLocalFile();
    // A partial download is deleted.
    if (get) std::remove(command_.local.c_str());
    DropConnection();
  }
  executing_ = false;
}

void CurlFtpClient::DropConnection() {
  if (inMulti_) {
    curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    inMulti_ = false;
  }
  CloseLocalFile();
  executing_ = false;
  connected_ = false;
  // A fresh pair of handles forgets the cached connection; a connection cut in the
  // middle of a command is closed without a goodbye.
  curl_easy_cleanup(Easy(easy_));
  curl_multi_cleanup(Multi(multi_));
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  // The directory goes back to the root, as after SetServer.
  directory_.assign(1, '/');
}

void CurlFtpClient::CloseLocalFile() {
  if (!localFile_) return;
  const bool written = command_.kind == FtpCommand::Kind::Get;
  // A failed close counts only for Get, where buffered data may not have reached the file.
  if (std::fclose(localFile_) != 0 && written) NoteWriteError(errno);
  localFile_ = nullptr;
}

void CurlFtpClient::NoteWriteError(int error) {
  // Only the first write error is kept.
  if (localError_.empty()) localError_ = "Cannot write " + command_.local + ": " + std::strerror(error);
}

std::size_t CurlFtpClient::OnData(const char* data, std::size_t size) {
  if (command_.kind == FtpCommand::Kind::Get) {
    if (!localFile_) return 0;
    const std::size_t written = std::fwrite(data, 1, size, localFile_);
    // A short write returns fewer bytes than given, so curl ends the transfer with a write error.
    if (written < size) NoteWriteError(errno);
    return written;
  }
  // The check comes before appending, so data_ never grows past the cap.
  if (data_.size() + size > kMaxListingBytes) {
    if (localError_.empty())
      localError_ = "The directory listing is longer than " + std::to_string(kMaxListingBytes) + " bytes";
    return 0;  // ends the transfer
  }
  data_.append(data, size);
  return size;
}

std::size_t CurlFtpClient::OnUpload(char* buffer, std::size_t size) {
  if (!localFile_) return CURL_READFUNC_ABORT;
  const std::size_t read = std::fread(buffer, 1, size, localFile_);
  // Zero bytes without a read error means end of file, which ends the upload normally.
  if (read == 0 && std::ferror(localFile_)) return CURL_READFUNC_ABORT;
  return read;
}

void CurlFtpClient::OnDebug(int type, const char* data, std::size_t size) {
  if (type == CURLINFO_HEADER_OUT) {
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // AUTH marks TLS as asked for. A USER sent before a 234 or 334 reply accepted TLS marks the
    // log-on as sent in clear.
    if (line.rfind("AUTH ", 0) == 0) authAsked_ = true;
    if (line.rfind("USER ", 0) == 0) loggedOnInClear_ = !tlsAccepted_;
    if (line.rfind("PASS", 0) == 0) line = "PASS ********";
    transcript_ += "> " + line + "\r\n";
  } else if (type == CURLINFO_HEADER_IN) {
    // Replies can arrive split or several at once; partialLine_ holds an unfinished tail until its
    // line end comes.
    partialLine_.append(data, size);
    std::size_t end;
    while ((end = partialLine_.find('\n')) != std::string::npos) {
      std::string line = partialLine_.substr(0, end);
      partialLine_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind("220 ", 0) == 0) tlsAccepted_ = authAsked_ = false;  // a new connection's greeting
      if (authAsked_ && (line.rfind("234 ", 0) == 0 || line.rfind("334 ", 0) == 0)) tlsAccepted_ = true;
      transcript_ += line + "\r\n";
      lastReply_ = line;
    }
  }
}

std::string CurlFtpClient::GetChunk(std::size_t size) {
  // Each piece continues from dataRead_; once everything has been read, each call returns an empty
  // string.
  std::string chunk = data_.substr(std::min(dataRead_, data_.size()), size);
  dataRead_ += chunk.size();
  return chunk;
}

std::string CurlFtpClient::TakeTranscript() {
  std::string lines;
  // The swap returns the transcript and leaves it empty for the next call.
  lines.swap(transcript_);
  return lines;
}
