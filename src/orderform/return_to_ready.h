#pragma once
// The end of every command that loads, saves or exchanges the order form.

#include "base/app_core.h"
#include "orderform/order_form_state.h"

// Back to idle: cancel dialog closed, order unchanged, bar hidden, commands on, "Ready".
void ReturnToReady(AppCore& core, LoadedOrderForm& form);
