#pragma once
// The FTP window (frmFTP) as the engine sees it: loaded for one exchange and shown
// only when the settings ask for it, it shows the log of the dialogue and keeps the
// last listing in its hidden list, and it is unloaded when the exchange is over.

#include <string>
#include <vector>

class FtpWindowPort {
 public:
  virtual ~FtpWindowPort() = default;
  virtual void LoadFtpWindow(bool visible) = 0;
  // The whole log (txtFTPLogWindow) after every entry.
  virtual void ShowFtpLog(const std::string& log) = 0;
  // The last listing, once each time it changes (a new one arrived, or it was cleared).
  virtual void ShowFtpListing(const std::vector<std::string>& files) = 0;
  virtual void UnloadFtpWindow() = 0;
};
