/*
 * Sends the customer's message file to the host over the modem. SendMessageCommand is the menu
 * path: it opens the composer, asks for confirmation, and connects and opens the host session.
 * SendPendingMessage then runs up to kAttempts rounds of SendMessageFile, each followed by a wait
 * for the host's transfer status, and deletes the file once the host answers kTranOk.
 * SendMessageFile sends a header, the bytes in pieces and an end keyword, keeping the bytes in
 * data_ meanwhile. Each failure closes the line and tells the customer.
 */
#include "host/message_transfer.h"

#include <exception>

#include "base/file_io.h"
#include "host/protocol.h"
#include "modem/check_value.h"

namespace {

// A 2500-byte message goes as pieces of 1000, 1000 and 500 bytes.
constexpr std::size_t kPieceSize = 1000;
constexpr int kAttempts = 5;

}  // namespace

MessageTransfer::MessageTransfer(AppCore& core, ModemLink& link, HostSession& session,
                                 const CustomerRecord& customer, MessageComposer& composer)
    : core_(core),
      link_(link),
      session_(session),
      customer_(customer),
      composer_(composer),
      file_(core, customer) {}

void MessageTransfer::CloseLine() { link_.CloseCommPort(true, true); }

// Closes the line first, then shows the error description inside the standard retry text.
void MessageTransfer::ReportRunTimeError(const std::string& description) {
  CloseLine();
  core_.ui().Message("Error",
                     "An error occurred while attempting to send your message to Quarnwick (Error: " +
                         description + ")." + kRetrySupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
}

void MessageTransfer::OfferMessageWindow() {
  if (core_.ui().Message("Message Query", "Would you like to send a message to Quarnwick?", MsgIcon::Question,
                         MsgButtons::YesNo, /*defaultButton=*/1) == MsgAnswer::Yes)
    composer_.ShowMessageWindow();
}

void MessageTransfer::SendMessageCommand() {
  Ui& ui = core_.ui();
  // Reset so that a Cancel from an earlier transfer does not stop this one between pieces.
  core_.feedback.CancelRequested = false;
  composer_.ShowMessageWindow();
  // When the composer window leaves no message file, nothing is sent and nothing is said.
  if (!file_.Exists()) return;
  // Declined, the message stays and goes with the next exchange.
  if (ui.Message("Verify Send Message",
                 "Your message will now be sent to Quarnwick. Are you sure that you want to proceed?",
                 MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  try {
    ui.Yield();
    // A false here ends the command without a further message; OpenHostSession has already closed
    // the line and warned on its own failures.
    if (!link_.ConnectToHost() || !session_.OpenHostSession()) return;
    core_.feedback.CloseCancelDialog();
    // On false, either the line was closed and the customer told, or the customer cancelled.
    if (!SendPendingMessage()) return;
    link_.ReceiveBuffer.clear();
    CloseLine();
    ui.Message("Transfer Successful", "Your message was successfully sent to Quarnwick.", MsgIcon::Information,
               MsgButtons::Ok);
  } catch (const std::exception& error) {
    ReportRunTimeError(error.what());
  }
}

bool MessageTransfer::SendPendingMessage() {
  Feedback& feedback = core_.feedback;
  try {
    // No message file counts as success, so an exchange with nothing to send carries on.
    if (!file_.Exists()) return true;
    feedback.ShowCancelDialog("File Transfer Status", "Sending Message to Quarnwick\rPress Cancel to Abort...", 1);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
      feedback.SetStatusText(StatusPanel::Message, attempt == 1 ? std::string("Sending message to Quarnwick...")
                                                                : "Sending message to Quarnwick (attempt # " +
                                                                      std::to_string(attempt) + " of 5)...");
      if (!SendMessageFile()) return false;
      feedback.SetStatusText(StatusPanel::Message, "Completing transfer and verifying...");
      link_.ReceiveBuffer.clear();
      if (!link_.WaitForReply("", host::kTranStatus, 1, 240)) {
        if (link_.CheckCancel()) return false;
        CloseLine();
        core_.ui().Message(
            "Communications Error",
            std::string("An error occurred while verifying your message transfer.") + kRetrySupportSuffix,
            MsgIcon::Warning, MsgButtons::Ok);
        return false;
      }
      // Any status other than kTranOk counts as a failed attempt, and the whole message is sent
      // again.
      if (link_.ReceiveBuffer.find(host::kTranOk) != std::string::npos) {
        feedback.CloseCancelDialog();
        feedback.SetStatusText(StatusPanel::Message, "Transfer OK!");
        // A file that cannot be removed becomes an exception, caught below, which closes the line
        // and reports it.
        if (!file_.DeleteMessageFile()) throw FileFailure(FileError{0, "The message file cannot be removed"});
        return true;
      }
      if (attempt < kAttempts) {
        feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR - retrying...");
        feedback.HideProgressBar();
      }
    }
    // Reached after five rounds without kTranOk.
    CloseLine();
    feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR");
    core_.ui().Message(
        "File Transfer Error",
        std::string("Your message was NOT transferred successfully (attempted 5 times). Please make "
                    "sure that your modem settings are correct.") +
            kTechSupportSuffix +
            "\r\rNOTE: You may need to change your baud rate to a slower setting. Some modems "
            "cannot negotiate an \"ARQ - error-correcting\" connection at their full speed.",
        MsgIcon::Warning, MsgButtons::Ok);
    feedback.SetStatusText(StatusPanel::Message, "Ready");
    return false;
  } catch (const std::exception& error) {
    ReportRunTimeError(error.what());
    return false;
  }
}

bool MessageTransfer::SendMessageFile() {
  Feedback& feedback = core_.feedback;
  try {
    if (!file_.Exists()) return true;
    data_ = file_.ReadMessageBytes();
    const std::string header = host::AccountField(customer_.AccNum) + DataCRC(data_) +
                               host::ZeroPadded(static_cast<long>(data_.size()), host::kHeaderSizeWidth) +
                               host::kStartMail;
    if (!link_.SendData(header)) {
      ReportMessageSendError("Communications error");
      return false;
    }
    // From here on, each exit of this method sets the mode back to TransferEnded, either directly
    // or through ReportMessageSendError.
    link_.TransferMode = TransferModeCode::FileMoving;
    link_.ExpectedTransferSize = static_cast<std::int32_t>(data_.size());
    feedback.ShowProgressBar();
    // A rate of 2400 baud or below counts as a slow line.
    const bool slowLine = core_.settings.BaudRate() <= 2400;
    for (std::size_t offset = 0; offset < data_.size(); offset += kPieceSize) {
      feedback.Pause(0.3);
      // A long message on a slow line takes minutes: Cancel stops it between pieces.
      if (feedback.CancelRequested) {
        data_.clear();
        link_.TransferMode = TransferModeCode::TransferEnded;
        // The cancel is passed to the link's CheckCancel without a message of its own.
        link_.CheckCancel();
        return false;
      }
      if (!link_.SendData(data_.substr(offset, kPieceSize))) {
        ReportMessageSendError("Communications error");
        return false;
      }
      // A slow modem is given time to empty its buffer before the next piece.
      if (slowLine && offset + kPieceSize < data_.size()) feedback.Pause(4);
    }
    feedback.StepProgressValue(100, 100);
    feedback.Pause(1);
    if (!link_.SendData(host::kEndMail)) {
      ReportMessageSendError("Communications error");
      return false;
    }
    data_.clear();
    link_.TransferMode = TransferModeCode::TransferEnded;
    feedback.HideProgressBar();
    return true;
  } catch (const std::exception& error) {
    ReportMessageSendError(error.what());
    return false;
  }
}

// Clears the held bytes, closes the line and ends the transfer mode before the message, then sets
// the status back to Ready.
void MessageTransfer::ReportMessageSendError(const std::string& text) {
  data_.clear();
  CloseLine();
  link_.TransferMode = TransferModeCode::TransferEnded;
  core_.feedback.SetStatusText(StatusPanel::Message, "ERROR sending message-file");
  core_.ui().Message("File Transfer Error",
                     "An error occurred while sending your E-Mail Message to Quarnwick. (Error: " + text + ")" +
                         kRetrySupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}
