#pragma once
// The Advanced Modem Settings dialog on plain control values: the modem list, the
// thirteen boxes, the two option check boxes and their rules. The Qt window shows
// `controls`, forwards each event and copies the controls back to its widgets.

#include <string>
#include <vector>

#include "modem/modem_settings.h"

struct CheckControl {
  bool checked = false;
  bool enabled = true;
  bool operator==(const CheckControl&) const = default;
};

struct AdvancedControls {
  std::vector<std::string> lstModem;  // "Current Settings (...)", then the database's modems
  int lstModemIndex = -1;
  ModemProfile txt;  // the thirteen boxes, by key (the switches are not used here)
  CheckControl chkEcon;
  CheckControl chkDcon;
};

class AdvancedSettings {
 public:
  explicit AdvancedSettings(ModemSettings& modem) : modem_(modem) {}

  AdvancedControls controls;
  std::vector<std::string> ModemSections;  // one per database modem, after the first entry
  ModemProfile ModemDefaults;

  // The window's load step: false (after the message) when the window must close.
  bool Load();
  bool LoadModemList();
  bool LoadModemDefaults();

  // Events; each takes the control's new value. A change of txtEcon or txtDcon runs
  // its rule; the other boxes only keep their text.
  void ClickModem(int index);
  void ChangeText(std::string ModemProfile::*box, const std::string& text);
  void ClickEcon(bool checked);
  void ClickDcon(bool checked) { controls.chkDcon.checked = checked; }
  // OK: true when the window may close.
  bool ClickOK() { return SaveAdvancedSettings(); }
  bool SaveAdvancedSettings();
  void Unload() { ModemSections.clear(); }

 private:
  // A box filled by the program raises its change rule as typing does, when its text changes.
  void FillBox(std::string ModemProfile::*box, const std::string& text);
  // A check mark set by a rule raises the box's click rule as a click does, when it changes.
  void SetEconChecked(bool checked);
  void ShowDatabaseReadError();

  ModemSettings& modem_;
};
