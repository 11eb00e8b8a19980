#pragma once
// The Modem/Communication Settings dialog on plain control values: port, speed,
// dialling prefix and the Internet switches. The Qt window shows `controls`, forwards
// each event and copies the controls back to its widgets.

#include <array>
#include <string>
#include <vector>

#include "base/app_core.h"

// The speeds offered, in the order of their option buttons.
inline constexpr std::array<long, 10> kBaudRates{300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 230400};

// A serial device the machine has, as its port list shows it.
struct SerialDevice {
  std::string path;         // "/dev/ttyUSB0"
  std::string description;  // "USB-Serial Controller"; may be empty
};

// The entries of one port's device list: the machine's serial devices, after the
// stored device when the machine does not list it (a pseudo-terminal, a device that
// is unplugged), so that opening and closing the dialog changes nothing.
std::vector<SerialDevice> ComDeviceChoices(const std::vector<SerialDevice>& machine, const std::string& stored);
// "/dev/ttyUSB0 (USB-Serial Controller)", or the path alone.
std::string ComDeviceCaption(const SerialDevice& device);

struct ComSettingsControls {
  int optCom = 1;                        // the selected port option, 1 to 4
  std::array<std::string, 4> comDevice;  // the serial device of Com1 to Com4
  long optBaudRate = 19200;              // the speed of the selected speed option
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
