#pragma once
// Where the program meets the customer subsystem outside the customer window: the
// customer-file check of start-up with the first-run setup, and ShowCustomerInfo.

#include "customer/customer_info.h"
#include "customer/password.h"

// What start-up and ShowCustomerInfo need of the windows.
class CustomerScreens {
 public:
  virtual ~CustomerScreens() = default;
  // Opens frmCustomerInfo without modality (it takes the main window's geometry).
  virtual void OpenCustomerWindow() = 0;
  virtual void HideMainWindow() = 0;
  // Shows frmPasswordCheck modally, driven by `dialog`.
  virtual void ShowPasswordCheckDialog(PasswordCheckLogic& dialog) = 0;
  // Stores the main window's geometry as its close step does.
  virtual void SaveMainWindowGeometry() = 0;
  // The end of the first-run setup: the modal modem/communications settings dialog
  // (frmComSettings). Until that dialog exists this hook may do nothing.
  virtual void ShowFirstRunCommSettingsDialog() = 0;
};

enum class CustomerFileGate { Continue, EndProgram };

// Start-up's customer-file check: reads the file into CustomerFileStatus, and with no
// usable file runs the first-run customer window and waits (yielding) until it closes.
CustomerFileGate RunCustomerFileCheck(CustomerInfo& customer, CustomerScreens& screens);

// Opens the customer information window in place of the main window, behind the
// customer's password.
void ShowCustomerInfo(CustomerInfo& customer, CustomerScreens& screens);
