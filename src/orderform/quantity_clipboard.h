#pragma once
// Block editing of the quantity column: the quantities of a selected block cleared at
// once, or every item of the block given the quantity on the clipboard.

#include <optional>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/quantity.h"

// The system clipboard's text (Windows-1252), or nothing when it holds no text.
class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual std::optional<std::string> Text() = 0;
};

// The quantity a pasted text gives: its first cell (up to a TAB or a line end) with
// blanks trimmed, as a spreadsheet or the grid copies cells.
std::string PastedQuantityText(const std::string& clipboard);

class QuantityClipboard {
 public:
  QuantityClipboard(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const LoadedOrderForm& form,
                    QuantityEntry& quantity, TextClipboard& clipboard);

  void ClearQuantities();
  void PasteQuantities();

  // Blocks of more rows than this show their progress in the status bar.
  static constexpr int kQuietRows = 5;

 private:
  // The rows of the selected block; false when none is selected.
  bool BlockRows(int& first, int& last) const;
  // Yields to the event loop when its time has come; true when the customer cancelled.
  bool YieldCancelled(std::int64_t& lastYield);

  AppCore& core_;
  OrderGrid& grid_;
  const CustomerRecord& customer_;
  const LoadedOrderForm& form_;
  QuantityEntry& quantity_;
  TextClipboard& clipboard_;
};
