#pragma once
// sbrStatusBar: seven panels (message, progress, second message, Caps Lock,
// Num Lock, Insert, date) with prgProgressBar placed over panel 2.

#include <QFrame>

class QKeyEvent;
class QLabel;
class QProgressBar;

class StatusBar : public QFrame {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  void ShowProgress(bool visible, int percent);
  QProgressBar* progressBar() const { return prgProgressBar_; }
  // Follows the keyboard: the lock states travel with every key event on X11, and
  // the Insert key switches the insert mode. The date is refreshed at the same time.
  void NoteKeyEvent(const QKeyEvent& key);
  bool CapsLock() const { return capsLock_; }
  bool NumLock() const { return numLock_; }
  bool InsertMode() const { return insert_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceProgressBar();

  void RefreshIndicators();

  QLabel* panels_[8] = {};
  bool capsLock_ = false;
  bool numLock_ = false;
  bool insert_ = true;  // typing inserts until the Insert key switches to overtype
  QProgressBar* prgProgressBar_;
};
