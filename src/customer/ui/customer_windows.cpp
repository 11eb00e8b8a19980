/*
 * Keeps at most one customer window and passes its request signals on through this object's own
 * signals. The window deletes itself on close, which sets the guarded pointer to null, so the next
 * request builds a new window.
 */
#include "customer/ui/customer_windows.h"

#include "base/ui/main_screen.h"

CustomerWindows::CustomerWindows(CustomerInfo& customer, ZoneLookup& zones, MainScreen& mainScreen,
                                 GeometryStore& geometry)
    : customer_(customer),
      mainScreen_(mainScreen),
      geometry_(geometry),
      zones_(zones),
      screens_(mainScreen, geometry, [this] { OpenCustomerWindow(); }) {}

// Deletes a window that is still open at destruction; after a close the pointer is already null.
CustomerWindows::~CustomerWindows() { delete window_.data(); }

void CustomerWindows::OpenCustomerWindow() {
  // Only one customer window exists; a second request brings it forward.
  if (window_) {
    window_->ShowWindow();
    return;
  }
  window_ = new CustomerWindow(customer_, zones_, geometry_, mainScreen_);
  CustomerWindow* window = window_;
  connect(window, &CustomerWindow::recomputeTotalsRequested, this, &CustomerWindows::recomputeTotalsRequested);
  connect(window, &CustomerWindow::helpContentsRequested, this, &CustomerWindows::helpContentsRequested);
  connect(window, &CustomerWindow::helpSearchRequested, this, &CustomerWindows::helpSearchRequested);
  connect(window, &CustomerWindow::helpTopicRequested, this, &CustomerWindows::helpTopicRequested);
  connect(window, &CustomerWindow::aboutRequested, this, &CustomerWindows::aboutRequested);
  connect(window, &CustomerWindow::endProgramRequested, this, &CustomerWindows::endProgramRequested);
  window_->setAttribute(Qt::WA_DeleteOnClose);
  // The window is shown only when loading succeeds.
  if (window_->LoadCustomerWindow()) window_->ShowWindow();
}

void CustomerWindows::ShowFirstRunCustomerWindow() {
  OpenCustomerWindow();
  mainScreen_.widget().hide();
}

void CustomerWindows::ShowCustomerInfo() { ::ShowCustomerInfo(customer_, screens_); }
