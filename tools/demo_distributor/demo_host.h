#pragma once
// The distributor's host at the far end of a call: it greets the caller and opens
// the session when the program answers the greeting with its three bytes. The
// keyword dialogue of the session grows here.

#include <functional>
#include <string>

class DemoHost {
 public:
  // Where the host's bytes go (into the modem, towards the caller) and how it hangs up.
  std::function<void(const std::string&)> send;
  std::function<void()> hangUp;
  // Progress for the person running the demo.
  std::function<void(const std::string&)> log;

  void CallConnected();
  void Received(const std::string& bytes);
  void CallEnded();

  bool sessionOpen() const { return sessionOpen_; }

 private:
  bool inCall_ = false;
  bool sessionOpen_ = false;
  std::string pending_;  // what the caller sent since the greeting
};
