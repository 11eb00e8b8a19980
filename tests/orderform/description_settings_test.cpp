/*
 * Tests LoadDescriptionSettings, which reads the find-in-descriptions flag and the description box
 * share from the Options section of QuarNet.INI into the form. Without stored values these come
 * out as 0 and 18.
 */
#include <gtest/gtest.h>

#include "order_form_fixture.h"

TEST_F(OrderFormTest, DescriptionSettingsTakeTheirDefaultsAndStoredValues) {
  form.LoadDescriptionSettings();
  EXPECT_EQ(form.FindInDescriptionsFlag, 0);
  EXPECT_EQ(form.DescriptionBoxPercent, 18);

  dir.Write("QuarNet.INI", "[Options]\r\nFindInDescriptions=1\r\nDescWindowPercent=40.7\r\n");
  form.LoadDescriptionSettings();
  EXPECT_EQ(form.FindInDescriptionsFlag, 1);
  // The stored 40.7 is read as 40, its whole part.
  EXPECT_EQ(form.DescriptionBoxPercent, 40);
}

TEST_F(OrderFormTest, ADescriptionShareOutOfRangeIsResetAndStored) {
  // Each of these is either outside 10 to 90 or not a number, so the share falls back to 18 and 18
  // is written back.
  for (const char* stored : {"95", "9", "0", "wide"}) {
    dir.Write("QuarNet.INI", std::string("[Options]\r\nDescWindowPercent=") + stored + "\r\n");
    form.LoadDescriptionSettings();
    EXPECT_EQ(form.DescriptionBoxPercent, 18) << stored;
    EXPECT_EQ(core.settings.ReadSetting("Options", "DescWindowPercent", ""), "18") << stored;
  }
  for (const char* stored : {"10", "90"}) {
    dir.Write("QuarNet.INI", std::string("[Options]\r\nDescWindowPercent=") + stored + "\r\n");
    form.LoadDescriptionSettings();
    EXPECT_EQ(form.DescriptionBoxPercent, std::stoi(stored));
  }
}
