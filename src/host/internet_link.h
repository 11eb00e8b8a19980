#pragma once
// The Internet link as the download and the order placement hand it their job. The
// FTP side implements it; without it the Internet branches end with nothing done.

#include <cstdint>
#include <string>

#include "host/link_outcome.h"

// One value for the job handed to the Internet link and for its outcome: the job on
// entry, the outcome on return; an outcome's meaning depends on the job.
enum class FtpStatusCode : std::int16_t {
  DownloadJob = 0,
  SubmitJob = 1,

  NothingDone = 0,
  // A download's outcomes.
  FormFetched = 1,
  FormAndDescriptionsFetched = 2,
  // A submission's outcomes.
  OrderNotSent = 1,
  OrderSent = 2,
  NewerFormFetched = 3,  // not sent: the loaded form is out of date and the newer one was fetched
  NewerFormAndDescriptionsFetched = 4,
};

class InternetLink {
 public:
  virtual ~InternetLink() = default;
  // Runs the job with the FTP window, shown or hidden as the settings say, and
  // returns the outcome.
  virtual FtpStatusCode ProcessFTP(FtpStatusCode job) = 0;
  // The base name of the order form it fetched last.
  virtual std::string ServerFormName() const = 0;
  // True when the last job failed for a reason of the connection (the server
  // unreachable, busy at every attempt, the log-on refused, the connection lost)
  // rather than of the order, the server's files or the customer.
  virtual bool LineFailed() const { return false; }
};

// How a job that fetched or sent nothing ended, as the offer of the modem link sees it.
inline LinkOutcome FailedJobOutcome(const InternetLink& link, bool cancelled) {
  return link.LineFailed() && !cancelled ? LinkOutcome::LineFailed : LinkOutcome::Ended;
}
