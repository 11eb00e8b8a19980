#pragma once
// A date source that always answers the same moment.

#include "base/date_source.h"

class FixedDateSource : public DateSource {
 public:
  explicit FixedDateSource(CivilDateTime now) : now_(now) {}
  CivilDateTime Now() const override { return now_; }
  void Set(CivilDateTime now) { now_ = now; }

 private:
  CivilDateTime now_;
};

// Tuesday 14 April 2026, 10:30 and the given second.
inline CivilDateTime FixedNow(int second = 12) { return {2026, 4, 14, 10, 30, second}; }
