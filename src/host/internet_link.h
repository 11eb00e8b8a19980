#pragma once
// The Internet link as the download and the order placement hand it their job. The
// FTP side implements it; without it the Internet branches end with nothing done.

#include <cstdint>
#include <string>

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
};
