/*
 * Draws the padlock picture into a transparent square pixmap, working in a 100-by-100 grid that is
 * scaled to the size asked for.
 */
#include "customer/ui/customer_pictures.h"

#include <QPainter>

QPixmap LockPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // At size 50 the scale is 0.5, so the body drawn at (16,46) with size 68 by 48 lands at (8,23)
  // with size 34 by 24 pixels.
  p.scale(size / 100.0, size / 100.0);
  // The shackle first, so the body covers its ends.
  p.setPen(QPen(QColor(110, 110, 120), 10, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(28, 8, 44, 52), 0, 180 * 16);
  p.drawLine(QPointF(28, 34), QPointF(28, 50));
  p.drawLine(QPointF(72, 34), QPointF(72, 50));
  p.setPen(QPen(QColor(30, 30, 30), 3));
  p.setBrush(QColor(212, 170, 40));
  p.drawRoundedRect(QRectF(16, 46, 68, 48), 6, 6);
  p.setBrush(QColor(40, 30, 10));
  p.drawEllipse(QPointF(50, 64), 6, 6);
  p.drawRect(QRectF(47, 66, 6, 16));
  return pixmap;
}
