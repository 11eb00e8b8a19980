#pragma once
// LoadOrderForm: the order form (.PRD) into the grid, with the quantities and the
// shipping frequency of its saved order (.ORD), the title and the totals.

#include <exception>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "orderform/descriptions.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/quantity.h"
#include "orderform/totals.h"

class OrderFormReader;
class SavedOrderReader;
struct OrderFormRecord;

// The "File Read Error" box of the order-form file for a failure met while reading it.
void ShowOrderFormReadError(AppCore& core, const std::exception& error);

class OrderFormLoader {
 public:
  OrderFormLoader(AppCore& core, CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form, OrderTotals& totals,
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
  // The phases of Load.
  // The shipping frequency and sent mark of the saved order, or of the settings
  // when there is no saved order.
  void TakeSavedHeader(SavedOrderReader* saved);
  // The cancel dialog of the load; false when the customer cancelled at once.
  bool ShowLoadingDialog();
  // The rows of the form with their saved quantities; false when the customer
  // cancelled. `cutShort` tells a file that ends inside a record.
  bool FillGrid(OrderFormReader& reader, SavedOrderReader* saved, bool& cutShort);
  void FillHeaderRow();
  // What every row of one load shares.
  struct RowFiller;
  // One item of the form into its row; throws on a row kind outside "1" to "8".
  void FillRow(int row, const OrderFormRecord& item, RowFiller& filler);
  // The caret, the shipping frequency, the totals and the descriptions of the loaded form.
  void FinishLoad(bool cutShort);
  bool YieldDue(std::int64_t& lastYield);
  void DropRows();

  AppCore& core_;
  CurrentForm& current_;
  OrderGrid& grid_;
  LoadedOrderForm& form_;
  OrderTotals& totals_;
  QuantityEntry& quantity_;
  OrderFormView& view_;
  DescriptionPane& descriptions_;
};
