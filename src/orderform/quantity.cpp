/*
 * Keeps the quantity column and the money it implies in step. Each typed or clicked edit goes
 * through ValidateQuantity, which applies the adult-item rule and the allowed whole quantities.
 * UpdateRowTotal then adjusts one row's Total Price and the subtotal by difference, and
 * RecomputeTotals sums the subtotal afresh and hands over to OrderTotals and the recorder. The key
 * and mouse handlers turn grid events into these calls or into OrderFormCommands, and return 0 for
 * keys the grid must not also act on.
 */
#include "orderform/quantity.h"

#include <cmath>

#include "base/text.h"
#include "orderform/grid_columns.h"

QuantityEntry::QuantityEntry(AppCore& core, OrderGrid& grid, const CustomerRecord& customer,
                             const LoadedOrderForm& form, OrderTotals& totals, OrderFormCommands& commands,
                             QuantityRecorder& recorder)
    : core_(core),
      grid_(grid),
      customer_(customer),
      form_(form),
      totals_(totals),
      commands_(commands),
      recorder_(recorder) {}

namespace {

// Quantity x customer price; most rows of a form are not ordered, and their price is not read.
double RowProduct(const OrderGrid& grid, int row) {
  const double quantity = ParseNumber(grid.Text(GridColumn::Quantity, row));
  // For example, a quantity of 3 at 4.25 gives 12.75.
  return quantity == 0 ? 0 : quantity * ParseNumber(grid.Text(GridColumn::OurPrice, row));
}

}  // namespace

std::optional<std::string> WholeQuantityText(const std::string& text) {
  const double quantity = ParseNumber(text);
  // "0.5", "0" and "40000" all give nothing, while "2.7" passes the check and is cut to "2".
  if (!IsAllowedQuantity(quantity)) return std::nullopt;
  return std::to_string(static_cast<int>(std::trunc(quantity)));
}

void QuantityEntry::UpdateRowTotalAt(int row) {
  recorder_.Touch(row);
  // The old total is read from the cell, so the subtotal moves by the difference: a row showing
  // 12.50 that becomes 3 × 5.00 takes a subtotal of 100.00 to 87.50 and then to 102.50.
  const double old = ParseNumber(grid_.Text(GridColumn::TotalPrice, row));
  const double total = RowProduct(grid_, row);
  if (old > 0) totals_.Subtotal = RoundMoney(totals_.Subtotal - old);
  if (total > 0) {
    totals_.Subtotal = RoundMoney(total + totals_.Subtotal);
    grid_.SetText(GridColumn::TotalPrice, row, FormatFixed2(total));
  } else {
    // A zero product blanks the cell, so rows that are not ordered show nothing.
    grid_.SetText(GridColumn::TotalPrice, row, "");
  }
}

void QuantityEntry::RecomputeTotals() {
  long long cents = 0;
  // Rows run from 1 to RowCount.
  for (int row = 1; row <= grid_.RowCount(); ++row) {
    const double total = RowProduct(grid_, row);
    // Each row counts as its cell shows it, so 3 × 3.333 = 9.999 rounds to 10.00 and adds 1000
    // cents. Summing whole cents keeps floating-point drift out of the sum.
    if (total > 0) cents += std::llround(RoundToCents(total) * 100);
  }
  totals_.Subtotal = static_cast<double>(cents) / 100;
  totals_.RecomputeTotals();
  // Commit follows the totals, at the end of every quantity-changing command.
  recorder_.Commit();
}

