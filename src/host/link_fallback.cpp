#include "host/link_fallback.h"

#include "base/text.h"

namespace {

const char* ByLink(Link link) { return link == Link::Modem ? "by modem" : "over the Internet"; }

}  // namespace

bool LinkConfigured(const Settings& settings, Link link) {
  if (link == Link::Internet)
    return !TrimBlanks(settings.FtpHost()).empty() && !TrimBlanks(settings.FtpUser()).empty();
  const int port = settings.ComPort();
  return port >= 1 && port <= 4 && !TrimBlanks(settings.ComDevice(port)).empty() &&
         !TrimBlanks(settings.DialNumber()).empty();
}

bool LinkFallback::OrderMayTry(Link link) const {
  if (!LinkConfigured(core_.settings, link)) return false;
  return link == Link::Modem || customer_.NewAccount == 0;
}

bool LinkFallback::Ask(const std::string& title, const std::string& question) {
  const bool yes = core_.ui().Message(title, question, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes;
  // The failed link handed the commands back when it closed; the next exchange holds them again.
  if (yes) core_.DisableCommands();
  return yes;
}

void LinkFallback::PlaceOrder() {
  const Link chosen = ChosenLink();
  if (placement_.PlaceOrder() != LinkOutcome::LineFailed || !core_.settings.OfferOtherLink()) return;
  const Link other = OtherLink(chosen);
  std::string failure = std::string("The order could not be sent ") + ByLink(chosen);
  if (OrderMayTry(other)) {
    if (!Ask("Order Not Sent", failure + ". Send it " + ByLink(other) + " now?")) return;
    if (placement_.PlaceOver(other) != LinkOutcome::LineFailed) return;
    failure = "The order could not be sent by modem or over the Internet";
  }
  OfferTransferFile(failure);
}

void LinkFallback::OfferTransferFile(const std::string& failure) {
  // The transfer file carries an account number, which a first order does not have yet.
  if (customer_.NewAccount != 0) return;
  if (!Ask("Order Not Sent", failure +
                                 ".\r\n\r\nCreate the order-transfer file now? You can then send it to Quarnwick "
                                 "by other means, for example as an e-mail attachment."))
    return;
  // The File menu's command, whose question was the one above: its own checks, and
  // a message that says where the file was written.
  transfer_.CreateOrderTransferFile(false);
}

void LinkFallback::DownloadOrderForm() {
  const Link chosen = ChosenLink();
  if (download_.DownloadOrderForm() != LinkOutcome::LineFailed || !core_.settings.OfferOtherLink()) return;
  const Link other = OtherLink(chosen);
  if (!LinkConfigured(core_.settings, other)) return;
  if (!Ask("Order-Form Not Downloaded", std::string("The new order-form could not be downloaded ") +
                                            ByLink(chosen) + ". Download it " + ByLink(other) + " now?"))
    return;
  download_.DownloadOver(other);
}
