/*
 * Plays the distributor's host for one call at a time. CallConnected sends the greeting, and
 * Received collects the caller's bytes and opens the session once the greeting answer arrives.
 * AnswerRequests then cuts the buffer at each request keyword and sends the matching answer
 * through Answer. A customer message or order switches it into a mode that takes bytes by size or
 * up to an end keyword instead of scanning for requests. Each request, message and order is
 * recorded in the public vectors, and DemoAccount fields choose the answers and the faults to
 * play, some counted down as used.
 */
#include "demo_host.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/protocol.h"
#include "modem/check_value.h"
#include "modem/host_greeting.h"
#include "szdd_writer.h"

namespace {

constexpr const char* kGreeting =
    "\r\nThe Quarnwick Company - Online Ordering\r\n"
    "Connecting you with the order desk.  Please wait to continue...";

// The small data files the download keeps current.
constexpr const char* kTables[] = {"POSTAGE", "ZONEUSA", "ZONEINTL"};

// A field of the answer: blank-padded on the left to its width, cut to it.
std::string Field(const std::string& text, int width) {
  // Example with width 6: "12.5" becomes "  12.5" and "1234567" becomes "123456".
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) return text.substr(0, w);
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

// Each call starts with no session, no message or order in progress and an empty buffer; the
// compressed offer caches are kept across calls.
void DemoHost::CallConnected() {
  inCall_ = true;
  sessionOpen_ = false;
  inMessage_ = false;
  receivingOrder_ = false;
  pending_.clear();
  if (log) log("call connected, greeting sent");
  if (send) send(kGreeting);
}

void DemoHost::Received(const std::string& bytes) {
  if (!inCall_) return;
  if (!sessionOpen_) {
    pending_ += bytes;
    // Bytes before the greeting answer are thrown away with it; whatever follows it in the same
    // chunk is taken as the first requests.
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
  // The list is built anew on each pass so files added to the account are recognised; a table with
  // a file of its own gets its version and file requests, a table without one only its version
  // request.
  std::vector<std::string> keywords = {
      host::kAutoVersion,    host::kRequestAccountBalance, host::kRequestCoupon,        host::kRequestMessage,
      host::kStartMail,      host::kRequestNewInfo,        host::kRequestCompOrder,     host::kRequestDescriptions,
      host::kVerifyFormName, host::kRequestNewAccNum,      host::kVerifyOrderPlacement, host::kStartCustOrderFile};
  for (const auto& [file, data] : account.files) {
    keywords.push_back(host::FileVersionRequest(file));
    keywords.push_back(host::FileRequest(file));
  }
  for (const char* table : kTables)
    if (!account.files.count(table)) keywords.push_back(host::FileVersionRequest(table));
  while (inCall_) {
    // A message's bytes may hold anything, keywords too: they are taken by its size.
    if (inMessage_ && !ReceiveMessage()) return;
    if (receivingOrder_) {
      if (!ReceiveOrder()) return;
      continue;
    }
    // The request that ends first in what has arrived.
    std::size_t bestEnd = std::string::npos;
    std::string best;
    for (const std::string& keyword : keywords) {
      const std::size_t at = pending_.find(keyword);
      // Example: keyword A at 0 with length 10 ends at 10, keyword B at 3 with length 5 ends at 8,
      // so B is taken with the payload pending_[0, 3). On equal ends the earlier keyword in the
      // list stays.
      if (at != std::string::npos && (bestEnd == std::string::npos || at + keyword.size() < bestEnd)) {
        bestEnd = at + keyword.size();
        best = keyword;
      }
    }
    // No complete keyword yet: the bytes wait in pending_ for the next Received.
    if (best.empty()) return;
    const std::string payload = pending_.substr(0, bestEnd - best.size());
    pending_.erase(0, bestEnd);
    if (best == host::kStartMail) {
      const std::size_t width = host::kAccountWidth + host::kHeaderCheckWidth + host::kHeaderSizeWidth;
      // Only the header's characters are recorded, since the payload may hold earlier unmatched
      // bytes; a malformed header leaves no message started and the scan goes on.
      requests.push_back(payload.substr(payload.size() > width ? payload.size() - width : 0) + best);
      if (!StartMessage(payload) && log) log("message header not understood: " + payload);
      continue;
    }
    if (best == host::kStartCustOrderFile) {
      // The order's data follow up to the end keyword: no request is looked for in them.
      receivingOrder_ = true;
      orderHeader_ = payload.size() > 16 ? payload.substr(payload.size() - 16) : payload;
      requests.push_back(orderHeader_ + best);
      if (log) log("order header " + orderHeader_);
      continue;
    }
    requests.push_back(payload + best);
    if (log) log("request " + best);
    // A keyword with no answer of its own gets an empty string from AnswerTo, which is still
    // passed to Answer.
    Answer(best, AnswerTo(best, payload));
  }
}

bool DemoHost::StartMessage(const std::string& payload) {
  const std::size_t width = host::kAccountWidth + host::kHeaderCheckWidth + host::kHeaderSizeWidth;
  // The header is the payload's last account, check and size widths and must be digits only;
  // earlier bytes are ignored.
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
  // Exactly messageSize_ bytes followed by the end keyword; the message is intact only if DataCRC
  // of those bytes equals the header's check value.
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
    // Neither form yet: the message mode stays on and the bytes keep accumulating.
    return false;
  }
  inMessage_ = false;
  requests.push_back(end);
  message.confirmed = message.intact;
  // Only intact messages use up unconfirmedMessages. Example with 1: the first intact message is
  // not confirmed, the next one is.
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
    // While the database is down the reply is kSystemDown and nine blanks in place of the value.
    if (account.databaseDown) return std::string(host::kSystemDown) + Field("", 9) + host::kAccountBalance;
    return Field(account.balance, host::kBalanceWidth) + host::kAccountBalance;
  }
  if (keyword == host::kRequestCoupon) {
    if (account.databaseDown) return std::string(host::kSystemDown) + Field("", 9) + host::kCoupon;
    return Field(account.coupon, host::kCouponWidth) + host::kCoupon;
  }
  if (keyword == host::kRequestMessage) {
    // A waiting message is delivered once: the flag is cleared before answering, so a second
    // request gets kNoMessage.
    if (!account.hasMessage) return std::string(host::kNoMessage) + host::kEndMessage;
    account.hasMessage = false;
    return host::kStartMessage + account.message + account.disposition + host::kEndMessage;
  }
  if (keyword == host::kRequestNewInfo) return Field(account.offer.label, 6) + host::kFormName;
  if (keyword == host::kRequestCompOrder) {
    // Compressed again only when the offer's bytes differ from those last compressed or no copy
    // exists; 'D' and 'C' are what SzddCompress gets for the form and the descriptions.
    if (compressedFrom_ != account.offer.form || compressed_.empty()) {
      compressedFrom_ = account.offer.form;
      compressed_ = SzddCompress(compressedFrom_, 'D');
    }
    return ServeFile(host::kOrderFile, compressed_);
  }
  if (keyword == host::kRequestDescriptions) {
    if (compressedDescriptionsFrom_ != account.offer.descriptions || compressedDescriptions_.empty()) {
      compressedDescriptionsFrom_ = account.offer.descriptions;
      compressedDescriptions_ = SzddCompress(compressedDescriptionsFrom_, 'C');
    }
    return ServeFile(host::kDescFile, compressedDescriptions_);
  }
  if (keyword == host::kVerifyFormName)
    return std::string(account.formExpired ? host::kFormNotOk : "") + host::kFormNameReply;
  if (keyword == host::kRequestNewAccNum) {
    if (account.newAccountError) return std::string("QW") + host::kNewAccNumError;
    return host::AccountField(account.newAccountNumber) + host::kNewAccNum;
  }
  if (keyword == host::kVerifyOrderPlacement)
    return std::string(account.orderPlaced ? host::kPlacementNotOk : "") + host::kOrderPlacementReply;
  for (const auto& [file, data] : account.files) {
    if (keyword == host::FileVersionRequest(file)) {
      // The caller's version is the last payload byte: holding version '3', a payload ending in
      // '3' is answered FileOk, anything else or an empty payload FileNotOk.
      const bool current = !payload.empty() && payload.back() == data.version;
      return (current ? host::FileOk(file) : host::FileNotOk(file)) + host::FileVersionReply(file);
    }
    if (keyword == host::FileRequest(file)) {
      // The file header is its check value, its size zero-padded to kHeaderSizeWidth and its base
      // name cut or blank-padded to 8 characters, then the data between the file's start and end
      // keywords.
      std::string name = data.name.substr(0, 8);
      name.resize(8, ' ');
      return DataCRC(data.bytes) + host::ZeroPadded(static_cast<long>(data.bytes.size()), host::kHeaderSizeWidth) +
             name + host::FileStart(file) + data.bytes + host::FileEnd(file);
    }
  }
  // The tables it has no newer file of are current on the caller's side.
  for (const char* table : kTables)
    if (keyword == host::FileVersionRequest(table)) return host::FileOk(table) + host::FileVersionReply(table);
  return "";
}

