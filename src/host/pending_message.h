#pragma once
// A message to the distributor that waits in the message file. The order-form
// download and the order placement offer to write one before they call the host,
// and send the waiting one first once the session is open.

class PendingMessage {
 public:
  virtual ~PendingMessage() = default;

  // Asks whether the customer would like to write a message ("Message Query", No by
  // default) and, on Yes, shows the message window until it is closed.
  virtual void OfferMessageWindow() = 0;

  // Sends the waiting message over the open session and deletes it once the host
  // has confirmed it. True when no message waited or it was confirmed; false after
  // a failure that was reported (the line is then closed) or a cancel.
  virtual bool SendPendingMessage() = 0;
};
