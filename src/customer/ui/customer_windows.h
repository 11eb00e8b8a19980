#pragma once
// The customer information windows as the rest of the program sees them: the
// first-run window of start-up and ShowCustomerInfo of the main window.

#include <QPointer>

#include "customer/ui/customer_window.h"
#include "customer/ui/qt_customer_screens.h"
#include "customer/zone_lookup.h"

// The open window's requests reach the program through the signals of this object,
// which stays while windows come and go.
class CustomerWindows : public QObject {
  Q_OBJECT
 public:
  CustomerWindows(CustomerInfo& customer, ZoneLookup& zones, MainScreen& mainScreen, GeometryStore& geometry);
  ~CustomerWindows() override;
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

 signals:
  void recomputeTotalsRequested();
  void helpContentsRequested();
  void helpSearchRequested();
  void helpTopicRequested(HelpTopic topic);
  void aboutRequested();
  void endProgramRequested();

 private:
  void OpenCustomerWindow();

  CustomerInfo& customer_;
  MainScreen& mainScreen_;
  GeometryStore& geometry_;
  ZoneLookup& zones_;
  QtCustomerScreens screens_;
  QPointer<CustomerWindow> window_;
};
