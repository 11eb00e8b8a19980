/*
 * Runs start-up as named steps through RunStep, in a fixed order. It returns false at each point
 * where the program must end: tables not found, a Stop from the customer-file check, first-run
 * information left incomplete, or conditions not accepted. MainWindowCloseStep lets the window
 * close only after ConfirmUnsavedOrder agrees, and then stores the window geometry.
 */
#include "app/startup.h"

#include "base/run_step.h"
#include "base/temporary_files.h"

bool StartProgram(AppCore& core, CustomerInfo& customer, const ConditionsOfSale& conditions, StartupHost& host) {
  RunStep(core.feedback, "load settings", [&] { host.LoadSettings(); });
  // What a kill or a full disk left of an earlier run: half-written downloads and saves.
  RunStep(core.feedback, "remove leftover temporary files",
          [&] { RemoveLeftoverTemporaries(core.paths.ProgramDir); });
  // Start-up ends only on an explicit false from the host; the flag starts true.
  bool tablesFound = true;
  RunStep(core.feedback, "read postage and zone tables", [&] { tablesFound = host.ReadPostageAndZoneTables(); });
  if (!tablesFound) return false;
  RunStep(core.feedback, "show main window", [&] { host.ShowMainWindow(); });
  RunStep(core.feedback, "loading status", [&] {
    core.feedback.SetStatusText(StatusPanel::Message, "Loading, please wait...");
    // Yielding lets the status text be painted before the slower checks that follow.
    core.ui().Yield();
  });

  RunStep(core.feedback, "check customer file", [&] { customer.SetCustomerFileStatus(host.CheckCustomerFile()); });
  if (customer.CustomerFileStatus() == CustomerFileOutcome::Stop) return false;
  if (customer.CustomerFileStatus() == CustomerFileOutcome::NoUsableFile) {
    bool windowShown = false;
    // windowShown is set only at the end of this step, after the window has been shown.
    RunStep(core.feedback, "first-run customer window", [&] {
      core.feedback.SetStatusText(StatusPanel::Message, "Loading customer information screen...");
      core.ui().SetBusyPointer(true);
      customer.BeginFirstRunSetup();
      customer.MarkCustomerWindowOpen();
      host.ShowFirstRunCustomerWindow();
      windowShown = true;
    });
    // A window that failed to open will never clear the flag: do not wait for it.
    if (!windowShown) customer.MarkCustomerWindowClosed();
    while (customer.CustomerWindowOpen()) core.ui().WaitForEvents();
    core.ui().SetBusyPointer(false);
    // Abandoning first-run setup with incomplete customer information ends the program.
    if (customer.FirstRunSetup() && !customer.CustomerInfoComplete()) return false;
    if (customer.FirstRunSetup()) {
      RunStep(core.feedback, "communications settings", [&] { host.ShowCommunicationsSettings(); });
      RunStep(core.feedback, "help message", [&] {
        core.ui().Message("Help Message",
                          "Thank you for completing the information screens. Please review the Help screens for "
                          "program hints and answers to common questions .",
                          MsgIcon::Information, MsgButtons::Ok);
      });
    }
    // The first-run mode is ended on every path through the no-usable-file branch that gets this
    // far.
    customer.EndFirstRunSetup();
  }

  // The dialog changes the same ConditionsOfSale through the host, so the flag is read again after
  // the dialog closes.
  if (!conditions.ConditionsAccepted) {
    RunStep(core.feedback, "conditions of sale", [&] { host.ShowConditionsDialog(); });
    if (!conditions.ConditionsAccepted) return false;
    core.ui().Yield();
  }

  RunStep(core.feedback, "load order form", [&] {
    if (host.LoadOrderOnStartupChecked())
      host.LoadOrderForm();
    else
      host.ShowNoOrderFormTitle();
  });
  RunStep(core.feedback, "ready", [&] { host.ReturnToReady(); });
  // After "ready", which takes the order for unchanged: recovered quantities are not.
  RunStep(core.feedback, "offer order recovery", [&] { host.OfferOrderRecovery(); });
  return true;
}

bool MainWindowCloseStep(AppCore& core, UnsavedOrder& order, GeometryStore& store, WindowState state,
                         const TwipRect& rect) {
  // When the customer cancels the offer to save, the close is refused and the geometry is not
  // stored.
  if (!ConfirmUnsavedOrder(core, order)) return false;
  RunStep(core.feedback, "save window geometry", [&] { SaveWindowGeometry(store, state, rect); });
  return true;
}
