/*
 * Reads the conditions-of-sale and disclaimer files from the program directory and records the
 * customer's answer. ReadText warns and returns nothing when a file is missing or unreadable;
 * otherwise it returns the text with CR LF line ends. Agree and NotAgree handle the dialog's two
 * buttons and store the answer both in ConditionsAccepted and in the settings.
 * MustEndAfterMenuDialog is checked once the dialog has closed.
 */
#include "app/conditions.h"

#include "base/file_io.h"

// Each CR, LF or CR LF pair ends one line. For example, "a\r\nb\rc" gives "a\r\nb\r\nc\r\n",
// "\n\n" gives two empty lines, and empty input gives an empty string.
std::string JoinLinesWithCrLf(const std::string& bytes) {
  std::string text;
  std::string line;
  bool pending = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      text += line + "\r\n";
      line.clear();
      pending = false;
      // A CR LF pair is consumed as one break, so it does not add an empty line.
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
      pending = true;
    }
  }
  // An unterminated last line still gets its CR LF. Because pending is cleared at each break,
  // "a\n" gives no extra line.
  if (pending) text += line + "\r\n";
  return text;
}

std::optional<std::string> ConditionsOfSale::ReadText(const std::string& fileName,
                                                      const std::string& displayName) {
  const std::string path = core_.paths.InProgramDir(fileName);
  if (!FileExists(path)) {
    core_.ui().Message("File Not Found",
                       "The '" + displayName +
                           "' file was not found in the Quarnwick program directory. Please make sure that all "
                           "of the original Quarnwick program files are located in the same directory." +
                           kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return std::nullopt;
  }
  const FileResult<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    core_.ui().Message("File Read Error",
                       "An error occurred while reading the '" + displayName +
                           "' file. (Error description: " + bytes.error().description + ")." + kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return std::nullopt;
  }
  return JoinLinesWithCrLf(*bytes);
}

std::optional<std::string> ConditionsOfSale::ReadConditionsText() {
  return ReadText("CONDITNS.TXT", "Conditions of Sale");
}

std::optional<std::string> ConditionsOfSale::ReadDisclaimerText() {
  return ReadText("DISCLAIM.TXT", "Disclaimer Information");
}

void ConditionsOfSale::Agree() {
  ConditionsAccepted = true;
  core_.settings.SetDisclaimer(true);
}

bool ConditionsOfSale::NotAgree() {
  // Cancel leaves both the flag and the stored setting unchanged.
  if (core_.ui().Message("Agreement Not Selected", "The ordering program will close now.", MsgIcon::Warning,
                         MsgButtons::OkCancel) != MsgAnswer::Ok)
    return false;
  ConditionsAccepted = false;
  core_.settings.SetDisclaimer(false);
  return true;
}

bool ConditionsOfSale::MustEndAfterMenuDialog(UnsavedOrder& order) {
  if (ConditionsAccepted) return false;
  // A changed order is saved before the program ends, so the customer's edits are kept even though
  // acceptance was refused.
  if (order.OrderChanged()) order.SaveOrder();
  return true;
}
