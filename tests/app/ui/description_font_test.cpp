// The description box's font as the settings file and "Select Description Font" give it.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>

#include "app/ui/description_font.h"
#include "base/ui/cp1252.h"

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
