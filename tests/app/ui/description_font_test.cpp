// The description box's font as the settings file and "Select Description Font" give it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <optional>

#include "app/ui/description_font.h"
#include "base/ui/cp1252.h"
#include "support/ui/modal.h"

TEST(DescriptionFont, ANameWithoutSuchAFontFallsBackToTheDefaultFont) {
  QPlainTextEdit box;
  const QString defaultFamily = QApplication::font(&box).family();
  DescriptionFontSetting font = DescriptionFontOf(&box);
  font.name = "Quarnwick No Such Typeface";
  font.bold = true;
  font.size = 13;
  ApplyDescriptionFont(font, &box);
  EXPECT_EQ(box.font().family(), defaultFamily);
  EXPECT_TRUE(box.font().bold());
  EXPECT_DOUBLE_EQ(box.font().pointSizeF(), 13);

  // A font the system has is taken as it is named.
  const QString installed = QFontDatabase::families().value(0);
  ASSERT_FALSE(installed.isEmpty());
  font.name = ToAnsi(installed);
  ApplyDescriptionFont(font, &box);
  EXPECT_EQ(box.font().family(), installed);
}

namespace {

// Presses a key in the font chooser and reports whether the dialog was left open
// (it is then closed with Cancel).
std::optional<DescriptionFontSetting> PressInTheFontChooser(Qt::Key key, bool& leftOpen) {
  QPlainTextEdit box;
  leftOpen = false;
  WhenModalOpens(QStringLiteral("dlgDescFont"), [key, &leftOpen](QWidget* dialog) {
    auto* chooser = dialog->findChild<QFontDialog*>();
    ASSERT_NE(chooser, nullptr);
    // The key goes where the customer's key goes: to the focus, inside the chooser.
    QApplication::setActiveWindow(dialog);
    QWidget* target = QApplication::focusWidget();
    ASSERT_TRUE(target && chooser->isAncestorOf(target));
    QTest::keyClick(target, key);
    QTimer::singleShot(300, dialog, [dialog, &leftOpen] {
      if (!dialog->isVisible()) return;
      leftOpen = true;
      static_cast<QDialog*>(dialog)->reject();
    });
  });
  return ChooseDescriptionFont(&box, nullptr);
}

}  // namespace

TEST(DescriptionFont, EscapeAndEnterInTheFontChooserCloseTheDialogAsCancelAndOkDo) {
  bool leftOpen = false;
  EXPECT_FALSE(PressInTheFontChooser(Qt::Key_Escape, leftOpen).has_value());
  EXPECT_FALSE(leftOpen) << "Escape left the dialog open without its font chooser";

  EXPECT_TRUE(PressInTheFontChooser(Qt::Key_Return, leftOpen).has_value());
  EXPECT_FALSE(leftOpen) << "Enter left the dialog open without its font chooser";
}
