#pragma once
// The FTP window of an exchange whose window no test looks at.

#include "ftp/ftp_window_port.h"

class NoFtpWindow : public FtpWindowPort {
 public:
  void LoadFtpWindow(bool) override {}
  void ShowFtpLog(const std::string&) override {}
  void ShowFtpListing(const std::vector<std::string>&) override {}
  void UnloadFtpWindow() override {}
};
