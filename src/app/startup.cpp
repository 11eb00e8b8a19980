#include "app/startup.h"

namespace {

// Each start-up step is guarded: a failing step is skipped and the sequence goes on.
template <typename Step>
void Guarded(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

bool StartProgram(AppCore& core, CustomerInfo& customer, const ConditionsOfSale& conditions, StartupHost& host) {
  Guarded([&] { host.LoadSettings(); });
  bool tablesFound = true;
  Guarded([&] { tablesFound = host.ReadPostageAndZoneTables(); });
  if (!tablesFound) return false;
  Guarded([&] { host.ShowMainWindow(); });
  Guarded([&] {
    core.feedback.SetStatusText(1, "Loading, please wait...");
    core.ui().Yield();
  });

  Guarded([&] { customer.CustomerFileStatus = host.CheckCustomerFile(); });
  if (customer.CustomerFileStatus == CustomerFileOutcome::Stop) return false;
  if (customer.CustomerFileStatus == CustomerFileOutcome::NoUsableFile) {
    bool windowShown = false;
    Guarded([&] {
      core.feedback.SetStatusText(1, "Loading customer information screen...");
      core.ui().SetBusyPointer(true);
      customer.FirstRunSetup = true;
      customer.CustomerWindowOpen = true;
      host.ShowFirstRunCustomerWindow();
      windowShown = true;
    });
    // A window that failed to open will never clear the flag: do not wait for it.
    if (!windowShown) customer.CustomerWindowOpen = false;
    while (customer.CustomerWindowOpen) core.ui().WaitForEvents();
    core.ui().SetBusyPointer(false);
    if (customer.FirstRunSetup && !customer.CustomerInfoComplete) return false;
    if (customer.FirstRunSetup) {
      Guarded([&] { host.ShowCommunicationsSettings(); });
      Guarded([&] {
        core.ui().Message("Help Message",
                          "Thank you for completing the information screens. Please review the Help screens for "
                          "program hints and answers to common questions .",
                          MsgIcon::Information, MsgButtons::Ok);
      });
    }
    customer.FirstRunSetup = false;
  }

  if (!conditions.ConditionsAccepted) {
    Guarded([&] { host.ShowConditionsDialog(); });
    if (!conditions.ConditionsAccepted) return false;
    core.ui().Yield();
  }

  Guarded([&] {
    if (host.LoadOrderOnStartupChecked())
      host.LoadOrderForm();
    else
      host.ShowNoOrderFormTitle();
  });
  Guarded([&] { host.ReturnToReady(); });
  return true;
}

bool MainWindowCloseStep(AppCore& core, UnsavedOrder& order, GeometryStore& store, WindowState state,
                         const TwipRect& rect) {
  if (!ConfirmUnsavedOrder(core, order)) return false;
  try {
    SaveWindowGeometry(store, state, rect);
  } catch (...) {
  }
  return true;
}
