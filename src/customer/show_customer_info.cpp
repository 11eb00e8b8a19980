/*
 * Asks for the password. Only when it passes does it save the main window geometry, open the
 * customer window and hide the main window.
 */
#include "customer/show_customer_info.h"

void ShowCustomerInfo(CustomerInfo& customer, CustomerScreens& screens) {
  AppCore& core = customer.core();
  core.feedback.SetStatusText(StatusPanel::Message, "Loading customer information screen...");
  const bool allowed = VerifyCustomerPassword(
      customer, [&screens](PasswordCheckLogic& dialog) { screens.ShowPasswordCheckDialog(dialog); });
  if (allowed) {
    core.ui().SetBusyPointer(true);
    screens.SaveMainWindowGeometry();
    screens.OpenCustomerWindow();
    screens.HideMainWindow();
  }
  // The pointer and status reset run whether or not the password passed.
  core.ui().SetBusyPointer(false);
  core.feedback.SetStatusText(StatusPanel::Message, "Ready");
}
