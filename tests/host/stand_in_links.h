#pragma once
// The download's and the order placement's collaborators where a test does not look
// at them: no message waits (unless `to` hands on to a real one) and the Internet
// link does nothing.

#include <string>

#include "host/internet_link.h"
#include "host/pending_message.h"

class StandInPendingMessage : public PendingMessage {
 public:
  PendingMessage* to = nullptr;
  void OfferMessageWindow() override {
    if (to) to->OfferMessageWindow();
  }
  bool SendPendingMessage() override { return !to || to->SendPendingMessage(); }
};

class NoInternetLink : public InternetLink {
 public:
  FtpStatusCode ProcessFTP(FtpStatusCode) override { return FtpStatusCode::NothingDone; }
  std::string ServerFormName() const override { return {}; }
};
