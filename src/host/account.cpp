/*
 * Runs the account exchanges with the host over the modem link. Each exchange clears the receive
 * buffer, sends a request built from the account number or message kind, and waits for the
 * answering keyword. It then reads the fixed-width field before that keyword. A balance goes to
 * the order totals and an offered coupon to the settings. A waiting message is shown, handed back,
 * or ends the command, depending on its disposition digit. Failures close the port and warn with
 * the support suffix appended. UpdateAccountBalance wraps the balance exchange in a connection and
 * session of its own.
 */
#include "host/account.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "base/text.h"
#include "host/host_answers.h"
#include "host/protocol.h"

namespace {

// The number at the start of the text: digits with at most one point; anything else,
// a comma too, ends it.
double LeadingPlainNumber(const std::string& text) {
  // For example, "12.5%" gives 12.5, "1,000" gives 1, and "1.2.3" gives 1.2. An empty or
  // lone-point prefix returns 0 rather than reaching stod, which would throw on it.
  std::string number;
  bool point = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (number.empty() || number == ".") return 0;
  return std::stod(number);
}

}  // namespace

CouponOffer ParseCouponField(const std::string& field) {
  CouponOffer offer;
  const std::size_t bar = field.find('|');
  // A field without "|" is all code, and the percent stays 0. "AB12|10" gives code "AB12" and
  // percent 10. The code is not trimmed here; GetCouponInfo trims it.
  if (bar == std::string::npos) {
    offer.code = field;
  } else {
    offer.code = field.substr(0, bar);
    offer.percent = LeadingPlainNumber(field.substr(bar + 1));
  }
  return offer;
}

HostAccount::HostAccount(AppCore& core, ModemLink& link, HostSession& session, const CustomerRecord& customer,
                         OrderTotals& totals)
    : core_(core), link_(link), session_(session), customer_(customer), totals_(totals) {}

void HostAccount::FailWithWarning(const std::string& title, const std::string& text) {
  link_.CloseCommPort(true, true);
  core_.ui().Message(title, text + kRetrySupportSuffix, MsgIcon::Warning, MsgButtons::Ok);
}

std::string HostAccount::FieldBefore(const std::string& keyword, int width) const {
  std::optional<std::string> field = ReadFieldBefore(link_.ReceiveBuffer, keyword, width);
  // Throwing sends an incomplete answer to the caller's catch, which reports it like any other
  // failure of the exchange.
  if (!field) throw std::runtime_error("the answer's field is incomplete");
  return *std::move(field);
}

std::int16_t HostAccount::GetAccountBalance() {
  // The cancel flag is reset so a cancel left from an earlier command does not end this one.
  // Account number 0 means no account yet, so nothing is asked and the result is done.
  core_.feedback.CancelRequested = false;
  if (customer_.AccNum == 0) return kExchangeDone;
  try {
    core_.feedback.SetStatusText(StatusPanel::Message, "Retrieving account balance...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply(host::AccountField(customer_.AccNum) + host::kRequestAccountBalance,
                            host::kAccountBalance, 3, 10)) {
      // With no answer, a cancel returns kExchangeFailed without a warning box; any other failure
      // closes the line and warns.
      if (link_.CheckCancel()) return kExchangeFailed;
      FailWithWarning("Communications Error",
                      "An error occurred while requesting the account balance information.");
      return kExchangeFailed;
    }
    // The system-down answer is checked before any field is read. The line stays open and the
    // caller decides what to tell the customer.
    if (link_.ReceiveBuffer.find(host::kSystemDown) != std::string::npos) return kExchangeDatabaseDown;
    totals_.StoreAccountBalance(ParseNumber(FieldBefore(host::kAccountBalance, host::kBalanceWidth)));
    return kExchangeDone;
  } catch (const std::exception&) {
    FailWithWarning("Account Balance Update Error",
                    "An error occurred while attempting to retrieve your account balance information from "
                    "Quarnwick.");
    return kExchangeFailed;
  }
}

