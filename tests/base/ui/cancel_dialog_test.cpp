#include "base/ui/cancel_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/ui/qt_ui.h"
#include "support/ui/modal.h"

// Cancel, Escape and the close box all cancel, and the operation hears of it once.
TEST(CancelDialog, CancelReachesTheOperationOnceAndTheDialogGoes) {
  QtUi ui;
  for (int way = 0; way < 3; ++way) {
    int cancels = 0;
    ui.ShowCancelDialog("Load Order Status", "Loading\rPress Cancel to Abort...", 2, [&] { ++cancels; });
    QPointer<CancelDialog> dialog = ui.cancelDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lblCancelForm"))->text(),
              QStringLiteral("Loading\nPress Cancel to Abort..."));
    if (way == 0) dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    if (way == 1) QTest::keyClick(dialog, Qt::Key_Escape);
    if (way == 2) dialog->close();
    dialog->reject();  // a second request once it is going changes nothing
    EXPECT_EQ(cancels, 1) << way;
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog, nullptr) << way;
  }
}

// The dialling countdown rewrites the label of the open dialog, lines joined by CR.
TEST(CancelDialog, TheLabelCanBeRewrittenWhileTheDialogIsOpen) {
  QtUi ui;
  ui.SetCancelDialogText("ignored while no dialog is open");
  ui.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1, [] {});
  ui.SetCancelDialogText("The number is Busy. Retry in 30 seconds.\rPress Cancel to Abort...");
  EXPECT_EQ(ui.cancelDialog()->findChild<QLabel*>(QStringLiteral("lblCancelForm"))->text(),
            QStringLiteral("The number is Busy. Retry in 30 seconds.\nPress Cancel to Abort..."));
  ui.CloseCancelDialog();
}

// Above a modal window (the print preview drawing its pages anew) the Cancel button
// still takes the customer's click.
TEST(CancelDialog, AboveAModalWindowCancelStillTakesAClick) {
  QtUi ui;
  QDialog modal;
  modal.setObjectName(QStringLiteral("modal"));
  int cancels = 0;
  WhenModalOpens(QStringLiteral("modal"), [&](QWidget*) {
    ui.ShowCancelDialog("Print Status", "Printing Page 1\rPress Cancel to Abort...", 2, [&] { ++cancels; });
    QPointer<CancelDialog> dialog = ui.cancelDialog();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
    // Through the window system, where a modal window blocks the others.
    QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, button->mapTo(dialog, button->rect().center()));
    modal.reject();
  });
  modal.exec();
  EXPECT_EQ(cancels, 1);
}

// The cancel dialog takes the keyboard while the work goes on; once it closes, the
// keys go back to the window the customer was typing in, also without a window
// manager to hand them on, and also when a message box follows at once.
TEST(CancelDialog, ClosingHandsTheKeyboardBackToTheWindowBefore) {
  QtUi ui;
  QWidget window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  ui.ShowCancelDialog("File Transfer Status", "Receiving\rPress Cancel to Abort...", 2, [] {});
  ASSERT_TRUE(QTest::qWaitForWindowActive(ui.cancelDialog()));
  ui.CloseCancelDialog();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The conditions of sale close and the form loads at once: no window was active
// when the load's dialog opened, and the keys go to the main window after it.
TEST(CancelDialog, ClosingHandsTheKeyboardToTheMainWindowWhenNoneWasActive) {
  QtUi ui;
  QWidget window;
  ui.Attach(nullptr, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  ui.ShowCancelDialog("Load Order Status", "Loading\rPress Cancel to Abort...", 2, [] {});
  ASSERT_TRUE(QTest::qWaitForWindowActive(ui.cancelDialog()));
  ui.CloseCancelDialog();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}
