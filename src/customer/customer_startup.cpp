/*
 * Runs the start-up check of the customer file and opens the customer window on demand.
 * RunCustomerFileCheck reads the file, and only a status of 1 leads to the first-run window. It
 * then yields until that window clears CustomerWindowOpen. ShowCustomerInfo puts the customer's
 * password before the window.
 */
#include "customer/customer_startup.h"

CustomerFileGate RunCustomerFileCheck(CustomerInfo& customer, CustomerScreens& screens) {
  AppCore& core = customer.core();
  AppState& state = core.state;
  state.CustomerFileStatus = customer.ReadCustomerFile();
  if (state.CustomerFileStatus == 0) return CustomerFileGate::EndProgram;
  if (state.CustomerFileStatus != 1) return CustomerFileGate::Continue;

  core.feedback.SetStatusText(1, "Loading customer information screen...");
  core.ui().SetBusyPointer(true);
  state.FirstRunSetup = true;
  state.CustomerWindowOpen = true;
  screens.OpenCustomerWindow();
  screens.HideMainWindow();
  // The customer window runs inside these yields and clears the flag when it closes.
  while (state.CustomerWindowOpen) core.ui().Yield();

  // A first-run window that closed without a completed save ends the program.
  if (state.FirstRunSetup && !state.CustomerInfoComplete) return CustomerFileGate::EndProgram;
  // The communications dialog and the help message follow only a completed first-run setup.
  if (state.FirstRunSetup) {
    screens.ShowFirstRunCommSettingsDialog();
    core.ui().Message("Help Message",
                      "Thank you for completing the information screens. Please review the Help screens for "
                      "program hints and answers to common questions .",
                      MsgIcon::Information, MsgButtons::Ok);
  }
  state.FirstRunSetup = false;
  return CustomerFileGate::Continue;
}

void ShowCustomerInfo(CustomerInfo& customer, CustomerScreens& screens) {
  AppCore& core = customer.core();
  core.feedback.SetStatusText(1, "Loading customer information screen...");
  const bool allowed = VerifyCustomerPassword(
      customer, [&screens](PasswordCheckLogic& dialog) { screens.ShowPasswordCheckDialog(dialog); });
  if (allowed) {
    core.ui().SetBusyPointer(true);
    // The geometry is stored first because the customer window takes the main window's position
    // and size.
    screens.SaveMainWindowGeometry();
    screens.OpenCustomerWindow();
    screens.HideMainWindow();
  }
  // The pointer and the status text are reset whether or not the password was accepted.
  core.ui().SetBusyPointer(false);
  core.feedback.SetStatusText(1, "Ready");
}
