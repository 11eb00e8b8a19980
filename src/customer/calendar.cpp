/*
 * Checks, formats and reads month/day/year dates. ParseMonthDayYear splits the text into runs of
 * digits and checks their lengths, widens a two-digit year, and then applies IsValidCalendarDate,
 * so every date it returns passes that check.
 */
#include "customer/calendar.h"

#include <cstdio>
#include <vector>

#include "base/text.h"

bool IsValidCalendarDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int last = (month == 2 && leap) ? 29 : kDays[month - 1];
  return day <= last;
}

std::string FormatMmDdYyyy(const CivilDateTime& date) {
  char buffer[16];
  // Each field is cut to its printed width, so the text always fits the 16-byte buffer.
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", date.month % 100, date.day % 100, date.year % 10000);
  return buffer;
}

std::optional<CivilDateTime> ParseMonthDayYear(const std::string& text) {
  const std::string trimmed = TrimBlanks(text);
  // Starts with one empty part and each separator opens another, so "12/5/99" gives three parts
  // and "12//99" gives an empty middle part, which is rejected below.
  std::vector<std::string> parts(1);
  char separator = 0;
  for (char c : trimmed) {
    if (c >= '0' && c <= '9') {
      parts.back() += c;
    } else if (c == '/' || c == '-' || c == '.') {
      // The same separator throughout, so that "1/2-3" is not taken for a date.
      if (separator != 0 && c != separator) return std::nullopt;
      separator = c;
      parts.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  if (parts.size() != 3) return std::nullopt;
  for (const std::string& part : parts)
    if (part.empty()) return std::nullopt;
  // Month and day have at most two digits, so "012/5/1999" fails. No run is longer than four
  // digits, so stoi cannot overflow.
  if (parts[0].size() > 2 || parts[1].size() > 2) return std::nullopt;
  const std::string& yearText = parts[2];
  if (yearText.size() != 2 && yearText.size() != 4) return std::nullopt;
  const int month = std::stoi(parts[0]);
  const int day = std::stoi(parts[1]);
  int year = std::stoi(yearText);
  // 29 becomes 2029 and 30 becomes 1930.
  if (yearText.size() == 2) year += year <= 29 ? 2000 : 1900;
  if (!IsValidCalendarDate(year, month, day)) return std::nullopt;
  CivilDateTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  return date;
}
