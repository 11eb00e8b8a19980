/*
 * Checks ConditionsOfSale: reading the conditions and disclaimer texts from the program directory,
 * the warnings shown when those files are missing, storing agreement or refusal in the settings,
 * and reading the stored answer back. Each test gets a fresh fixture whose core points at an empty
 * temporary directory, so a file exists only where the test writes it. ScriptedUi records every
 * message shown and answers them in the order queued by Answer. A test must therefore queue its
 * answers before the call that shows the message.
 */
#include "app/conditions.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

struct ConditionsFixture : ::testing::Test {
  // InitProgramPaths runs in the constructor body, after every member has been built. Members are
  // built in declaration order, so dir, clock and ui already exist when core is made from them.
  ConditionsFixture() { core.InitProgramPaths(dir.dir()); }
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  ConditionsOfSale conditions{core};
};

}  // namespace

TEST_F(ConditionsFixture, MissingFilesGiveTwoMessagesInOrder) {
  // One answer for each missing-file warning. Both reads then return false.
  ui.Answer(MsgAnswer::Ok);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(conditions.ReadConditionsText());
  EXPECT_FALSE(conditions.ReadDisclaimerText());
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(
      ui.messages[0].text,
      "The 'Conditions of Sale' file was not found in the Quarnwick program directory. Please make sure that "
      "all of the original Quarnwick program files are located in the same directory. Please contact "
      "Quarnwick at (555) 014-2870 if you would like technical assistance");
  // Only the first 40 characters are compared, which is enough to tell which file the second
  // warning is about.
  EXPECT_EQ(ui.messages[1].text.substr(0, 40), "The 'Disclaimer Information' file was no");
}

TEST_F(ConditionsFixture, TextsEndEveryLineWithCrLfAndAreFoundIgnoringCase) {
  // Both files are found whatever the case of their names. A last line without a line end, and
  // lines ending in LF alone, both come back ending in CR LF.
  dir.Write("conditns.txt", "First line\r\nSecond line");
  dir.Write("DISCLAIM.TXT", "One\nTwo\n");
  EXPECT_EQ(conditions.ReadConditionsText(), "First line\r\nSecond line\r\n");
  EXPECT_EQ(conditions.ReadDisclaimerText(), "One\r\nTwo\r\n");
}

TEST_F(ConditionsFixture, AgreeAndRefuseAreStored) {
  conditions.Agree();
  EXPECT_TRUE(conditions.ConditionsAccepted);
  EXPECT_TRUE(core.settings.Disclaimer());

  // Cancel on the closing warning makes NotAgree return false. The YES stored by Agree is left as
  // it was.
  ui.Answer(MsgAnswer::Cancel);  // back to the dialog, nothing written
  EXPECT_FALSE(conditions.NotAgree());
  EXPECT_TRUE(core.settings.Disclaimer());
  EXPECT_EQ(ui.messages[0].title, "Agreement Not Selected");
  EXPECT_EQ(ui.messages[0].text, "The ordering program will close now.");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);

  ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(conditions.NotAgree());
  EXPECT_FALSE(conditions.ConditionsAccepted);
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "Disclaimer", ""), "NO");
}

TEST_F(ConditionsFixture, RefusalFromTheMenuSavesAChangedOrderFirst) {
  struct Order : UnsavedOrder {
    bool OrderChanged() const override { return changed; }
    bool SaveOrder() override { return ++saves > 0; }
    bool changed = false;
    int saves = 0;
  } order;
  // While the conditions stay accepted the program need not end, even with a changed order, and
  // nothing is saved.
  conditions.ConditionsAccepted = true;
  order.changed = true;
  EXPECT_FALSE(conditions.MustEndAfterMenuDialog(order));
  conditions.ConditionsAccepted = false;
  order.changed = false;
  EXPECT_TRUE(conditions.MustEndAfterMenuDialog(order));
  EXPECT_EQ(order.saves, 0);
  // After a refusal with a changed order, the order is saved once before the program is told to
  // end.
  order.changed = true;
  EXPECT_TRUE(conditions.MustEndAfterMenuDialog(order));
  EXPECT_EQ(order.saves, 1);
}

TEST_F(ConditionsFixture, OnlyYesInCapitalsCountsAsAccepted) {
  // Only the exact value YES counts as accepted. Lower case and an empty value both read as
  // refusal.
  const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", false}, {"", false}};
  for (const auto& [stored, accepted] : cases) {
    core.settings.WriteSetting("OrderInfo", "Disclaimer", stored);
    conditions.LoadConditionsAccepted();
    EXPECT_EQ(conditions.ConditionsAccepted, accepted) << stored;
  }
}