std::string DemoHost::ServeFile(const std::string& fileKeyword, const std::string& compressed) {
  std::string name = account.offer.name.substr(0, 8);
  name.resize(8, ' ');
  std::string answer = DataCRC(compressed) +
                       host::ZeroPadded(static_cast<long>(compressed.size()), host::kHeaderSizeWidth) + name +
                       host::FileStart(fileKeyword);
  // The check value and size were computed from the undamaged bytes, so a flipped data byte no
  // longer matches them.
  const std::size_t dataAt = answer.size();
  answer += compressed;
  // An empty file is never damaged and does not use up damagedTransfers.
  if (account.damagedTransfers > 0 && !compressed.empty()) {
    --account.damagedTransfers;
    // Its first byte counts once in the check value: the damage always shows.
    answer[dataAt] = static_cast<char>(answer[dataAt] ^ 1);
    if (log) log("the file is damaged on the line");
  }
  return answer + host::FileEnd(fileKeyword);
}

bool DemoHost::ReceiveOrder() {
  const std::size_t endAt = pending_.find(host::kEndCustOrderFile);
  if (endAt == std::string::npos) return false;
  ReceivedOrder order;
  order.account = orderHeader_.substr(0, 6);
  // Header layout: six account characters, three check characters, seven size digits. A header
  // shorter than 16 gives size -1, which never equals a data size, so the order is not intact.
  order.checkValue = orderHeader_.size() >= 9 ? orderHeader_.substr(6, 3) : "";
  order.size = orderHeader_.size() >= 16 ? std::atol(orderHeader_.substr(9, 7).c_str()) : -1;
  order.data = pending_.substr(0, endAt);
  pending_.erase(0, endAt + std::string(host::kEndCustOrderFile).size());
  receivingOrder_ = false;
  order.intact = order.size == static_cast<long>(order.data.size()) && DataCRC(order.data) == order.checkValue;
  order.confirmed = order.intact;
  // damagedTransfers is shared with ServeFile: an intact order still uses one up and is answered
  // without kTranOk.
  if (order.confirmed && account.damagedTransfers > 0) {
    --account.damagedTransfers;
    order.confirmed = false;
  }
  requests.push_back(host::kEndCustOrderFile);
  if (log)
    log("order of account " + order.account + ", " + std::to_string(order.data.size()) + " bytes, " +
        (order.confirmed ? "confirmed"
         : order.intact  ? "not confirmed (damaged on the line)"
                         : "damaged"));
  orders.push_back(order);
  // Called after the push, so KeepOrder's numbering counts this order.
  KeepOrder(orders.back());
  Answer(host::kEndCustOrderFile, std::string(order.confirmed ? host::kTranOk : "") + host::kOrderTranStatus);
  return true;
}

