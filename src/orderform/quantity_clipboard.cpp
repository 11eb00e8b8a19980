/*
 * Clears or pastes the quantity column over the selected block of rows. Both commands act only
 * when the Quantity column is active, reset the cancel flag, and update each row's total as they
 * go. They finish with one QuantityEntry::RecomputeTotals, which runs even when Escape stops the
 * loop, so the subtotal matches the rows actually changed. Blocks longer than kQuietRows show a
 * status message while they run.
 */
#include "orderform/quantity_clipboard.h"

#include <algorithm>

#include "base/text.h"
#include "orderform/grid_columns.h"

namespace {

// Long blocks yield to the event loop at least this often (milliseconds), rather than
// on every row, so that a whole column of a large form is done quickly.
constexpr std::int64_t kYieldIntervalMs = 15;

}  // namespace

std::string PastedQuantityText(const std::string& clipboard) {
  // Only the first cell of the clipboard is used: "12\t34\r\n" gives "12", with blanks trimmed.
  return TrimBlanks(std::string_view(clipboard).substr(0, clipboard.find_first_of("\t\r\n")));
}

QuantityClipboard::QuantityClipboard(AppCore& core, OrderGrid& grid, const CustomerRecord& customer,
                                     const LoadedOrderForm& form, QuantityEntry& quantity)
    : core_(core), grid_(grid), customer_(customer), form_(form), quantity_(quantity) {}

bool QuantityClipboard::BlockRows(int& first, int& last) const {
  if (!grid_.IsBlockSelected()) return false;
  // A first row of -1 is a whole-column selection.
  first = grid_.SelBlockRow() == -1 ? 1 : std::max(grid_.SelBlockRow(), 1);
  last = grid_.SelBlockRow() == -1 ? grid_.RowCount() : std::min(grid_.SelBlockRow2(), grid_.RowCount());
  return true;
}

bool QuantityClipboard::YieldCancelled(std::int64_t& lastYield) {
  Feedback& feedback = core_.feedback;
  const std::int64_t now = feedback.clock().TickCount();
  // Escape can set CancelRequested only while the event loop runs, so the flag is read after each
  // chance to yield.
  if (now - lastYield >= kYieldIntervalMs) {
    lastYield = now;
    core_.ui().Yield();
  }
  return feedback.CancelRequested;
}

void QuantityClipboard::ClearQuantities() {
  if (grid_.ActiveCol() != GridColumn::Quantity) return;
  Feedback& feedback = core_.feedback;
  int first = 0, last = 0;
  // Without a block, only the active row is cleared.
  if (!BlockRows(first, last)) {
    const int row = grid_.ActiveRow();
    grid_.SetText(GridColumn::Quantity, row, "");
    quantity_.UpdateRowTotalAt(row);
    quantity_.RecomputeTotals();
    return;
  }
  grid_.SetCurrentCol(GridColumn::Quantity);
  feedback.CancelRequested = false;
  const bool long_ = last - first + 1 > kQuietRows;
  if (long_) feedback.SetStatusText(StatusPanel::Message, "Clearing quantities... (escape to cancel)");
  // Starting one interval back makes the first row yield at once.
  std::int64_t lastYield = feedback.clock().TickCount() - kYieldIntervalMs;
  for (int row = first; row <= last; ++row) {
    grid_.SetCurrentRow(row);
    grid_.SetText(GridColumn::Quantity, row, "");
    quantity_.UpdateRowTotalAt(row);
    if (YieldCancelled(lastYield)) break;
  }
  quantity_.RecomputeTotals();
  if (long_) {
    feedback.SetStatusText(StatusPanel::Message, "Ready");
    feedback.HideProgressBar();
  }
}

void QuantityClipboard::PasteQuantities() {
  int first = 0, last = 0;
  if (grid_.ActiveCol() != GridColumn::Quantity || !BlockRows(first, last) || !clipboard_) return;
  const std::optional<std::string> clipboard = clipboard_->Text();
  if (!clipboard) return;
  Feedback& feedback = core_.feedback;
  feedback.CancelRequested = false;
  grid_.SetCurrentCol(GridColumn::Quantity);
  // An empty clipboard returns after the cancel flag and current column are set, without touching
  // any row.
  if (clipboard->empty()) return;
  // The same whole quantity in every cell as typing the text would leave there.
  const std::optional<std::string> quantity = WholeQuantityText(PastedQuantityText(*clipboard));
  // A pasted text that is not an allowed quantity pastes nothing, and no row is blanked.
  if (!quantity) return;

  const bool long_ = last - first + 1 > kQuietRows;
  if (long_) feedback.SetStatusText(StatusPanel::Message, "Pasting quantities... (escape to cancel)");
  // This is read once before the loop, so every adult row of the block gets the same decision.
  const bool ageStatement = !TrimBlanks(customer_.AdultConfirm).empty();
  bool refused = false;
  std::int64_t lastYield = feedback.clock().TickCount() - kYieldIntervalMs;
  for (int row = first; row <= last; ++row) {
    grid_.SetCurrentRow(row);
    const RowInfo* info = form_.Row(row);
    if (grid_.Text(GridColumn::ProdCode, row).empty()) {
      // a text row
    } else if (info && (info->ItemFlags & 1) && !ageStatement) {
      // A refused row keeps whatever quantity it had.
      refused = true;
    } else {
      grid_.SetText(GridColumn::Quantity, row, *quantity);
      quantity_.UpdateRowTotalAt(row);
    }
    if (YieldCancelled(lastYield)) break;
  }
  quantity_.RecomputeTotals();
  // The warning is shown once after the loop, however many rows were refused.
  if (refused) {
    core_.ui().Yield();
    core_.ui().Message("No Age-Statement Info",
                       "Please fill-in both the \"Age Confirmation Initials\" box and the \"Birthdate\" box on "
                       "the customer information screen before ordering adult items. (Quantities were not "
                       "entered for Adult-Only items.)",
                       MsgIcon::Warning, MsgButtons::Ok);
    core_.ui().Yield();
    grid_.CancelEdit();
    grid_.CancelEdit();
  }
  if (long_) {
    feedback.SetStatusText(StatusPanel::Message, "Ready");
    feedback.HideProgressBar();
  }
}
