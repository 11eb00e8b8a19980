#include "app/ui/description_font.h"

#include <QPlainTextEdit>

#include "base/feedback.h"
#include "base/settings.h"
#include "base/ui/cp1252.h"

namespace {

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

// Colour values are red + 256 x green + 65536 x blue.
long ColorValue(const QColor& color) { return color.red() + 256L * color.green() + 65536L * color.blue(); }

}  // namespace

void ApplyDescriptionFontSettings(const Settings& settings, QPlainTextEdit* box) {
  QFont font = box->font();
  const std::string name = settings.ReadSetting("Options", "DescFontName", ToAnsi(font.family()));
  font.setFamily(ToQString(name));
  font.setBold(IsTrueText(settings.ReadSetting("Options", "DescFontBold", TrueFalse(font.bold()))));
  font.setItalic(IsTrueText(settings.ReadSetting("Options", "DescFontItalic", TrueFalse(font.italic()))));
  const double size =
      ParseNumber(settings.ReadSetting("Options", "DescFontSize", std::to_string(font.pointSizeF())));
  if (size > 0) font.setPointSizeF(size);
  font.setStrikeOut(IsTrueText(settings.ReadSetting("Options", "DescFontStrikethru", TrueFalse(font.strikeOut()))));
  font.setUnderline(IsTrueText(settings.ReadSetting("Options", "DescFontUnderline", TrueFalse(font.underline()))));
  box->setFont(font);

  QPalette palette = box->palette();
  const long current = ColorValue(palette.color(QPalette::Text));
  const long value = static_cast<long>(
      ParseNumber(settings.ReadSetting("Options", "DescFontColor", std::to_string(current))));
  // Negative values name system colours: those keep the box's own text colour.
  if (value >= 0 && value <= 0xFFFFFF) {
    palette.setColor(QPalette::Text, QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF));
    box->setPalette(palette);
  }
}
