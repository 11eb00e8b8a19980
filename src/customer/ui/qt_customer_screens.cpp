/*
 * Carries out ShowCustomerInfo's screen requests on the Qt main window. It hides the window, runs
 * the password check dialog modally over it, saves its state, position and size in twips, and
 * opens the customer window through the stored callback.
 */
#include "customer/ui/qt_customer_screens.h"

#include <QWidget>

#include "base/ui/main_screen.h"
#include "base/ui/modal.h"
#include "base/ui/twips.h"
#include "customer/ui/password_dialogs.h"

void QtCustomerScreens::OpenCustomerWindow() {
  // With an empty callback this does nothing.
  if (openCustomerWindow_) openCustomerWindow_();
}

void QtCustomerScreens::HideMainWindow() { mainScreen_.widget().hide(); }

void QtCustomerScreens::ShowPasswordCheckDialog(PasswordCheckLogic& dialog) {
  QWidget& main = mainScreen_.widget();
  // The dialog gets the main window as parent only while that is visible; otherwise it stands
  // alone.
  PasswordCheckDialog window(dialog, main.isVisible() ? &main : nullptr);
  // The dialog lives on the stack, so it is destroyed when ExecModal returns.
  ExecModal(window);
}

void QtCustomerScreens::SaveMainWindowGeometry() {
  const QWidget& main = mainScreen_.widget();
  WindowState state = WindowState::Normal;
  if (main.isMinimized())
    state = WindowState::Minimised;
  else if (main.isMaximized())
    state = WindowState::Maximised;
  const QPoint position = main.pos();
  const QSize size = main.size();
  SaveWindowGeometry(geometry_, state,
                     {PixelsToTwips(position.x()), PixelsToTwips(position.y()), PixelsToTwips(size.width()),
                      PixelsToTwips(size.height())});
}
