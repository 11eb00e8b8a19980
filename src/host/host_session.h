#pragma once
// A session with the distributor's host over a connected modem line: the call
// information with the version check that opens it, and the exchange that keeps a
// small data file (the postage and zone tables) current.

#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "host/call_info.h"
#include "modem/modem_link.h"

class HostSession {
 public:
  // `systemVersionText` is the system version the call information carries.
  HostSession(AppCore& core, ModemLink& link, const CustomerRecord& customer,
              std::string systemVersionText = DosVersionText());

  // Sends the call information with the program version; true when the host accepted
  // the version. On false the line is closed and the customer was told.
  bool OpenHostSession();
  // Set when the last OpenHostSession ended at the host's refusal of this program's
  // version (not at a failure of the line).
  bool ProgramRefused = false;

  // Asks whether the file on hand (version character `version`) is current and fetches
  // a new one into `targetPath` when it is not. On false the line is closed (or the
  // customer cancelled) and the customer was told.
  bool RequestHostFile(const std::string& displayName, const std::string& fileKeyword, char version,
                       const std::string& targetPath);

  // Writes the data framed by the file's start and end keywords in the receive buffer
  // to DownloadTargetPath. The file is replaced through a temporary file, so a failed
  // write leaves the old one whole.
  bool SaveReceivedFile(const std::string& displayName, const std::string& fileKeyword);

  // The program version the host is told; replaceable for tests.
  int VersionNumber;

 private:
  void FailWithWarning(const std::string& title, const std::string& text);
  bool FetchHostFile(const std::string& displayName, const std::string& fileKeyword,
                     const std::string& targetPath);

  AppCore& core_;
  ModemLink& link_;
  const CustomerRecord& customer_;
  const std::string systemVersionText_;
};