std::int16_t HostAccount::GetCouponInfo() {
  core_.feedback.CancelRequested = false;
  if (customer_.AccNum == 0) return kExchangeDone;
  try {
    core_.feedback.SetStatusText(StatusPanel::Message, "Retrieving customer info...");
    link_.ReceiveBuffer.clear();
    if (!link_.WaitForReply(host::AccountField(customer_.AccNum) + host::kRequestCoupon, host::kCoupon, 3, 10)) {
      if (link_.CheckCancel()) return kExchangeFailed;
      FailWithWarning("Communications Error", "An error occurred while requesting customer related information.");
      return kExchangeFailed;
    }
    if (link_.ReceiveBuffer.find(host::kSystemDown) != std::string::npos) return kExchangeDatabaseDown;
    const CouponOffer offer = ParseCouponField(FieldBefore(host::kCoupon, host::kCouponWidth));
    totals_.ClearAppliedCoupon();
    // The code comes from the host: the settings facade keeps it to one value.
    core_.settings.SetOfferedCoupon(TrimBlanks(offer.code), FormatDecimal(offer.percent));
    return kExchangeDone;
  } catch (const std::exception&) {
    FailWithWarning("Update Error",
                    "An error occurred while attempting to retrieve your account related information from "
                    "Quarnwick.");
    return kExchangeFailed;
  }
}

bool HostAccount::CheckHostMessages(int kind, std::string& message) {
  // The message is cleared first, so a false return or a no-message answer never carries an older
  // text back to the caller.
  message.clear();
  const std::string commsError = "An error occurred while checking for messages from Quarnwick.";
  core_.feedback.SetStatusText(StatusPanel::Message, "Checking messages...");
  link_.ReceiveBuffer.clear();
  if (!link_.WaitForReply(std::to_string(kind) + host::kRequestMessage, host::kEndMessage, 3, 10)) {
    if (link_.CheckCancel()) return false;
    FailWithWarning("Communications Error", commsError);
    return false;
  }
  if (link_.ReceiveBuffer.find(host::kNoMessage) != std::string::npos) {
    core_.feedback.SetStatusText(StatusPanel::Message, "No messages");
    return true;
  }
  // An answer without its start, or without room for the disposition digit, is no answer.
  const std::optional<HostMessage> answer = ReadHostMessage(link_.ReceiveBuffer);
  if (!answer) {
    FailWithWarning("Communications Error", commsError);
    return false;
  }
  const std::string& text = answer->text;
  const int disposition = answer->disposition;
  if (text.empty()) return true;
  // Disposition 0 closes the line, shows the text and stops the command. Disposition 2 shows it at
  // once and goes on. Any other value hands the text back in message for display after the
  // command. An empty text goes on with nothing to show.
  if (disposition == 0) {
    link_.CloseCommPort(true, true);
    ShowHostMessage(text);
    return false;
  }
  if (disposition == 2) {
    ShowHostMessage(text);
  } else {
    message = text;
  }
  return true;
}

void HostAccount::ShowHostMessage(const std::string& text) {
  if (text.empty()) return;
  core_.feedback.SetStatusText(StatusPanel::Message, "Message from Quarnwick");
  core_.ui().Message("Message From Quarnwick", text, MsgIcon::None, MsgButtons::Ok);
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}

void HostAccount::UpdateAccountBalance() {
  core_.feedback.CancelRequested = false;
  if (customer_.AccNum == 0) {
    core_.ui().Message("New Customer",
                       "You cannot retrieve your account balance until you have a Quarnwick account number. This "
                       "will be assigned when you place your first order.",
                       MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  std::string question =
      "Your current account balance will be retrieved from Quarnwick. Are you sure that you "
      "want to proceed?";
  // The note is added only in Internet mode, because this exchange always dials the host.
  if (core_.settings.UseInternet())
    question +=
        "\r\n\r\n (Note: The program will call the Quarnwick computers - the account balance cannot "
        "currently be obtained via the Internet.)";
  if (core_.ui().Message("Verify Update", question, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  core_.ui().Yield();
  if (!link_.ConnectToHost() || !session_.OpenHostSession()) return;
  const std::int16_t result = GetAccountBalance();
  // A failed exchange has already warned and closed the line, or was cancelled. Any other result,
  // database-down included, leaves the line open, so it is closed here before the outcome is
  // shown.
  if (result == kExchangeFailed) return;
  link_.CloseCommPort(true, false);
  if (result == kExchangeDatabaseDown) {
    core_.ui().Message("Database Unavailable",
                       "The Quarnwick account balance database is currently unavailable and your account balance "
                       "cannot be retrieved. This database is down for system maintenance each day from "
                       "approximately 12:30am-6:00am CST.\r\n\r\nPlease try again later. Our apologies for the "
                       "inconvenience.",
                       MsgIcon::Information, MsgButtons::Ok);
  } else {
    core_.ui().Message("Account Balance Updated", "Your account balance was retrieved and updated.",
                       MsgIcon::Information, MsgButtons::Ok);
  }
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}
