#pragma once
// The distributor's host at the far end of a call: it greets the caller, opens the
// session when the program answers the greeting with its three bytes, and then
// answers the program's keyword requests from the account it holds. The modem in
// between knows nothing of this dialogue.

#include <functional>
#include <map>
#include <string>
#include <vector>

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

  bool inCall_ = false;
  bool sessionOpen_ = false;
  std::string pending_;  // what the caller sent since the greeting or the last request
  // The message being received: the account number, check value and size of its header.
  bool inMessage_ = false;
  std::string messageAccount_;
  std::string messageCheck_;
  std::size_t messageSize_ = 0;
};
