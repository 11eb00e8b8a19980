#pragma once
// The download's and the order placement's collaborators where a test does not look
// at them: no message waits (unless `to` hands on to a real one) and the Internet
// link does nothing.

#include <functional>
#include <string>
#include <vector>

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

// The Internet link as a test scripts it: each job is noted and ends with `outcome`
// (or what `run` returns), the line failed or not as `lineFailed` says.
class ScriptedInternetLink : public InternetLink {
 public:
  FtpStatusCode ProcessFTP(FtpStatusCode job) override {
    jobs.push_back(job);
    return run ? run(job) : outcome;
  }
  std::string ServerFormName() const override { return serverFormName; }
  bool LineFailed() const override { return lineFailed; }

  FtpStatusCode outcome = FtpStatusCode::NothingDone;
  bool lineFailed = false;
  std::string serverFormName;
  std::function<FtpStatusCode(FtpStatusCode)> run;
  std::vector<FtpStatusCode> jobs;
};
