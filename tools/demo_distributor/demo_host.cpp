#include "demo_host.h"

#include "host/protocol.h"
#include "modem/check_value.h"
#include "modem/host_greeting.h"

namespace {

constexpr const char* kGreeting =
    "\r\nThe Quarnwick Company - Online Ordering\r\n"
    "Connecting you with the order desk.  Please wait to continue...";

// A field of the answer: blank-padded on the left to its width, cut to it.
std::string Field(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return text.substr(0, w);
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

void DemoHost::CallConnected() {
  inCall_ = true;
  sessionOpen_ = false;
  inMessage_ = false;
  pending_.clear();
  if (log) log("call connected, greeting sent");
  if (send) send(kGreeting);
}

void DemoHost::Received(const std::string& bytes) {
  if (!inCall_) return;
  if (!sessionOpen_) {
    pending_ += bytes;
    const std::size_t answer = pending_.find(kHostGreetingAnswer);
    if (answer != std::string::npos) {
      sessionOpen_ = true;
      pending_.erase(0, answer + kHostGreetingAnswer.size());
      if (log) log("greeting answered, session open");
    } else if (pending_.size() > 64) {
      // Not the program: a caller that cannot answer the greeting is let go.
      if (log) log("greeting not answered, hanging up");
      if (hangUp) hangUp();
      return;
    }
    if (!sessionOpen_) return;
  } else {
    pending_ += bytes;
  }
  AnswerRequests();
}

void DemoHost::AnswerRequests() {
  std::vector<std::string> keywords = {host::kAutoVersion, host::kRequestAccountBalance, host::kRequestCoupon,
                                       host::kRequestMessage, host::kStartMail};
  for (const auto& [file, data] : account.files) {
    keywords.push_back(host::FileVersionRequest(file));
    keywords.push_back(host::FileRequest(file));
  }
  while (inCall_) {
    // A message's bytes may hold anything, keywords too: they are taken by its size.
    if (inMessage_ && !ReceiveMessage()) return;
    // The request that ends first in what has arrived.
    std::size_t bestEnd = std::string::npos;
    std::string best;
    for (const std::string& keyword : keywords) {
      const std::size_t at = pending_.find(keyword);
      if (at != std::string::npos && (bestEnd == std::string::npos || at + keyword.size() < bestEnd)) {
        bestEnd = at + keyword.size();
        best = keyword;
      }
    }
    if (best.empty()) return;
    const std::string payload = pending_.substr(0, bestEnd - best.size());
    pending_.erase(0, bestEnd);
    if (best == host::kStartMail) {
      const std::size_t width = host::kAccountWidth + host::kHeaderCheckWidth + host::kHeaderSizeWidth;
      requests.push_back(payload.substr(payload.size() > width ? payload.size() - width : 0) + best);
      if (!StartMessage(payload) && log) log("message header not understood: " + payload);
      continue;
    }
    requests.push_back(payload + best);
    if (log) log("request " + best);
    Answer(best, AnswerTo(best, payload));
  }
}

bool DemoHost::StartMessage(const std::string& payload) {
  const std::size_t width = host::kAccountWidth + host::kHeaderCheckWidth + host::kHeaderSizeWidth;
  if (payload.size() < width) return false;
  const std::string header = payload.substr(payload.size() - width);
  if (header.find_first_not_of("0123456789") != std::string::npos) return false;
  messageAccount_ = header.substr(0, host::kAccountWidth);
  messageCheck_ = header.substr(host::kAccountWidth, host::kHeaderCheckWidth);
  messageSize_ =
      static_cast<std::size_t>(std::stoul(header.substr(host::kAccountWidth + host::kHeaderCheckWidth)));
  inMessage_ = true;
  if (log) log("message from account " + messageAccount_ + ", " + std::to_string(messageSize_) + " bytes");
  return true;
}

bool DemoHost::ReceiveMessage() {
  const std::string end = host::kEndMail;
  ReceivedMessage message;
  message.account = messageAccount_;
  if (pending_.size() >= messageSize_ + end.size() && pending_.compare(messageSize_, end.size(), end) == 0) {
    message.bytes = pending_.substr(0, messageSize_);
    pending_.erase(0, messageSize_ + end.size());
    message.intact = DataCRC(message.bytes) == messageCheck_;
  } else if (pending_.size() >= end.size() &&
             pending_.compare(pending_.size() - end.size(), end.size(), end) == 0) {
    // The end came where the size did not say: bytes were lost or added on the way.
    message.bytes = pending_.substr(0, pending_.size() - end.size());
    pending_.clear();
  } else {
    return false;
  }
  inMessage_ = false;
  requests.push_back(end);
  message.confirmed = message.intact;
  if (message.intact && account.unconfirmedMessages > 0) {
    --account.unconfirmedMessages;
    message.confirmed = false;
  }
  if (log)
    log(!message.intact     ? "message received damaged"
        : message.confirmed ? "message received intact"
                            : "message received, not confirmed (as told)");
  messages.push_back(message);
  if (onMessage) onMessage(message);
  Answer(end, std::string(message.confirmed ? host::kTranOk : "") + host::kTranStatus);
  return true;
}

std::string DemoHost::AnswerTo(const std::string& keyword, const std::string& payload) {
  if (keyword == host::kAutoVersion)
    return std::string(account.versionOk ? host::kVersionOk : host::kVersionNotOk) + host::kVersionReply;
  if (keyword == host::kRequestAccountBalance) {
    if (account.databaseDown) return std::string(host::kSystemDown) + Field("", 9) + host::kAccountBalance;
    return Field(account.balance, host::kBalanceWidth) + host::kAccountBalance;
  }
  if (keyword == host::kRequestCoupon) {
    if (account.databaseDown) return std::string(host::kSystemDown) + Field("", 9) + host::kCoupon;
    return Field(account.coupon, host::kCouponWidth) + host::kCoupon;
  }
  if (keyword == host::kRequestMessage) {
    if (!account.hasMessage) return std::string(host::kNoMessage) + host::kEndMessage;
    account.hasMessage = false;
    return host::kStartMessage + account.message + account.disposition + host::kEndMessage;
  }
  for (const auto& [file, data] : account.files) {
    if (keyword == host::FileVersionRequest(file)) {
      const bool current = !payload.empty() && payload.back() == data.version;
      return (current ? host::FileOk(file) : host::FileNotOk(file)) + host::FileVersionReply(file);
    }
    if (keyword == host::FileRequest(file)) {
      std::string name = data.name.substr(0, 8);
      name.resize(8, ' ');
      return DataCRC(data.bytes) + host::ZeroPadded(static_cast<long>(data.bytes.size()), host::kHeaderSizeWidth) +
             name + host::FileStart(file) + data.bytes + host::FileEnd(file);
    }
  }
  return "";
}

void DemoHost::Answer(const std::string& keyword, const std::string& answer) {
  if (!send) return;
  if (keyword == account.cutAnswerOf) {
    if (log) log("line lost in the middle of the answer to " + keyword);
    send(answer.substr(0, answer.size() / 2));
    if (hangUp) hangUp();
    return;
  }
  send(answer);
}

void DemoHost::CallEnded() {
  if (inCall_ && log) log("call ended");
  inCall_ = false;
  sessionOpen_ = false;
  inMessage_ = false;
}
