/*
 * Converts between twips and pixels using the primary screen's horizontal logical DPI, or 96 when
 * there is no screen.
 */
#pragma once
// Twips (1/1440 inch) to pixels and back with the screen's logical resolution.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <cmath>

#include "base/geometry.h"

inline double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() : 96.0;
}
// Rounded to the nearest pixel: at 96 DPI, 15 twips make 1 pixel.
inline int TwipsToPixels(long twips) { return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0)); }
inline long PixelsToTwips(int pixels) { return std::lround(pixels * 1440.0 / LogicalDpi()); }
inline QRect ToPixels(const TwipRect& r) {
  return QRect(TwipsToPixels(r.left), TwipsToPixels(r.top), TwipsToPixels(r.width), TwipsToPixels(r.height));
}
