/*
 * Asks whether to save a changed order: Cancel stops the command, Yes goes on only when saving
 * succeeds, No goes on.
 */
#include "orderform/unsaved_order.h"

bool ConfirmUnsavedOrder(AppCore& core, UnsavedOrder& order) {
  if (!order.OrderChanged()) return true;
  const MsgAnswer answer =
      core.ui().Message("Order Not Saved", "Your order has not been saved.\rDo you wish to save it now?",
                        MsgIcon::Critical, MsgButtons::YesNoCancel);
  if (answer == MsgAnswer::Cancel) return false;
  if (answer == MsgAnswer::Yes) return order.SaveOrder();
  return true;
}
