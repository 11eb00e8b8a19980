/*
 * Runs the two jobs of an FTP exchange over the FtpEngine: fetching the current order form with
 * its description, postage and coupon files, and submitting the customer's order. ProcessFTP loads
 * the engine, runs the job and unloads, and the steps record in FtpStatus how far the job got,
 * which becomes the result. One failure gives one message: each step that warns clears
 * engine_.ReportFtpErrors, and RunExchange adds a general warning only while that flag is still
 * set and the customer did not cancel. lineFailed_ records that a step failed for a reason other
 * than Cancel.
 */
#include "ftp/ftp_exchange.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "base/file_io.h"
#include "base/temporary_files.h"
#include "base/text.h"
#include "ftp/ftp_names.h"

namespace {

std::string ToLowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Drops the last four characters, the dot and the extension of a server name, so "FORM.PR_" gives
// "FORM". A name shorter than four characters gives an empty string.
std::string BaseName(const std::string& fileName) {
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

void FtpExchange::Warn(const std::string& title, const std::string& text) {
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

bool FtpExchange::CouponApplied() const { return orderForm_.Totals().AppliedCouponPercent != 0; }

// Each call starts with no server form name and no line failure, and the window's visibility comes
// from the settings.
FtpStatusCode FtpExchange::ProcessFTP(FtpStatusCode job) {
  FtpStatus = job;
  serverFormName_.clear();
  lineFailed_ = false;
  ftpWindowVisible_ = core_.settings.ShowFtpWindow();
  engine_.Load(ftpWindowVisible_);
  RunExchange();
  engine_.Unload();
  return FtpStatus;
}

void FtpExchange::RunExchange() {
  engine_.LogBanner();
  engine_.LogFtp("Started " + FormatGeneralDateTime(engine_.dates().Now()));
  engine_.ReportFtpErrors = true;
  try {
    // A download job reads the postage table whatever the outcome, so the table is read even after
    // a failed exchange.
    if (FtpStatus == FtpStatusCode::DownloadJob) {
      if (!DownloadOrderFormFtp() && engine_.ReportFtpErrors && !Cancelled())
        Warn("FTP Connection Error",
             std::string("An error occurred while connecting or transferring files from the FTP site.") +
                 kRetrySupportSuffix);
      postage_.ReadPostageTable();
      return;
    }
    // Any job other than download or submit runs nothing beyond the banner.
    if (FtpStatus != FtpStatusCode::SubmitJob) return;
    if (SubmitOrderFtp()) {
      // The coupon goes with this order: the offered one becomes the form's. The
      // placement clears the applied coupon once it has recorded the order as sent
      // with it.
      Settings& settings = core_.settings;
      const std::string code = TrimBlanks(settings.OfferedCouponCode());
      const std::string percent = TrimBlanks(settings.OfferedCouponPercent());
      settings.SetOfferedCoupon(code, percent);
      settings.SetAppliedCouponCode(orderForm_.Current().CurrentFormName(), code);
      settings.SetAppliedCouponPercent(orderForm_.Current().CurrentFormName(), percent);
      return;
    }
    if (engine_.ReportFtpErrors && !Cancelled())
      Warn("FTP Connection Error",
           std::string("An error occurred while connecting or transferring your order to the FTP site.") +
               kRetrySupportSuffix);
  } catch (const std::exception&) {
    Warn("Program Error",
         std::string("A program error occurred while connecting to the FTP site.") + kTechSupportSuffix);
  }
}

// On a failure other than Cancel, each of the two steps disconnects and warns at most once. After
// a cancel, CheckFtpCancel has already disconnected and told the customer, so the step returns
// Failed at once. NoForm means the /files/alt listing holds no ".PR_" file, and the connection is
// left for the caller to close.
FtpExchange::Opening FtpExchange::OpeningSteps(std::string& formFile) {
  Feedback& feedback = core_.feedback;
  const FtpServer server = FtpServerFromSettings(core_.settings);
  feedback.ShowCancelDialog("FTP Connection Status",
                            "Connecting to " + server.host + "...\rPress Cancel to Abort...", 1,
                            ftpWindowVisible_);
  if (!engine_.ConnectFtp(server)) {
    if (!FailedOnTheLine()) return Opening::Failed;
    engine_.DisconnectFtp();
    if (engine_.ReportFtpErrors) {
      Warn("FTP Logon Error",
           std::string("An error occurred while logging on to the FTP site.") + kRetrySupportSuffix);
      engine_.ReportFtpErrors = false;
    }
    return Opening::Failed;
  }
  feedback.SetCancelDialogLine("Connected to " + server.host);
  feedback.SetStatusText(StatusPanel::Connection, "Connected to " + server.host);
  if (!engine_.ListFtpDirectory("/files/alt")) {
    if (!FailedOnTheLine()) return Opening::Failed;
    engine_.DisconnectFtp();
    if (engine_.ReportFtpErrors) {
      Warn("FTP Error", std::string("An error occurred while getting the FTP site directory information.") +
                            kRetrySupportSuffix);
      engine_.ReportFtpErrors = false;
    }
    return Opening::Failed;
  }
  const std::optional<std::string> found = FindListedFile(engine_.lstFTPFiles, ".PR_");
  if (!found) return Opening::NoForm;
  formFile = *found;
  return Opening::FormFound;
}

// Leftover temporaries are removed first. Once the form file is downloaded and expanded it sets
// FtpStatus to formFetched. Descriptions are fetched only when the settings ask for them and are
// searched in the same /files/alt listing; a missing one ends the exchange with its own warning
// and leaves FtpStatus at formFetched.
bool FtpExchange::FetchOrderForm(const std::string& formFile, FtpStatusCode formFetched,
                                 FtpStatusCode descriptionsFetched) {
  RemoveLeftoverTemporaries(core_.paths.ProgramDir);
  serverFormName_ = BaseName(formFile);
  if (!engine_.GetFtpFile(formFile, "current order-form", true, false)) return false;
  FtpStatus = formFetched;
  if (!core_.settings.DownloadDescriptions()) return true;
  const std::optional<std::string> descriptions = FindListedFile(engine_.lstFTPFiles, ".DS_");
  if (!descriptions) {
    return EndWithWarning(
        "File Not Found",
        std::string("The new description file was not found on the FTP server.") + kRetrySupportSuffix);
  }
  if (!engine_.GetFtpFile(*descriptions, "description", true, false)) return false;
  FtpStatus = descriptionsFetched;
  return true;
}

// The old coupon file, the applied coupon and the offered coupon are cleared before the fetch, so
// a missing or unreadable file leaves no offered coupon rather than the old one.
void FtpExchange::RefreshCoupon() {
  const std::string name = CouponFileName(customer_.record.AccNum);
  const std::string path = core_.paths.ProgramDir + name;
  RemoveFile(ResolvePath(path));
  orderForm_.Totals().ClearAppliedCoupon();
  core_.settings.SetOfferedCoupon("", "0");
  // A customer without a coupon file simply has no offered coupon.
  const std::int32_t keptCode = engine_.FtpLastErrorCode;
  // A quiet fetch neither warns nor disconnects on failure, and only the error code is put back
  // afterwards. At most 64 KiB of the file is read.
  if (engine_.GetFtpFile(name, "cinfo", false, true)) {
    const FileResult<std::string> bytes = ReadRegularFile(path, 64 * 1024);
    if (bytes) {
      if (const std::optional<OfferedCoupon> coupon = ReadCouponLine(*bytes))
        core_.settings.SetOfferedCoupon(coupon->code, coupon->percent);
    }
  }
  engine_.FtpLastErrorCode = keptCode;
}

// This is reached from an exception in either job. Only a busy server counts as a line failure
// here, through FailedOnTheLine, which sets nothing after a cancel.
bool FtpExchange::ReportRunTimeError() {
  engine_.DisconnectFtp();
  if (engine_.FtpLastErrorCode == kFtpServerBusy) {
    FailedOnTheLine();
    Warn("Server Busy", std::string("The FTP server is currently busy (too many connections). Please try again "
                                    "later\r\n\r\n") +
                            kTechSupportSuffix);
  } else {
    Warn("Program Error", std::string("A program error occurred while attempting to retrieve a file from the FTP "
                                      "site.") +
                              kTechSupportSuffix);
  }
  engine_.ReportFtpErrors = false;
  return false;
}

// lineFailed_ stays set once set. After a cancel it is left as it was, so the result is false
// unless an earlier step already failed on the line.
bool FtpExchange::FailedOnTheLine() {
  if (!Cancelled()) lineFailed_ = true;
  return lineFailed_;
}

bool FtpExchange::EndQuietly() {
  engine_.DisconnectFtp();
  engine_.ReportFtpErrors = false;
  return false;
}

bool FtpExchange::EndWithWarning(const std::string& title, const std::string& text) {
  engine_.DisconnectFtp();
  Warn(title, text);
  engine_.ReportFtpErrors = false;
  return false;
}

// Both jobs start here. A form name with no month label throws, and the jobs turn that into the
// program-error warning.
std::optional<FtpExchange::ServerForm> FtpExchange::FindServerForm(const std::string& noFormTitle,
                                                                   const std::string& noFormText) {
  std::string formFile;
  const Opening opening = OpeningSteps(formFile);
  if (opening == Opening::Failed) return std::nullopt;
  if (opening == Opening::NoForm) {
    EndWithWarning(noFormTitle, noFormText);
    return std::nullopt;
  }
  serverFormName_ = BaseName(formFile);
  std::string label = FormMonthLabel(formFile);
  if (label.empty()) throw std::runtime_error("the order form's name holds no month");
  return ServerForm{formFile, std::move(label)};
}

// FtpStatus moves from FormFetched to FormAndDescriptionsFetched as files arrive. Postage and
// coupon come after, so a failed postage fetch returns false while FtpStatus still shows that the
// form arrived.
bool FtpExchange::DownloadOrderFormFtp() {
  try {
    const std::optional<ServerForm> form = FindServerForm(
        "File Not Found",
        "The new order-form file is not yet available on the Quarnwick FTP site. This file is available for "
        "retrieval between approximately the 1st through the 20th of each month.\r\n\r\nPlease try again in a "
        "few days.");
    if (!form) return false;
    if (core_.ui().Message("Verify Order-Form Retrieval",
                           "The currently available order-form is the " + form->monthLabel +
                               " form. Would you like to retrieve this file?",
                           MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
      return EndQuietly();
    if (!FetchOrderForm(form->file, FtpStatusCode::FormFetched, FtpStatusCode::FormAndDescriptionsFetched)) {
      // A file the server did not hand over leaves the errors to report; a missing
      // description file was reported as such and is no failure of the connection.
      if (engine_.ReportFtpErrors) FailedOnTheLine();
      return false;
    }
    // A failure from here on leaves the order form fetched.
    if (!engine_.GetFtpFile("postage.bin", "postage", false, false)) return false;
    RefreshCoupon();
    core_.feedback.HideProgressBar();
    engine_.DisconnectFtp();
    return true;
  } catch (const std::exception&) {
    return ReportRunTimeError();
  }
}

// The destructor of RemoveOnExit removes whatever path transferFile holds when the function
// returns or throws, including the name SendUnderFreeName renamed it to.
bool FtpExchange::SubmitOrderFtp() {
  // The transfer file holds the customer's data: it never stays behind, whatever the outcome.
  std::string transferFile;
  struct RemoveOnExit {
    std::string& path;
    ~RemoveOnExit() {
      if (!path.empty()) RemoveFile(path);
    }
  } removeOnExit{transferFile};
  try {
    const std::optional<ServerForm> form = FindServerForm(
        "Send Order Message",
        "The newest Quarnwick order-form file is not yet available, and older orders can no longer be "
        "accepted.\r\n\r\nPlease check back in a few days to download the next order-form file.");
    if (!form) return false;
    // The saved order's form name must begin with the server form's month label, compared in upper
    // case over its first six characters.
    const std::string orderMonth = ToUpperAscii(orderForm_.Form().SavedHeader.FormName.Text().substr(0, 6));
    if (orderMonth != form->monthLabel) return RefuseOutOfDateOrder(*form);
    if (!BuildTransferFile(transferFile)) return false;
    if (!ListOrdersDirectory()) return false;
    return SendUnderFreeName(transferFile);
  } catch (const std::exception&) {
    return ReportRunTimeError();
  }
}

// Returns false in every case. After No, or after Yes with the newer form fetched, the exchange
// ends quietly. After Yes with a failed fetch, FetchOrderForm's own handling stands, and
// ReportFtpErrors may still be set for RunExchange's warning.
bool FtpExchange::RefuseOutOfDateOrder(const ServerForm& form) {
  const MsgAnswer answer = core_.ui().Message(
      "Order Due Date Expired",
      "The order that you are placing is not current and cannot be processed by Quarnwick. Would you like the "
      "new order information?",
      MsgIcon::Warning, MsgButtons::YesNo);
  if (answer == MsgAnswer::Yes &&
      FetchOrderForm(form.file, FtpStatusCode::NewerFormFetched, FtpStatusCode::NewerFormAndDescriptionsFetched)) {
    core_.feedback.HideProgressBar();
    // The newer form was fetched: the caller reports that, with no failure message.
    return EndQuietly();
  }
  if (answer != MsgAnswer::Yes) return EndQuietly();
  return false;
}

// The path is set before the build, so RemoveOnExit also removes a file that was only partly
// built.
bool FtpExchange::BuildTransferFile(std::string& transferFile) {
  transferFile = transfer_.TempFilePath();
  // The order sent carries the coupon in its sent marker; the saved order on disk
  // gets the mark only when the placement records the order as sent.
  const std::optional<OrderSentMarker> sentMarker =
      CouponApplied() ? std::optional(OrderSentMarker::SentWithCoupon) : std::nullopt;
  if (!transfer_.BuildOrderTransferFile(sentMarker)) return EndQuietly();
  return true;
}

bool FtpExchange::ListOrdersDirectory() {
  if (engine_.ListFtpDirectory("/orders")) return true;
  if (!FailedOnTheLine()) return false;
  engine_.DisconnectFtp();
  if (engine_.ReportFtpErrors) {
    Warn("FTP Error",
         std::string("An error occurred while getting the FTP site directory information.") + kRetrySupportSuffix);
    engine_.ReportFtpErrors = false;
  }
  return false;
}

// Tries sequence numbers 1 to 20 for the server name. Each try renames the transfer file to that
// name, replacing any local file of the same name, and keeps transferFile pointing at it.
// std::filesystem::rename without an error_code throws on failure, and SubmitOrderFtp turns that
// into the run-time error warning.
bool FtpExchange::SendUnderFreeName(std::string& transferFile) {
  Feedback& feedback = core_.feedback;
  for (int sequence = 1; sequence <= 20; ++sequence) {
    const std::string name = TransferFileName(customer_.record.AccNum, sequence, serverFormName_);
    const std::string target = core_.paths.ProgramDir + name;
    RemoveFile(target);
    std::filesystem::rename(transferFile, target);
    transferFile = target;
    feedback.SetCancelDialogLine("Sending new order");
    feedback.SetStatusText(StatusPanel::Message, "Sending new order file " + ToLowerAscii(name));
    feedback.ShowProgressBar();
    if (engine_.PutFtpFile(target)) {
      engine_.DisconnectFtp();
      FtpStatus = FtpStatusCode::OrderSent;
      return true;
    }
    if (engine_.FtpLastErrorCode == kFtpStoreRefused) {
      // The name is taken on the server, or the server refused it: the next one.
      engine_.FtpLastErrorCode = 0;
      continue;
    }
    // On any other failure, a cancel returns with no message; otherwise the connection is dropped
    // and the warning shown once.
    if (!FailedOnTheLine()) return false;
    engine_.DisconnectFtp();
    if (engine_.ReportFtpErrors) {
      Warn("FTP File Transfer Error",
           std::string("An error occurred while sending your order. Your order was NOT sent.") +
               kRetrySupportSuffix);
      engine_.ReportFtpErrors = false;
    }
    return false;
  }
  // All 20 names were refused, so there is one warning and ReportFtpErrors is cleared, which keeps
  // RunExchange from adding another.
  engine_.DisconnectFtp();
  Warn("File Send Error",
       std::string("Your order-form was not successfully sent. The server indicated that the file cannot be saved "
                   "with any of the attempted names.") +
           kTechSupportSuffix);
  engine_.ReportFtpErrors = false;
  return false;
}
