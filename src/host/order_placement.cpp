/*
 * Sends the customer's saved order to the host, through the internet link's FTP submit job or over
 * the modem. The order is recorded as sent only once the host has confirmed it. PlaceOrder first
 * runs the checks and questions of OrderMayLeave. Over the modem, ModemPlacement opens the session
 * and checks that the form is current, offering OrderFormDownload when it is not. It then sets up
 * a new account if needed and checks that the order was not processed before. SendUntilConfirmed
 * sends the customer file and saved order up to five times until the host answers kTranOk.
 * orderEnded_ separates a refusal or local failure, reported as Ended, from a line failure.
 */
#include "host/order_placement.h"

#include <exception>
#include <stdexcept>

#include "base/file_io.h"
#include "base/text.h"
#include "host/protocol.h"
#include "modem/check_value.h"
#include "orderform/saved_order.h"
#include "transfer/order_transfer.h"

namespace {

// The order data go out in pieces of this many bytes, each after a 0.3-second pause.
constexpr std::size_t kPieceSize = 1000;

}  // namespace

OrderPlacement::OrderPlacement(AppCore& core, ModemLink& link, HostSession& session, HostAccount& account,
                               CustomerInfo& customer, OrderForm& orderForm, const OrderGrid& grid,
                               OrderFormDownload& download, PendingMessage& pendingMessage, InternetLink& internet,
                               CustomerInfoWindow& customerWindow)
    : core_(core),
      link_(link),
      session_(session),
      account_(account),
      customer_(customer),
      orderForm_(orderForm),
      grid_(grid),
      download_(download),
      pendingMessage_(pendingMessage),
      internet_(internet),
      customerWindow_(customerWindow) {}

void OrderPlacement::FailWithWarning(const std::string& title, const std::string& text) {
  link_.CloseCommPort(true, true);
  core_.ui().Message(title, text, MsgIcon::Warning, MsgButtons::Ok);
}

// The saved header's form name, cut or blank-padded to exactly six characters for the field sent
// before kVerifyFormName and kRequestNewAccNum. "FALL" becomes "FALL" with two trailing blanks.
std::string OrderPlacement::FormNameField() const {
  std::string name = orderForm_.Form().SavedHeader.FormName.Text().substr(0, 6);
  name.resize(6, ' ');
  return name;
}

