/*
 * Turns the grid's quantity changes into history steps and journal entries. The quantity rules
 * call Touch for each row they may have changed and Commit when a command ends. Commit compares
 * those rows with committed_, the quantities as of the last step, sends each real change to the
 * sink and pushes the changed cells as one step. Step and Replay scopes raise depth_ so inner
 * Commits wait, and a Replay keeps its changes out of the history. Showing or hiding the grid
 * restarts the whole record.
 */
#include "orderform/quantity_recorder.h"

#include <cmath>

#include "base/feedback.h"
#include "orderform/grid_columns.h"
#include "orderform/quantity.h"

// A text that does not parse, or whose number the quantity rules do not allow, counts as an empty
// cell; an allowed fraction is cut toward zero, so 3.7 would give 3.
std::int16_t QuantityValue(std::string_view text) {
  if (text.empty()) return 0;
  const double quantity = ParseNumber(text);
  if (!IsAllowedQuantity(quantity)) return 0;
  return static_cast<std::int16_t>(std::trunc(quantity));
}

// Zero and negatives give the empty text, the same empty cell QuantityValue reads as 0.
std::string QuantityText(std::int16_t quantity) { return quantity > 0 ? std::to_string(quantity) : std::string(); }

QuantityRecorder::QuantityRecorder(OrderGrid& grid, QuantityHistory& history, QuantityChangeSink& sink,
                                   OrderFormView& view)
    : grid_(grid), history_(history), sink_(sink), view_(view) {
  // Registers before reading Visible so no show or hide is missed; a form already shown gets its
  // baseline at once.
  grid_.AddObserver(this);
  formShown_ = grid_.Visible();
  if (formShown_) StartOver(true);
}

QuantityRecorder::~QuantityRecorder() { grid_.RemoveObserver(this); }

// Rows outside the baseline taken at the last StartOver are dropped; a row touched twice is kept
// twice and settled in Commit.
void QuantityRecorder::Touch(int row) {
  // Rows filled while a form loads are its saved quantities, not the customer's.
  if (formShown_ && row >= 1 && static_cast<std::size_t>(row) < committed_.size()) touched_.push_back(row);
}

void QuantityRecorder::Commit() {
  // Inside a scope the touched rows wait; End calls Commit again once the depth is back to 0.
  if (depth_ > 0 || touched_.empty()) return;
  QuantityStep step;
  step.label = label_.empty() ? "Quantity" : label_;
  for (const std::int32_t row : touched_) {
    std::int16_t& committed = committed_[static_cast<std::size_t>(row)];
    const std::int16_t now = QuantityValue(grid_.Text(GridColumn::Quantity, row));
    // A row touched twice in one step compares equal the second time.
    if (now == committed) continue;
    step.cells.push_back(QuantityCell{row, committed, now});
    committed = now;
    // The journal gets every change, replayed or not; only the history leaves replays out.
    sink_.QuantityChanged(row, grid_.Text(GridColumn::ProdCode, row), now);
  }
  std::vector<std::int32_t>().swap(touched_);
  // A replay still updates committed_ and the journal, but the undo code moves the existing step
  // itself, so no new one is pushed.
  if (step.cells.empty() || replay_) return;
  step.cells.shrink_to_fit();
  history_.Push(std::move(step));
  ShowHistory();
}

void QuantityRecorder::Begin(const std::string& label, bool replay) {
  // Only the outermost Begin sets the label and the replay flag; nested scopes keep what it set.
  if (depth_++ == 0) {
    label_ = label;
    replay_ = replay;
  }
}

void QuantityRecorder::End() {
  if (--depth_ > 0) return;
  Commit();
  label_.clear();
  replay_ = false;
}

QuantityRecorder::Step::Step(QuantityRecorder& recorder, const std::string& label) : recorder_(recorder) {
  recorder_.Begin(label, false);
}

QuantityRecorder::Step::~Step() { recorder_.End(); }

QuantityRecorder::Replay::Replay(QuantityRecorder& recorder) : recorder_(recorder) { recorder_.Begin("", true); }

QuantityRecorder::Replay::~Replay() { recorder_.End(); }

void QuantityRecorder::ShowHistory() {
  view_.SetUndoRedoSteps(history_.CanUndo() ? history_.NextUndo().label : std::string(),
                         history_.CanRedo() ? history_.NextRedo().label : std::string());
}

void QuantityRecorder::ControlStateChanged() {
  // Acts only when visibility changes: hiding drops the history and tells the sink, showing again
  // takes a new baseline.
  if (grid_.Visible() == formShown_) return;
  formShown_ = grid_.Visible();
  StartOver(formShown_);
}

void QuantityRecorder::StartOver(bool formShown) {
  history_.Clear();
  std::vector<std::int32_t>().swap(touched_);
  std::vector<std::int16_t>().swap(committed_);
  if (formShown) {
    // One entry more than the rows, so rows index it directly from 1.
    committed_.resize(static_cast<std::size_t>(grid_.RowCount()) + 1);
    for (int row = 1; row <= grid_.RowCount(); ++row)
      committed_[static_cast<std::size_t>(row)] = QuantityValue(grid_.Text(GridColumn::Quantity, row));
  } else {
    sink_.FormClosed();
  }
  ShowHistory();
}
