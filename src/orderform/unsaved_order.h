#pragma once
// The question shared by every command that would drop an unsaved order.

#include "base/app_core.h"

// What such a command needs of the order form.
class UnsavedOrder {
 public:
  virtual ~UnsavedOrder() = default;
  virtual bool OrderChanged() const = 0;
  // True when the order was saved.
  virtual bool SaveOrder() = 0;
};

// Returns true when the command may go on: the order is saved, the customer chose
// not to save it, or there was nothing to save.
bool ConfirmUnsavedOrder(AppCore& core, UnsavedOrder& order);
