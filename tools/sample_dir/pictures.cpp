// The two background pictures: the Quarnwick house and the Quarnwick worlds.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>

#include "sample_dir.h"

namespace {

// Both pictures share this 640 by 480 size.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Draws four overlapping, slightly translucent ellipses. (x, y) is the centre of the leftmost
// puff, and every offset and radius is multiplied by scale. At scale 0.6, for example, the first
// puff is 22.8 by 13.2.
void DrawCloud(QPainter& p, double x, double y, double scale) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(QPointF(x, y), 38 * scale, 22 * scale);
  p.drawEllipse(QPointF(x + 34 * scale, y - 10 * scale), 30 * scale, 24 * scale);
  p.drawEllipse(QPointF(x + 66 * scale, y + 2 * scale), 34 * scale, 20 * scale);
  p.drawEllipse(QPointF(x + 30 * scale, y + 10 * scale), 44 * scale, 16 * scale);
}

// The frame is drawn with a 5-pixel pen and the crossing bars with a 3-pixel pen through the
// centre. Each shutter is 11 wide and sits 5 pixels outside the frame. The painter is left with
// NoPen, so callers set their own pen afterwards.
void DrawWindow(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(250, 250, 245), 5));
  QLinearGradient glass(r.topLeft(), r.bottomRight());
  glass.setColorAt(0, QColor(200, 230, 250));
  glass.setColorAt(1, QColor(120, 170, 215));
  p.setBrush(glass);
  p.drawRect(r);
  p.setPen(QPen(QColor(250, 250, 245), 3));
  p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
  p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
  // Shutters.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 60));
  p.drawRect(QRectF(r.left() - 16, r.top(), 11, r.height()));
  p.drawRect(QRectF(r.right() + 5, r.top(), 11, r.height()));
}

