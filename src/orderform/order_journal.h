#pragma once
// The recovery journal of the loaded order while it has unsaved changes: each
// quantity change is kept in memory as it happens and appended to
// ".<form>.ORD.journal" beside the saved order on the next Tick, which the window
// runs on a timer at least once a second. A saved order, or one whose changes
// were dropped, has no journal.

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "orderform/order_form_state.h"
#include "orderform/quantity_recorder.h"

// The journal of the saved order at `savedOrderPath` (empty for an empty path).
std::string JournalPathFor(const std::string& savedOrderPath);

class OrderJournal : public QuantityChangeSink {
 public:
  OrderJournal(AppCore& core, const LoadedOrderForm& form);

  // QuantityChangeSink. The first change after a save begins a new journal.
  void QuantityChanged(int row, const std::string& prodCode, std::int16_t quantity) override;
  void FormClosed() override { Discard(); }

  // Writes what is waiting while the order has unsaved changes, and removes the
  // journal once it has none (it was saved).
  void Tick();
  // Appends what is waiting; false when the file could not be written (it is tried
  // again on the next Tick).
  bool Flush();
  // Removes this session's journal and forgets what was waiting.
  void Discard();

  // The journal this session writes, or empty.
  const std::string& SessionPath() const { return sessionPath_; }
  std::uint64_t BytesWritten() const { return bytesWritten_; }

  // Off, nothing is kept (the typing benchmark compares both).
  bool Enabled = true;

 private:
  AppCore& core_;
  const LoadedOrderForm& form_;
  std::string sessionPath_;
  std::string pending_;
  bool fileBegun_ = false;
  std::uint64_t bytesWritten_ = 0;
};
