#pragma once
// What a crash left of an unsaved order: the recovery journal of the loaded form,
// offered when it is newer than the saved order. Yes puts its quantities back on top
// of the saved order as if typed; No removes it. A journal that is damaged, cut
// short or written for another form is reported and set aside, never applied.

#include <string>

#include "base/app_core.h"
#include "orderform/current_form.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/order_journal.h"
#include "orderform/quantity_recorder.h"
#include "orderform/quantity_undo.h"

class OrderRecovery {
 public:
  OrderRecovery(AppCore& core, const CurrentForm& current, OrderGrid& grid, const LoadedOrderForm& form,
                OrderJournal& journal, QuantityUndo& undo, QuantityRecorder& recorder);

  // A journal of the current form that this run did not write is waiting.
  bool JournalWaiting() const;
  // Offers the waiting journal of the loaded form; nothing when no form is loaded.
  void OfferRecovery();

 private:
  // The journal is renamed aside and the customer told why.
  void SetAside(const std::string& path, const std::string& reason);

  AppCore& core_;
  const CurrentForm& current_;
  OrderGrid& grid_;
  const LoadedOrderForm& form_;
  OrderJournal& journal_;
  QuantityUndo& undo_;
  QuantityRecorder& recorder_;
};
