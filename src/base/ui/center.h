#pragma once
// CenterFormOnScreen: left and top at half the free space of the screen.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

inline void CenterFormOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameSize().isValid() && window->isVisible() ? window->frameSize() : window->size();
  window->move(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2);
}
