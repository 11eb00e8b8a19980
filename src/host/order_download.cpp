/*
 * Fetches the current order form through the internet link's FTP job or over the modem, and makes
 * it the current form. Over the modem, DownloadCurrentOrderForm runs fixed phases: the offered
 * form, newer tables, the order file, balance and coupon, descriptions, then MakeFormCurrent.
 * FetchCompressedFile drives each file. ReadFileHeader stores the expected check value, size and
 * target path in the shared ModemLink, and ReceiveFileStreaming writes the data there as it
 * arrives. The order file must come before the descriptions, because its header sets the
 * ServerFormName that the description header must match. modemOutcome_ stays a line failure until
 * a step sets Done or Ended.
 */
#include "host/order_download.h"

#include <exception>
#include <filesystem>
#include <optional>

#include "base/file_io.h"
#include "base/temporary_files.h"
#include "base/text.h"
#include "host/host_answers.h"
#include "host/protocol.h"
#include "modem/check_value.h"
#include "modem/expand.h"

namespace {

// The texts and keywords of one kind of compressed file from the host.
struct FileTexts {
  // How many times FetchCompressedFile may request the file. Only a check-value mismatch leads to
  // another request.
  int attempts;
  const char* request;
  // Passed to host::FileStart and host::FileEnd to build the markers that open and close the
  // file's data in the stream.
  const char* fileKeyword;
  // Appended to ProgramDir and the form's base name to give the path the download is written to.
  const char* extension;
  const char* requesting;  // status, "..." follows
  const char* receiving;
  const char* verifying;
  const char* requestError;
  const char* receiveError;
  const char* what;  // in the decompression and retry warnings
  const char* writeError;
};

// The order texts also serve ConfirmOfferedForm and the catch in DownloadCurrentOrderForm, which
// report their errors with the order form's request and receive messages.
const FileTexts kOrderTexts{5,
                            host::kRequestCompOrder,
                            host::kOrderFile,
                            kCompressedFormExtension,
                            "Requesting current order",
                            "Receiving current order...",
                            "Verifying order-form file...",
                            "An error occurred while requesting the new order-form information.",
                            "An error occurred while receiving the new order-form information.",
                            "order-form",
                            "An error occurred while writing the new Quarnwick order information file."};
const FileTexts kDescriptionTexts{3,
                                  host::kRequestDescriptions,
                                  host::kDescFile,
                                  kCompressedDescriptionExtension,
                                  "Requesting description file",
                                  "Receiving description file...",
                                  "Verifying description file...",
                                  "An error occurred while requesting the description file.",
                                  "An error occurred while receiving the description file.",
                                  "description",
                                  "An error occurred while writing the new Quarnwick description file."};

// Every kind other than Order gets the description texts.
const FileTexts& TextsOf(OrderFormDownload::FileKind kind) {
  return kind == OrderFormDownload::FileKind::Order ? kOrderTexts : kDescriptionTexts;
}

}  // namespace

// Only references are kept, so each object passed in has to outlive this download object.
OrderFormDownload::OrderFormDownload(AppCore& core, ModemLink& link, HostSession& session, HostAccount& account,
                                     const CustomerRecord& customer, PostageTables& postage, OrderForm& orderForm,
                                     PendingMessage& pendingMessage, InternetLink& internet)
    : core_(core),
      link_(link),
      session_(session),
      account_(account),
      customer_(customer),
      postage_(postage),
      orderForm_(orderForm),
      pendingMessage_(pendingMessage),
      internet_(internet) {}

