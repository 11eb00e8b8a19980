#pragma once
// ShowCustomerInfo's screens on Qt: the password check dialog, the main window's
// geometry, hiding it, and opening the customer information window.

#include <functional>

#include "base/geometry.h"
#include "customer/show_customer_info.h"

class MainScreen;

class QtCustomerScreens : public CustomerScreens {
 public:
  QtCustomerScreens(MainScreen& mainScreen, GeometryStore& geometry, std::function<void()> openCustomerWindow)
      : mainScreen_(mainScreen), geometry_(geometry), openCustomerWindow_(std::move(openCustomerWindow)) {}

  void OpenCustomerWindow() override;
  void HideMainWindow() override;
  void ShowPasswordCheckDialog(PasswordCheckLogic& dialog) override;
  void SaveMainWindowGeometry() override;

 private:
  MainScreen& mainScreen_;
  GeometryStore& geometry_;
  std::function<void()> openCustomerWindow_;
};