// Shapes are painted back to front, so each one covers what came before. The sky (rows 0 to 330)
// and the lawn (rows 330 to 480) together fill every pixel of the otherwise unpainted image.
QImage DrawHouse() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // The gradient ends at y 330, the horizon, where the lawn begins.
  QLinearGradient sky(0, 0, 0, 330);
  sky.setColorAt(0, QColor(70, 130, 215));
  sky.setColorAt(1, QColor(195, 225, 250));
  p.fillRect(0, 0, kWidth, 330, sky);

  // The glow fades to alpha 0 at radius 80 and sits behind the solid sun of radius 36.
  QRadialGradient glow(560, 70, 80);
  glow.setColorAt(0, QColor(255, 250, 200, 220));
  glow.setColorAt(1, QColor(255, 250, 200, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(560, 70), 80, 80);
  p.setBrush(QColor(255, 225, 80));
  p.drawEllipse(QPointF(560, 70), 36, 36);

  DrawCloud(p, 60, 70, 1.0);
  DrawCloud(p, 300, 45, 0.8);
  DrawCloud(p, 420, 120, 0.6);

  // Hills behind the house, then the lawn.
  p.setBrush(QColor(95, 150, 80));
  // The hills are centred just below the horizon, and the lawn painted next hides their lower
  // halves. Only the tops show, rising to y 275 on the left.
  p.drawEllipse(QPointF(120, 345), 260, 70);
  p.drawEllipse(QPointF(560, 350), 220, 60);
  QLinearGradient lawn(0, 330, 0, kHeight);
  lawn.setColorAt(0, QColor(100, 180, 70));
  lawn.setColorAt(1, QColor(45, 120, 35));
  p.fillRect(0, 330, kWidth, kHeight - 330, lawn);
  p.setPen(QPen(QColor(120, 195, 85, 90), 10));
  // Stripes run from the bottom edge up to the horizon, shifted 200 to the right. Starting at x
  // -200 lets the first stripes reach the left edge.
  for (int x = -200; x < kWidth; x += 60) p.drawLine(x, kHeight, x + 200, 330);

  // Chimney first, so that the roof covers its foot.
  p.setPen(QPen(QColor(90, 30, 25), 2));
  p.setBrush(QColor(150, 60, 45));
  // The roof edge falls 95 over 150. At x 395 it is near y 146, and at x 423 near y 164, so the
  // roof drawn later hides the chimney's lower part.
  p.drawRect(QRectF(395, 115, 28, 70));
  p.setBrush(QColor(110, 40, 30));
  p.drawRect(QRectF(390, 108, 38, 10));

  // Walls with clapboard lines.
  const QRectF walls(200, 195, 260, 165);
  p.setPen(QPen(QColor(150, 130, 100), 2));
  p.setBrush(QColor(240, 225, 185));
  p.drawRect(walls);
  p.setPen(QPen(QColor(215, 195, 150), 1));
  // Clapboard lines are spaced 12 pixels apart, starting 12 below the top of the walls.
  for (double y = walls.top() + 12; y < walls.bottom(); y += 12)
    p.drawLine(QPointF(walls.left() + 1, y), QPointF(walls.right() - 1, y));

  QPolygonF roof;
  // The roof overhangs the walls by 20 on each side (180 against 200, and 480 against 460).
  roof << QPointF(180, 200) << QPointF(330, 105) << QPointF(480, 200);
  p.setPen(QPen(QColor(90, 25, 20), 3));
  p.setBrush(QColor(165, 45, 35));
  p.drawPolygon(roof);
  p.setPen(QPen(QColor(130, 35, 28), 1));
  for (int row = 1; row < 6; ++row) {
    const double y = 105 + row * 16;
    // half follows the roof's slope, so each shingle line ends on the roof edges. Row 1 (y 121)
    // gives a half-width of about 25.3; row 5 (y 185) gives about 126.3.
    const double half = (y - 105) * 150.0 / 95.0;
    p.drawLine(QPointF(330 - half, y), QPointF(330 + half, y));
  }
  // Round attic window in the gable.
  p.setPen(QPen(QColor(250, 250, 245), 4));
  p.setBrush(QColor(150, 195, 230));
  p.drawEllipse(QPointF(330, 160), 15, 15);

  // Both windows are centred 74 pixels either side of the ridge at x 330 (256 and 404), so the
  // front is symmetric.
  DrawWindow(p, QRectF(228, 228, 56, 48));
  DrawWindow(p, QRectF(376, 228, 56, 48));

  // Door with its step and knob.
  p.setPen(QPen(QColor(70, 35, 15), 2));
  p.setBrush(QColor(120, 60, 30));
  // The door is centred on x 330, and its bottom at y 360 matches the bottom of the walls (195 +
  // 165).
  p.drawRect(QRectF(305, 280, 50, 80));
  p.setPen(QPen(QColor(95, 45, 20), 1));
  p.drawRect(QRectF(312, 290, 36, 28));
  p.drawRect(QRectF(312, 325, 36, 28));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(230, 190, 60));
  p.drawEllipse(QPointF(345, 322), 3.5, 3.5);
  p.setBrush(QColor(170, 165, 155));
  // The step spans x 296 to 364. The path below starts at its lower edge, y 366.
  p.drawRect(QRectF(296, 358, 68, 8));

  QPolygonF path;
  // The path widens from the step's width to 140 at the bottom of the image.
  path << QPointF(300, 366) << QPointF(360, 366) << QPointF(400, kHeight) << QPointF(260, kHeight);
  p.setBrush(QColor(205, 190, 160));
  p.drawPolygon(path);

  // Flower beds along the walls.
  const QColor flowers[] = {QColor(230, 60, 80), QColor(250, 210, 60), QColor(240, 240, 255),
                            QColor(200, 90, 200)};
  for (int i = 0; i < 26; ++i) {
    // There are 13 flowers per side, 7.5 apart. The left bed runs from x 205 to 295 and the right
    // from 362 to 452, leaving the step clear.
    const double x = i < 13 ? 205 + i * 7.5 : 362 + (i - 13) * 7.5;
    p.setBrush(QColor(40, 110, 40));
    p.drawEllipse(QPointF(x, 362), 5, 4);
    p.setBrush(flowers[i % 4]);
    // The bloom height varies by i % 3, lifting each flower 0 to 2 pixels.
    p.drawEllipse(QPointF(x, 357 - (i % 3)), 2.8, 2.8);
  }

  // Picket fence on both sides.
  p.setPen(QPen(QColor(170, 170, 160), 1));
  p.setBrush(QColor(250, 250, 245));
  for (int side = 0; side < 2; ++side) {
    // The left fence ends at 175 and the right starts at 480, both outside the roof overhang.
    const double from = side == 0 ? 0 : 480;
    const double to = side == 0 ? 175 : kWidth;
    p.drawRect(QRectF(from, 352, to - from, 5));
    p.drawRect(QRectF(from, 368, to - from, 5));
    // Pickets are 10 wide and 16 apart. The to - 6 limit keeps the last picket inside its rails.
    for (double x = from + 4; x < to - 6; x += 16) {
      QPolygonF picket;
      picket << QPointF(x, 385) << QPointF(x, 345) << QPointF(x + 5, 338) << QPointF(x + 10, 345)
             << QPointF(x + 10, 385);
      p.drawPolygon(picket);
    }
  }

  // A tree at the right.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(100, 65, 35));
  p.drawRect(QRectF(540, 250, 20, 120));
  // Crowns are painted in array order, so later ones overlap earlier ones.
  const QPointF crowns[] = {{550, 215}, {520, 240}, {580, 240}, {550, 180}, {528, 200}, {574, 200}};
  for (const QPointF& c : crowns) {
    // The gradient centre is shifted up and left, so each crown is lit from the top left.
    QRadialGradient leaves(c + QPointF(-10, -10), 45);
    leaves.setColorAt(0, QColor(90, 170, 70));
    leaves.setColorAt(1, QColor(30, 100, 35));
    p.setBrush(leaves);
    p.drawEllipse(c, 38, 34);
  }
  // Painting is ended before the image is returned.
  p.end();
  return image;
}

