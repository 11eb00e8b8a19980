#include "app/ui/description_font.h"

#include <QPlainTextEdit>

#include "base/settings.h"
#include "base/ui/cp1252.h"

namespace {

// Colour values are red + 256 x green + 65536 x blue.
long ColorValue(const QColor& color) { return color.red() + 256L * color.green() + 65536L * color.blue(); }

}  // namespace

void ApplyDescriptionFontSettings(const Settings& settings, QPlainTextEdit* box) {
  QFont font = box->font();
  QPalette palette = box->palette();
  DescriptionFontSetting current;
  current.name = ToAnsi(font.family());
  current.bold = font.bold();
  current.italic = font.italic();
  current.size = font.pointSizeF();
  current.strikeOut = font.strikeOut();
  current.underline = font.underline();
  current.color = ColorValue(palette.color(QPalette::Text));
  const DescriptionFontSetting stored = settings.DescriptionFont(current);

  font.setFamily(ToQString(stored.name));
  font.setBold(stored.bold);
  font.setItalic(stored.italic);
  if (stored.size > 0) font.setPointSizeF(stored.size);
  font.setStrikeOut(stored.strikeOut);
  font.setUnderline(stored.underline);
  box->setFont(font);

  // Negative values name system colours: those keep the box's own text colour.
  if (stored.color >= 0 && stored.color <= 0xFFFFFF) {
    palette.setColor(QPalette::Text,
                     QColor(stored.color & 0xFF, (stored.color >> 8) & 0xFF, (stored.color >> 16) & 0xFF));
    box->setPalette(palette);
  }
}
