/*
 * Runs the modem exchanges that open a host session and keep a data file current. OpenHostSession
 * sends the call information with the padded program version and reads the host's verdict.
 * RequestHostFile asks whether the file on hand is current; when it is not, FetchHostFile has the
 * link receive the new file, and SaveReceivedFile cuts the file out of the receive buffer and
 * writes it. The link's ReceiveBuffer is cleared before each request, so keyword searches see only
 * the current reply.
 */
#include "host/host_session.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/file_io.h"
#include "base/version.h"
#include "host/call_info.h"
#include "host/host_answers.h"
#include "host/protocol.h"

namespace {

bool Contains(const std::string& buffer, const std::string& keyword) {
  return buffer.find(keyword) != std::string::npos;
}

}  // namespace

// Keeps references to core, link and customer, so all three must outlive the session.
HostSession::HostSession(AppCore& core, ModemLink& link, const CustomerRecord& customer,
                         std::string systemVersionText)
    : VersionNumber(ProgramVersionNumber()),
      core_(core),
      link_(link),
      customer_(customer),
      systemVersionText_(std::move(systemVersionText)) {}

// Closes the port before showing the warning, so the line is already down while the customer reads
// it.
void HostSession::FailWithWarning(const std::string& title, const std::string& text) {
  link_.CloseCommPort(true, true);
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

bool HostSession::OpenHostSession() {
  const std::string commsError =
      std::string("An error occurred while communicating with the Quarnwick computer.") + kRetrySupportSuffix;
  // Cleared on each call so that a refusal from an earlier session does not carry over; only the
  // NOTOK answer sets it.
  ProgramRefused = false;
  try {
    Feedback& feedback = core_.feedback;
    feedback.SetStatusText(StatusPanel::Message, "Testing connection...");
    // Emptied so the keyword searches below see only this request's reply.
    link_.ReceiveBuffer.clear();
    feedback.Pause(1);
    const int version = VersionNumber;
    // The request is the call-information block, then the version zero-padded to kVersionWidth
    // digits, then the kAutoVersion keyword.
    const std::string request = BuildCallInfoBlock(customer_, BuildCallInfoLine(version, systemVersionText_)) +
                                host::ZeroPadded(version, host::kVersionWidth) + host::kAutoVersion;
    if (!link_.WaitForReply(request, host::kVersionReply, 3, 5)) {
      // A wait ended by the customer's cancel returns false with no warning; any other failed wait
      // is treated as a line error.
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error", commsError);
      return false;
    }
    // NOTOK is looked for first: it contains OK.
    if (Contains(link_.ReceiveBuffer, host::kVersionNotOk)) {
      ProgramRefused = true;
      FailWithWarning("Software Update Notice",
                      "A new version of the Quarnwick ordering software is now available. Please download and "
                      "install the new version, available on the Quarnwick Web site. Please contact Quarnwick if "
                      "you need additional information.");
      return false;
    }
    if (Contains(link_.ReceiveBuffer, host::kVersionOk)) return true;
    FailWithWarning("Communications Error", commsError);
    return false;
  } catch (const std::exception&) {
    // Any exception in the exchange ends as the same communications warning, with ProgramRefused
    // left false.
    FailWithWarning("Communications Error", commsError);
    return false;
  }
}

bool HostSession::RequestHostFile(const std::string& displayName, const std::string& fileKeyword, char version,
                                  const std::string& targetPath) {
  const std::string& n = displayName;
  try {
    core_.feedback.SetStatusText(StatusPanel::Message, "Checking " + n + " version...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply(version + host::FileVersionRequest(fileKeyword), host::FileVersionReply(fileKeyword),
                            3, 10)) {
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error", "An error occurred while verifying the " + n +
                                                  " version information." + kRetrySupportSuffix);
      return false;
    }
    // The not-current answer is tested before the current one, so a buffer holding both leads to a
    // fetch.
    if (Contains(link_.ReceiveBuffer, host::FileNotOk(fileKeyword)))
      return FetchHostFile(displayName, fileKeyword, targetPath);
    if (Contains(link_.ReceiveBuffer, host::FileOk(fileKeyword))) return true;
    FailWithWarning("Communications Error", "An error occurred while checking the current " + n +
                                                " version number." + kRetrySupportSuffix);
    return false;
  } catch (const std::exception&) {
    // An exception can come from inside FetchHostFile after it put the link in FileMoving, so the
    // mode is set back to TransferEnded before the warning.
    link_.TransferMode = TransferModeCode::TransferEnded;
    FailWithWarning("Communications Error", "An error occurred while checking the current " + n +
                                                " version number." + kRetrySupportSuffix);
    return false;
  }
}

