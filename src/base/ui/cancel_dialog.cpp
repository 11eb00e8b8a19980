/*
 * Builds the small always-on-top dialog shown during long operations. It has a picture chosen by
 * `kind`, a wrapping message label, and a Cancel button. Every way of closing it leads to reject,
 * which hides the dialog, schedules its deletion, and sends the cancelled signal only on the first
 * call.
 */
#include "base/ui/cancel_dialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QPixmap CancelDialogPicture(int kind) {
  QPixmap pixmap(48, 48);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Only kind 1 gets the two-computer picture; any other value draws the page.
  if (kind == 1) {
    // Two computers joined by a line.
    painter.setBrush(QColor(70, 110, 180));
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawRect(2, 8, 16, 12);
    painter.drawRect(30, 28, 16, 12);
    painter.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::DashLine));
    painter.drawLine(18, 16, 30, 32);
  } else {
    // A page with lines of text.
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.drawRect(10, 4, 28, 40);
    painter.setPen(QPen(QColor(40, 80, 160), 2));
    for (int y = 12; y < 40; y += 6) painter.drawLine(15, y, 33, y);
  }
  return pixmap;
}

CancelDialog::CancelDialog(const QString& caption, const QString& message, int kind, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  setObjectName("frmCancelDialog");
  setWindowTitle(caption);
  // Kinds other than 1 also use the page picture as the window icon.
  const QPixmap picture = CancelDialogPicture(kind == 1 ? 1 : 2);
  if (kind != 1) setWindowIcon(QIcon(picture));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  auto* picDial = new QLabel(this);
  picDial->setObjectName("picDial");
  picDial->setPixmap(picture);
  // Each CR becomes a line break for the label. Qt code finds this label by its object name
  // "lblCancelForm" to change the text later.
  auto* lblCancelForm = new QLabel(QString(message).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
  lblCancelForm->setObjectName("lblCancelForm");
  lblCancelForm->setAlignment(Qt::AlignCenter);
  lblCancelForm->setWordWrap(true);
  lblCancelForm->setMinimumWidth(260);
  row->addWidget(picDial);
  row->addWidget(lblCancelForm, 1);
  layout->addLayout(row);
  auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  connect(cmdCancel, &QPushButton::clicked, this, &CancelDialog::reject);
  layout->addWidget(cmdCancel, 0, Qt::AlignCenter);
  // The dialog is not modal, so show() returns at once and the long operation keeps running while
  // the dialog is up.
  setModal(false);
}

// Does not call QDialog::reject. The dialog hides and deletes itself later, because code may still
// be running inside one of its own signals at this point.
void CancelDialog::reject() {
  const bool first = !cancelled_;
  cancelled_ = true;
  hide();
  deleteLater();
  // The guard means a second Cancel or Escape before deletion does not cancel the work twice.
  if (first) emit cancelled();
}
