#pragma once
// The calendar date and time of day, read through a port so that the rules that
// depend on "today" (card expiry, birthdate, effective dates, the scramble start)
// can be tested on a fixed day.

#include <optional>
#include <string>

struct CivilDateTime {
  int year = 2000;  // four digits
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class DateSource {
 public:
  virtual ~DateSource() = default;
  virtual CivilDateTime Now() const = 0;
};

// The machine's local date and time.
class SystemDateSource : public DateSource {
 public:
  CivilDateTime Now() const override;
};

// A source that always answers the same moment.
class FixedDateSource : public DateSource {
 public:
  explicit FixedDateSource(CivilDateTime now) : now_(now) {}
  CivilDateTime Now() const override { return now_; }
  void Set(CivilDateTime now) { now_ = now; }

 private:
  CivilDateTime now_;
};

bool IsValidCalendarDate(int year, int month, int day);
// "mm/dd/yyyy".
std::string FormatMmDdYyyy(const CivilDateTime& date);
// Reads month/day/year with "/", "-" or "." between the parts and a year of two or
// four digits; two-digit years 00 to 29 are 20xx, 30 to 99 are 19xx.
std::optional<CivilDateTime> ParseMonthDayYear(const std::string& text);
