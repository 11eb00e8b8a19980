#include "demo_host.h"

#include "modem/host_greeting.h"

namespace {

constexpr const char* kGreeting =
    "\r\nThe Quarnwick Company - Online Ordering\r\n"
    "Connecting you with the order desk.  Please wait to continue...";

}  // namespace

void DemoHost::CallConnected() {
  inCall_ = true;
  sessionOpen_ = false;
  pending_.clear();
  if (log) log("call connected, greeting sent");
  if (send) send(kGreeting);
}

void DemoHost::Received(const std::string& bytes) {
  if (!inCall_) return;
  if (!sessionOpen_) {
    pending_ += bytes;
    if (pending_.find(kHostGreetingAnswer) != std::string::npos) {
      sessionOpen_ = true;
      pending_.clear();
      if (log) log("greeting answered, session open");
    } else if (pending_.size() > 64) {
      // Not the program: a caller that cannot answer the greeting is let go.
      if (log) log("greeting not answered, hanging up");
      if (hangUp) hangUp();
    }
    return;
  }
}

void DemoHost::CallEnded() {
  if (inCall_ && log) log("call ended");
  inCall_ = false;
  sessionOpen_ = false;
}
