#pragma once
// Edit > Undo and Redo of quantity edits, and the one way the program puts a list of
// quantities back into the grid (undo, redo, a recovered journal): as if the
// customer typed them, so the totals, postage and the order-changed state follow,
// and an adult-only item without the age statement, or a row that takes no
// quantity, is passed over rather than forced.

#include <cstdint>
#include <vector>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/quantity.h"
#include "orderform/quantity_history.h"
#include "orderform/quantity_recorder.h"

struct RowQuantity {
  std::int32_t row = 0;
  std::int16_t quantity = 0;  // 0 empties the cell
};

class QuantityUndo {
 public:
  QuantityUndo(AppCore& core, OrderGrid& grid, const CustomerRecord& customer, const LoadedOrderForm& form,
               QuantityEntry& quantity, QuantityRecorder& recorder, QuantityHistory& history);

  void Undo();
  void Redo();

  // Puts the quantities in and recomputes the totals; the caret goes to the first
  // row changed. Returns the number of rows whose quantity changed.
  int ApplyQuantities(const std::vector<RowQuantity>& quantities);

 private:
  // The quantity a row takes now, as typing it would leave it; false when the row
  // takes none. `refused` is set for an adult-only item without the age statement.
  bool MayTake(int row, std::int16_t quantity, bool& refused) const;
  // Takes the step back (its quantities before) or does it again (after).
  void Replay(const QuantityStep& step, bool back);
  // ApplyQuantities in two phases: the cells and totals, then the warning and the focus.
  int Put(const std::vector<RowQuantity>& quantities, bool& refused);
  void Finish(bool refused);

  AppCore& core_;
  OrderGrid& grid_;
  const CustomerRecord& customer_;
  const LoadedOrderForm& form_;
  QuantityEntry& quantity_;
  QuantityRecorder& recorder_;
  QuantityHistory& history_;
};
