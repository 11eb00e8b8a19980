/*
 * A settings value counts as true when, after trimming, it is "True" in any case or parses as a
 * nonzero number.
 */
#include "app/settings.h"

#include "app/feedback.h"
#include "app/text.h"

bool IsTrueText(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  if (EqualsIgnoreCase(trimmed, "True")) return true;
  return ParseNumber(trimmed) != 0;
}
