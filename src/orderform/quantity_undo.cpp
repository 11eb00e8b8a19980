/*
 * Puts lists of quantities into the grid by the same steps as typing: each allowed cell is set and
 * its row total updated, then the totals are recomputed once and the caret moved. Undo and Redo
 * build such a list from a history step, apply it inside a recorder Replay scope, then move the
 * step to the other stack. Rows that take no quantity are passed over, and a refused adult-only
 * row sets a flag that shows one warning at the end.
 */
#include "orderform/quantity_undo.h"

#include "base/text.h"
#include "orderform/grid_columns.h"

QuantityUndo::QuantityUndo(AppCore& core, OrderGrid& grid, const CustomerRecord& customer,
                           const LoadedOrderForm& form, QuantityEntry& quantity, QuantityRecorder& recorder,
                           QuantityHistory& history)
    : core_(core),
      grid_(grid),
      customer_(customer),
      form_(form),
      quantity_(quantity),
      recorder_(recorder),
      history_(history) {}

bool QuantityUndo::MayTake(int row, std::int16_t quantity, bool& refused) const {
  if (row < 1 || row > grid_.RowCount()) return false;
  if (grid_.Text(GridColumn::ProdCode, row).empty() || grid_.Locked(GridColumn::Quantity, row)) return false;
  const RowInfo* info = form_.Row(row);
  // A positive quantity on a row whose ItemFlags has bit 0 set needs a non-blank AdultConfirm;
  // emptying such a row is not refused.
  if (quantity > 0 && info && (info->ItemFlags & 1) && TrimBlanks(customer_.AdultConfirm).empty()) {
    refused = true;
    return false;
  }
  return true;
}

int QuantityUndo::ApplyQuantities(const std::vector<RowQuantity>& quantities) {
  bool refused = false;
  const int changed = Put(quantities, refused);
  Finish(refused);
  return changed;
}

int QuantityUndo::Put(const std::vector<RowQuantity>& quantities, bool& refused) {
  int changed = 0;
  int firstRow = 0;
  for (const RowQuantity& item : quantities) {
    if (!MayTake(item.row, item.quantity, refused)) continue;
    const std::string text = QuantityText(item.quantity);
    // A row already showing the text counts as unchanged and is neither set nor counted.
    if (grid_.Text(GridColumn::Quantity, item.row) == text) continue;
    grid_.SetText(GridColumn::Quantity, item.row, text);
    quantity_.UpdateRowTotalAt(item.row);
    ++changed;
    // firstRow follows the lowest changed row whatever the list's order: rows 9, 4, 7 put the
    // caret on 4.
    if (firstRow == 0 || item.row < firstRow) firstRow = item.row;
  }
  if (changed > 0) {
    // Recomputed once per list rather than per row; the recorder's header names RecomputeTotals as
    // its sign that a command is done.
    quantity_.RecomputeTotals();
    grid_.SetCurrent(GridColumn::Quantity, firstRow);
    grid_.SetActiveCell();
  }
  return changed;
}

void QuantityUndo::Finish(bool refused) {
  if (refused)
    core_.ui().Message("No Age-Statement Info",
                       "Please fill-in both the \"Age Confirmation Initials\" box and the \"Birthdate\" box on "
                       "the customer information screen before ordering adult items. (Quantities were not "
                       "entered for Adult-Only items.)",
                       MsgIcon::Warning, MsgButtons::Ok);
  grid_.SetFocus();
}

void QuantityUndo::Undo() {
  if (history_.CanUndo()) Replay(history_.NextUndo(), true);
}

void QuantityUndo::Redo() {
  if (history_.CanRedo()) Replay(history_.NextRedo(), false);
}

void QuantityUndo::Replay(const QuantityStep& step, bool back) {
  // Not in the middle of a command that is still changing quantities.
  if (recorder_.InStep() || !grid_.Visible()) return;
  std::vector<RowQuantity> quantities;
  quantities.reserve(step.cells.size());
  // Undo takes each cell's before value, Redo its after value.
  for (const QuantityCell& cell : step.cells) quantities.push_back({cell.row, back ? cell.before : cell.after});
  bool refused = false;
  {
    // The scope closes at the brace, so End commits the replayed cells to the baseline and journal
    // before the step is moved.
    QuantityRecorder::Replay replay(recorder_);
    Put(quantities, refused);
  }
  // The step moves even when some cells were refused or passed over.
  if (back)
    history_.MoveUndoToRedo();
  else
    history_.MoveRedoToUndo();
  recorder_.ShowHistory();
  Finish(refused);
}
