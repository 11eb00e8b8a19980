#pragma once
// The customer information window as a command opens it when the customer data
// are not ready for an order (the main window's ShowCustomerInfo).

class CustomerInfoWindow {
 public:
  virtual ~CustomerInfoWindow() = default;
  virtual void ShowCustomerInfo() = 0;
};
