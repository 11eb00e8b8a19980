#include "modem/com_settings.h"

#include <algorithm>

#include "base/text.h"

void ComSettings::Load() {
  const Settings& settings = core_.settings;
  const int port = settings.ComPort();
  controls.optCom = port >= 1 && port <= 4 ? port : 1;
  // A speed without its own button shows as 19200.
  const long rate = settings.BaudRate();
  controls.optBaudRate = std::find(kBaudRates.begin(), kBaudRates.end(), rate) != kBaudRates.end() ? rate : 19200;
  controls.txtDialPrefix = settings.DialPrefix();
  controls.lblDialNumber = settings.DialNumber();
  controls.chkUseInternet = settings.UseInternet();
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
  settings.SetBaudRate(controls.optBaudRate);
  settings.SetDialPrefix(TrimBlanks(controls.txtDialPrefix));
  settings.SetUseInternet(controls.chkUseInternet);
  settings.SetShowFtpForm(controls.chkUseInternet && controls.chkShowFTPForm);
}
