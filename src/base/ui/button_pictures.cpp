/*
 * Draws a command button's picture on a transparent pixmap. The painter is scaled so that each
 * shape is given in a 100 by 100 grid whatever the pixel size. Any name that is not one of the
 * first four falls through to the last picture.
 */
#include "base/ui/button_pictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap CommandButtonPicture(const QString& name, int size) {
  QPixmap pixmap(size, size);
  // The transparent fill lets the button's own background show around the shapes.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // With size 32 the scale is 0.32, so the point (50, 50) lands at (16, 16).
  p.scale(size / 100.0, size / 100.0);
  p.setPen(QPen(QColor(30, 30, 30), 3));
  if (name == QStringLiteral("cmdExit")) {  // an open door
    p.setBrush(QColor(150, 95, 50));
    p.drawRect(25, 10, 45, 80);
    p.setBrush(QColor(235, 220, 170));
    p.drawPolygon(QPolygonF({QPointF(25, 10), QPointF(55, 20), QPointF(55, 98), QPointF(25, 90)}));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(48, 55), 3, 3);
  } else if (name == QStringLiteral("cmdSave")) {  // a diskette
    p.setBrush(QColor(40, 80, 160));
    p.drawRoundedRect(12, 12, 76, 76, 6, 6);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(28, 12, 44, 26);
    p.setBrush(Qt::white);
    p.drawRect(24, 52, 52, 36);
  } else if (name == QStringLiteral("cmdCustInfo")) {  // a person with a card
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QPointF(50, 30), 17, 17);
    p.setBrush(QColor(60, 130, 80));
    // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half of the ellipse. The
    // part below y 100 lies outside the pixmap and is cut off, which leaves shoulders.
    p.drawChord(QRectF(18, 52, 64, 70), 0, 180 * 16);
  } else if (name == QStringLiteral("cmdPlaceOrder")) {  // an envelope with an arrow
    p.setBrush(QColor(250, 245, 220));
    p.drawRect(10, 28, 70, 48);
    p.drawPolyline(QPolygonF({QPointF(10, 28), QPointF(45, 56), QPointF(80, 28)}));
    // The arrow uses a thicker red pen with round caps, so its three lines meet cleanly at the
    // tip.
    p.setPen(QPen(QColor(200, 30, 30), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(60, 86, 92, 86);
    p.drawLine(80, 74, 92, 86);
    p.drawLine(80, 98, 92, 86);
  } else {  // cmdUpdateOrder: a new order form arriving
    p.setBrush(Qt::white);
    p.drawRect(22, 8, 56, 72);
    p.setPen(QPen(QColor(40, 80, 160), 3));
    for (int y = 20; y < 70; y += 10) p.drawLine(30, y, 70, y);
    p.setPen(QPen(QColor(30, 140, 30), 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(50, 50, 50, 92);
    p.drawLine(36, 78, 50, 92);
    p.drawLine(64, 78, 50, 92);
  }
  return pixmap;
}