// The port is closed before the warning is shown, so the line is already down while the modal
// message waits for the customer.
void OrderFormDownload::FailWithWarning(const std::string& title, const std::string& text) {
  link_.CloseCommPort(true, true);
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

// Asks the customer to confirm and offers to save an unsaved order, then downloads over the link
// the settings choose. Ended means the customer stopped before any link was used. The cancel flag
// is cleared first because ModemOutcome and FailedJobOutcome read it to tell a cancel from a
// failure.
LinkOutcome OrderFormDownload::DownloadOrderForm() {
  Ui& ui = core_.ui();
  Settings& settings = core_.settings;
  core_.feedback.CancelRequested = false;
  const bool useInternet = settings.UseInternet();
  std::string text = std::string("The new order-form file will be downloaded from Quarnwick") +
                     (useInternet ? " (via the Internet). " : ". ");
  // The first-time flag is cleared before the question is asked, so the note about descriptions
  // appears once even when the customer answers No.
  if (settings.FirstTimeMessage()) {
    settings.SetFirstTimeMessage(false);
    text +=
        "NOTE: The description file will also be downloaded. If you do not want descriptions, uncheck this "
        "option in the Options menu. ";
  }
  if (ui.Message("Verify Order Update", text + "Are you sure that you want to proceed?", MsgIcon::Question,
                 MsgButtons::YesNo) != MsgAnswer::Yes)
    return LinkOutcome::Ended;
  ui.Yield();
  // No goes on without saving. Cancel, or a Yes whose save fails, stops with Ended.
  if (orderForm_.OrderChanged()) {
    const MsgAnswer answer =
        ui.Message("Order Not Saved", "Your current order has not been saved.\rDo you wish to save it now?",
                   MsgIcon::Critical, MsgButtons::YesNoCancel);
    if (answer == MsgAnswer::Cancel) return LinkOutcome::Ended;
    if (answer == MsgAnswer::Yes && !orderForm_.SaveOrder()) return LinkOutcome::Ended;
  }
  return DownloadOver(useInternet ? Link::Internet : Link::Modem);
}

LinkOutcome OrderFormDownload::DownloadOver(Link link) {
  return link == Link::Internet ? DownloadOverTheInternet() : DownloadOverTheModem();
}

LinkOutcome OrderFormDownload::DownloadOverTheInternet() {
  Ui& ui = core_.ui();
  // The FTP side fetches, verifies and expands; this side makes the form current.
  const FtpStatusCode ftpStatus = internet_.ProcessFTP(FtpStatusCode::DownloadJob);
  // The comparison relies on the order of FtpStatusCode. Any status at or below NothingDone goes
  // to FailedJobOutcome with the cancel flag, and any status above it makes the server's form
  // current. Only the two fetched statuses show a success message.
  if (ftpStatus <= FtpStatusCode::NothingDone) return FailedJobOutcome(internet_, core_.feedback.CancelRequested);
  ServerFormName = TrimBlanks(internet_.ServerFormName());
  orderForm_.Current().MakeCurrent(ServerFormName);
  if (ftpStatus == FtpStatusCode::FormFetched)
    ui.Message("Download Successful", "The new order-form file was received and verified successfully",
               MsgIcon::Information, MsgButtons::Ok);
  else if (ftpStatus == FtpStatusCode::FormAndDescriptionsFetched)
    ui.Message("Download Successful",
               "The new title and description files were received and verified successfully", MsgIcon::Information,
               MsgButtons::Ok);
  orderForm_.Totals().ReadAppliedCoupon();
  orderForm_.LoadOrderForm();
  return LinkOutcome::Done;
}

// Every early return reports through ModemOutcome with modemOutcome_ still LineFailed, unless a
// refused program set it to Ended. A host message that CheckHostMessages holds back in
// laterMessage is shown only after the download has run.
LinkOutcome OrderFormDownload::DownloadOverTheModem() {
  modemOutcome_ = LinkOutcome::LineFailed;
  pendingMessage_.OfferMessageWindow();
  if (!link_.ConnectToHost()) return ModemOutcome();
  if (!session_.OpenHostSession()) {
    if (session_.ProgramRefused) modemOutcome_ = LinkOutcome::Ended;
    return ModemOutcome();
  }
  core_.feedback.CloseCancelDialog();
  if (!pendingMessage_.SendPendingMessage()) return ModemOutcome();
  std::string laterMessage;
  if (!account_.CheckHostMessages(1, laterMessage)) return ModemOutcome();
  DownloadCurrentOrderForm();
  account_.ShowHostMessage(laterMessage);
  return ModemOutcome();
}

// Worked example: a cancel during the transfer leaves modemOutcome_ at LineFailed with
// CancelRequested set, so the result is Ended. A Done or Ended value is returned unchanged
// whatever the flag.
LinkOutcome OrderFormDownload::ModemOutcome() const {
  return modemOutcome_ == LinkOutcome::LineFailed && core_.feedback.CancelRequested ? LinkOutcome::Ended
                                                                                    : modemOutcome_;
}

// When the file cannot be read or is empty, the stored version stays as it was, so the next
// request sends the old character again.
void OrderFormDownload::RefreshTableVersion(std::string& version, const std::string& path) {
  // A table fetched anew carries its own version character at its start.
  const FileResult<std::string> bytes = ReadWholeFile(ResolvePath(path));
  if (bytes && !bytes->empty()) version = bytes->substr(0, 1);
}

// Any exception escaping the phases ends the transfer mode and shows the order form's receive
// error. modemOutcome_ is left as the phases set it.
void OrderFormDownload::DownloadCurrentOrderForm() {
  try {
    if (!ConfirmOfferedForm()) return;
    core_.feedback.ShowCancelDialog("File Transfer Status", "Downloading New Title File\rPress Cancel to Abort...",
                                    1);
    RemoveLeftoverTemporaries(core_.paths.ProgramDir);
    if (!FetchNewerTables()) return;
    if (FetchCompressedFile(FileKind::Order) != Fetch::Done) return;
    // A customer without an account number skips the exchange, so balance stays kExchangeFailed
    // and the success message ends with a plain full stop.
    std::int16_t balance = kExchangeFailed;  // the outcome the success message reports
    if (!FetchBalanceAndCoupon(balance)) return;
    const bool descriptions = FetchDescriptionsAndClose();
    // Reached only when the order file and the balance exchange succeeded. A failed or
    // switched-off description download still makes the form current.
    MakeFormCurrent(descriptions, balance);
  } catch (const std::exception&) {
    link_.TransferMode = TransferModeCode::TransferEnded;
    FailWithWarning("Communications Error", std::string(kOrderTexts.receiveError) + kRetrySupportSuffix);
  }
}

// The request is sent and the form-name keyword awaited. On a timeout that was not a cancel, the
// line is closed and the request error shown.
bool OrderFormDownload::ConfirmOfferedForm() {
  core_.feedback.SetStatusText(StatusPanel::Message, "Checking current order...");
  link_.ReceiveBuffer.clear();
  if (!link_.WaitForReply(host::kRequestNewInfo, host::kFormName, 3, 10)) {
    if (link_.CheckCancel()) return false;
    FailWithWarning("Communications Error", std::string(kOrderTexts.requestError) + kRetrySupportSuffix);
    return false;
  }
  // The offered name is the up to six characters just before the form-name keyword, trimmed of
  // blanks. With the keyword at index 20 the name comes from indexes 14 to 19; with it at index 4,
  // only indexes 0 to 3 are taken.
  const std::size_t nameAt = link_.ReceiveBuffer.find(host::kFormName);
  const std::size_t nameStart = nameAt < 6 ? 0 : nameAt - 6;
  const std::string offered = TrimBlanks(link_.ReceiveBuffer.substr(nameStart, nameAt - nameStart));
  if (core_.ui().Message(
          "Verify Order-Form Retrieval",
          "The currently available order-form is the " + offered + " form. Would you like to retrieve this file?",
          MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
    return true;
  // A No closes the line and sets Ended, so ModemOutcome does not report the refusal as a line
  // failure.
  link_.CloseCommPort(true, true);
  modemOutcome_ = LinkOutcome::Ended;
  return false;
}

// The Table entries hold references into postage_ and the paths, so RefreshTableVersion writes
// each new version straight back into PostageTables. An empty version is sent as a blank. The
// first refused request stops the remaining tables and the download.
bool OrderFormDownload::FetchNewerTables() {
  const ProgramPaths& paths = core_.paths;
  struct Table {
    const char* displayName;
    const char* keyword;
    std::string& version;
    const std::string& path;
  };
  const Table tables[] = {
      {"postage", "POSTAGE", postage_.PostageTableVersion, paths.PostageFilePath},
      {"USA Zone", "ZONEUSA", postage_.ZoneUsaVersion, paths.ZoneUsaFilePath},
      {"International Zone", "ZONEINTL", postage_.ZoneIntlVersion, paths.ZoneIntlFilePath},
  };
  for (const Table& table : tables) {
    const char version = table.version.empty() ? ' ' : table.version[0];
    if (!session_.RequestHostFile(table.displayName, table.keyword, version, table.path)) return false;
    // The version is reread from the file after every request, whether or not a newer table
    // arrived.
    RefreshTableVersion(table.version, table.path);
  }
  return true;
}

bool OrderFormDownload::FetchBalanceAndCoupon(std::int16_t& balance) {
  // Without an account number, neither the balance nor the coupon is asked for, and the download
  // goes on.
  if (customer_.AccNum == 0) return true;
  balance = account_.GetAccountBalance();
  // Only a failed balance exchange stops here. Any other balance value, such as
  // kExchangeDatabaseDown, is passed on to the success message.
  if (balance == kExchangeFailed) return false;
  // A coupon answer of a database that is down does not stop the download: the
  // form is here, and the message tells what became of the balance.
  return account_.GetCouponInfo() != kExchangeFailed;
}

bool OrderFormDownload::FetchDescriptionsAndClose() {
  // A failed description download has closed the line and told the customer; the
  // order form is made current all the same.
  if (!core_.settings.DownloadDescriptions()) {
    // With descriptions turned off in the settings, the line is closed at once and the plain
    // order-form message follows.
    link_.CloseCommPort(true, false);
    return false;
  }
  // The return value picks which success message MakeFormCurrent shows.
  const bool descriptions = DownloadDescriptions();
  if (descriptions) link_.CloseCommPort(true, false);
  return descriptions;
}

void OrderFormDownload::MakeFormCurrent(bool descriptions, std::int16_t balance) {
  // Set first, so the modem download reports Done from here on, before any of the messages and
  // reloads run.
  modemOutcome_ = LinkOutcome::Done;
  Feedback& feedback = core_.feedback;
  orderForm_.Current().MakeCurrent(ServerFormName);
  feedback.SetStatusText(StatusPanel::Message, "New order-form file verified!");
  std::string text = descriptions ? "The new title and description files were received and verified successfully"
                                  : "The new order-form file was received and verified successfully";
  // kExchangeDone adds the balance sentence and kExchangeDatabaseDown adds the maintenance note.
  // Any other value, including the kExchangeFailed left for a customer without an account, gets a
  // plain full stop.
  if (balance == kExchangeDone)
    text += ", and your current account balance was retrieved.";
  else if (balance == kExchangeDatabaseDown)
    text +=
        ".\r\n\r\nNOTE: The Quarnwick account balance database is currently unavailable and your account "
        "balance was not retrieved. This database is down for system maintenance each day from approximately "
        "12:30am-6:00am CST.\r\n\r\nOur apologies for the inconvenience.";
  else
    text += ".";
  core_.ui().Message("Download Successful", text, MsgIcon::Information, MsgButtons::Ok);
  feedback.HideProgressBar();
  // The postage tables are reread here, since FetchNewerTables may have replaced their files
  // during this download.
  postage_.ReadPostageTable();
  orderForm_.Totals().ReadAppliedCoupon();
  orderForm_.LoadOrderForm();
}

// Shows the cancel dialog, fetches the description file through the shared fetch path and reports
// success in the status line. Any exception clears the receive buffer, ends the transfer mode and
// closes the line with a warning carrying the exception text.
bool OrderFormDownload::DownloadDescriptions() {
  try {
    core_.feedback.ShowCancelDialog("File Transfer Status",
                                    "Downloading Description File\rPress Cancel to Abort...", 1);
    const Fetch fetched = FetchCompressedFile(FileKind::Description);
    if (fetched == Fetch::Done)
      core_.feedback.SetStatusText(StatusPanel::Message, "New description file verified!");
    return fetched == Fetch::Done;
  } catch (const std::exception& error) {
    link_.ReceiveBuffer.clear();
    link_.TransferMode = TransferModeCode::TransferEnded;
    FailWithWarning("Program Error",
                    std::string("An error occurred while receiving the description file. (Error: ") +
                        error.what() + ")" + kRetrySupportSuffix);
    return false;
  }
}

// ReadFileHeaderBefore parses the header that comes before the start keyword in the receive
// buffer; nothing on the link changes unless every check passes. The order header sets
// ServerFormName, and a description header must match it ignoring case, so the description file is
// written under the order's spelling of the name. Example: an order header naming SPRING gives
// ProgramDir, then SPRING, then the order extension.
bool OrderFormDownload::ReadFileHeader(FileKind kind) {
  const FileTexts& t = TextsOf(kind);
  const std::optional<FileHeader> header =
      ReadFileHeaderBefore(link_.ReceiveBuffer, host::FileStart(t.fileKeyword));
  if (!header) return false;
  const std::string& name = header->name;
  // The name becomes a file in the program directory: a plain base name only.
  if (!IsBareName(name)) return false;
  // The order form's name decides the current form; descriptions for another form
  // are not this form's.
  if (kind == FileKind::Description && !EqualsIgnoreCase(name, ServerFormName)) return false;
  // The expected check value is compared after the transfer, and the expected size scales the
  // progress bar in ReceiveFileStreaming.
  link_.ExpectedTransferCrc = header->checkValue;
  link_.ExpectedTransferSize = header->size;
  if (kind == FileKind::Order) ServerFormName = name;
  link_.DownloadTargetPath = core_.paths.ProgramDir + ServerFormName + t.extension;
  return true;
}

// Requests one compressed file up to t.attempts times. Only a check-value mismatch leads to
// another attempt; a failed request, a bad header, a failed stream or a failed expansion ends the
// fetch at once. For the order form, mismatches on attempts 1 to 4 each retry and a match returns
// Done, while five mismatches end with the warning naming 5 attempts. PartialFile's destructor
// removes the written file on every way out, exceptions included, unless its path was cleared.
OrderFormDownload::Fetch OrderFormDownload::FetchCompressedFile(FileKind kind) {
  Feedback& feedback = core_.feedback;
  const FileTexts& t = TextsOf(kind);
  const std::string attempts = std::to_string(t.attempts);
  const std::string startKeyword = host::FileStart(t.fileKeyword);
  // The file an attempt writes, removed unless it was expanded: a failed or cancelled
  // transfer leaves nothing of itself behind, nor does an attempt that came damaged.
  struct PartialFile {
    std::string path;
    void Remove() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove(path, ignored);
      path.clear();
    }
    ~PartialFile() { Remove(); }
  } partial;
  for (int attempt = 1; attempt <= t.attempts; ++attempt) {
    // The first attempt shows the plain text. Later ones name the attempt, for instance
    // "Requesting current order (attempt # 2 of 5)...".
    feedback.SetStatusText(StatusPanel::Message, attempt == 1
                                                     ? std::string(t.requesting) + "..."
                                                     : std::string(t.requesting) + " (attempt # " +
                                                           std::to_string(attempt) + " of " + attempts + ")...");
    link_.ReceiveBuffer.clear();
    // The request text goes out and the start keyword is awaited. A timeout after a cancel returns
    // quietly; otherwise the line is closed and the customer warned.
    if (!link_.WaitForReply(t.request, startKeyword, 2, 15)) {
      if (link_.CheckCancel()) return Fetch::Failed;
      FailWithWarning("Communications Error", std::string(t.requestError) + kRetrySupportSuffix);
      return Fetch::Failed;
    }
    feedback.SetStatusText(StatusPanel::Message, t.receiving);
    // A header cut short, one naming anything but a plain file, or descriptions of
    // another form, is a failed transfer.
    if (!ReadFileHeader(kind)) {
      FailWithWarning("Communications Error", std::string(t.receiveError) + kRetrySupportSuffix);
      return Fetch::Failed;
    }
    // Recorded before streaming starts, so a stream that fails or is cancelled leaves no partial
    // file behind.
    partial.path = link_.DownloadTargetPath;
    feedback.ShowProgressBar();
    // No text is sent, since the request already went out above. One attempt of up to 3600 seconds
    // covers the whole file.
    if (!ReceiveFileStreaming("", host::FileEnd(t.fileKeyword), 1, 3600, kind)) {
      if (link_.CheckCancel()) return Fetch::Failed;
      FailWithWarning("Communications Error", std::string(t.receiveError) + kRetrySupportSuffix);
      return Fetch::Failed;
    }
    // The bar is forced to full, because ReceiveFileStreaming steps it only when more than 2000
    // characters were buffered and an expected size is known.
    feedback.StepProgressValue(100, 100);
    link_.TransferMode = TransferModeCode::TransferEnded;
    link_.ReceiveBuffer.clear();
    feedback.SetStatusText(StatusPanel::Message, t.verifying);
    const std::string path = link_.DownloadTargetPath;
    // The header's check value, as decimal text, is compared with the one FileCRC2 computes over
    // the written file.
    if (CheckValuesMatch(std::to_string(link_.ExpectedTransferCrc), FileCRC2(path, core_.ui()))) {
      link_.ReceiveBuffer.clear();
      // An empty result from ExpandDownload is a failed expansion.
      if (ExpandDownload(path).empty()) {
        modemOutcome_ = LinkOutcome::Ended;  // the file came whole: the line is not to blame
        FailWithWarning("File Decompress Error",
                        "An error occurred while decompressing the downloaded Quarnwick " + std::string(t.what) +
                            " file (saved as " + path + ")." + kRetrySupportSuffix);
        return Fetch::Failed;
      }
      partial.path.clear();  // expanded, and gone
      return Fetch::Done;
    }
    // The damaged file is removed before the next request, which writes the target path afresh.
    partial.Remove();
    if (attempt < t.attempts) {
      feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR - retrying...");
      feedback.HideProgressBar();
    }
  }
  FailWithWarning("File Download Error", "The new Quarnwick " + std::string(t.what) +
                                             " file was NOT successfully retrieved (attempted " + attempts +
                                             " times). Your current phone-line connection may be excessively "
                                             "noisy." +
                                             kRetrySupportSuffix);
  return Fetch::Failed;
}

// Waits for endKeyword as WaitForReply would, but writes the data to DownloadTargetPath while it
// arrives. Invalid arguments return false at once. lengthMark, the highest count of received plus
// written characters seen so far, lives across attempts. In FileMoving mode, 30 seconds without
// growth end the receive, and each attempt also ends after timeoutSeconds.
bool OrderFormDownload::ReceiveFileStreaming(const std::string& text, const std::string& endKeyword, int attempts,
                                             int timeoutSeconds, FileKind kind) {
  if (attempts <= 0 || timeoutSeconds <= 0 || endKeyword.empty()) return false;
  // Reset so the first AppendFileChunk of this transfer truncates the target and the progress
  // count starts at zero.
  firstPiece_ = true;
  bytesWritten_ = 0;
  Feedback& feedback = core_.feedback;
  // now() is TickCount divided by 1000, the unit in which timeoutSeconds and the 30-second stall
  // limit are compared.
  const auto now = [&feedback] { return static_cast<double>(feedback.clock().TickCount()) / 1000.0; };
  try {
    std::size_t lengthMark = 0;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
      const double start = now();
      if (!text.empty() && !link_.SendData(text)) return false;
      core_.ui().Yield();
      double lastProgress = now();
      do {
        if (link_.CheckCarrierLost()) return false;
        std::string& buffer = link_.ReceiveBuffer;
        if (link_.TransferMode == TransferModeCode::FileMoving) {
          if (buffer.size() + static_cast<std::size_t>(bytesWritten_) > lengthMark) {
            lastProgress = now();
            lengthMark = buffer.size() + static_cast<std::size_t>(bytesWritten_);
          } else if (now() > lastProgress + 30) {
            return false;
          }
        }
        // The whole buffer goes to AppendFileChunk, which cuts it at the end keyword before
        // writing the last piece.
        if (buffer.find(endKeyword) != std::string::npos) return AppendFileChunk(kind);
        // Worked example: with an end keyword of 11 characters and 2050 buffered, 2039 characters
        // are written, and the last 11 stay in the buffer to be joined by the next read.
        if (buffer.size() > 2000) {
          // The tail is held back: an end keyword split between two reads is found
          // once its second half has arrived.
          const std::size_t keep = endKeyword.size();
          std::string tail = buffer.substr(buffer.size() - keep);
          buffer.resize(buffer.size() - keep);
          if (!AppendFileChunk(kind)) return false;
          link_.ReceiveBuffer = std::move(tail);
          if (link_.ExpectedTransferSize > 0)
            feedback.StepProgressValue(static_cast<double>(bytesWritten_), link_.ExpectedTransferSize);
        }
        core_.ui().Yield();
        // A cancel returns false; the caller's CheckCancel tells it apart from a timeout.
        if (feedback.CancelRequested) return false;
      } while (!(now() > start + timeoutSeconds));
    }
    // Every attempt ran out of time without the end keyword.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// In the first piece of a transfer, everything up to and including the start keyword is stripped,
// so the header never reaches the file; if the keyword is absent, the piece is written whole.
// Every piece is cut at the end keyword. A write failure becomes an exception, caught below, which
// sets Ended and warns the customer without closing the line here.
bool OrderFormDownload::AppendFileChunk(FileKind kind) {
  const FileTexts& t = TextsOf(kind);
  Ui& ui = core_.ui();
  std::string& buffer = link_.ReceiveBuffer;
  try {
    const bool first = firstPiece_;
    if (first) {
      const std::string startKeyword = host::FileStart(t.fileKeyword);
      const std::size_t startAt = buffer.find(startKeyword);
      if (startAt != std::string::npos) buffer.erase(0, startAt + startKeyword.size());
    }
    const std::size_t endAt = buffer.find(host::FileEnd(t.fileKeyword));
    if (endAt != std::string::npos) buffer.resize(endAt);
    // The first piece of a transfer replaces whatever file an earlier attempt left.
    const FileResult<void> written =
        WriteToFile(link_.DownloadTargetPath, buffer, first ? WriteMode::Truncate : WriteMode::Append);
    if (!written) throw FileFailure(written.error());
    // Cleared only after a successful write, so the piece that follows appends.
    firstPiece_ = false;
    bytesWritten_ += static_cast<std::int64_t>(buffer.size());
    ui.SetBusyPointer(false);
    return true;
  } catch (const std::exception& error) {
    modemOutcome_ = LinkOutcome::Ended;  // the disk failed, not the line
    ui.SetBusyPointer(false);
    ui.Message("File Save Error", std::string(t.writeError) + " (Error description: " + error.what() + ")",
               MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
}
