#pragma once
// ShowCustomerInfo's screens on Qt: the password check dialog, the main window's
// geometry, hiding it, and opening the customer information window.

#include <functional>

#include "app/geometry.h"
#include "customer/show_customer_info.h"

class MainWindow;

class QtCustomerScreens : public CustomerScreens {
 public:
  QtCustomerScreens(MainWindow& mainWindow, GeometryStore& geometry, std::function<void()> openCustomerWindow)
      : mainWindow_(mainWindow), geometry_(geometry), openCustomerWindow_(std::move(openCustomerWindow)) {}

  void OpenCustomerWindow() override;
  void HideMainWindow() override;
  void ShowPasswordCheckDialog(PasswordCheckLogic& dialog) override;
  void SaveMainWindowGeometry() override;

 private:
  MainWindow& mainWindow_;
  GeometryStore& geometry_;
  std::function<void()> openCustomerWindow_;
};
