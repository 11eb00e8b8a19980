#include "customer/ui/customer_windows.h"

#include "app/ui/main_window.h"

CustomerWindows::CustomerWindows(CustomerInfo& customer, PostageTables& postage, MainWindow& mainWindow,
                                 GeometryStore& geometry, CustomerWindowCommands commands)
    : customer_(customer),
      mainWindow_(mainWindow),
      geometry_(geometry),
      commands_(std::move(commands)),
      zones_(postage),
      screens_(mainWindow, geometry, [this] { OpenCustomerWindow(); }) {}

CustomerWindows::~CustomerWindows() { delete window_.data(); }

void CustomerWindows::OpenCustomerWindow() {
  // Only one customer window exists; a second request brings it forward.
  if (window_) {
    window_->ShowWindow();
    return;
  }
  window_ = new CustomerWindow(customer_, zones_, geometry_, mainWindow_, commands_);
  window_->setAttribute(Qt::WA_DeleteOnClose);
  if (window_->LoadCustomerWindow()) window_->ShowWindow();
}

void CustomerWindows::ShowFirstRunCustomerWindow() {
  OpenCustomerWindow();
  mainWindow_.hide();
}

void CustomerWindows::ShowCustomerInfo() { ::ShowCustomerInfo(customer_, screens_); }
