#include "orderform/quantity_history.h"

void QuantityHistory::Push(QuantityStep step) {
  undo_.push_back(std::move(step));
  // Released, not only emptied: a large step that can no longer be done again gives
  // its memory back.
  std::vector<QuantityStep>().swap(redo_);
}

void QuantityHistory::Clear() {
  std::vector<QuantityStep>().swap(undo_);
  std::vector<QuantityStep>().swap(redo_);
}

void QuantityHistory::MoveUndoToRedo() {
  redo_.push_back(std::move(undo_.back()));
  undo_.pop_back();
}

void QuantityHistory::MoveRedoToUndo() {
  undo_.push_back(std::move(redo_.back()));
  redo_.pop_back();
}
