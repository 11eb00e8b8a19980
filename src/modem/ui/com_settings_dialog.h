#pragma once
// frmComSettings: port, speed, dialling prefix and the Internet switches; the way
// to the Advanced Modem Settings.

#include <QDialog>
#include <array>

#include "modem/com_settings.h"
#include "modem/modem_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class ComSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  ComSettingsDialog(ModemSettings& modem, QWidget* parent = nullptr);

  ComSettings& logic() { return logic_; }
  // The serial devices each port's list offers (the machine's, found when the dialog opens).
  void SetSerialDevices(std::vector<SerialDevice> devices);

  QGroupBox* fraComPort = nullptr;
  std::array<QRadioButton*, 4> optCom{};     // optCom1 to optCom4
  std::array<QComboBox*, 4> cboComDevice{};  // the serial device of each port, cboCom1Device to cboCom4Device
  QGroupBox* fraBaudRate = nullptr;
  std::array<QRadioButton*, kBaudRates.size()> optBaudRate{};  // opt300 to opt230400
  QGroupBox* fraDialPrefix = nullptr;
  QLineEdit* txtDialPrefix = nullptr;
  QLabel* lblDialNumber = nullptr;
  QLabel* lblDialPrefixNote = nullptr;
  QGroupBox* Frame1 = nullptr;
  QCheckBox* chkUseInternet = nullptr;
  QCheckBox* chkShowFTPForm = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdAdvanced = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The constructor's phases: the controls frame by frame, their places, their events.
  void BuildPortFrames();
  void BuildDialPrefixFrame();
  void BuildInternetFrame();
  void BuildButtons();
  void LayOutControls();
  void WireEvents();
  void ShowControls();
  void ShowDeviceLists();
  void TakeControls();

  ModemSettings& modem_;
  ComSettings logic_;
  std::vector<SerialDevice> serialDevices_;
};
