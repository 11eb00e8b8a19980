#include "customer/ui/customer_windows.h"

#include "base/ui/main_screen.h"

CustomerWindows::CustomerWindows(CustomerInfo& customer, PostageTables& postage, MainScreen& mainScreen,
                                 GeometryStore& geometry, CustomerWindowCommands commands)
    : customer_(customer),
      mainScreen_(mainScreen),
      geometry_(geometry),
      commands_(std::move(commands)),
      zones_(postage),
      screens_(mainScreen, geometry, [this] { OpenCustomerWindow(); }) {}

CustomerWindows::~CustomerWindows() { delete window_.data(); }

void CustomerWindows::OpenCustomerWindow() {
  // Only one customer window exists; a second request brings it forward.
  if (window_) {
    window_->ShowWindow();
    return;
  }
  window_ = new CustomerWindow(customer_, zones_, geometry_, mainScreen_, commands_);
  window_->setAttribute(Qt::WA_DeleteOnClose);
  if (window_->LoadCustomerWindow()) window_->ShowWindow();
}

void CustomerWindows::ShowFirstRunCustomerWindow() {
  OpenCustomerWindow();
  mainScreen_.widget().hide();
}

void CustomerWindows::ShowCustomerInfo() { ::ShowCustomerInfo(customer_, screens_); }
