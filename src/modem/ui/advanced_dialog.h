#pragma once
// frmAdvanced: the modem profile, chosen from the modem database or typed.

#include <QDialog>
#include <QMap>
#include <string>

#include "modem/advanced_settings.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class AdvancedDialog : public QDialog {
  Q_OBJECT
 public:
  AdvancedDialog(ModemSettings& modem, QWidget* parent = nullptr);
  ~AdvancedDialog() override;

  // False when the modem database could not be read: the window closes at once.
  bool loaded() const { return loaded_; }
  int exec() override;

  AdvancedSettings& logic() { return logic_; }

  QComboBox* lstModem = nullptr;
  QCheckBox* chkEcon = nullptr;
  QCheckBox* chkDcon = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  // The thirteen boxes by their key ("Init" is txtInit).
  QLineEdit* box(const QString& key) const { return boxes_.value(key); }

 private:
  QLineEdit* AddBox(std::string ModemProfile::*text, const QString& key);
  void ShowControls();

  AdvancedSettings logic_;
  QMap<QString, QLineEdit*> boxes_;
  bool loaded_ = false;
};
