#pragma once
// The main window as the windows shown in its place see it: they borrow the
// screen from it and hand it back, without depending on the main window's type.

class QWidget;

class MainScreen {
 public:
  virtual ~MainScreen() = default;
  // The main window itself: the parent of dialogs, the source of the window icon.
  virtual QWidget& widget() = 0;
  // Shows the main window where `window` stood (maximised with it, or at its
  // geometry), brings it forward and gives the order grid the keyboard focus.
  virtual void TakeBackScreen(const QWidget& window) = 0;
};
