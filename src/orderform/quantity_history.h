#pragma once
// The customer's quantity edits as steps that can be taken back and done again. A
// step keeps only the cells it changed, each with its quantity before and after.

#include <cstdint>
#include <string>
#include <vector>

// A quantity as the history keeps it: 0 for an empty cell, else 1 to 32767.
struct QuantityCell {
  std::int32_t row = 0;
  std::int16_t before = 0;
  std::int16_t after = 0;
};

struct QuantityStep {
  // What the customer did, as the Edit menu names it ("Paste", "Auto Fill").
  std::string label;
  std::vector<QuantityCell> cells;
};

class QuantityHistory {
 public:
  // A new step drops whatever could have been done again.
  void Push(QuantityStep step);
  void Clear();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // The step Undo or Redo would take; only when there is one.
  const QuantityStep& NextUndo() const { return undo_.back(); }
  const QuantityStep& NextRedo() const { return redo_.back(); }
  // Moves the step once it has been taken back or done again. The cells move with it,
  // so that going back and forth never copies a step.
  void MoveUndoToRedo();
  void MoveRedoToUndo();

 private:
  std::vector<QuantityStep> undo_;
  std::vector<QuantityStep> redo_;
};
