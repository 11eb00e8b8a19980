#include "app/startup.h"

#include "orderform/unsaved_order.h"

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

bool StartProgram(AppCore& core, StartupHost& host) {
  Guarded([&] { host.LoadSettings(); });
  bool tablesFound = true;
  Guarded([&] { tablesFound = host.ReadPostageAndZoneTables(); });
  if (!tablesFound) return false;
  Guarded([&] { host.ShowMainWindow(); });
  Guarded([&] {
    core.feedback.SetStatusText(1, "Loading, please wait...");
    core.ui().Yield();
  });

  Guarded([&] { core.state.CustomerFileStatus = static_cast<std::int16_t>(host.CheckCustomerFile()); });
  if (core.state.CustomerFileStatus == 0) return false;
  if (core.state.CustomerFileStatus == 1) {
    bool windowShown = false;
    Guarded([&] {
      core.feedback.SetStatusText(1, "Loading customer information screen...");
      core.ui().SetBusyPointer(true);
      core.state.FirstRunSetup = true;
      core.state.CustomerWindowOpen = true;
      host.ShowFirstRunCustomerWindow();
      windowShown = true;
    });
    // A window that failed to open will never clear the flag: do not wait for it.
    if (!windowShown) core.state.CustomerWindowOpen = false;
    while (core.state.CustomerWindowOpen) core.ui().WaitForEvents();
    core.ui().SetBusyPointer(false);
    if (core.state.FirstRunSetup && !core.state.CustomerInfoComplete) return false;
    if (core.state.FirstRunSetup) {
      Guarded([&] { host.ShowCommunicationsSettings(); });
      Guarded([&] {
        core.ui().Message("Help Message",
                          "Thank you for completing the information screens. Please review the Help screens for "
                          "program hints and answers to common questions .",
                          MsgIcon::Information, MsgButtons::Ok);
      });
    }
    core.state.FirstRunSetup = false;
  }

  if (!core.state.ConditionsAccepted) {
    Guarded([&] { host.ShowConditionsDialog(); });
    if (!core.state.ConditionsAccepted) return false;
    core.ui().Yield();
  }

  Guarded([&] {
    if (host.LoadOrderOnStartupChecked())
      host.LoadOrderForm();
    else
      host.ShowNoOrderFormTitle();
  });
  Guarded([&] { core.ReturnToReady(); });
  return true;
}

bool MainWindowCloseStep(AppCore& core, const std::function<bool()>& saveOrder, GeometryStore& store,
                         WindowState state, const TwipRect& rect) {
  if (!ConfirmUnsavedOrder(core, saveOrder)) return false;
  try {
    SaveWindowGeometry(store, state, rect);
  } catch (...) {
  }
  return true;
}
