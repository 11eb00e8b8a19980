#pragma once
// The question shared by every command that would drop an unsaved order.

#include <functional>

#include "base/app_core.h"

// Returns true when the command may go on: the order is saved, the customer chose
// not to save it, or there was nothing to save.
bool ConfirmUnsavedOrder(AppCore& core, const std::function<bool()>& saveOrder);
