/*
 * Provides typed readers and writers for settings keys, on top of the profile's string reads and
 * writes. Defaults are given as texts and parsed the same way as stored values. Each key is read
 * on its own, so each call rereads the file.
 */
#include "base/settings.h"

#include <cmath>

#include "base/feedback.h"
#include "base/text.h"

bool IsTrueText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  if (EqualsIgnoreCase(trimmed, "True")) return true;
  // Any other text is true only when it parses to a number other than 0.
  return ParseNumber(trimmed) != 0;
}

int Settings::ComPort() const {
  // The value is rounded, so "1.5" gives port 2.
  return static_cast<int>(std::lround(ParseNumber(ReadSetting("Communications", "ComPort", "1"))));
}

long Settings::BaudRate() const {
  return std::lround(ParseNumber(ReadSetting("Communications", "BaudRate", "9600")));
}

int Settings::FtpPort() const {
  const double port = ParseNumber(ReadSetting("Communications", "FtpPort", "21"));
  // The range is checked before the cast. "70000" gives 21, and "21.9" truncates to 21.
  return port >= 1 && port <= 65535 ? static_cast<int>(port) : 21;
}

int Settings::FindInDescriptions() const {
  // The value is truncated, not rounded as in ComPort, so "0.9" gives 0.
  return static_cast<int>(ParseNumber(ReadSetting("Options", "FindInDescriptions", "0")));
}

double Settings::DescWindowPercent() const {
  return ParseNumber(ReadSetting("Options", "DescWindowPercent", "18"));
}

namespace {

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

DescriptionFontSetting Settings::DescriptionFont(const DescriptionFontSetting& current) const {
  DescriptionFontSetting font;
  // Every default comes from `current`, so a key missing from the file keeps the caller's present
  // value.
  font.name = ReadSetting("Options", "DescFontName", current.name);
  font.bold = IsTrueText(ReadSetting("Options", "DescFontBold", TrueFalse(current.bold)));
  font.italic = IsTrueText(ReadSetting("Options", "DescFontItalic", TrueFalse(current.italic)));
  // to_string writes six decimals, such as "10.000000", which parse back to 10.
  font.size = ParseNumber(ReadSetting("Options", "DescFontSize", std::to_string(current.size)));
  font.strikeOut = IsTrueText(ReadSetting("Options", "DescFontStrikethru", TrueFalse(current.strikeOut)));
  font.underline = IsTrueText(ReadSetting("Options", "DescFontUnderline", TrueFalse(current.underline)));
  font.color =
      static_cast<long>(ParseNumber(ReadSetting("Options", "DescFontColor", std::to_string(current.color))));
  return font;
}

void Settings::SetDescriptionFont(const DescriptionFontSetting& font) const {
  WriteSetting("Options", "DescFontName", font.name);
  WriteSetting("Options", "DescFontBold", TrueFalse(font.bold));
  WriteSetting("Options", "DescFontItalic", TrueFalse(font.italic));
  WriteSetting("Options", "DescFontSize", FormatDecimal(font.size));
  WriteSetting("Options", "DescFontStrikethru", TrueFalse(font.strikeOut));
  WriteSetting("Options", "DescFontUnderline", TrueFalse(font.underline));
  WriteSetting("Options", "DescFontColor", std::to_string(font.color));
}

// With the default "0" the result is false. SetPrintAllItems writes "True" or "False", which
// IsTrueText reads back.
bool Settings::PrintAllItems() const { return IsTrueText(ReadSetting("Options", "PrintAllItems", "0")); }
