#pragma once
// sbrStatusBar: seven panels (message, progress, second message, Caps Lock,
// Num Lock, Insert, date) with prgProgressBar placed over panel 2.

#include <QFrame>

class QLabel;
class QProgressBar;

class StatusBar : public QFrame {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  void SetPanelText(int panel, const QString& text);
  QString PanelText(int panel) const;
  void ShowProgress(bool visible, int percent);
  QProgressBar* progressBar() const { return prgProgressBar_; }
  // Refreshes the lock and insert indicators and the date.
  void RefreshIndicators(bool capsLock, bool numLock, bool insert);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceProgressBar();

  QLabel* panels_[8] = {};
  QProgressBar* prgProgressBar_;
};
