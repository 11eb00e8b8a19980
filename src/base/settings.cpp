#include "base/settings.h"

#include <cmath>

#include "base/feedback.h"
#include "base/text.h"

bool IsTrueText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  if (EqualsIgnoreCase(trimmed, "True")) return true;
  return ParseNumber(trimmed) != 0;
}

int Settings::ComPort() const {
  return static_cast<int>(std::lround(ParseNumber(ReadSetting("Communications", "ComPort", "1"))));
}

long Settings::BaudRate() const { return std::lround(ParseNumber(ReadSetting("Communications", "BaudRate", "9600"))); }
