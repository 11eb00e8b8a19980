#pragma once
// The Internet link as the download and the order placement hand it their job. The
// FTP side implements it; without it the Internet branches end with nothing done.

#include <string>

#include "host/link_outcome.h"

class InternetLink {
 public:
  virtual ~InternetLink() = default;
  // Runs the job that `ftpStatus` names (0: download the order form, 1: submit the
  // order) with the FTP window, shown or hidden as the settings say, and returns the
  // outcome: 0 or below nothing done; after a download 1 the form, 2 the form and
  // its descriptions; after a submission 2 sent, 3 a newer form fetched instead, 4
  // a newer form and its descriptions fetched instead.
  virtual int ProcessFTP(int ftpStatus) = 0;
  // The base name of the order form it fetched last.
  virtual std::string ServerFormName() const = 0;
  // True when the last job failed for a reason of the connection (the server
  // unreachable, busy at every attempt, the log-on refused, the connection lost)
  // rather than of the order, the server's files or the customer.
  virtual bool LineFailed() const { return false; }
};

// How a job that fetched or sent nothing ended, as the offer of the modem link sees it.
inline LinkOutcome FailedJobOutcome(const InternetLink* link, bool cancelled) {
  return link && link->LineFailed() && !cancelled ? LinkOutcome::LineFailed : LinkOutcome::Ended;
}
