#pragma once
// The FTP command engine of the window frmFTP: log on, change directory and list
// it, fetch and store a file, disconnect, with the window's log of the dialogue.
// Each operation issues one command through the FtpClient and waits for it in a
// loop that moves the command on, yields to the event loop and honours Cancel.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_core.h"
#include "base/date_source.h"
#include "ftp/ftp_client.h"
#include "ftp/ftp_window_port.h"

// A name from the server's listing becomes a local file name only when it is a plain
// file name: a bare name, one dot and an extension of letters, digits and "_".
bool IsPlainServerFileName(std::string_view name);

// The FtpClient's connection data from the settings (section Communications).
FtpServer FtpServerFromSettings(const Settings& settings);

// The system's general date and time: "12/13/2026 5:52:58 AM".
std::string FormatGeneralDateTime(const CivilDateTime& moment);

class FtpEngine {
 public:
  FtpEngine(AppCore& core, FtpClient& client, const DateSource& dates, FtpWindowPort& window);
  FtpEngine(const FtpEngine&) = delete;
  FtpEngine& operator=(const FtpEngine&) = delete;

  // Engine state.
  std::int32_t FtpLastErrorCode = 0;
  std::string FtpLastErrorText;  // not empty: the last command failed
  bool FtpListingMode = false;
  bool FtpSizeRequest = false;
  std::int32_t FtpFileSize = 0;
  std::int32_t FtpBytesEstimate = 0;
  std::int32_t FtpRate = 0;  // bytes per second of the last completed download; 0 until then
  // Set by ProcessFTP for each exchange and cleared once a failure has been reported,
  // so that one failure yields one message.
  bool ReportFtpErrors = true;
  // The last directory listing, sorted by name ignoring case (the window's hidden list
  // boxes); lstFTPDirectory is cleared with it and never filled.
  std::vector<std::string> lstFTPFiles;
  std::vector<std::string> lstFTPDirectory;

  // The log (txtFTPLogWindow), which the window shows after every entry.
  const std::string& LogText() const { return log_; }
  void LogFtp(const std::string& text);

  bool ConnectFtp(const FtpServer& server);
  bool ListFtpDirectory(const std::string& path);
  bool GetFtpFile(const std::string& remoteName, const std::string& description, bool expand, bool quiet);
  bool PutFtpFile(const std::string& localPath);
  void DisconnectFtp();
  bool CheckFtpCancel();
  bool ExpandDownloadedFile(const std::string& path);
  // The banner ProcessFTP writes at the start of an exchange.
  void LogBanner();
  // Loads the window for an exchange, shown when `visible`; the exchange starts with an
  // empty log, no listing and no error, as the freshly loaded window did.
  void Load(bool visible);
  // Unloads the window: the exchange's temporary files "FTPCOMM.TMP" and
  // "FTPDATA.TMP" go, the status bar says Ready and its third panel is emptied.
  void Unload();

  // The file name of a listing entry: its first 20 characters, blanks trimmed.
  static std::string EntryName(const std::string& entry);
  // The host the engine logged on to last (for the exchanges' messages).
  const std::string& Host() const { return server_.host; }

  AppCore& core() { return core_; }
  FtpClient& client() { return client_; }
  const DateSource& dates() const { return dates_; }

 private:
  // The end of a command, as the client's Poll reports it.
  void OnStateChanged(int state);
  void ReadListing(const std::string& data);
  void ClearListing();
  // Waits for the running command; false when the customer cancelled.
  bool WaitForCommand();
  // Waits up to `seconds` while moving the running command on; ends at once when
  // `untilIdle` and the command is over, and when `cancellable` and the customer
  // pressed Cancel.
  void Wait(double seconds, bool untilIdle, bool cancellable);
  void Pass();
  void ClearError();
  void ShowWarning(const std::string& title, const std::string& text);
  // The text with the account password masked, for the log and the messages.
  std::string Masked(const std::string& text) const;
  double Seconds();

  AppCore& core_;
  FtpClient& client_;
  const DateSource& dates_;
  FtpWindowPort& window_;
  FtpServer server_;
  std::string log_;
  std::string lastLoggedResponse_;
  std::string lastLoggedError_;
};
