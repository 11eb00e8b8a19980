#pragma once
// The start-up sequence in its fixed order, and the main window's close step.

#include "app/conditions.h"
#include "base/app_core.h"
#include "base/geometry.h"
#include "customer/customer_info.h"
#include "orderform/unsaved_order.h"

// What start-up needs of the windows and of the other subsystems.
class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual void LoadSettings() = 0;
  // Postage table and both zone files; false when the program must end.
  virtual bool ReadPostageAndZoneTables() = 0;
  virtual void ShowMainWindow() = 0;
  virtual CustomerFileOutcome CheckCustomerFile() = 0;
  // Shows the customer window in place of the main window (not modal).
  virtual void ShowFirstRunCustomerWindow() = 0;
  virtual void ShowCommunicationsSettings() = 0;  // modal
  virtual void ShowConditionsDialog() = 0;        // modal
  virtual bool LoadOrderOnStartupChecked() = 0;
  virtual void LoadOrderForm() = 0;
  virtual void ShowNoOrderFormTitle() = 0;
  // Back to idle with the order unchanged.
  virtual void ReturnToReady() = 0;
  // Once ready: what a crash left of the current form's unsaved order is offered.
  virtual void OfferOrderRecovery() {}
};

// Runs the start-up sequence; false when the program must end now.
bool StartProgram(AppCore& core, CustomerInfo& customer, const ConditionsOfSale& conditions, StartupHost& host);

// The close request of the main window: offers to save an unsaved order, then
// stores the geometry. Returns false when the close is refused.
bool MainWindowCloseStep(AppCore& core, UnsavedOrder& order, GeometryStore& store, WindowState state,
                         const TwipRect& rect);
