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
