#pragma once
// Today's date and the time of day, read through a port beside the Clock, so that
// the rules that depend on "today" (card expiry, birthdate, effective dates, the
// scramble start, the account balance's date, the FTP log) can be tested on a
// fixed day.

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
