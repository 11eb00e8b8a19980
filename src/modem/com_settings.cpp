/*
 * Keeps the Communication Settings dialog's control values in step with the stored settings. Load
 * copies the settings into `controls`, ClickUseInternet keeps the FTP-form checkbox disabled and
 * cleared while the Internet switch is off, and ClickOK writes the controls back. Each port's
 * device list comes from ComDeviceChoices.
 */
#include "modem/com_settings.h"

#include <algorithm>

#include "base/text.h"

std::vector<SerialDevice> ComDeviceChoices(const std::vector<SerialDevice>& machine, const std::string& stored) {
  std::vector<SerialDevice> choices;
  const bool listed = std::any_of(machine.begin(), machine.end(),
                                  [&stored](const SerialDevice& device) { return device.path == stored; });
  // A stored device the machine does not report goes first. For example, stored "/dev/pts/3" with
  // machine devices ttyS0 and ttyUSB0 gives pts/3, ttyS0, ttyUSB0. An empty stored value adds no
  // entry.
  if (!listed && !stored.empty()) choices.push_back({stored, ""});
  choices.insert(choices.end(), machine.begin(), machine.end());
  return choices;
}

std::string ComDeviceCaption(const SerialDevice& device) {
  return device.description.empty() ? device.path : device.path + " (" + device.description + ")";
}

void ComSettings::Load() {
  const Settings& settings = core_.settings;
  const int port = settings.ComPort();
  // A stored port outside 1 to 4, such as 0 or 7, shows as port 1, since there are only four port
  // options.
  controls.optCom = port >= 1 && port <= 4 ? port : 1;
  for (std::size_t i = 0; i < controls.comDevice.size(); ++i)
    controls.comDevice[i] = settings.ComDevice(static_cast<int>(i) + 1);
  // A speed without its own button shows as 19200.
  const long rate = settings.BaudRate();
  controls.optBaudRate = std::find(kBaudRates.begin(), kBaudRates.end(), rate) != kBaudRates.end() ? rate : 19200;
  controls.txtDialPrefix = settings.DialPrefix();
  controls.lblDialNumber = settings.DialNumber();
  controls.chkUseInternet = settings.UseInternet();
  // The FTP-form box shows as checked only while Internet use is on, the same rule that
  // ClickUseInternet keeps.
  controls.chkShowFTPForm = controls.chkUseInternet && settings.ShowFtpForm();
  controls.chkShowFTPFormEnabled = controls.chkUseInternet;
}

void ComSettings::ClickUseInternet(bool checked) {
  controls.chkUseInternet = checked;
  controls.chkShowFTPFormEnabled = checked;
  if (!checked) controls.chkShowFTPForm = false;
}

void ComSettings::ClickOK() {
  const Settings& settings = core_.settings;
  settings.SetComPort(controls.optCom);
  // A port whose device is left as it was keeps its key as it was (often absent).
  for (std::size_t i = 0; i < controls.comDevice.size(); ++i) {
    const int port = static_cast<int>(i) + 1;
    const std::string device = TrimBlanks(controls.comDevice[i]);
    // A device field that is blank after trimming, such as "  ", leaves the stored device
    // untouched rather than erasing it.
    if (!device.empty() && device != settings.ComDevice(port)) settings.SetComDevice(port, device);
  }
  settings.SetBaudRate(controls.optBaudRate);
  settings.SetDialPrefix(TrimBlanks(controls.txtDialPrefix));
  settings.SetUseInternet(controls.chkUseInternet);
  // The FTP-form switch is stored as off whenever Internet use is off, whatever the checkbox held.
  settings.SetShowFtpForm(controls.chkUseInternet && controls.chkShowFTPForm);
}
