#pragma once
// Acts on a modal window once it opens: exec() runs its own event loop, so the test's
// steps wait on a timer until the window named `objectName` is the active modal one.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void WhenModalOpens(const QString& objectName, std::function<void(QWidget*)> act, int attempts = 3000) {
  QTimer::singleShot(10, qApp, [objectName, act = std::move(act), attempts]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->objectName() == objectName && modal->isVisible())
      act(modal);
    else if (attempts > 0)
      WhenModalOpens(objectName, std::move(act), attempts - 1);
  });
}
