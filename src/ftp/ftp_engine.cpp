/*
 * Drives FTP exchanges one command at a time on top of the FtpClient port. Each public operation
 * sets the engine's flags, calls Execute, and then loops through WaitForCommand or Wait, which
 * call Poll and yield to the window so the event loop and the Cancel button keep working. The
 * client reports each command's end through OnStateChanged, which writes the dialogue to the log
 * and fills the shared fields FtpLastErrorCode, FtpLastErrorText, lstFTPFiles and FtpFileSize that
 * the operations read once the wait is over. FtpListingMode and FtpSizeRequest must be set before
 * Execute and cleared after the wait, because they decide how the completed data is read.
 */
#include "ftp/ftp_engine.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "base/temporary_files.h"
#include "base/text.h"
#include "modem/expand.h"

namespace {

// Each Pass lets the client wait at most this long for the network before yielding, so a waiting
// loop gets back to the event loop after at most 10 ms of network wait.
constexpr int kPollWaitMs = 10;
constexpr std::size_t kLogTrimAt = 24001;
constexpr std::size_t kLogKeep = 26000;
constexpr const char* kCrLf = "\r\n";

bool EndsWithCrLf(const std::string& text) {
  return text.size() >= 2 && text.compare(text.size() - 2, 2, kCrLf) == 0;
}

bool ContainsIgnoreCase(const std::string& text, const std::string& part) {
  return ToUpperAscii(text).find(ToUpperAscii(part)) != std::string::npos;
}

std::string ToLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The setting is read trimmed and in any letter case, so " require " gives Require; any other
// text, the empty one included, gives Try.
FtpTls TlsFromText(const std::string& text) {
  const std::string mode = ToUpperAscii(TrimBlanks(text));
  if (mode == "REQUIRE") return FtpTls::Require;
  if (mode == "OFF") return FtpTls::Off;
  return FtpTls::Try;
}

}  // namespace

