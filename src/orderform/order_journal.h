#pragma once
// The recovery journal of the loaded order while it has unsaved changes: each
// quantity change is kept in memory as it happens and appended to
// ".<form>.ORD.journal" beside the saved order on the next Tick, which the window
// runs on a timer at least once a second. A saved order, or one whose changes
// were dropped, has no journal. Going back and forth through a large step appends
// its rows each time; once the file is more than twice what its rows need, it is
// written again with the last quantity of each row alone.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "orderform/order_form_state.h"
#include "orderform/quantity_recorder.h"

// The journal of the saved order at `savedOrderPath` (empty for an empty path).
std::string JournalPathFor(const std::string& savedOrderPath);

class OrderJournal : public QuantityChangeSink {
 public:
  OrderJournal(AppCore& core, const CurrentForm& current, const LoadedOrderForm& form);

  // QuantityChangeSink. The first change after a save begins a new journal.
  void QuantityChanged(int row, std::string_view prodCode, std::int16_t quantity) override;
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
  // The bytes appended for the changes (a rewrite that drops old changes aside).
  std::uint64_t BytesWritten() const { return bytesWritten_; }
  // A journal is rewritten only once it holds more than this.
  static constexpr std::size_t kRewriteAbove = 1024 * 1024;

  // Off, nothing is kept (the typing benchmark compares both).
  bool Enabled = true;

 private:
  AppCore& core_;
  const CurrentForm& current_;
  const LoadedOrderForm& form_;
  struct LastQuantity {
    std::array<char, 8> prodCode{};
    std::int16_t quantity = -1;  // -1: the row was not changed
  };
  // The file's bytes with one record for each row changed.
  std::string RewrittenJournal() const;

  std::string sessionPath_;
  std::string header_;
  std::string pending_;
  bool fileBegun_ = false;
  std::uint64_t fileBytes_ = 0;
  std::uint64_t bytesWritten_ = 0;
  // By row, for the rewrite.
  std::vector<LastQuantity> last_;
  std::size_t rowsChanged_ = 0;
};