bool HostSession::FetchHostFile(const std::string& displayName, const std::string& fileKeyword,
                                const std::string& targetPath) {
  const std::string& n = displayName;
  Feedback& feedback = core_.feedback;
  const std::string start = host::FileStart(fileKeyword);
  // Only a failed save repeats an attempt, up to five times; a failed request, receive or header
  // ends the fetch at once.
  for (int attempt = 1; attempt <= 5; ++attempt) {
    feedback.SetStatusText(StatusPanel::Message, attempt == 1 ? "Requesting new " + n + " file..."
                                                              : "Requesting new " + n + " file (attempt # " +
                                                                    std::to_string(attempt) + " of 5)...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply(host::FileRequest(fileKeyword), start, 3, 10)) {
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error",
                      "An error occurred while requesting the new " + n + " file." + kRetrySupportSuffix);
      return false;
    }
    feedback.SetStatusText(StatusPanel::Message, "Receiving new " + n + " file...");
    const std::optional<FileHeader> header = ReadFileHeaderBefore(link_.ReceiveBuffer, start);
    // The throw leaves the loop and reaches RequestHostFile's catch, which shows the warning.
    if (!header) throw std::runtime_error("the file header is incomplete");
    // The check value, size and target path are set, and FileMoving is chosen, before the receive
    // starts; SaveReceivedFile later writes to DownloadTargetPath.
    link_.ExpectedTransferCrc = header->checkValue;
    link_.ExpectedTransferSize = header->size;
    link_.DownloadTargetPath = targetPath;
    link_.TransferMode = TransferModeCode::FileMoving;
    feedback.ShowProgressBar();
    // Nothing is sent; the wait lasts only until the file's end keyword arrives.
    if (!link_.WaitForReply("", host::FileEnd(fileKeyword), 1, 3600)) {
      link_.TransferMode = TransferModeCode::TransferEnded;
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error",
                      "An error occurred while receiving the new " + n + " file." + kRetrySupportSuffix);
      return false;
    }
    feedback.StepProgressValue(100, 100);
    link_.TransferMode = TransferModeCode::TransferEnded;
    feedback.SetStatusText(StatusPanel::Message, "Saving new " + n + " file...");
    if (SaveReceivedFile(displayName, fileKeyword)) {
      link_.ReceiveBuffer.clear();
      feedback.HideProgressBar();
      return true;
    }
    // After the fifth failed save there is no retry text, and the loop ends at the final warning.
    if (attempt < 5) {
      feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR - retrying...");
      feedback.HideProgressBar();
    }
  }
  FailWithWarning("Communications Error", "An error occurred while retrieving the current " + n +
                                              " file (attempted 5 times). Your current phone-line connection may "
                                              "be excessively noisy." +
                                              kRetrySupportSuffix);
  return false;
}

bool HostSession::SaveReceivedFile(const std::string& displayName, const std::string& fileKeyword) {
  Ui& ui = core_.ui();
  // The busy pointer is turned off again on both return paths.
  ui.SetBusyPointer(true);
  const std::string start = host::FileStart(fileKeyword);
  const std::size_t startAt = link_.ReceiveBuffer.find(start);
  // A missing start keyword carries npos through to endAt, so a missing start and a missing end
  // both return false.
  const std::size_t dataAt = startAt == std::string::npos ? startAt : startAt + start.size();
  const std::size_t endAt =
      dataAt == std::string::npos ? dataAt : link_.ReceiveBuffer.find(host::FileEnd(fileKeyword), dataAt);
  if (endAt == std::string::npos) {
    ui.SetBusyPointer(false);
    return false;
  }
  // The buffer is cut down to the bytes between the keywords before they are written.
  // DownloadTargetPath must already be set, as FetchHostFile does.
  link_.ReceiveBuffer = link_.ReceiveBuffer.substr(dataAt, endAt - dataAt);
  // Written beside the old table and renamed over it: the program is never left
  // without a table by a write that fails half-way.
  const FileResult<void> written = ReplaceFileAtomically(link_.DownloadTargetPath, link_.ReceiveBuffer);
  ui.SetBusyPointer(false);
  if (written) return true;
  ui.Message("File Save Error",
             "An error occurred while writing the new " + displayName +
                 " file. (Error description: " + written.error().description + ")",
             MsgIcon::Warning, MsgButtons::Ok);
  return false;
}
