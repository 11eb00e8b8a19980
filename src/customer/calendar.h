#pragma once
// Calendar dates as the customer types them and the files hold them.

#include <optional>
#include <string>

#include "base/date_source.h"

bool IsValidCalendarDate(int year, int month, int day);
// "mm/dd/yyyy".
std::string FormatMmDdYyyy(const CivilDateTime& date);
// Reads month/day/year with "/", "-" or "." between the parts and a year of two or
// four digits; two-digit years 00 to 29 are 20xx, 30 to 99 are 19xx.
std::optional<CivilDateTime> ParseMonthDayYear(const std::string& text);
