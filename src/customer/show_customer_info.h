#pragma once
// ShowCustomerInfo: the customer information window opened from the main window.
// (Start-up's customer-file check forwards to CustomerInfo::ReadCustomerFile.)

#include "customer/customer_info.h"
#include "customer/password.h"

// What ShowCustomerInfo needs of the windows.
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
};

// Opens the customer information window in place of the main window, behind the
// customer's password.
void ShowCustomerInfo(CustomerInfo& customer, CustomerScreens& screens);
