#include "app/conditions.h"

#include <gtest/gtest.h>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

struct ConditionsFixture : ::testing::Test {
  ConditionsFixture() { core.InitProgramPaths(dir.dir()); }
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  ConditionsOfSale conditions{core};
};

}  // namespace

TEST_F(ConditionsFixture, MissingFilesGiveTwoMessagesInOrder) {
  ui.Answer(MsgAnswer::Ok);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(conditions.ReadConditionsText());
  EXPECT_FALSE(conditions.ReadDisclaimerText());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(ui.messages[0].text,
            "The 'Conditions of Sale' file was not found in the Quarnwick program directory. Please make sure that "
            "all of the original Quarnwick program files are located in the same directory. Please contact "
            "Quarnwick at (555) 014-2870 if you would like technical assistance");
  EXPECT_EQ(ui.messages[1].text.substr(0, 40), "The 'Disclaimer Information' file was no");
}

TEST_F(ConditionsFixture, TextsEndEveryLineWithCrLfAndAreFoundIgnoringCase) {
  dir.Write("conditns.txt", "First line\r\nSecond line");
  dir.Write("DISCLAIM.TXT", "One\nTwo\n");
  EXPECT_EQ(conditions.ReadConditionsText(), "First line\r\nSecond line\r\n");
  EXPECT_EQ(conditions.ReadDisclaimerText(), "One\r\nTwo\r\n");
}

TEST_F(ConditionsFixture, AgreeAndRefuseAreStored) {
  conditions.Agree();
  EXPECT_TRUE(core.state.ConditionsAccepted);
  EXPECT_TRUE(core.settings.Disclaimer());

  ui.Answer(MsgAnswer::Cancel);  // back to the dialog, nothing written
  EXPECT_FALSE(conditions.NotAgree());
  EXPECT_TRUE(core.settings.Disclaimer());
  EXPECT_EQ(ui.messages[0].title, "Agreement Not Selected");
  EXPECT_EQ(ui.messages[0].text, "The ordering program will close now.");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);

  ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(conditions.NotAgree());
  EXPECT_FALSE(core.state.ConditionsAccepted);
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "Disclaimer", ""), "NO");
}

TEST_F(ConditionsFixture, RefusalFromTheMenuSavesAChangedOrderFirst) {
  int saves = 0;
  auto save = [&] { return ++saves > 0; };
  core.state.ConditionsAccepted = true;
  EXPECT_FALSE(conditions.MustEndAfterMenuDialog(save));
  core.state.ConditionsAccepted = false;
  core.state.OrderChanged = true;
  EXPECT_TRUE(conditions.MustEndAfterMenuDialog(save));
  EXPECT_EQ(saves, 1);
}
