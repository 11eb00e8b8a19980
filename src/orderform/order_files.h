#pragma once
// SaveOrder writes the quantities of the loaded form to its saved order (.ORD);
// ExportOrderText writes the form with its saved quantities as tab-delimited text.

#include <functional>
#include <string>
#include <string_view>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "orderform/grid.h"
#include "orderform/order_form_loader.h"
#include "orderform/order_form_state.h"

// The bytes of the saved order of the grid: the header, then one line per row whose
// quantity (rounded to a whole number) is above 0. `progress` is told each row.
// Throws std::overflow_error for a quantity the file cannot hold.
std::string BuildSavedOrder(const SavedOrderHeader& header, const OrderGrid& grid,
                            const std::function<void(int row, int rowCount)>& progress = {});

// The export text of an order form and its saved order (null when there is none).
// `progress` is told each record with the header's ItemCount. Throws what the
// order-form reader throws.
std::string BuildOrderExport(std::string_view formBytes, SavedOrderReader* saved,
                             const std::function<void(int record, int itemCount)>& progress = {});

class OrderFiles {
 public:
  OrderFiles(AppCore& core, const CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form,
             OrderFormLoader& loader);

  // True when the saved order file was written. On failure the previous file stays.
  bool SaveOrder();
  void ExportOrderText();

  // The Click of cmdSave and of mnuFileSave; the Click of mnuFileSaveAs.
  void SaveClicked();
  void SaveAsClicked();

 private:
  void ShowNoOrderFormLoaded();
  void ShowSaveError(const std::string& description);

  AppCore& core_;
  const CurrentForm& current_;
  OrderGrid& grid_;
  LoadedOrderForm& form_;
  OrderFormLoader& loader_;
};
