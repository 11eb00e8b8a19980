#include "customer/ui/qt_customer_screens.h"

#include "app/ui/main_window.h"
#include "app/ui/twips.h"
#include "customer/ui/password_dialogs.h"

void QtCustomerScreens::OpenCustomerWindow() {
  if (openCustomerWindow_) openCustomerWindow_();
}

void QtCustomerScreens::HideMainWindow() { mainWindow_.hide(); }

void QtCustomerScreens::ShowPasswordCheckDialog(PasswordCheckLogic& dialog) {
  PasswordCheckDialog window(dialog, mainWindow_.isVisible() ? &mainWindow_ : nullptr);
  window.exec();
}

void QtCustomerScreens::SaveMainWindowGeometry() {
  WindowState state = WindowState::Normal;
  if (mainWindow_.isMinimized())
    state = WindowState::Minimised;
  else if (mainWindow_.isMaximized())
    state = WindowState::Maximised;
  const QPoint position = mainWindow_.pos();
  const QSize size = mainWindow_.size();
  SaveWindowGeometry(geometry_, state,
                     {PixelsToTwips(position.x()), PixelsToTwips(position.y()), PixelsToTwips(size.width()),
                      PixelsToTwips(size.height())});
}