// Only the first dot splits name and extension, so a second dot lands in the extension and fails
// its check: "FORM.PR_" passes, while "A.B.C", ".PR_" and "FORM." do not.
bool IsPlainServerFileName(std::string_view name) {
  // One dot between a bare name and an extension of letters, digits and "_" (the
  // compressed ".PR_" and ".DS_"): never a path, a hidden file or a device.
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return false;
  if (!IsBareName(name.substr(0, dot))) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

FtpServer FtpServerFromSettings(const Settings& settings) {
  FtpServer server;
  server.host = TrimBlanks(settings.FtpHost());
  server.port = settings.FtpPort();
  server.user = settings.FtpUser();
  server.password = settings.FtpPassword();
  server.tls = TlsFromText(settings.FtpTls());
  server.caFile = settings.FtpCaFile();
  return server;
}

// Hours 0 and 12 both show as 12, so hour 0 gives "12:..:.. AM" and hour 13 gives "1:..:.. PM".
// Minutes and seconds are zero-padded, month and day are not.
std::string FormatGeneralDateTime(const CivilDateTime& moment) {
  const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
  char text[48];
  std::snprintf(text, sizeof text, "%d/%d/%04d %d:%02d:%02d %s", moment.month, moment.day, moment.year, hour12,
                moment.minute, moment.second, moment.hour < 12 ? "AM" : "PM");
  return text;
}

// Every state the client reports goes to OnStateChanged. The destructor empties the callback so
// the client holds no call into this engine once it is gone.
FtpEngine::FtpEngine(AppCore& core, FtpClient& client, const DateSource& dates)
    : core_(core), client_(client), dates_(dates) {
  client_.onStateChanged = [this](int state) { OnStateChanged(state); };
}

FtpEngine::~FtpEngine() { client_.onStateChanged = nullptr; }

// The search resumes 8 characters past each replacement, just after the inserted mask, so the mask
// itself is never searched again. With no password set, the text comes back unchanged.
std::string FtpEngine::Masked(const std::string& text) const {
  const std::string& password = server_.password;
  if (password.empty()) return text;
  std::string out = text;
  for (std::size_t at = out.find(password); at != std::string::npos; at = out.find(password, at + 8))
    out.replace(at, password.size(), "********");
  return out;
}

// Each entry gets a time stamp and the masked text, plus a CR LF unless the text already ends with
// one, so entries logged with kCrLf are not doubled.
void FtpEngine::LogFtp(const std::string& text) {
  log_ += FormatGeneralDateTime(dates_.Now()) + " - " + Masked(text);
  if (!EndsWithCrLf(text)) log_ += kCrLf;
  // Together the two conditions come to a size over 26000; then only the last 26000 characters
  // stay, so a log of 26100 characters loses its first 100.
  if (log_.size() >= kLogTrimAt && log_.size() > kLogKeep) log_.erase(0, log_.size() - kLogKeep);
  if (onLogChanged) onLogChanged();
}

void FtpEngine::LogBanner() {
  LogFtp("QuarFTP v3.0, Copyright (c) The Quarnwick Company. All rights reserved.");
  LogFtp(std::string(61, '_'));
}

void FtpEngine::Unload() {
  std::error_code ignored;
  for (const char* name : {kFtpCommandFileName, kFtpDataFileName})
    std::filesystem::remove(core_.paths.ProgramDir + name, ignored);
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
  core_.feedback.HideProgressBar();
  core_.feedback.SetStatusText(StatusPanel::Connection, "");
}

std::string FtpEngine::EntryName(const std::string& entry) { return TrimBlanks(entry.substr(0, 20)); }

// Seconds come from the feedback clock's millisecond tick count, so the durations measured by Wait
// and GetFtpFile follow that clock.
double FtpEngine::Seconds() { return static_cast<double>(core_.feedback.clock().TickCount()) / 1000.0; }

void FtpEngine::Pass() {
  client_.Poll(kPollWaitMs);
  core_.ui().Yield();
}

// The loop body runs at least once, so a zero wait still makes one Pass. The end time is checked
// only after each pass, so a wait can run over by one Pass.
void FtpEngine::Wait(double seconds, bool untilIdle, bool cancellable) {
  const double end = Seconds() + seconds;
  do {
    Pass();
    if (untilIdle && !client_.StillExecuting()) return;
    if (cancellable && core_.feedback.CancelRequested) return;
  } while (Seconds() <= end);
}

void FtpEngine::ClearError() {
  FtpLastErrorText.clear();
  FtpLastErrorCode = 0;
}

void FtpEngine::ShowWarning(const std::string& title, const std::string& text) {
  core_.ui().Message(title, Masked(text), MsgIcon::Warning, MsgButtons::Ok);
}

// CheckFtpCancel does the Pass itself, so this loop both moves the command on and, on Cancel,
// returns false once CheckFtpCancel has disconnected.
bool FtpEngine::WaitForCommand() {
  while (client_.StillExecuting())
    if (CheckFtpCancel()) return false;
  return true;
}

// The response and the transcript are read first, because TakeTranscript hands over only what came
// since its last call. A state other than error or complete only logs the dialogue.
void FtpEngine::OnStateChanged(int state) {
  const std::string response = client_.ResponseInfo();
  const std::string transcript = client_.TakeTranscript();
  // With a transcript, the reply is part of it and is only remembered. Without one, a reply is
  // logged only when it differs from the last one logged, so repeated reports of the same reply
  // show once. Either way, lines mentioning "There are no more files" are left out.
  if (!transcript.empty()) {
    // The whole dialogue of the command, the server's last reply among it.
    for (const std::string& line : SplitTextLines(transcript))
      if (!ContainsIgnoreCase(line, "There are no more files")) LogFtp("   " + line);
    lastLoggedResponse_ = response;
  } else if (!response.empty() && response != lastLoggedResponse_) {
    if (!ContainsIgnoreCase(response, "There are no more files")) LogFtp("   " + response);
    lastLoggedResponse_ = response;
  }
  // This is logged after every state report in which the client says the log-on was in clear, and
  // only when the setting allows a server without TLS.
  if (server_.tls == FtpTls::Try && client_.LoggedOnInClear())
    LogFtp(
        "The server offers no TLS: the connection is not encrypted, the password went as plain text (the "
        "setting FtpTls=require refuses such a server)");

  // An error becomes "ReturnCode: <code> : <reply>" with the password masked. The same text is
  // logged only once in a row, and ConnectFtp clears lastLoggedError_ before each attempt.
  if (state == kFtpStateError) {
    FtpLastErrorCode = client_.ResponseCode();
    FtpLastErrorText = "ReturnCode: " + std::to_string(FtpLastErrorCode) + " : " + Masked(response);
    if (FtpLastErrorText != lastLoggedError_) {
      LogFtp(FtpLastErrorText);
      lastLoggedError_ = FtpLastErrorText;
    }
  } else if (state == kFtpStateComplete) {
    std::string data;
    for (std::string chunk = client_.GetChunk(1024); !chunk.empty(); chunk = client_.GetChunk(1024)) data += chunk;
    data = TrimBlanks(data);
    // The data is gathered in 1024-byte chunks and trimmed first. The flags set by the waiting
    // operation then pick its use: a listing, a file size, or a plain log line.
    if (FtpListingMode) {
      ReadListing(data);
    } else if (!data.empty() && FtpSizeRequest) {
      // ParseNumber's result is clamped into 0..INT32_MAX before the cast, so "12345" gives 12345
      // and a negative number gives 0. The progress estimate restarts at 0 for the new file.
      FtpFileSize = static_cast<std::int32_t>(std::clamp(ParseNumber(data), 0.0, double{INT32_MAX}));
      FtpBytesEstimate = 0;
      LogFtp("   File is " + std::to_string(FtpFileSize) + " bytes");
      FtpSizeRequest = false;
    } else if (!data.empty()) {
      LogFtp("   " + data);
    }
  }
}

void FtpEngine::ClearListing() {
  lstFTPFiles.clear();
  lstFTPDirectory.clear();
  if (onListingChanged) onListingChanged();
}

// Entries are split at each CR, and the next entry starts two characters on, past the LF. Text
// after the last CR, or a listing with no CR at all, becomes the last entry.
void FtpEngine::ReadListing(const std::string& data) {
  lstFTPFiles.clear();
  std::size_t start = 0;
  for (std::size_t cr = data.find('\r'); cr != std::string::npos; cr = data.find('\r', start)) {
    lstFTPFiles.push_back(data.substr(start, cr - start));
    start = cr + 2;  // the CR and the LF after it
  }
  if (start < data.size()) lstFTPFiles.push_back(data.substr(start));
  // The list box sorts its entries, ignoring letter case.
  std::stable_sort(lstFTPFiles.begin(), lstFTPFiles.end(),
                   [](const std::string& a, const std::string& b) { return ToUpperAscii(a) < ToUpperAscii(b); });
  if (onListingChanged) onListingChanged();
}

// The Pass here is what moves the command on in WaitForCommand. On Cancel, the flag is held false
// while DisconnectFtp runs and set again afterwards, so callers up the chain still see the cancel.
// The message box comes only after the disconnect.
bool FtpEngine::CheckFtpCancel() {
  Pass();
  Feedback& feedback = core_.feedback;
  if (!feedback.CancelRequested) return false;
  feedback.SetStatusText(StatusPanel::Message, "Connection cancelled - please wait...");
  feedback.CancelRequested = false;
  DisconnectFtp();
  feedback.CancelRequested = true;
  core_.ui().Message("Connect Message", "The connection was cancelled.", MsgIcon::Information, MsgButtons::Ok);
  return true;
}

// Logging on happens through a Dir command, which also lists the start directory. A 421 refusal
// (kFtpServerBusy) is retried up to 20 times, 8 cancellable seconds apart, and any other result
// ends the loop. A Cancel returns false with no warning, since CheckFtpCancel has already
// disconnected and told the customer.
bool FtpEngine::ConnectFtp(const FtpServer& server) {
  server_ = server;
  const std::string connecting = "Connecting to " + server.host + "...";
  core_.feedback.SetStatusText(StatusPanel::Message, connecting);
  LogFtp(connecting + kCrLf);
  client_.SetServer(server);
  client_.SetRequestTimeout(120);
  FtpListingMode = true;
  for (int attempt = 1; attempt <= 20; ++attempt) {
    ClearError();
    lastLoggedError_.clear();
    ClearListing();
    client_.Execute({FtpCommand::Kind::Dir, "", ""});  // logs on and lists the start directory
    if (!WaitForCommand()) {
      FtpListingMode = false;
      return false;
    }
    if (FtpLastErrorCode != kFtpServerBusy) break;
    LogFtp("Connect failed (site busy), waiting to retry... (attempt " + std::to_string(attempt) + " of 20)" +
           kCrLf);
    Wait(8, false, true);
    if (CheckFtpCancel()) {
      FtpListingMode = false;
      return false;
    }
  }
  FtpListingMode = false;
  // Success is judged by the error text alone, which OnStateChanged fills only for an error state.
  // After 20 busy replies the code is still kFtpServerBusy, so the Server Busy warning is the one
  // shown.
  if (FtpLastErrorText.empty()) return true;

  core_.feedback.CloseCancelDialog();
  if (FtpLastErrorCode == kFtpServerBusy)
    ShowWarning("Server Busy", std::string("The FTP server is currently busy (too many connections). Please try "
                                           "again later\r\n\r\n") +
                                   kTechSupportSuffix);
  else
    ShowWarning(
        "Program Error",
        "A program error occurred while retrieving the directory information from the FTP server (Error: " +
            std::string() + " -- FTP Error: " + FtpLastErrorText + ")" + kTechSupportSuffix);
  ClearError();
  ReportFtpErrors = false;
  return false;
}

// Two commands run in turn: Cd to the path, then Dir, and the listing is asked for only when the
// Cd gave no error. Either failure shows one warning, clears the error and clears ReportFtpErrors,
// so callers do not report it again.
bool FtpEngine::ListFtpDirectory(const std::string& path) {
  Feedback& feedback = core_.feedback;
  feedback.SetCancelDialogLine("Retrieving file information");
  feedback.SetStatusText(StatusPanel::Message, "Retrieving file information...");
  ClearListing();

  LogFtp("Changing to the " + path + " directory..." + kCrLf);
  client_.SetRequestTimeout(120);
  client_.Execute({FtpCommand::Kind::Cd, path, ""});
  if (!WaitForCommand()) return false;
  if (FtpLastErrorText.empty()) {
    LogFtp(std::string("Retrieving directory list...") + kCrLf);
    client_.SetRequestTimeout(120);
    FtpListingMode = true;
    ClearListing();
    client_.Execute({FtpCommand::Kind::Dir, "", ""});
    const bool waited = WaitForCommand();
    FtpListingMode = false;
    if (!waited) return false;
    if (FtpLastErrorText.empty()) return true;
  }
  feedback.CloseCancelDialog();
  ShowWarning(
      "Program Error",
      "A program error occurred while retrieving the directory information from the FTP server. FTP Error: " +
          FtpLastErrorText + "\r\n\r\n" + kTechSupportSuffix);
  ClearError();
  ReportFtpErrors = false;
  return false;
}

// The size is asked for first, for the progress bar, and then the file is fetched into the
// temporary file. With `quiet`, a failure only removes the temporary file and returns false,
// leaving the connection and the error fields as they are. Otherwise a failure disconnects, warns
// and clears the error.
bool FtpEngine::GetFtpFile(const std::string& remoteName, const std::string& description, bool expand,
                           bool quiet) {
  Feedback& feedback = core_.feedback;
  const std::string& programDir = core_.paths.ProgramDir;
  feedback.SetCancelDialogLine("Retrieving " + description + " file");
  feedback.SetStatusText(StatusPanel::Message, "Retrieving " + description + " file " + ToLowerAscii(remoteName));
  LogFtp("Retrieving " + description + " file..." + kCrLf);
  feedback.ShowProgressBar();

  // The file arrives under a temporary name and replaces the one of its name (in any
  // letter case) only once it is complete, so a failed download keeps the old file.
  const std::string partPath = programDir + kFtpDataFileName;
  const std::string localPath = programDir + remoteName;
  std::error_code ignored;
  std::filesystem::remove(partPath, ignored);

  auto errorStep = [&] {
    std::filesystem::remove(partPath, ignored);
    if (quiet) return false;
    DisconnectFtp();
    ShowWarning("FTP File Transfer Error",
                "A program error occurred while downloading the file (Error: " + std::string() +
                    " -- FTP Error: " + FtpLastErrorText + ")\r\n\r\n" + kTechSupportSuffix);
    ClearError();
    return false;
  };

  // The name is checked before any command is sent, so a listed name with a path, a leading dot or
  // a second dot is refused before anything is written locally.
  if (!IsPlainServerFileName(remoteName)) {
    FtpLastErrorCode = 0;
    FtpLastErrorText = "ReturnCode: 0 : The name \"" + remoteName + "\" is not a plain file name";
    LogFtp(FtpLastErrorText);
    return errorStep();
  }

  LogFtp(std::string("Getting file...") + kCrLf);
  client_.SetRequestTimeout(1800);
  // FtpSizeRequest makes OnStateChanged take the completed data as the size. The 1800-second limit
  // also covers the Get that follows.
  FtpSizeRequest = true;
  FtpFileSize = 0;
  client_.Execute({FtpCommand::Kind::Size, remoteName, ""});
  const bool sized = WaitForCommand();
  FtpSizeRequest = false;
  if (!sized) return false;
  if (!FtpLastErrorText.empty()) return errorStep();

  client_.Execute({FtpCommand::Kind::Get, remoteName, partPath});
  const double start = Seconds();
  while (client_.StillExecuting()) {
    Wait(2, true, true);
    // Every 2-second wait adds twice the last rate, or 9000 bytes before any rate is known. The
    // rate is capped at INT32_MAX/4 so that twice it stays within int32.
    FtpBytesEstimate += FtpRate > 0 ? 2 * std::min(FtpRate, INT32_MAX / 4) : 9000;
    feedback.StepProgressValue(FtpBytesEstimate, FtpFileSize);
    if (CheckFtpCancel()) {
      std::filesystem::remove(partPath, ignored);
      return false;
    }
  }
  if (!FtpLastErrorText.empty()) return errorStep();

  feedback.StepProgressValue(FtpFileSize, FtpFileSize);
  core_.ui().Yield();
  // The rate is the file size over the elapsed seconds, capped at INT32_MAX; for example, 90000
  // bytes in 3.0 seconds gives 30000 bytes per second.
  const double elapsed = Seconds() - start;
  // A download too quick to time keeps the rate of the one before.
  if (elapsed > 0)
    FtpRate = static_cast<std::int32_t>(std::min(std::lround(FtpFileSize / elapsed), long{INT32_MAX}));
  LogFtp(std::string("Complete...") + kCrLf);

  // ResolvePath is taken before the rename, so it names the file already there, possibly under
  // another letter case. That file is removed after the rename when its path differs, which leaves
  // one copy under the server's name.
  const std::string existing = ResolvePath(localPath);
  std::filesystem::rename(partPath, localPath, ignored);
  // The same error_code serves both calls, and only the rename's result is checked here.
  if (ignored) {
    FtpLastErrorText = "ReturnCode: 0 : " + ignored.message();
    return errorStep();
  }
  if (existing != localPath) std::filesystem::remove(existing, ignored);

  // A failed expand has already shown its own warning, so the disconnect is followed by clearing
  // ReportFtpErrors instead of a second message.
  if (expand && !ExpandDownloadedFile(localPath)) {
    DisconnectFtp();
    ReportFtpErrors = false;
    return false;
  }
  return true;
}

// A name already in the current listing counts as a refused store without asking the server:
// kFtpStoreRefused with an empty text lets the caller move on to the next name. The comparison is
// exact, letter case included.
bool FtpEngine::PutFtpFile(const std::string& localPath) {
  const std::string name = std::filesystem::path(localPath).filename().string();
  if (std::find(lstFTPFiles.begin(), lstFTPFiles.end(), name) != lstFTPFiles.end()) {
    FtpLastErrorCode = kFtpStoreRefused;
    FtpLastErrorText.clear();
    return false;
  }
  LogFtp("Sending " + localPath + " order file..." + kCrLf);
  client_.SetRequestTimeout(1800);
  client_.Execute({FtpCommand::Kind::Put, name, localPath});
  if (!WaitForCommand()) return false;
  if (!FtpLastErrorText.empty()) {
    // A refused store (550, 553) is reported only through the code, with the text cleared, so the
    // caller can retry under the next name.
    if (FtpLastErrorCode == kFtpStoreRefused) {
      FtpLastErrorText.clear();
      return false;
    }
    core_.feedback.CloseCancelDialog();
    ShowWarning("Program Error",
                "A program error occurred while transferring a file to the FTP server. FTP Error: " +
                    FtpLastErrorText + "\r\n\r\n" + kTechSupportSuffix);
    ClearError();
    ReportFtpErrors = false;
    return false;
  }

  // The file counts as sent only once the server lists it.
  if (ListFtpDirectory("/orders")) {
    const bool listed = std::find(lstFTPFiles.begin(), lstFTPFiles.end(), name) != lstFTPFiles.end();
    if (listed) ClearError();
    return listed;
  }
  if (!core_.feedback.CancelRequested) {
    DisconnectFtp();
    if (ReportFtpErrors) {
      ShowWarning(
          "FTP Error",
          std::string("An error occurred while getting the FTP site directory information (Verifying Order "
                      "Transfer).") +
              kRetrySupportSuffix);
      ClearError();
      ReportFtpErrors = false;
    }
  }
  return false;
}

// Any running command is cancelled first. Then Quit and Close each get up to 8 seconds and are
// cancelled if still running. None of these waits reacts to Cancel, and the final pause makes
// every disconnect take at least 3 seconds.
void FtpEngine::DisconnectFtp() {
  Feedback& feedback = core_.feedback;
  feedback.CloseCancelDialog();
  feedback.SetStatusText(StatusPanel::Message, "Disconnecting...");
  LogFtp(std::string("Disconnecting...") + kCrLf);
  // Closing only logs what it meets: the failure that led here stays the one named.
  const std::int32_t keptCode = FtpLastErrorCode;
  const std::string keptText = FtpLastErrorText;
  auto pause = [this](double seconds) { Wait(seconds, false, false); };
  if (client_.StillExecuting()) {
    client_.Cancel();
    pause(1);
  }
  for (const FtpCommand::Kind kind : {FtpCommand::Kind::Quit, FtpCommand::Kind::Close}) {
    client_.Execute({kind, "", ""});
    Wait(8, true, false);
    if (client_.StillExecuting()) {
      client_.Cancel();
      pause(2);
    }
  }
  pause(3);
  FtpLastErrorCode = keptCode;
  FtpLastErrorText = keptText;
  ClearListing();
}

// A missing file or an empty path fails without a warning. ExpandDownload counts as successful
// when its result is not empty, and an exception from it becomes the program-error warning instead
// of leaving this function.
bool FtpEngine::ExpandDownloadedFile(const std::string& path) {
  if (path.empty() || !FileExists(path)) return false;
  try {
    if (!ExpandDownload(path).empty()) return true;
    core_.feedback.CloseCancelDialog();
    ShowWarning("File Decompress Error", "An error occurred while decompressing the downloaded file (saved as " +
                                             path + ")." + kRetrySupportSuffix);
  } catch (const std::exception&) {
    core_.feedback.CloseCancelDialog();
    ShowWarning("File Decompress Error",
                "A program error occurred while decompressing the downloaded file (saved as " + path + ")." +
                    kTechSupportSuffix);
  }
  return false;
}
