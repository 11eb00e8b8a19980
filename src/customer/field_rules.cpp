/*
 * Checks single field texts, taking today's date as an argument rather than reading a clock.
 * Expiry text passes through SplitExpiry, which pads a one-digit month and widens the year to four
 * digits. It then goes through ExpiryProblemOf, which CheckExpiryText and CardExpiryCurrent share.
 * The card, birthdate, effective-date and state checks stand alone.
 */
#include "customer/field_rules.h"

#include <cmath>

#include "base/feedback.h"
#include "base/text.h"

namespace {

// Keeps only ASCII digits, in order: "5412-7512 3412" gives "541275123412".
std::string DigitsOnly(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

struct ExpiryParts {
  std::string text;
  std::string monthPart;
  std::string yearPart;
  std::string fourDigitYear;
};

// Month part = the first two characters, year part = the last two; a one-digit month
// ("9/99") gets a leading zero. Two-digit years up to 49 are 20xx, the rest 19xx.
ExpiryParts SplitExpiry(const std::string& trimmed) {
  ExpiryParts parts;
  parts.text = trimmed;
  parts.monthPart = trimmed.substr(0, 2);
  // Text of one character serves whole as the year part.
  parts.yearPart = trimmed.size() >= 2 ? trimmed.substr(trimmed.size() - 2) : trimmed;
  if (trimmed.size() >= 2 && (trimmed[1] == '/' || trimmed[1] == '-')) {
    parts.monthPart = '0' + trimmed.substr(0, 1);
    parts.text = "0" + trimmed;
  }
  // "09/99" gives year part "99" and so "1999"; "03/25" gives "2025".
  parts.fourDigitYear = (ParseNumber(parts.yearPart) <= 49 ? "20" : "19") + parts.yearPart;
  return parts;
}

ExpiryProblem ExpiryProblemOf(const ExpiryParts& parts, const CivilDateTime& today) {
  if (today.year > ParseNumber(parts.fourDigitYear)) return ExpiryProblem::YearPrior;
  // The same month is not prior, so a card stays current through its expiry month. A later year is
  // never checked by month.
  if (std::to_string(today.year) == parts.fourDigitYear && today.month > ParseNumber(parts.monthPart))
    return ExpiryProblem::MonthPrior;
  return ExpiryProblem::None;
}

}  // namespace

int CardTypeForNumber(const std::string& number) {
  if (number.empty()) return -1;
  const double first = ParseNumber(number.substr(0, 1));
  if (first == 5) return 0;
  if (first == 4) return 1;
  if (first == 6) return 2;
  return -1;
}

CardNumberCheck CheckCardNumberText(const std::string& number, int cardType) {
  // Blank text is Empty before any digit test, so the window leaves it alone.
  if (TrimBlanks(number).empty()) return CardNumberCheck::Empty;
  const std::string digits = DigitsOnly(number);
  if (digits.empty()) return CardNumberCheck::NoDigits;
  const std::size_t count = digits.size();
  bool valid = true;
  switch (cardType) {
    case 0:
      valid = digits[0] == '5' && count == 16;
      break;
    case 1:
      valid = digits[0] == '4' && (count == 13 || count == 16);
      break;
    case 2:
      valid = digits[0] == '6' && count == 16;
      break;
    // With no type selected (-1), any number holding a digit counts as Valid.
    default:
      break;
  }
  return valid ? CardNumberCheck::Valid : CardNumberCheck::Invalid;
}

ExpiryCheck CheckExpiryText(const std::string& text, const CivilDateTime& today) {
  ExpiryCheck check;
  const std::string trimmed = TrimBlanks(text);
  check.text = trimmed;
  if (trimmed.empty()) return check;
  ExpiryParts parts = SplitExpiry(trimmed);
  // "0999" has four characters and no slash, so it becomes "09" + "/" + "99".
  if (parts.text.size() == 4 && parts.text.find('/') == std::string::npos)
    parts.text = parts.monthPart + "/" + parts.yearPart;
  check.text = parts.text;
  check.problem = ExpiryProblemOf(parts, today);
  return check;
}

bool CardExpiryCurrent(const std::string& text, const CivilDateTime& today) {
  const std::string trimmed = TrimBlanks(text);
  // A blank expiry counts as not current.
  if (trimmed.empty()) return false;
  return ExpiryProblemOf(SplitExpiry(trimmed), today) == ExpiryProblem::None;
}

bool BirthdateIsUnderage(const std::string& text, const CivilDateTime& today) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return false;
  const std::string lastTwo = trimmed.size() >= 2 ? trimmed.substr(trimmed.size() - 2) : trimmed;
  return ParseNumber("19" + lastTwo) > today.year - 18;
}

std::optional<std::string> EffectiveDateText(const std::string& text, const CivilDateTime& today) {
  // A blank box yields today's date rather than nothing.
  if (TrimBlanks(text).empty()) return FormatMmDdYyyy(today);
  const std::optional<CivilDateTime> date = ParseMonthDayYear(text);
  if (!date) return std::nullopt;
  return FormatMmDdYyyy(*date);
}

bool IsPostalServiceState(const std::string& state) {
  static const char* const kStates[] = {"AE", "AP", "PR", "HI", "AK", "GU", "AS", "FM", "MH", "MP", "PW"};
  // The match is exact and case-sensitive, and the window uppercases the state before asking.
  for (const char* code : kStates)
    if (state == code) return true;
  return false;
}
