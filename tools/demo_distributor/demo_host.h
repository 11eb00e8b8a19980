#pragma once
// The distributor's host at the far end of a call: it greets the caller, opens the
// session when the program answers the greeting with its three bytes, and then
// answers the program's keyword requests from the account it holds. The modem in
// between knows nothing of this dialogue.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "demo_offer.h"

// What the host knows of the caller and how it behaves; the demo's options and the
// tests set it.
struct DemoAccount {
  bool versionOk = true;      // false: the program must be updated
  bool databaseDown = false;  // the account database's nightly maintenance
  std::string balance = "-123.45";
  std::string coupon = "AB12|10";  // code "|" percent; empty for no coupon
  // A waiting message with its disposition digit; delivered once.
  bool hasMessage = false;
  std::string message;
  char disposition = '1';
  // The request keyword whose answer is cut off half-way by a lost carrier.
  std::string cutAnswerOf;
  // The next this many messages from the customer are answered without "QWTRANOK",
  // as if they had arrived damaged.
  int unconfirmedMessages = 0;
  // Small data files by keyword ("POSTAGE"): their version character, base name and bytes.
  struct File {
    char version = '1';
    std::string name;
    std::string bytes;
  };
  std::map<std::string, File> files;

  // The order form on offer (QWREQUESTNEWINFO, QWREQUESTCOMPORDER, QWREQUESTDESCRIPTIONS),
  // compressed as it is served.
  DemoOffer offer = DefaultOffer();
  // The next this many files of the download and orders of the placement are damaged
  // on the line: a file's first byte is changed, an order is not confirmed.
  int damagedTransfers = 0;
  // Order placement: the order's form is out of date; the account number a first
  // order is given, or an error setting it up; the order was processed before.
  bool formExpired = false;
  long newAccountNumber = 4711;
  bool newAccountError = false;
  bool orderPlaced = false;
  // Where each order received is written, with a line in orders.log; none when empty.
  std::string ordersDir;
};

// An order as it arrived: the header's fields and the data between the keywords.
struct ReceivedOrder {
  std::string account;     // 6 digits
  std::string checkValue;  // 3 characters
  long size = 0;
  std::string data;
  bool intact = false;  // the size and the check value match the data
  bool confirmed = false;
};

// A message the customer sent: the header's account number and the bytes between
// "QWSTARTOFMAIL" and "QWENDOFMAIL"; intact when they match the header's size and
// check value.
struct ReceivedMessage {
  std::string account;
  std::string bytes;
  bool intact = false;
  bool confirmed = false;  // answered with "QWTRANOK"
};

class DemoHost {
 public:
  // Where the host's bytes go (into the modem, towards the caller) and how it hangs up.
  std::function<void(const std::string&)> send;
  std::function<void()> hangUp;
  // Progress for the person running the demo.
  std::function<void(const std::string&)> log;

  DemoAccount account;
  // Every request the host answered, payload and keyword, in order.
  std::vector<std::string> requests;
  // Every message received, in order, and who is told of each.
  std::vector<ReceivedMessage> messages;
  std::function<void(const ReceivedMessage&)> onMessage;
  // Every order received, in order.
  std::vector<ReceivedOrder> orders;

  void CallConnected();
  void Received(const std::string& bytes);
  void CallEnded();

  bool sessionOpen() const { return sessionOpen_; }

 private:
  void AnswerRequests();
  std::string AnswerTo(const std::string& keyword, const std::string& payload);
  void Answer(const std::string& keyword, const std::string& answer);
  // Starts taking a message after its header; false when the header is malformed.
  bool StartMessage(const std::string& payload);
  // Takes the message's bytes up to "QWENDOFMAIL"; false while they are still coming.
  bool ReceiveMessage();
  // The answer that serves a compressed file: header, start keyword, data, end keyword.
  std::string ServeFile(const std::string& fileKeyword, const std::string& compressed);
  // Takes an order's data once its end keyword has come; false while it is still arriving.
  bool ReceiveOrder();
  void KeepOrder(const ReceivedOrder& order);

  bool inCall_ = false;
  bool sessionOpen_ = false;
  std::string pending_;  // what the caller sent since the greeting or the last request
  // The message being received: the account number, check value and size of its header.
  bool inMessage_ = false;
  std::string messageAccount_;
  std::string messageCheck_;
  std::size_t messageSize_ = 0;
  bool receivingOrder_ = false;
  std::string orderHeader_;  // the 16 characters before the order's start keyword
  // The compressed offer, made once for the bytes it was made from.
  std::string compressedFrom_, compressed_, compressedDescriptionsFrom_, compressedDescriptions_;
};
