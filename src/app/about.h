#pragma once
// The customer's name as the About box shows it.

#include <string>

#include "customer/customer_record.h"

// First, middle (when given) and last name joined by single blanks; "(none)"
// when there is no last name.
inline std::string AboutCustomerName(const CustomerRecord& record) {
  if (record.LastName.empty()) return "(none)";
  std::string name = record.FirstName;
  if (!record.MidName.empty()) name += " " + record.MidName;
  return name + " " + record.LastName;
}