void DrawPlanet(QPainter& p, QPointF center, double radius, QColor light, QColor dark) {
  // The highlight sits 0.4 radius up and left of the centre. With a gradient radius of 1.5r, the
  // lower-right rim moves towards the near-black stop.
  QRadialGradient body(center - QPointF(radius * 0.4, radius * 0.4), radius * 1.5);
  body.setColorAt(0, light);
  body.setColorAt(0.7, dark);
  body.setColorAt(1, QColor(5, 5, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawEllipse(center, radius, radius);
}

// Rings as a band of ellipses; `frontOnly` draws only the half that passes in front of the planet.
void DrawRings(QPainter& p, QPointF center, double radius, double tiltDegrees, bool frontOnly) {
  // save and restore keep the translate, rotate and clip local to this call.
  p.save();
  p.translate(center);
  p.rotate(tiltDegrees);
  // In the rotated frame, y >= 0 is the half of each ring that passes in front. The width of 6r
  // covers the outermost ring, 1.91r across on each side.
  if (frontOnly) p.setClipRect(QRectF(-radius * 3, 0, radius * 6, radius * 3));
  p.setBrush(Qt::NoBrush);
  const QColor bands[] = {QColor(210, 190, 150, 200), QColor(180, 150, 110, 170), QColor(230, 215, 180, 210),
                          QColor(150, 125, 95, 120), QColor(220, 200, 160, 180)};
  for (int i = 0; i < 5; ++i) {
    // Ring radii run from 1.35r (i 0) to 1.91r (i 4), each flattened to 0.28 of its width. For r
    // 105 this gives 141.75 to 200.55.
    const double rx = radius * (1.35 + i * 0.14);
    p.setPen(QPen(bands[i], radius * 0.1));
    p.drawEllipse(QPointF(0, 0), rx, rx * 0.28);
  }
  p.restore();
}

QImage DrawWorlds() {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);

  // The gradient fill covers the whole image before anything else is drawn.
  QRadialGradient space(QPointF(320, 240), 420);
  space.setColorAt(0, QColor(22, 20, 55));
  space.setColorAt(1, QColor(2, 2, 12));
  p.fillRect(image.rect(), space);

  QRadialGradient nebula(QPointF(470, 330), 190);
  nebula.setColorAt(0, QColor(140, 60, 160, 90));
  nebula.setColorAt(0.6, QColor(60, 40, 140, 40));
  nebula.setColorAt(1, QColor(0, 0, 0, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(nebula);
  p.drawEllipse(QPointF(470, 330), 190, 150);

  // Each star uses its random calls in a fixed order, so adding or reordering a call moves every
  // later star.
  SampleRandom random(1969);
  for (int i = 0; i < 450; ++i) {
    const QPointF at(random.Below(kWidth), random.Below(kHeight));
    const int shade = 120 + random.Below(136);
    // std::min keeps the blue channel at or below 255.
    const QColor star(shade, shade, std::min(255, shade + random.Below(40)));
    // Only the 1.6-sized stars can get a cross-shaped spike, since the test below is size > 1.
    const double size = random.Percent(8) ? 1.6 : 0.7;
    p.setBrush(star);
    p.drawEllipse(at, size, size);
    if (size > 1 && random.Percent(40)) {
      p.setPen(QPen(QColor(star.red(), star.green(), star.blue(), 140), 0.8));
      p.drawLine(at - QPointF(5, 0), at + QPointF(5, 0));
      p.drawLine(at - QPointF(0, 5), at + QPointF(0, 5));
      // The pen is reset so that later stars are drawn without an outline.
      p.setPen(Qt::NoPen);
    }
  }

  // The great ringed world: rings behind, the planet with its cloud bands, rings in front.
  const QPointF giant(290, 250);
  const double giantRadius = 105;
  // Drawing the full rings, then the planet, then the front half gives the look of rings passing
  // behind and in front of it.
  DrawRings(p, giant, giantRadius, -18, false);
  DrawPlanet(p, giant, giantRadius, QColor(245, 205, 140), QColor(175, 110, 55));
  {
    p.save();
    QPainterPath clip;
    clip.addEllipse(giant, giantRadius, giantRadius);
    // The clip is set before the translate, so it is the disc in image coordinates and the stripes
    // stay inside it.
    p.setClipPath(clip);
    p.translate(giant);
    p.rotate(-18);
    const QColor stripes[] = {QColor(200, 140, 80, 90), QColor(250, 220, 170, 70), QColor(160, 100, 50, 80)};
    // There are 11 stripes, 19 apart. In C++, i % 2 is -1 for negative odd i, so heights are 5 (i
    // -3), 9 (even i) or 13 (i 3). The index (i + 5) % 3 is never negative.
    for (int i = -5; i <= 5; ++i) {
      p.setBrush(stripes[(i + 5) % 3]);
      p.drawRect(QRectF(-giantRadius, i * 19.0 - 5, giantRadius * 2, 9 + (i % 2) * 4));
    }
    // restore drops the clip, so the planets drawn later are not confined to the giant's disc.
    p.restore();
  }
  DrawRings(p, giant, giantRadius, -18, true);

  DrawPlanet(p, QPointF(530, 105), 42, QColor(150, 200, 255), QColor(40, 80, 170));
  DrawPlanet(p, QPointF(95, 85), 18, QColor(255, 150, 110), QColor(150, 45, 30));

  // A small ringed world, seen nearly edge on.
  DrawRings(p, QPointF(565, 395), 28, 12, false);
  DrawPlanet(p, QPointF(565, 395), 28, QColor(190, 240, 200), QColor(50, 130, 100));
  DrawRings(p, QPointF(565, 395), 28, 12, true);

  // A cratered moon.
  DrawPlanet(p, QPointF(105, 375), 30, QColor(225, 225, 220), QColor(110, 110, 115));
  // DrawPlanet left NoPen in place, so the craters are drawn as translucent grey patches with no
  // outline.
  p.setBrush(QColor(90, 90, 95, 120));
  p.drawEllipse(QPointF(95, 365), 6, 5);
  p.drawEllipse(QPointF(115, 385), 4, 4);
  p.drawEllipse(QPointF(100, 392), 3, 2.5);
  p.end();
  return image;
}

}  // namespace

bool WriteBackgroundPictures(const std::string& dir) {
  // The format is given explicitly because the .DIB suffix does not name it. dir must end with a
  // separator. If the house fails to save, the worlds picture is not drawn.
  return DrawHouse().save(QString::fromStdString(dir + "HOUSE.DIB"), "BMP") &&
         DrawWorlds().save(QString::fromStdString(dir + "WORLDS.DIB"), "BMP");
}
