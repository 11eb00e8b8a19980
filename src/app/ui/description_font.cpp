/*
 * Converts between the description box's font and text colour and a DescriptionFontSetting, and
 * builds the font-and-colour chooser. A colour is stored as one number with red in the low byte.
 * ApplyDescriptionFontSettings reads the settings with the box's current values as defaults, then
 * applies them. ChooseDescriptionFont embeds a QFontDialog, adds a colour list, and returns the
 * choice without applying it.
 */
#include "app/ui/description_font.h"

#include <algorithm>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "base/ui/cp1252.h"
#include "base/ui/modal.h"

namespace {

// Colour values are red + 256 x green + 65536 x blue.
long ColorValue(const QColor& color) { return color.red() + 256L * color.green() + 65536L * color.blue(); }

// This is the inverse of ColorValue. The value 0x0080FF gives red 255, green 128 and blue 0, and
// ColorValue of that colour gives 255+256*128=33023=0x0080FF again.
QColor ColorOfValue(long value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// The sixteen colours a font dialog offers.
struct NamedColor {
  const char* name;
  long value;
};
// The values use the same layout, blue in the high byte, so "Red" is 0x0000FF and "Blue" is
// 0xFF0000.
constexpr NamedColor kFontColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// This is the small colour square shown beside each name in the colour list.
QIcon Swatch(long value) {
  QPixmap pixmap(16, 12);
  pixmap.fill(ColorOfValue(value));
  return QIcon(pixmap);
}

}  // namespace

DescriptionFontSetting DescriptionFontOf(const QPlainTextEdit* box) {
  const QFont font = box->font();
  DescriptionFontSetting setting;
  setting.name = ToAnsi(font.family());
  setting.bold = font.bold();
  setting.italic = font.italic();
  setting.size = font.pointSizeF();
  setting.strikeOut = font.strikeOut();
  setting.underline = font.underline();
  // The colour comes from the palette's Text role, the role ApplyDescriptionFont sets.
  setting.color = ColorValue(box->palette().color(QPalette::Text));
  return setting;
}

void ApplyDescriptionFont(const DescriptionFontSetting& stored, QPlainTextEdit* box) {
  QFont font = box->font();
  // A name the system has no font of would show the description as empty boxes.
  const QString family = ToQString(stored.name);
  font.setFamily(QFontDatabase::hasFamily(family) ? family : QApplication::font(box).family());
  font.setBold(stored.bold);
  font.setItalic(stored.italic);
  // A stored size of zero or less keeps the box's current size; pointSizeF reports -1 for a font
  // sized in pixels.
  if (stored.size > 0) font.setPointSizeF(stored.size);
  font.setStrikeOut(stored.strikeOut);
  font.setUnderline(stored.underline);
  box->setFont(font);

  // Negative values name system colours: those keep the box's own text colour.
  if (stored.color >= 0 && stored.color <= 0xFFFFFF) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, ColorOfValue(stored.color));
    box->setPalette(palette);
  }
}

void ApplyDescriptionFontSettings(const Settings& settings, QPlainTextEdit* box) {
  ApplyDescriptionFont(settings.DescriptionFont(DescriptionFontOf(box)), box);
}

std::optional<DescriptionFontSetting> ChooseDescriptionFont(const QPlainTextEdit* box, QWidget* parent) {
  const DescriptionFontSetting current = DescriptionFontOf(box);
  QDialog dialog(parent);
  dialog.setObjectName("dlgDescFont");
  dialog.setWindowTitle(QStringLiteral("Select Description Font"));
  // The font dialog's own widgets (family, style, size, strikeout, underline, sample)
  // inside ours, which adds the colour.
  auto* fonts = new QFontDialog(box->font(), &dialog);
  // The embedded chooser has no buttons of its own, and the non-native form is required so it can
  // be placed inside another dialog.
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  // Clearing the window flags makes the chooser lay out as a child widget rather than a separate
  // window.
  fonts->setWindowFlags(Qt::Widget);
  // Escape or Enter inside the chooser closes the chooser alone; the dialog closes
  // with it, as Cancel or OK.
  QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
  QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
  auto* colors = new QComboBox(&dialog);
  colors->setObjectName("cboColor");
  int chosen = -1;
  for (const NamedColor& color : kFontColors) {
    colors->addItem(Swatch(color.value), QLatin1String(color.name), QVariant::fromValue<qlonglong>(color.value));
    // The current colour is selected when it matches one of the sixteen.
    if (color.value == current.color) chosen = colors->count() - 1;
  }
  // Any other colour in range is offered as an extra "Custom" entry. A negative system colour gets
  // no entry, so Black at index 0 is selected, and OK then stores Black.
  if (chosen < 0 && current.color >= 0 && current.color <= 0xFFFFFF) {
    colors->addItem(Swatch(current.color), QStringLiteral("Custom"),
                    QVariant::fromValue<qlonglong>(current.color));
    chosen = colors->count() - 1;
  }
  colors->setCurrentIndex(std::max(chosen, 0));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

  auto* colorRow = new QHBoxLayout;
  auto* colorLabel = new QLabel(QStringLiteral("&Color:"), &dialog);
  colorLabel->setBuddy(colors);
  colorRow->addWidget(colorLabel);
  colorRow->addWidget(colors);
  colorRow->addStretch();
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);

  // Anything other than OK returns nothing, and the box is left unchanged either way.
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  const QFont font = fonts->currentFont();
  DescriptionFontSetting setting;
  setting.name = ToAnsi(font.family());
  setting.bold = font.bold();
  setting.italic = font.italic();
  // A font without a point size keeps the size the box had.
  setting.size = font.pointSizeF() > 0 ? font.pointSizeF() : current.size;
  setting.strikeOut = font.strikeOut();
  setting.underline = font.underline();
  // The stored colour is the value kept with the selected list entry, which may be the extra
  // Custom entry.
  setting.color = static_cast<long>(colors->currentData().toLongLong());
  return setting;
}
