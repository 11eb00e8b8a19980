/*
 * Fills the dialog's controls from the modem database and keeps the two option check boxes in step
 * with their command boxes. List entry 0 is the profile in force, and entry i above it is read
 * from ModemSections[i - 1] over ModemDefaults. Boxes filled by the program go through FillBox, so
 * they raise the same Econ and Dcon rules as typing. OK stores the boxes and marks as one profile.
 */
#include "modem/advanced_settings.h"

// The list is loaded first, and its ClickModem(0) needs no defaults; when the list fails, the
// defaults are not read.
bool AdvancedSettings::Load() { return LoadModemList() && LoadModemDefaults(); }

bool AdvancedSettings::LoadModemList() {
  std::vector<ModemListEntry> modems;
  if (!modem_.Database().ReadModemList(modems)) {
    ShowDatabaseReadError();
    return false;
  }
  // Entry 0 is always the settings in force, which is why a database modem at list index i has its
  // section at i - 1.
  controls.lstModem = {"Current Settings (" + modem_.core().settings.ModemName() + ")"};
  ModemSections.clear();
  for (const ModemListEntry& entry : modems) {
    controls.lstModem.push_back(entry.name);
    ModemSections.push_back(entry.section);
  }
  ClickModem(0);
  return true;
}

bool AdvancedSettings::LoadModemDefaults() {
  const ModemDatabase database = modem_.Database();
  if (!database.Readable()) {
    ShowDatabaseReadError();
    return false;
  }
  ModemDefaults = database.ReadDefaults();
  return true;
}

void AdvancedSettings::ClickModem(int index) {
  if (index < 0 || index >= static_cast<int>(controls.lstModem.size())) return;
  controls.lstModemIndex = index;
  if (index == 0) {
    const ModemProfile& inForce = modem_.profile;
    for (const ModemProfileKey& key : ModemProfileKeys) FillBox(key.text, inForce.*key.text);
    // The check boxes show the switches in force, whatever the box rules made of them.
    controls.chkEcon =
        inForce.Econ.empty() ? CheckControl{false, false} : CheckControl{inForce.EconSwitch != 0, true};
    // Compression is enabled here whenever its command exists, even with error correction off,
    // unlike the rule in ClickEcon.
    controls.chkDcon =
        inForce.Dcon.empty() ? CheckControl{false, false} : CheckControl{inForce.DconSwitch != 0, true};
    return;
  }
  // Only the boxes change; nothing is stored before OK.
  const ModemProfile chosen = modem_.Database().ReadModem(ModemSections[index - 1], ModemDefaults);
  for (const ModemProfileKey& key : ModemProfileKeys) FillBox(key.text, chosen.*key.text);
}

void AdvancedSettings::ChangeText(std::string ModemProfile::*box, const std::string& text) {
  controls.txt.*box = text;
  if (box == &ModemProfile::Econ) {
    // Error correction is offered exactly when there is a command for it.
    controls.chkEcon.enabled = !text.empty();
    // Only a real change of the mark reaches ClickEcon: clearing the Econ command unchecks it, and
    // ClickEcon then clears and disables Dcon.
    SetEconChecked(!text.empty());
  } else if (box == &ModemProfile::Dcon) {
    // An empty Dcon command clears and disables its box; new text with Econ checked leaves it
    // enabled but unchecked, and with Econ off the box is left alone.
    if (text.empty())
      controls.chkDcon = {false, false};
    else if (controls.chkEcon.checked)
      controls.chkDcon = {false, true};
  }
}

void AdvancedSettings::ClickEcon(bool checked) {
  controls.chkEcon.checked = checked;
  // Compression comes only on top of error correction.
  if (!checked || controls.txt.Dcon.empty())
    controls.chkDcon = {false, false};
  else
    controls.chkDcon.enabled = true;
}

bool AdvancedSettings::SaveAdvancedSettings() {
  ModemProfile chosen = controls.txt;
  // A mark is stored as -1 and no mark as 0; on reading, any nonzero switch counts as checked.
  chosen.EconSwitch = controls.chkEcon.checked ? -1 : 0;
  chosen.DconSwitch = controls.chkDcon.checked ? -1 : 0;
  std::optional<std::string> modemName;
  // Only a database modem passes its name; the settings in force at index 0 store none.
  if (controls.lstModemIndex > 0) modemName = controls.lstModem[static_cast<std::size_t>(controls.lstModemIndex)];
  if (modem_.StoreProfile(chosen, modemName)) return true;
  modem_.core().ui().Message(
      "File Read Error",
      std::string("An error occurred while trying to read the QuarNet.ini file.") + kTechSupportSuffix,
      MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

void AdvancedSettings::FillBox(std::string ModemProfile::*box, const std::string& text) {
  if (controls.txt.*box != text) ChangeText(box, text);
}

void AdvancedSettings::SetEconChecked(bool checked) {
  if (controls.chkEcon.checked != checked) ClickEcon(checked);
}

void AdvancedSettings::ShowDatabaseReadError() {
  modem_.core().ui().Message(
      "File Read Error",
      std::string("An error occurred while trying to read the modem information file.") + kTechSupportSuffix,
      MsgIcon::Warning, MsgButtons::Ok);
}
