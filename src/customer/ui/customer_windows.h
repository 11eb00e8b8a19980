#pragma once
// The customer information windows as the rest of the program sees them: the
// first-run window of start-up and ShowCustomerInfo of the main window.

#include <QPointer>

#include "customer/ui/customer_window.h"
#include "customer/ui/qt_customer_screens.h"
#include "customer/zone_lookup.h"
#include "orderform/postage.h"

class CustomerWindows {
 public:
  CustomerWindows(CustomerInfo& customer, PostageTables& postage, MainScreen& mainScreen, GeometryStore& geometry,
                  CustomerWindowCommands commands);
  ~CustomerWindows();
  CustomerWindows(const CustomerWindows&) = delete;
  CustomerWindows& operator=(const CustomerWindows&) = delete;

  // Start-up's first-run step: the window in place of the main window. Start-up
  // then waits until the window clears CustomerWindowOpen.
  void ShowFirstRunCustomerWindow();
  // cmdCustInfo and mnuOptionsCustInfo, and the commands that find customer data
  // missing: the window behind the customer's password.
  void ShowCustomerInfo();

  // The open window, or null.
  CustomerWindow* window() const { return window_; }

 private:
  void OpenCustomerWindow();

  CustomerInfo& customer_;
  MainScreen& mainScreen_;
  GeometryStore& geometry_;
  CustomerWindowCommands commands_;
  ZoneLookupOf<PostageTables> zones_;
  QtCustomerScreens screens_;
  QPointer<CustomerWindow> window_;
};
