/*
 * Tests StartProgram, which runs the start-up steps through a StartupHost and ends early when a
 * step's outcome says so. Also tests the main-window close step, which asks about an unsaved order
 * and stores the window geometry. FakeHost appends each step's name to a string, so the whole
 * order is compared at once, and its public flags set each step's outcome. The first-run customer
 * window closes only at a later yield of ScriptedUi, so StartProgram has to keep yielding until
 * the window reports itself closed. The last tests cover restoring the stored geometry and
 * removing leftover temporary files from the program directory.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "support/memory_geometry_store.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

// Records the order of the start-up steps and plays the customer window.
class FakeHost : public StartupHost {
 public:
  FakeHost(AppCore& core, CustomerInfo& customer, ConditionsOfSale& conditions)
      : core_(core), customer_(customer), conditions_(conditions) {}
  void LoadSettings() override { steps += "settings "; }
  bool ReadPostageAndZoneTables() override {
    steps += "tables ";
    return tablesFound;
  }
  void ShowMainWindow() override { steps += "main "; }
  CustomerFileOutcome CheckCustomerFile() override {
    steps += "customer ";
    return customerFileStatus;
  }
  void ShowFirstRunCustomerWindow() override {
    steps += "first-run ";
    // The throw comes before onYield is set, so nothing will ever close the window; the
    // last-but-one test checks that the start ends instead of waiting.
    if (customerWindowFails) throw std::runtime_error("no window");
    // The customer window closes at a later yield, having saved or not.
    auto& ui = static_cast<ScriptedUi&>(core_.ui());
    // The handler clears itself after its first run, so later yields leave the customer state
    // alone.
    ui.onYield = [this, &ui] {
      customer_.SetCustomerInfoComplete(customerSaves);
      customer_.MarkCustomerWindowClosed();
      ui.onYield = nullptr;
    };
  }
  void ShowCommunicationsSettings() override { steps += "comms "; }
  void ShowConditionsDialog() override {
    steps += "conditions ";
    // The dialog's only outcome is the accepted flag, which StartProgram reads after this step.
    conditions_.ConditionsAccepted = customerAgrees;
  }
  // This is a query, not a step, so it adds nothing to steps.
  bool LoadOrderOnStartupChecked() override { return loadOnStartup; }
  void LoadOrderForm() override { steps += "load "; }
  void ShowNoOrderFormTitle() override { steps += "no-form "; }
  void ReturnToReady() override { steps += "ready "; }

  std::string steps;
  bool tablesFound = true;
  CustomerFileOutcome customerFileStatus = CustomerFileOutcome::Loaded;
  bool customerSaves = true;
  bool customerWindowFails = false;
  bool customerAgrees = true;
  bool loadOnStartup = true;

 private:
  AppCore& core_;
  CustomerInfo& customer_;
  ConditionsOfSale& conditions_;
};

// An order form that is changed or not and counts its saves.
struct FakeOrder : UnsavedOrder {
  bool OrderChanged() const override { return changed; }
  // Every attempt is counted, whether or not it succeeds.
  bool SaveOrder() override {
    ++saves;
    return saveSucceeds;
  }
  bool changed = false;
  bool saveSucceeds = false;
  int saves = 0;
};

struct StartupFixture : ::testing::Test {
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  FixedDateSource dates{CivilDateTime{2026, 4, 14, 10, 30, 12}};
  CustomerInfo customer{core, dates};
  ConditionsOfSale conditions{core};
  // host holds references to core, customer and conditions. They are declared above it and so are
  // built first.
  FakeHost host{core, customer, conditions};
  FakeOrder order;

  bool Start() { return StartProgram(core, customer, conditions, host); }
};

}  // namespace

TEST_F(StartupFixture, RunsInItsFixedOrderAndEndsReady) {
  // Accepted beforehand, so no conditions dialog appears in the steps. Compare the refusal test,
  // where the flag is left unset and the dialog runs.
  conditions.ConditionsAccepted = true;
  EXPECT_TRUE(Start());
  EXPECT_EQ(host.steps, "settings tables main customer load ready ");
  EXPECT_EQ(ui.statusTexts[1].front(), "Loading, please wait...");
}

TEST_F(StartupFixture, EndsWithoutTheTables) {
  host.tablesFound = false;
  EXPECT_FALSE(Start());
  // Without the tables nothing after them runs, not even the main window.
  EXPECT_EQ(host.steps, "settings tables ");
}

TEST_F(StartupFixture, EndsWhenTheCustomerFileCheckSaysSo) {
  host.customerFileStatus = CustomerFileOutcome::Stop;
  EXPECT_FALSE(Start());
  // The main window is already shown when the customer-file check ends the start.
  EXPECT_EQ(host.steps, "settings tables main customer ");
}

TEST_F(StartupFixture, FirstRunLeadsToSettingsHelpMessageAndConditions) {
  host.customerFileStatus = CustomerFileOutcome::NoUsableFile;
  // One Ok is queued for the help message that follows the first-run windows.
  ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(Start());
  // After the first run come the communications settings and the conditions dialog. customerAgrees
  // lets the start go on to load the form.
  EXPECT_EQ(host.steps, "settings tables main customer first-run comms conditions load ready ");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Help Message");
  EXPECT_EQ(ui.messages[0].text,
            "Thank you for completing the information screens. Please review the Help screens for program hints "
            "and answers to common questions .");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
  // FirstRunSetup reads false once the start has finished.
  EXPECT_FALSE(customer.FirstRunSetup());
  EXPECT_EQ(customer.CustomerFileStatus(), CustomerFileOutcome::NoUsableFile);  // the window reads it
  EXPECT_EQ(ui.statusTexts[1][1], "Loading customer information screen...");
}

TEST_F(StartupFixture, FirstRunClosedWithoutSavingEndsWithNoFurtherQuestion) {
  host.customerFileStatus = CustomerFileOutcome::NoUsableFile;
  // The window closes without saving, so the start ends with no help message, settings or
  // conditions.
  host.customerSaves = false;
  EXPECT_FALSE(Start());
  EXPECT_EQ(host.steps, "settings tables main customer first-run ");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(StartupFixture, RefusedConditionsEndBeforeAnyFormLoads) {
  // ConditionsAccepted is left at its initial value, so the dialog runs and leaves it refused. No
  // form is loaded and ready is never reached.
  host.customerAgrees = false;
  EXPECT_FALSE(Start());
  EXPECT_EQ(host.steps, "settings tables main customer conditions ");
}

TEST_F(StartupFixture, WithoutLoadOnStartupTheTitleSaysNoForm) {
  conditions.ConditionsAccepted = true;
  // The form is not loaded and the title reports that there is none, yet the start still succeeds.
  host.loadOnStartup = false;
  EXPECT_TRUE(Start());
  EXPECT_EQ(host.steps, "settings tables main customer no-form ready ");
}

namespace {

using MemoryStore = MemoryGeometryStore;

}  // namespace

TEST_F(StartupFixture, CloseStepStoresGeometryByWindowState) {
  MemoryStore store;
  const TwipRect rect{100, 200, 9000, 7000};
  // In the normal state all five keys are written, with WindowState 0.
  ASSERT_TRUE(MainWindowCloseStep(core, order, store, WindowState::Normal, rect));
  EXPECT_EQ(store.values, (std::map<std::string, std::string>{{"FormLeft", "100"},
                                                              {"FormTop", "200"},
                                                              {"FormWidth", "9000"},
                                                              {"FormHeight", "7000"},
                                                              {"WindowState", "0"}}));
  // When maximised, only WindowState changes, to 2. The last normal rectangle is kept.
  ASSERT_TRUE(MainWindowCloseStep(core, order, store, WindowState::Maximised, {1, 2, 3, 4}));
  EXPECT_EQ(store.values["WindowState"], "2");
  EXPECT_EQ(store.values["FormLeft"], "100");  // the normal geometry is kept
  const auto before = store.values;
  // When minimised, nothing is written at all.
  ASSERT_TRUE(MainWindowCloseStep(core, order, store, WindowState::Minimised, {1, 2, 3, 4}));
  EXPECT_EQ(store.values, before);

  // Restoring gives the stored normal rectangle, with the maximised flag taken from WindowState 2.
  const RestoredGeometry restored = RestoreWindowGeometry(store, 20000, 15000);
  EXPECT_EQ(restored.rect, rect);
  EXPECT_TRUE(restored.maximised);
}

TEST_F(StartupFixture, RestoreDefaultsToNinetyPercentOfTheScreen) {
  MemoryStore store;
  store.values["WindowState"] = "1";  // minimised is never restored
  const RestoredGeometry restored = RestoreWindowGeometry(store, 20000, 15000);
  // With no stored rectangle the window takes 90% of 20000 x 15000, which is 18000 x 13500. It is
  // centred with margins of 1000 and 750.
  EXPECT_EQ(restored.rect, (TwipRect{1000, 750, 18000, 13500}));
  EXPECT_FALSE(restored.maximised);
}

TEST_F(StartupFixture, CloseWithUnsavedOrderAsksAndHonoursEachAnswer) {
  MemoryStore store;
  order.changed = true;

  // Cancel abandons the close before any geometry is written.
  ui.Answer(MsgAnswer::Cancel);
  EXPECT_FALSE(MainWindowCloseStep(core, order, store, WindowState::Normal, {}));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Order Not Saved");
  // A bare CR separates the two sentences.
  EXPECT_EQ(ui.messages[0].text, "Your order has not been saved.\rDo you wish to save it now?");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_TRUE(store.values.empty());

  ui.Answer(MsgAnswer::Yes);  // the save fails: the program keeps running
  EXPECT_FALSE(MainWindowCloseStep(core, order, store, WindowState::Normal, {}));
  EXPECT_EQ(order.saves, 1);

  order.saveSucceeds = true;
  ui.Answer(MsgAnswer::Yes);
  EXPECT_TRUE(MainWindowCloseStep(core, order, store, WindowState::Normal, {}));
  EXPECT_EQ(order.saves, 2);

  // No closes without saving, so the save count stays at 2.
  ui.Answer(MsgAnswer::No);
  EXPECT_TRUE(MainWindowCloseStep(core, order, store, WindowState::Normal, {}));
  EXPECT_EQ(order.saves, 2);
}

TEST_F(StartupFixture, AFirstRunWindowThatFailsToOpenEndsTheProgramInsteadOfWaiting) {
  host.customerFileStatus = CustomerFileOutcome::NoUsableFile;
  host.customerWindowFails = true;
  std::string skipped;
  // The hook receives the step that could not run and, as its reason, the message of the exception
  // thrown.
  core.feedback.onStepSkipped = [&](const std::string& step, const std::string& reason) {
    skipped += step + ": " + reason + ";";
  };
  EXPECT_FALSE(Start());
  // No customer window is left counted as open, so nothing waits for it to close.
  EXPECT_FALSE(customer.CustomerWindowOpen());
  // The skipped step leaves its trace; the steps that ran leave none.
  EXPECT_EQ(skipped, "first-run customer window: no window;");
}

TEST_F(StartupFixture, LeftoverTemporaryFilesOfTheProgramGoAndNothingElse) {
  TempDir dir;
  core.InitProgramPaths(dir.dir());
  // What a kill or a full disk leaves: downloads half-written, expansions and saves
  // cut off, the FTP data file and the order-transfer file.
  const std::vector<std::string> leftovers = {"2027_01.pr_",        "JAN2027.DS_", ".JAN2027.prD.1804289383.tmp",
                                              ".QuarNet.INI.7.tmp", "FTPDATA.TMP", "ftpcomm.tmp",
                                              "~TEMPORD.TMP"};
  // The customer's files, and names only like a temporary one.
  const std::vector<std::string> kept = {"JAN2027.PRD", "JAN2027.DSC",          "JAN2027.ORD",     "EMail.TXT",
                                         "Postage.BIN", "QuarNet.INI",          "CustInfo.BIN",    "notes.tmp",
                                         ".hidden.tmp", ".JAN2027.PRD.12a.tmp", "JAN2027.pr_.bak", "pr_"};
  for (const auto& name : leftovers) dir.Write(name, "left");
  for (const auto& name : kept) dir.Write(name, "kept");
  // Accepted so that no conditions dialog interrupts the start.
  conditions.ConditionsAccepted = true;
  EXPECT_TRUE(Start());
  // Exactly the kept names remain. ".JAN2027.PRD.12a.tmp" stays while
  // ".JAN2027.prD.1804289383.tmp" goes, and "JAN2027.pr_.bak" and a bare "pr_" stay while
  // "2027_01.pr_" goes.
  std::set<std::string> expected(kept.begin(), kept.end());
  EXPECT_EQ(dir.Names(), expected);
}