// Runs the checks in a fixed order and stops at the first refusal with a message. The checks are:
// an internet order for a new account, a shipping frequency ShipFreqRefusal rejects, no loaded
// form, a form ConfirmCurrentForm does not accept, incomplete customer data, and then the
// customer's confirmation. An unsaved order is saved without asking, and a failed save stops the
// order.
bool OrderPlacement::OrderMayLeave() {
  Ui& ui = core_.ui();
  const CustomerRecord& record = customer_.record;
  const auto refuse = [&ui](const std::string& text) {
    ui.Message("Send Order Message", text, MsgIcon::Information, MsgButtons::Ok);
    return false;
  };
  if (core_.settings.UseInternet() && record.NewAccount != 0)
    return refuse(
        "For first-time orders, please send your order directly to the Quarnwick computers (instead of via the "
        "Internet). This will automatically set up an account for you - and will provide you with an account "
        "number.\r\n\r\nPlease deselect the \"Use Internet\" check-box in your communications settings (menu: "
        "Options, Modem/Communications Settings) before placing this first-time order.");
  if (const auto refusal = ShipFreqRefusal(record, orderForm_.Form().SavedHeader.ShipFreq))
    return refuse(*refusal);
  if (!grid_.Visible())
    return refuse(
        "Cannot send the order to Quarnwick - no order-form is loaded. Please choose File Open/Open Current from "
        "the menu to load an order-form.");
  // Cleared before the questions, so only a cancel during this placement makes a failed modem
  // placement count as Ended.
  core_.feedback.CancelRequested = false;

  if (!ConfirmCurrentForm(core_, orderForm_.Current())) return false;
  // Incomplete customer data opens the customer window and marks the information incomplete before
  // stopping.
  if (!customer_.CheckOrderReadiness(ReadinessCaller::Elsewhere)) {
    customerWindow_.ShowCustomerInfo();
    customer_.SetCustomerInfoComplete(false);
    return false;
  }
  const std::string question = std::string("Your current order will be sent to Quarnwick") +
                               (core_.settings.UseInternet() ? " (via the Internet)" : "") +
                               ". Are you sure that you want to proceed?";
  if (ui.Message("Verify Order Placement", question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return false;
  ui.Yield();
  return !orderForm_.OrderChanged() || orderForm_.SaveOrder();
}

LinkOutcome OrderPlacement::PlaceOrder() {
  if (!OrderMayLeave()) return LinkOutcome::Ended;
  return PlaceOver(core_.settings.UseInternet() ? Link::Internet : Link::Modem);
}

LinkOutcome OrderPlacement::PlaceOver(Link link) {
  return link == Link::Internet ? PlaceOverTheInternet() : PlaceOverTheModem();
}

// Setting orderEnded_ makes PlaceOverTheModem report Ended, since the host refused and the line
// itself did not fail.
void OrderPlacement::FailWithRefusal(const std::string& title, const std::string& text) {
  orderEnded_ = true;
  FailWithWarning(title, text);
}

// The comparisons depend on the order of FtpStatusCode. Any status above OrderNotSent beeps, and
// any from NewerFormFetched up makes the server's form current and loads it. Any from OrderSent up
// returns Done; the rest go to FailedJobOutcome.
LinkOutcome OrderPlacement::PlaceOverTheInternet() {
  Ui& ui = core_.ui();
  const FtpStatusCode ftpStatus = internet_.ProcessFTP(FtpStatusCode::SubmitJob);
  if (ftpStatus > FtpStatusCode::OrderNotSent) ui.Beep();
  if (ftpStatus == FtpStatusCode::OrderSent) {
    SaveOrderPlacement();
    // The sent marker above recorded the coupon; the order has now used it.
    orderForm_.Totals().ClearAppliedCoupon();
    core_.feedback.SetStatusText(StatusPanel::Message, "Transfer OK!");
    orderForm_.UpdateOrderTitle();
    core_.settings.SetLastShipFreq(orderForm_.Form().SavedHeader.ShipFreq);
    ui.Message("Transfer Successful", "Your new order was successfully transferred.\rThanks for your order!",
               MsgIcon::Information, MsgButtons::Ok);
    core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
  } else if (ftpStatus == FtpStatusCode::NewerFormFetched) {
    ui.Message("Download Successful", "The new order-form file was received and verified successfully",
               MsgIcon::Information, MsgButtons::Ok);
  } else if (ftpStatus == FtpStatusCode::NewerFormAndDescriptionsFetched) {
    ui.Message("Download Successful",
               "The new title and description files were received and verified successfully", MsgIcon::Information,
               MsgButtons::Ok);
  }
  if (ftpStatus >= FtpStatusCode::NewerFormFetched) {
    orderForm_.Current().MakeCurrent(internet_.ServerFormName());
    orderForm_.LoadOrderForm();
  }
  if (ftpStatus >= FtpStatusCode::OrderSent) return LinkOutcome::Done;
  return FailedJobOutcome(internet_, core_.feedback.CancelRequested);
}

// orderEnded_ is reset for this placement. A false from ModemPlacement becomes Ended when
// orderEnded_ was set or the customer cancelled, and LineFailed otherwise. Any exception is shown
// with its text and also ends as Ended.
LinkOutcome OrderPlacement::PlaceOverTheModem() {
  orderEnded_ = false;
  try {
    std::string laterMessage;
    // Only the host's "QWTRANOK" marks the order sent.
    if (!ModemPlacement(laterMessage))
      return orderEnded_ || core_.feedback.CancelRequested ? LinkOutcome::Ended : LinkOutcome::LineFailed;
    // The totals are cleared only after SaveOrderPlacement has read their coupon percent to choose
    // the sent marker.
    OrderTotals& totals = orderForm_.Totals();
    SaveOrderPlacement();
    core_.feedback.SetStatusText(StatusPanel::Message, "Transfer OK!");
    orderForm_.UpdateOrderTitle();
    link_.ReceiveBuffer.clear();
    if (account_.GetAccountBalance() != kExchangeFailed) link_.CloseCommPort(true, true);
    core_.settings.SetLastShipFreq(orderForm_.Form().SavedHeader.ShipFreq);
    totals.ClearAppliedCoupon();
    // The offered coupon becomes the coupon of this form, which the next start applies.
    const std::string code = TrimBlanks(core_.settings.OfferedCouponCode());
    // The offered percent is parsed and reformatted, so the offer and the applied coupon store the
    // same text.
    const std::string percent = FormatDecimal(ParseNumber(core_.settings.OfferedCouponPercent()));
    core_.settings.SetOfferedCoupon(code, percent);
    core_.settings.SetAppliedCouponCode(orderForm_.Current().CurrentFormName(), code);
    core_.settings.SetAppliedCouponPercent(orderForm_.Current().CurrentFormName(), percent);
    core_.ui().Message("File Transfer Successful",
                       "Your new order was successfully transferred.\rThanks for your order!",
                       MsgIcon::Information, MsgButtons::Ok);
    // A host message held back by CheckHostMessages is shown only after the success message.
    account_.ShowHostMessage(laterMessage);
    core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
    return LinkOutcome::Done;
  } catch (const std::exception& error) {
    FailWithWarning("Error", std::string("An error occurred while attempting to send in your order to Quarnwick "
                                         "(Error: ") +
                                 error.what() + ")." + kRetrySupportSuffix);
    return LinkOutcome::Ended;
  }
}

// Each false means the placement stopped, and orderEnded_ tells the caller whether a refusal or
// local failure stopped it rather than the line. The session and the pending message come first.
// The form check, the new account and the placement check follow, each a request carrying the form
// name or account field and an awaited reply keyword.
bool OrderPlacement::ModemPlacement(std::string& laterMessage) {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  CustomerRecord& record = customer_.record;
  pendingMessage_.OfferMessageWindow();
  if (!link_.ConnectToHost()) return false;
  if (!session_.OpenHostSession()) {
    // A refused program counts as Ended; any other session failure stays a line failure.
    orderEnded_ = session_.ProgramRefused;
    return false;
  }
  feedback.CloseCancelDialog();
  if (!pendingMessage_.SendPendingMessage()) return false;
  if (!account_.CheckHostMessages(2, laterMessage)) return false;

  const std::string formName = FormNameField();
  feedback.SetStatusText(StatusPanel::Message, "Checking order-form...");
  link_.ReceiveBuffer.clear();
  if (!link_.WaitForReply(formName + host::kVerifyFormName, host::kFormNameReply, 3, 5)) {
    if (link_.CheckCancel()) return false;
    FailWithWarning(
        "Communications Error",
        std::string("An error occurred while verifying the current order information.") + kRetrySupportSuffix);
    return false;
  }
  // Whatever the customer answers, the order is not sent. Yes runs the form download on the open
  // session and No closes the line; orderEnded_ keeps either from counting as a line failure.
  if (link_.ReceiveBuffer.find(host::kFormNotOk) != std::string::npos) {
    if (ui.Message("Order Due Date Expired",
                   "The order that you are placing is not current and cannot be processed by Quarnwick. Would you "
                   "like the new order information?",
                   MsgIcon::Warning, MsgButtons::YesNo) == MsgAnswer::Yes)
      download_.DownloadCurrentOrderForm();
    else
      link_.CloseCommPort(true, true);
    orderEnded_ = true;
    return false;
  }

  // A new customer gets an account number before the placement check, which sends that number in
  // the account field.
  if (record.NewAccount != 0) {
    feedback.SetStatusText(StatusPanel::Message, "Setting up new account...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply(formName + host::kRequestNewAccNum, host::kNewAccNum, 2, 40)) {
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error",
                      std::string("An error occurred while requesting a new account number from Quarnwick.") +
                          kRetrySupportSuffix);
      return false;
    }
    if (link_.ReceiveBuffer.find(host::kNewAccNumError) != std::string::npos) {
      FailWithRefusal(
          "Account Setup Error",
          std::string("We're sorry - an error occurred on the Quarnwick computer while setting up your "
                      "new account.") +
              kRetrySupportSuffix);
      return false;
    }
    // The number is read from the kAccountWidth characters before the new-account keyword, or from
    // all that precede it when the keyword comes earlier.
    const std::size_t at = link_.ReceiveBuffer.find(host::kNewAccNum);
    const std::size_t from = at < host::kAccountWidth ? 0 : at - host::kAccountWidth;
    record.AccNum = static_cast<std::int32_t>(ParseNumber(link_.ReceiveBuffer.substr(from, at - from)));
    record.NewAccount = 0;
    // Kept at once: the account exists at the distributor whatever happens next.
    customer_.WriteCustomerFile();
    ui.Message("New Account Started",
               "Welcome to Quarnwick!  Your new account number is " + std::to_string(record.AccNum) +
                   ".\rThis number has been saved in your customer information file.",
               MsgIcon::Information, MsgButtons::Ok);
  }

  // The host is asked whether this account's order was already processed. kPlacementNotOk is a
  // refusal, not a line failure.
  feedback.SetStatusText(StatusPanel::Message, "Checking order status...");
  link_.ReceiveBuffer.clear();
  if (!link_.WaitForReply(host::AccountField(record.AccNum) + host::kVerifyOrderPlacement,
                          host::kOrderPlacementReply, 3, 10)) {
    if (link_.CheckCancel()) return false;
    FailWithWarning("Communications Error",
                    std::string("An error occurred while checking order information.") + kRetrySupportSuffix);
    return false;
  }
  if (link_.ReceiveBuffer.find(host::kPlacementNotOk) != std::string::npos) {
    FailWithRefusal(
        "Order Already Processed",
        "Quarnwick's records show that you have sent in this order before, and that it has already been "
        "processed. Please contact Quarnwick Customer Service at 555-014-2870 if you have questions, or "
        "if you would like to make changes to your order.");
    return false;
  }
  feedback.ShowCancelDialog("File Transfer Status", "Sending Order to Quarnwick\rPress Cancel to Abort...", 1);
  return SendUntilConfirmed();
}

// Sends the whole order and waits for the host's status reply, up to five times; only kTranOk in
// that reply returns true. Example: bad statuses on attempts 1 to 4 each retry. A fifth bad status
// closes the line and shows the baud-rate note. That false leaves orderEnded_ unset, so
// PlaceOverTheModem reports LineFailed unless the customer cancelled.
bool OrderPlacement::SendUntilConfirmed() {
  Feedback& feedback = core_.feedback;
  for (int attempt = 1; attempt <= 5; ++attempt) {
    feedback.SetStatusText(StatusPanel::Message, attempt == 1 ? std::string("Sending order to Quarnwick...")
                                                              : "Sending order to Quarnwick (attempt # " +
                                                                    std::to_string(attempt) + " of 5)...");
    if (!SendOrderFile()) return false;
    feedback.SetStatusText(StatusPanel::Message, "Completing transfer and verifying...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply("", host::kOrderTranStatus, 1, 240)) {
      if (link_.CheckCancel()) return false;
      FailWithWarning("Communications Error",
                      std::string("An error occurred while verifying your order transfer.") + kRetrySupportSuffix);
      return false;
    }
    if (link_.ReceiveBuffer.find(host::kTranOk) != std::string::npos) return true;
    if (attempt < 5) {
      feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR - retrying...");
      feedback.HideProgressBar();
    }
  }
  link_.ReceiveBuffer.clear();
  link_.CloseCommPort(true, true);
  feedback.SetStatusText(StatusPanel::Message, "Transfer ERROR");
  core_.ui().Message(
      "File Transfer Error",
      std::string("Your order was NOT transferred successfully (attempted 5 times). Please make sure "
                  "that your modem settings are correct.") +
          kTechSupportSuffix +
          "\r\rNOTE: You may need to change your baud rate to a slower setting. Some modems cannot "
          "negotiate an \"ARQ - error-correcting\" connection at their full speed.",
      MsgIcon::Warning, MsgButtons::Ok);
  feedback.SetStatusText(StatusPanel::Message, "Ready");
  return false;
}

// orderData_ is the customer file followed by the saved order. The header carries the account
// field, the DataCRC value of the whole data, its size zero-padded to kHeaderSizeWidth, and the
// start keyword. The data then follow in kPieceSize pieces, and the end keyword comes last. Worked
// example: 2500 bytes go as pieces starting at 0, 1000 and 2000, of 1000, 1000 and 500 bytes. On a
// line of 2400 baud or less, a 4-second pause follows only the first two.
bool OrderPlacement::SendOrderFile() {
  Feedback& feedback = core_.feedback;
  const auto fail = [&](const std::string& text) {
    ReportOrderSendError(text);
    return false;
  };
  orderData_.clear();
  try {
    orderData_ = ReadWholeFile(ResolvePath(customer_.CustomerFilePath())).TakeOrThrow();
    std::string savedOrder = ReadWholeFile(ResolvePath(orderForm_.Current().SavedOrderPath())).TakeOrThrow();
    if (orderForm_.Totals().AppliedCouponPercent != 0) {
      // The saved order tells the host that a coupon was applied. Only the copy on
      // its way carries the mark: on disk it waits for the host's confirmation, so
      // a transfer cut short never leaves the order looking sent.
      SavedOrderHeader marked = orderForm_.Form().SavedHeader;
      marked.OrderSent = OrderSentMarker::SentWithCoupon;
      savedOrder = SavedOrderWithHeader(savedOrder, marked);
    }
    orderData_ += savedOrder;
    const auto size = static_cast<long>(orderData_.size());
    if (!link_.SendData(host::AccountField(customer_.record.AccNum) + DataCRC(orderData_) +
                        host::ZeroPadded(size, host::kHeaderSizeWidth) + host::kStartCustOrderFile))
      return fail("Communications error");
    // The link is in FileMoving mode while the pieces go out, and the size is kept as the expected
    // transfer size.
    link_.TransferMode = TransferModeCode::FileMoving;
    link_.ExpectedTransferSize = static_cast<std::int32_t>(size);
    feedback.ShowProgressBar();
    const bool slowLine = core_.settings.BaudRate() <= 2400;
    for (std::size_t at = 0; at < orderData_.size(); at += kPieceSize) {
      feedback.Pause(0.3);
      // Cancel acts between the pieces: a large order on a slow line takes minutes.
      if (feedback.CancelRequested) {
        // A cancel clears the data and ends the transfer mode, leaves the line to CheckCancel, and
        // shows no send error.
        orderData_.clear();
        link_.TransferMode = TransferModeCode::TransferEnded;
        link_.CheckCancel();
        return false;
      }
      if (!link_.SendData(orderData_.substr(at, kPieceSize))) return fail("Communications error");
      if (slowLine && at + kPieceSize < orderData_.size()) feedback.Pause(4);
    }
    feedback.StepProgressValue(100, 100);
    feedback.Pause(1);
    if (!link_.SendData(host::kEndCustOrderFile)) return fail("Communications error");
    orderData_.clear();
    link_.TransferMode = TransferModeCode::TransferEnded;
    return true;
  } catch (const std::exception& error) {
    orderEnded_ = true;  // the order's files, not the line
    return fail(error.what());
  }
}

// Clears the data, closes the line and ends the transfer mode before the message, then puts the
// status back to Ready.
void OrderPlacement::ReportOrderSendError(const std::string& text) {
  orderData_.clear();
  link_.CloseCommPort(true, true);
  link_.TransferMode = TransferModeCode::TransferEnded;
  core_.feedback.SetStatusText(StatusPanel::Message, "ERROR sending order-file");
  core_.ui().Message(
      "File Transfer Error",
      "An error occurred while sending your order file to Quarnwick (Error: " + text + ")" + kRetrySupportSuffix,
      MsgIcon::Warning, MsgButtons::Ok);
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}

// Rewrites the saved order file with the current SavedHeader through ReplaceFileAtomically,
// keeping the rest as SavedOrderWithHeader builds it from the bytes on disk. A read or write
// failure is reported to the customer and returns false.
bool OrderPlacement::SaveOrderHeader() {
  Feedback& feedback = core_.feedback;
  feedback.SetStatusText(StatusPanel::Message, "Saving order placement information...");
  try {
    const std::string path = ResolvePath(orderForm_.Current().SavedOrderPath());
    const std::string bytes = ReadWholeFile(path).TakeOrThrow();
    const FileResult<void> written =
        ReplaceFileAtomically(path, SavedOrderWithHeader(bytes, orderForm_.Form().SavedHeader));
    if (!written) throw FileFailure(written.error());
    feedback.SetStatusText(StatusPanel::Message, "Order saved");
    return true;
  } catch (const std::exception& error) {
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    core_.ui().Message(
        "File Save Error",
        std::string("An error occurred while saving the order placement information. Please contact "
                    "Quarnwick for technical assistance. (Error description: ") +
            error.what() + ")",
        MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
}

// Both callers run this once the order was reported sent. The address switches are cleared and the
// customer file written only when one of them is set. The sent marker records whether a coupon was
// applied, so this must run before the applied coupon is cleared.
void OrderPlacement::SaveOrderPlacement() {
  CustomerRecord& record = customer_.record;
  if (record.NewShipAddress != 0 || record.NewMailAddress != 0 || record.NewBillAddress != 0) {
    // The customer data sent with this order carried the switches.
    record.NewShipAddress = record.NewMailAddress = record.NewBillAddress = 0;
    customer_.WriteCustomerFile();
  }
  orderForm_.Form().SavedHeader.OrderSent =
      orderForm_.Totals().AppliedCouponPercent != 0 ? OrderSentMarker::SentWithCoupon : OrderSentMarker::Sent;
  SaveOrderHeader();
}
