#pragma once
// LoadOrderForm: the order form (.PRD) into the grid, with the quantities and the
// shipping frequency of its saved order (.ORD), the title and the totals.

#include <exception>

#include "base/app_core.h"
#include "orderform/descriptions.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/quantity.h"
#include "orderform/totals.h"

// The "File Read Error" box of the order-form file for a failure met while reading it.
void ShowOrderFormReadError(AppCore& core, const std::exception& error);

class OrderFormLoader {
 public:
  OrderFormLoader(AppCore& core, OrderGrid& grid, LoadedOrderForm& form, OrderTotals& totals,
                  QuantityEntry& quantity, OrderFormView& view, DescriptionPane& descriptions);

  // Leaves the grid visible with the form loaded, or hidden after a failure or a cancel.
  void LoadOrderForm();
  void UpdateOrderTitle();
  void ShowLoadedGrid();
  // The file dialog, then LoadOrderForm on the chosen file; a cancel changes nothing.
  void OpenOrderFormDialog();

  // The item loop yields to the event loop at least this often (milliseconds),
  // rather than on every row, so that large forms load fast.
  static constexpr std::int64_t kYieldIntervalMs = 15;

 private:
  // False when the customer cancelled. Throws on every failure.
  bool Load();
  bool YieldDue(std::int64_t& lastYield);
  void DropRows();

  AppCore& core_;
  OrderGrid& grid_;
  LoadedOrderForm& form_;
  OrderTotals& totals_;
  QuantityEntry& quantity_;
  OrderFormView& view_;
  DescriptionPane& descriptions_;
};
