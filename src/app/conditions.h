#pragma once
// The conditions of sale and the order disclaimer, which must be accepted once.

#include <optional>
#include <string>

#include "base/app_core.h"
#include "orderform/unsaved_order.h"

class ConditionsOfSale {
 public:
  explicit ConditionsOfSale(AppCore& core) : core_(core) {}

  bool ConditionsAccepted = false;
  // Start-up: accepted when the settings file says "YES" in capitals.
  void LoadConditionsAccepted() { ConditionsAccepted = core_.settings.Disclaimer(); }

  // The text of "CONDITNS.TXT" / "DISCLAIM.TXT", every line ended by CR LF; nothing
  // (after the message) when the file is missing or unreadable.
  std::optional<std::string> ReadConditionsText();
  std::optional<std::string> ReadDisclaimerText();

  // Click of "I AGREE": accepted and stored; the dialog closes.
  void Agree();
  // Click of "I DO NOT Agree": returns true when the dialog closes (refusal stored),
  // false when the customer went back to the dialog.
  bool NotAgree();
  // After the dialog opened from the Order menu: true when the program must end
  // now (not accepted), having saved a changed order first.
  bool MustEndAfterMenuDialog(UnsavedOrder& order);

 private:
  std::optional<std::string> ReadText(const std::string& fileName, const std::string& displayName);
  AppCore& core_;
};

// Joins the lines of a text file with CR LF after each line, the last one included.
std::string JoinLinesWithCrLf(const std::string& bytes);
