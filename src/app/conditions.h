#pragma once
// The conditions of sale and the order disclaimer, which must be accepted once.

#include <functional>
#include <optional>
#include <string>

#include "base/app_core.h"

class ConditionsOfSale {
 public:
  explicit ConditionsOfSale(AppCore& core) : core_(core) {}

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
  bool MustEndAfterMenuDialog(const std::function<bool()>& saveOrder);

 private:
  std::optional<std::string> ReadText(const std::string& fileName, const std::string& displayName);
  AppCore& core_;
};

// Joins the lines of a text file with CR LF after each line, the last one included.
std::string JoinLinesWithCrLf(const std::string& bytes);
