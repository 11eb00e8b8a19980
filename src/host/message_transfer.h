#pragma once
// Messages to the distributor: the Mail command Send Message, and the waiting
// message that the download and the order placement send first. A message travels
// as one header (account number, check value, size) with "QWSTARTOFMAIL", its bytes
// in paced pieces of 1000, and "QWENDOFMAIL"; the host confirms it with "QWTRANOK"
// before "QWTRANSTATUS", and only then is the message file removed.

#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "host/host_session.h"
#include "host/pending_message.h"
#include "modem/modem_link.h"
#include "transfer/message_composer.h"
#include "transfer/message_file.h"

class MessageTransfer : public PendingMessage {
 public:
  MessageTransfer(AppCore& core, ModemLink& link, HostSession& session, const CustomerRecord& customer,
                  MessageComposer& composer);

  // The command of Mail > Send Message To Quarnwick.
  void SendMessageCommand();

  // PendingMessage
  void OfferMessageWindow() override;
  bool SendPendingMessage() override;

  // One sending of the message file; true when every piece was handed to the port or
  // when there is no message file.
  bool SendMessageFile();
  // Closes the line and tells the customer that sending failed.
  void ReportMessageSendError(const std::string& text);

  MessageFile& messageFile() { return file_; }

 private:
  void CloseLine();
  void ReportRunTimeError(const std::string& description);

  AppCore& core_;
  ModemLink& link_;
  HostSession& session_;
  const CustomerRecord& customer_;
  MessageComposer& composer_;
  MessageFile file_;
  std::string data_;  // the message on its way
};
