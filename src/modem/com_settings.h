#pragma once
// The Modem/Communication Settings dialog on plain control values: port, speed,
// dialling prefix and the Internet switches. The Qt window shows `controls`, forwards
// each event and copies the controls back to its widgets.

#include <array>
#include <string>

#include "base/app_core.h"

// The speeds offered, in the order of their option buttons.
inline constexpr std::array<long, 10> kBaudRates{300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};

struct ComSettingsControls {
  int optCom = 1;            // the selected port option, 1 to 4
  long optBaudRate = 19200;  // the speed of the selected speed option
  std::string txtDialPrefix;
  std::string lblDialNumber;
  bool chkUseInternet = false;
  bool chkShowFTPForm = false;
  bool chkShowFTPFormEnabled = true;
};

class ComSettings {
 public:
  explicit ComSettings(AppCore& core) : core_(core) {}

  ComSettingsControls controls;

  void Load();
  void ClickUseInternet(bool checked);
  // OK: stores the settings for the next connection; the window closes.
  void ClickOK();

 private:
  AppCore& core_;
};
