// The description box's font as the settings file and "Select Description Font" give it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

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

TEST(DescriptionFont, EscapeInTheFontChooserClosesTheDialogAsCancelDoes) {
  QPlainTextEdit box;
  bool leftOpen = false;
  WhenModalOpens(QStringLiteral("dlgDescFont"), [&leftOpen](QWidget* dialog) {
    // The customer's Escape lands in the chooser's family box, not on the dialog.
    auto* chooser = dialog->findChild<QFontDialog*>();
    ASSERT_NE(chooser, nullptr);
    auto* family = chooser->findChild<QLineEdit*>();
    QTest::keyClick(family ? static_cast<QWidget*>(family) : chooser, Qt::Key_Escape);
    QTimer::singleShot(300, dialog, [dialog, &leftOpen] {
      if (!dialog->isVisible()) return;
      leftOpen = true;
      static_cast<QDialog*>(dialog)->reject();
    });
  });
  EXPECT_FALSE(ChooseDescriptionFont(&box, nullptr).has_value());
  EXPECT_FALSE(leftOpen) << "Escape left the dialog open without its font chooser";
}
