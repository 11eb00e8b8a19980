/*
 * Puts the application back to idle after a form command, clearing the order-changed flag.
 */
#include "orderform/return_to_ready.h"

void ReturnToReady(AppCore& core, LoadedOrderForm& form) {
  core.feedback.CloseCancelDialog();
  form.ClearOrderChanged();
  core.feedback.HideProgressBar();
  core.EnableCommands();
  core.feedback.SetStatusText(StatusPanel::Message, "Ready");
}