void DemoHost::KeepOrder(const ReceivedOrder& order) {
  if (account.ordersDir.empty()) return;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::create_directories(account.ordersDir, error);
  // Example: the first order of account 123456 is written as ORDER-123456-1.BIN, since orders
  // already holds it.
  const std::string name = "ORDER-" + order.account + "-" + std::to_string(orders.size()) + ".BIN";
  std::ofstream(fs::path(account.ordersDir) / name, std::ios::binary) << order.data;
  std::ofstream(fs::path(account.ordersDir) / "orders.log", std::ios::app)
      << name << ": account " << order.account << ", " << order.data.size() << " bytes (announced " << order.size
      << "), check value " << order.checkValue << ", " << (order.confirmed ? "confirmed" : "not confirmed")
      << "\n";
}

void DemoHost::Answer(const std::string& keyword, const std::string& answer) {
  if (!send) return;
  // Plays a carrier lost mid-answer on every request of that keyword: a 41-byte answer sends its
  // first 20 bytes, then the host hangs up.
  if (keyword == account.cutAnswerOf) {
    if (log) log("line lost in the middle of the answer to " + keyword);
    send(answer.substr(0, answer.size() / 2));
    if (hangUp) hangUp();
    return;
  }
  send(answer);
}

void DemoHost::CallEnded() {
  // pending_ and the order mode are left as they are; CallConnected clears them at the next call.
  if (inCall_ && log) log("call ended");
  inCall_ = false;
  sessionOpen_ = false;
  inMessage_ = false;
}
