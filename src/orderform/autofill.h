#pragma once
// Auto-fill: the empty quantities of the loaded form filled from the customer's prior
// orders, by title. Storage supplies and everything after them are left out.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "orderform/grid.h"
#include "orderform/quantity.h"

struct PriorItem {
  std::int16_t Quantity = 0;
  std::string Title;  // the order-form item's title as read
};

// "STORAGE SUPPLIES" and "COMIC BAGS" in any letter case: the rows from there on are
// never filled.
bool IsCutOffTitle(std::string_view title);

// Appends the ordered items of one prior order: its saved lines and its order form
// are read forward together, each line matched to the next record of the same
// product code (blanks at both ends aside). A line whose code does not follow in the form ends the order, and so
// does a cut-off title. `step` runs once per form record read; false cancels (the
// function then returns false). Throws what the order-form reader throws.
bool CollectPriorItems(std::string_view formBytes, std::string_view savedBytes, std::vector<PriorItem>& items,
                       const std::function<bool()>& step);

class AutoFill {
 public:
  AutoFill(AppCore& core, const CurrentForm& current, OrderGrid& grid, QuantityEntry& quantity);

  // Order > Auto Fill-Out Order.
  void AutoFillOrder();
  void EndAutoFill();

  // The prior orders' items, the last chosen file's first.
  std::vector<PriorItem> PriorItems;

 private:
  // False when the customer cancelled.
  bool Run(const std::vector<std::string>& chosen);
  // Yields to the event loop when its time has come; false when the customer cancelled.
  bool Step();

  AppCore& core_;
  const CurrentForm& current_;
  OrderGrid& grid_;
  QuantityEntry& quantity_;
  std::int64_t lastYield_ = 0;
};
