/*
 * Builds the seven-panel status strip and keeps its indicators and progress bar current. The
 * labels are stored at indexes 1 to 7, so the panel numbers callers pass index panels_ directly
 * and slot 0 stays null. Key events reach NoteKeyEvent, which updates the lock and insert flags
 * and then redraws the indicators together with the date. Resizes and ShowProgress both lay the
 * bar back over panel 2.
 */
#include "base/ui/status_bar.h"

#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

StatusBar::StatusBar(QWidget* parent) : QFrame(parent) {
  setObjectName("sbrStatusBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(2);
  // Indexed by panel number, with entry 0 unused: panels 1 to 3 share the spare width in the ratio
  // 6:3:4, while the indicator and date panels get no stretch and keep their minimum widths.
  const int stretch[8] = {0, 6, 3, 4, 0, 0, 0, 0};
  for (int panel = 1; panel <= 7; ++panel) {
    auto* label = new QLabel(this);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setIndent(4);
    if (panel >= 4) {
      label->setAlignment(Qt::AlignCenter);
      label->setMinimumWidth(panel == 7 ? 80 : 44);
    }
    layout->addWidget(label, stretch[panel]);
    panels_[panel] = label;
  }
  panels_[1]->setText(QStringLiteral("Ready"));
  panels_[4]->setText(QStringLiteral("CAPS"));
  panels_[5]->setText(QStringLiteral("NUM"));
  panels_[6]->setText(QStringLiteral("INS"));
  // Sets the indicators from the starting flags, so Insert starts lit and the date panel is
  // filled.
  RefreshIndicators();
  prgProgressBar_ = new QProgressBar(this);
  prgProgressBar_->setObjectName("prgProgressBar");
  prgProgressBar_->setRange(0, 100);
  prgProgressBar_->setTextVisible(false);
  prgProgressBar_->hide();
}

void StatusBar::SetPanelText(int panel, const QString& text) {
  // Numbers outside 1 to 7 are ignored, so the null slot 0 is never touched.
  if (panel >= 1 && panel <= 7) panels_[panel]->setText(text);
}

void StatusBar::ShowProgress(bool visible, int percent) {
  prgProgressBar_->setValue(percent);
  if (visible) {
    // Placed before it is shown, so the bar appears over panel 2 as it is laid out now.
    PlaceProgressBar();
    prgProgressBar_->raise();
  }
  prgProgressBar_->setVisible(visible);
}

void StatusBar::NoteKeyEvent(const QKeyEvent& key) {
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    // The X11 state of the event: LockMask is Caps Lock, Mod2Mask is Num Lock.
    const quint32 state = key.nativeModifiers();
    capsLock_ = (state & 0x02) != 0;
    numLock_ = (state & 0x10) != 0;
  }
  // Only fresh presses toggle the mode. Releases and auto-repeats are ignored, so holding Insert
  // down switches it once.
  if (key.type() == QEvent::KeyPress && key.key() == Qt::Key_Insert && !key.isAutoRepeat()) insert_ = !insert_;
  RefreshIndicators();
}

void StatusBar::RefreshIndicators() {
  panels_[4]->setEnabled(capsLock_);
  panels_[5]->setEnabled(numLock_);
  panels_[6]->setEnabled(insert_);
  // The date is read again on every refresh, so after midnight it changes with the next key event.
  panels_[7]->setText(QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceProgressBar();
}

// Three quarters of panel 2's width, centred in the bar's height.
void StatusBar::PlaceProgressBar() {
  const QRect panel = panels_[2]->geometry();
  // Leaves 3 pixels above and below and is never under 4 pixels: in a 20-pixel-high bar it is 14
  // high at y = 3.
  const int barHeight = std::max(4, height() - 6);
  prgProgressBar_->setGeometry(panel.left(), (height() - barHeight) / 2, panel.width() * 3 / 4, barHeight);
}