void QuantityEntry::ValidateQuantity() {
  const int row = grid_.CurrentRow();
  // Text rows have no product code and are never validated.
  if (grid_.Text(GridColumn::ProdCode, row).empty()) return;
  const RowInfo* info = form_.Row(row);
  // A row without RowInfo has no flags and is treated as an ordinary item.
  const int flags = info ? info->ItemFlags : 0;

  // Bit 1 of ItemFlags marks an adult-only item. Without age-confirmation initials, its quantity
  // is wiped and the totals are updated before the warning appears.
  if ((flags & 1) && TrimBlanks(customer_.AdultConfirm).empty()) {
    grid_.SetText(GridColumn::Quantity, row, "");
    UpdateRowTotal();
    RecomputeTotals();
    core_.ui().Message("No Age-Statement Info",
                       "Please fill-in both the \"Age Confirmation Initials\" box and the \"Birthdate\" box on "
                       "the customer information screen before ordering adult items. (Quantities were not "
                       "entered for Adult-Only items.)",
                       MsgIcon::Warning, MsgButtons::Ok);
    return;
  }

  const std::string text(grid_.Text(GridColumn::Quantity, row));
  const std::optional<std::string> quantity = WholeQuantityText(text);
  // An empty cell is a deliberate clear and gets no beep; only a rejected non-empty text beeps,
  // and either way the cell ends up blank.
  if (!quantity && !text.empty()) core_.ui().Beep();
  grid_.SetText(GridColumn::Quantity, row, quantity.value_or(""));
  UpdateRowTotal();
  RecomputeTotals();
}

void QuantityEntry::OnCellChanged(int, int) {
  // The edited cell's row is made current first, because ValidateQuantity works on the current
  // row.
  grid_.SetCurrentRow(grid_.ActiveRow());
  ValidateQuantity();
}

void QuantityEntry::OnDoubleClick(int, int row) {
  // Row 0 and below are not item rows, so a double click there does nothing.
  if (row <= 0) return;
  grid_.SetCurrent(GridColumn::Quantity, row);
  if (!grid_.Locked(GridColumn::Quantity, row)) {
    // Each double click adds one to the quantity, and the result goes through the same validation
    // as typing; a locked cell is only focused.
    grid_.SetText(GridColumn::Quantity, row,
                  FormatDecimal(ParseNumber(grid_.Text(GridColumn::Quantity, row)) + 1));
    ValidateQuantity();
  }
  grid_.CancelEdit();
}

void QuantityEntry::OnLeaveCell(int, int, int newCol, int newRow, bool&) {
  if (newCol > 0 && newRow > 0) {
    grid_.SetCurrent(newCol, newRow);
    grid_.SetSecondCorner(newCol, newRow);
    commands_.ShowDescription();
  }
}

int QuantityEntry::OnKeyPress(int character) {
  if (character == GridKey::kEscape) {
    // Escape in the grid is how the customer stops a long operation.
    core_.feedback.CancelRequested = true;
    return 0;
  }
  // Typing y or Y enters a quantity of 1.
  if (character == 'y' || character == 'Y') return '1';
  return character;
}

int QuantityEntry::OnKeyDown(int keyCode, int modifiers) {
  using namespace GridKey;
  const bool ctrl = modifiers == kCtrl;
  const bool ctrlAlt = modifiers == (kCtrl | kAlt);
  // The keys that move the caret themselves are swallowed once their command has
  // moved it, so that the grid does not move it one row further.
  if ((keyCode == kUp || keyCode == kF5) && ctrl) {
    commands_.FindPriorOrderedItem(keyCode);
    return 0;
  } else if ((keyCode == kDown && ctrl) || keyCode == kF4) {
    commands_.FindNextOrderedItem(keyCode);
    return 0;
  } else if (keyCode == kInsert && modifiers == kShift) {
    // Shift+Insert pastes only over a block selection and, like Delete, is still passed on to the
    // grid.
    if (grid_.IsBlockSelected()) commands_.PasteQuantities();
  } else if (keyCode == kDelete) {
    commands_.ClearQuantities();
  } else if (keyCode == kF3) {
    commands_.FindNextTitle();
    return 0;
  } else if (keyCode == kA && ctrlAlt) {
    commands_.IndexDescriptionFile();
    return 0;
  } else if (keyCode == kS && ctrlAlt) {
    // Ctrl+Alt+S only arms F11 and is itself passed on; nothing in this file disarms it.
    descriptionCheckArmed_ = true;
  } else if (keyCode == kF11 && descriptionCheckArmed_) {
    commands_.RunDescriptionCheck();
    return 0;
  }
  return keyCode;
}
