#pragma once
// Quantity entry in column 1 of the order grid: validation, the adult-material rule,
// the row's Total Price and the subtotal, and the grid's mouse and key events.

#include <optional>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form_commands.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/quantity_recorder.h"
#include "orderform/totals.h"

// Key codes and modifier bits of the grid's key-down event.
namespace GridKey {
inline constexpr int kEscape = 27;
inline constexpr int kUp = 38;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kA = 65;
inline constexpr int kS = 83;
inline constexpr int kF3 = 114;
inline constexpr int kF4 = 115;
inline constexpr int kF5 = 116;
inline constexpr int kF11 = 122;
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
}  // namespace GridKey

// The quantities an item row takes: whole numbers from 1 to 32767, as the saved
// order stores them in 16 bits.
inline constexpr double kLargestQuantity = 32767;
inline bool IsAllowedQuantity(double quantity) { return quantity >= 1 && quantity <= kLargestQuantity; }

// The quantity cell's text for a typed or pasted text: the whole part of its number
// (2.7 gives 2), or nothing when the number is not an allowed quantity.
std::optional<std::string> WholeQuantityText(const std::string& text);

class QuantityEntry {
 public:
  QuantityEntry(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const LoadedOrderForm& form,
                OrderTotals& totals, OrderFormCommands& commands, QuantityRecorder& recorder);

  // Both work on the grid's current row.
  void ValidateQuantity();
  void UpdateRowTotal() { UpdateRowTotalAt(grid_.CurrentRow()); }
  // Total Price of the row = quantity x customer price; the subtotal follows by
  // difference (old total out, new total in).
  void UpdateRowTotalAt(int row);
  // What every command that changes quantities ends with: the subtotal summed afresh
  // from the rows (quantity x customer price, in cents, as each row shows it), so that
  // no rounding of earlier edits stays in it, then OrderTotals::RecomputeTotals.
  void RecomputeTotals();

  // The grid's events, forwarded by the window.
  void OnCellChanged(int col, int row);
  void OnDoubleClick(int col, int row);
  void OnLeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
  // The character to pass on to the grid; 0 swallows it.
  int OnKeyPress(int character);
  // The key code to pass on to the grid; 0 swallows it.
  int OnKeyDown(int keyCode, int modifiers);

 private:
  AppCore& core_;
  OrderGrid& grid_;
  const CustomerRecord& customer_;
  const LoadedOrderForm& form_;
  OrderTotals& totals_;
  OrderFormCommands& commands_;
  QuantityRecorder& recorder_;
  bool descriptionCheckArmed_ = false;
};
