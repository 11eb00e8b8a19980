#include "app/startup.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "support/memory_geometry_store.h"
#include "support/scripted_ui.h"

namespace {

// Records the order of the start-up steps and plays the customer window.
class FakeHost : public StartupHost {
 public:
  explicit FakeHost(AppCore& core) : core_(core) {}
  void LoadSettings() override { steps += "settings "; }
  bool ReadPostageAndZoneTables() override {
    steps += "tables ";
    return tablesFound;
  }
  void ShowMainWindow() override { steps += "main "; }
  int CheckCustomerFile() override {
    steps += "customer ";
    return customerFileStatus;
  }
  void ShowFirstRunCustomerWindow() override {
    steps += "first-run ";
    if (customerWindowFails) throw std::runtime_error("no window");
    // The customer window closes at a later yield, having saved or not.
    auto& ui = static_cast<ScriptedUi&>(core_.ui());
    ui.onYield = [this, &ui] {
      core_.state.CustomerInfoComplete = customerSaves;
      core_.state.CustomerWindowOpen = false;
      ui.onYield = nullptr;
    };
  }
  void ShowCommunicationsSettings() override { steps += "comms "; }
  void ShowConditionsDialog() override {
    steps += "conditions ";
    core_.state.ConditionsAccepted = customerAgrees;
  }
  bool LoadOrderOnStartupChecked() override { return loadOnStartup; }
  void LoadOrderForm() override { steps += "load "; }
  void ShowNoOrderFormTitle() override { steps += "no-form "; }

  std::string steps;
  bool tablesFound = true;
  int customerFileStatus = -1;
  bool customerSaves = true;
  bool customerWindowFails = false;
  bool customerAgrees = true;
  bool loadOnStartup = true;

 private:
  AppCore& core_;
};

struct StartupFixture : ::testing::Test {
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  FakeHost host{core};
};

}  // namespace

TEST_F(StartupFixture, RunsInItsFixedOrderAndEndsReady) {
  core.state.ConditionsAccepted = true;
  EXPECT_TRUE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer load ");
  EXPECT_EQ(ui.statusTexts[1].front(), "Loading, please wait...");
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

TEST_F(StartupFixture, EndsWithoutTheTables) {
  host.tablesFound = false;
  EXPECT_FALSE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables ");
}

TEST_F(StartupFixture, EndsWhenTheCustomerFileCheckSaysSo) {
  host.customerFileStatus = 0;
  EXPECT_FALSE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer ");
}

TEST_F(StartupFixture, FirstRunLeadsToSettingsHelpMessageAndConditions) {
  host.customerFileStatus = 1;
  ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer first-run comms conditions load ");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Help Message");
  EXPECT_EQ(ui.messages[0].text,
            "Thank you for completing the information screens. Please review the Help screens for program hints "
            "and answers to common questions .");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
  EXPECT_FALSE(core.state.FirstRunSetup);
  EXPECT_EQ(ui.statusTexts[1][1], "Loading customer information screen...");
}

TEST_F(StartupFixture, FirstRunClosedWithoutSavingEndsWithNoFurtherQuestion) {
  host.customerFileStatus = 1;
  host.customerSaves = false;
  EXPECT_FALSE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer first-run ");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartupFixture, RefusedConditionsEndBeforeAnyFormLoads) {
  host.customerAgrees = false;
  EXPECT_FALSE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer conditions ");
}

TEST_F(StartupFixture, WithoutLoadOnStartupTheTitleSaysNoForm) {
  core.state.ConditionsAccepted = true;
  host.loadOnStartup = false;
  EXPECT_TRUE(StartProgram(core, host));
  EXPECT_EQ(host.steps, "settings tables main customer no-form ");
}

namespace {

using MemoryStore = MemoryGeometryStore;

}  // namespace

TEST_F(StartupFixture, CloseStepStoresGeometryByWindowState) {
  MemoryStore store;
  const TwipRect rect{100, 200, 9000, 7000};
  ASSERT_TRUE(MainWindowCloseStep(core, nullptr, store, WindowState::Normal, rect));
  EXPECT_EQ(store.values, (std::map<std::string, std::string>{{"FormLeft", "100"},
                                                                {"FormTop", "200"},
                                                                {"FormWidth", "9000"},
                                                                {"FormHeight", "7000"},
                                                                {"WindowState", "0"}}));
  ASSERT_TRUE(MainWindowCloseStep(core, nullptr, store, WindowState::Maximised, {1, 2, 3, 4}));
  EXPECT_EQ(store.values["WindowState"], "2");
  EXPECT_EQ(store.values["FormLeft"], "100");  // the normal geometry is kept
  const auto before = store.values;
  ASSERT_TRUE(MainWindowCloseStep(core, nullptr, store, WindowState::Minimised, {1, 2, 3, 4}));
  EXPECT_EQ(store.values, before);

  const RestoredGeometry restored = RestoreWindowGeometry(store, 20000, 15000);
  EXPECT_EQ(restored.rect, rect);
  EXPECT_TRUE(restored.maximised);
}

TEST_F(StartupFixture, RestoreDefaultsToNinetyPercentOfTheScreen) {
  MemoryStore store;
  store.values["WindowState"] = "1";  // minimised is never restored
  const RestoredGeometry restored = RestoreWindowGeometry(store, 20000, 15000);
  EXPECT_EQ(restored.rect, (TwipRect{1000, 750, 18000, 13500}));
  EXPECT_FALSE(restored.maximised);
}

TEST_F(StartupFixture, CloseWithUnsavedOrderAsksAndHonoursEachAnswer) {
  MemoryStore store;
  core.state.OrderChanged = true;
  int saves = 0;
  bool saveSucceeds = false;
  auto save = [&] {
    ++saves;
    return saveSucceeds;
  };

  ui.Answer(MsgAnswer::Cancel);
  EXPECT_FALSE(MainWindowCloseStep(core, save, store, WindowState::Normal, {}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Order Not Saved");
  EXPECT_EQ(ui.messages[0].text, "Your order has not been saved.\rDo you wish to save it now?");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(store.values.empty());

  ui.Answer(MsgAnswer::Yes);  // the save fails: the program keeps running
  EXPECT_FALSE(MainWindowCloseStep(core, save, store, WindowState::Normal, {}));
  EXPECT_EQ(saves, 1);

  saveSucceeds = true;
  ui.Answer(MsgAnswer::Yes);
  EXPECT_TRUE(MainWindowCloseStep(core, save, store, WindowState::Normal, {}));
  EXPECT_EQ(saves, 2);

  ui.Answer(MsgAnswer::No);
  EXPECT_TRUE(MainWindowCloseStep(core, save, store, WindowState::Normal, {}));
  EXPECT_EQ(saves, 2);
}

TEST_F(StartupFixture, AFirstRunWindowThatFailsToOpenEndsTheProgramInsteadOfWaiting) {
  host.customerFileStatus = 1;
  host.customerWindowFails = true;
  EXPECT_FALSE(StartProgram(core, host));
  EXPECT_FALSE(core.state.CustomerWindowOpen);
}
