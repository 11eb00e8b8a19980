#pragma once
// The checks made on the customer record before it is saved and before an order leaves.

#include <cstdint>
#include <functional>

#include "base/feedback.h"
#include "customer/calendar.h"
#include "customer/customer_info.h"
#include "customer/customer_record.h"

// Runs the checks in their fixed order and stops at the first that fails, after one
// warning box. From the customer window it hands the field concerned to `focus`
// (when given).
bool CheckOrderReadiness(Ui& ui, const CustomerRecord& record, const CivilDateTime& today,
                         ReadinessCaller InWindow, const std::function<void(CustomerControl)>& focus = {});
