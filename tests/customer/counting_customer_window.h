#pragma once
// The customer information window as the commands open it, counted.

#include "customer/customer_info_window.h"

class CountingCustomerWindow : public CustomerInfoWindow {
 public:
  int shown = 0;
  void ShowCustomerInfo() override { ++shown; }
};
