#include "base/settings.h"

#include "base/feedback.h"
#include "base/text.h"

bool IsTrueText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  if (EqualsIgnoreCase(trimmed, "True")) return true;
  return ParseNumber(trimmed) != 0;
}
