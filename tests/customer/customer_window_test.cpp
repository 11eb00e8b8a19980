/*
 * Drives CustomerWindowLogic through a fake window port and the scripted screen, checking the
 * controls it fills, the messages it shows and what reaches the customer file. WindowFixture
 * builds on CustomerFixture: it creates a zone file so loading finds one and sets the customer
 * file status, and Open builds the logic with FakeZones, FakeWindow and a callback that counts
 * recomputes, then loads the window. Each scripted answer has to be queued with Answer before the
 * call that raises its message box, in the order the boxes appear. The last test swaps the fakes
 * for postage tables read from real zone files.
 */
#include "customer/customer_window_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "customer/customer_file_format.h"
#include "customer/field_rules.h"
#include "customer_fixture.h"
#include "orderform/postage.h"
#include "support/unwritable_dir.h"

namespace {

// Records each port call: focus keeps every control given focus, in order, so a test can compare
// the whole list, and the flags show which closing steps ran.
class FakeWindow : public CustomerWindowPort {
 public:
  void SetFocusTo(CustomerControl control) override { focus.push_back(control); }
  void ShowControlValues() override {}
  void RestoreWindowGeometry() override {}
  void ShowWindow() override { shown = true; }
  void CloseWindowNow() override { closedAtOnce = true; }
  void HandBackToMainWindow() override { handedBack = true; }
  void SaveWindowGeometry() override { geometrySaved = true; }
  void EndProgram() override { ended = true; }

  std::vector<CustomerControl> focus;
  bool shown = false, closedAtOnce = false, handedBack = false, geometrySaved = false, ended = false;
};

struct WindowFixture : CustomerFixture {
  // NoUsableFile by default, so Open leaves the controls at their defaults; Loaded makes Open fill
  // them from customer.record.
  explicit WindowFixture(CustomerFileOutcome fileStatus = CustomerFileOutcome::NoUsableFile) {
    dir.Write("ZoneINTL.BIN", "1");  // the lists come from `zones`; the file only has to exist
    customer.SetCustomerFileStatus(fileStatus);
  }
  // Any answer for a message raised while loading must be queued before this call. A second call
  // replaces the earlier logic.
  CustomerWindowLogic& Open() {
    logic = std::make_unique<CustomerWindowLogic>(customer, zones, window, [this] { ++recomputes; });
    logic->LoadCustomerWindow();
    return *logic;
  }
  // Gives the position of the name in the loaded list, or the list size when it is absent, because
  // find then returns end. It needs Open first, since it dereferences logic.
  int Country(const std::string& name) const {
    const auto& list = logic->countries();
    return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
  }

  FakeZones zones;
  FakeWindow window;
  int recomputes = 0;
  std::unique_ptr<CustomerWindowLogic> logic;
};

// A record that passes every readiness check and matches the fake zones.
CustomerRecord ReadySample() {
  CustomerRecord r = SampleRecord();
  r.ExpDate = "09/27";
  // The sample has no mail start date; this fills it with the fixture's day.
  r.MailStartDate = "04/14/2026";
  return r;
}

}  // namespace

TEST(CustomerWindow, LoadingFillsTheListsAndDefaults) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  // FakeZones lists "Canada", "USA", " ", "Mexico": the loaded list starts with USA, and the
  // second USA and the blank name are dropped.
  EXPECT_EQ(w.countries(), (std::vector<std::string>{"USA", "Canada", "Mexico"}));
  const CustomerControls& c = w.controls();
  EXPECT_EQ(c.lstCardType, 0);
  EXPECT_EQ(c.ship.lstCountry, 0);
  EXPECT_EQ(c.lstShipMethod, kShipStandard);
  // Ship and mail start dates default to the fixed day; the billing one stays empty.
  EXPECT_EQ(c.ship.txtStartDate, "04/14/2026");
  EXPECT_EQ(c.mail.txtStartDate, "04/14/2026");
  EXPECT_EQ(c.bill.txtStartDate, "");
  EXPECT_FALSE(c.bill.chkNewVisible);
  EXPECT_EQ(w.PendingShipLetter, "N");
  EXPECT_TRUE(w.WindowLoaded);
  // Status panel 1 shows the loading text first and "Ready" last.
  EXPECT_EQ(f.ui.statusTexts[1].front(), "Loading Customer Infomation...");
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
}

TEST(CustomerWindow, MissingCountryFileLeavesUsaAlone) {
  WindowFixture f;
  std::filesystem::remove(f.dir.File("ZoneINTL.BIN"));
  // This Ok answers the "File Not Found" box that Open raises.
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_EQ(f.Open().countries(), std::vector<std::string>{"USA"});
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Not Found");
  EXPECT_EQ(f.ui.messages[0].text, "The country file was not found." + std::string(kTechSupportSuffix));
}

TEST(CustomerWindow, FirstRunWithoutAccountChecksFirstOrder) {
  WindowFixture f;
  f.customer.BeginFirstRunSetup();
  // No answers the account question, so the window treats the customer as placing a first order.
  f.ui.Answer(MsgAnswer::No);
  const CustomerControls& c = f.Open().controls();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Quarnwick Customer Message");
  EXPECT_EQ(f.ui.messages[0].text, "Do you have a current account with Quarnwick?");
  EXPECT_TRUE(f.window.shown);
  EXPECT_TRUE(c.chkNewAccount);
  EXPECT_FALSE(c.txtAccNumVisible);
  EXPECT_FALSE(c.ship.chkNewVisible || c.mail.chkNewVisible || c.bill.chkNewVisible);
  EXPECT_EQ(f.window.focus, std::vector<CustomerControl>{CustomerControl::txtFirstName});
}

TEST(CustomerWindow, FillThenStoreGivesTheRecordBack) {
  WindowFixture f(CustomerFileOutcome::Loaded);
  f.customer.record = ReadySample();
  f.customer.record.ShipMethodIndex = kShipPostalService;
  f.customer.record.ShipCode = "U4";
  CustomerWindowLogic& w = f.Open();
  const CustomerControls& c = w.controls();
  EXPECT_EQ(c.lstShipMethod, kShipPostalService);  // the stored method, not the default
  // The zone comes from the digit of the stored code "U4".
  EXPECT_EQ(c.panShipZone, "Zone 4");
  // "Visa" in the sample maps to index 1, the same index CardTypeForNumber gives a number starting
  // with 4.
  EXPECT_EQ(c.lstCardType, 1);
  // "RM\r04/05/1970" is split at the carriage return into initials and birthdate.
  EXPECT_EQ(c.txtAdultInitials, "RM");
  EXPECT_EQ(c.txtBirthdate, "04/05/1970");
  EXPECT_FALSE(c.chkNewAccountVisible);  // an account number hides "First Order"
  EXPECT_EQ(w.countries()[static_cast<std::size_t>(c.bill.lstCountry)], "Canada");
  EXPECT_FALSE(w.CustomerFieldsChanged());

  const CustomerRecord before = f.customer.record;
  w.StoreCustomerFields();
  // Comparing the encoded bytes checks every stored field at once, not one by one.
  EXPECT_EQ(EncodeCustomerRecord(f.customer.record, 1), EncodeCustomerRecord(before, 1));
}

TEST(CustomerWindow, ConfirmationWithoutCarriageReturnFillsOnlyTheInitials) {
  WindowFixture f(CustomerFileOutcome::Loaded);
  f.customer.record.AdultConfirm = "RM";
  const CustomerControls& c = f.Open().controls();
  EXPECT_EQ(c.txtAdultInitials, "RM");
  EXPECT_EQ(c.txtBirthdate, "");
}

TEST(CustomerWindow, VisibilityFollowsAccountAndPayment) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  const CustomerControls& c = w.controls();
  // Typing an account number clears and hides First Order; emptying it shows the checkbox again.
  w.SetNewAccount(true);
  w.SetAccNum("123");
  EXPECT_FALSE(c.chkNewAccount);
  EXPECT_FALSE(c.chkNewAccountVisible);
  EXPECT_TRUE(c.txtAccNumVisible);
  w.SetAccNum("");
  EXPECT_TRUE(c.chkNewAccountVisible);

  // Card authorization and prepayment exclude each other: prepayment hides the card controls, the
  // billing address button and the billing "new" checkbox, and clearing it brings them back.
  w.SetCardAuthorize(true);
  EXPECT_FALSE(c.cardControlsVisible);
  w.SetPrePayment(true);
  EXPECT_TRUE(c.chkPrePayment);
  EXPECT_FALSE(c.chkCardAuthorize);
  EXPECT_FALSE(c.cardControlsVisible || c.cmdBillAddressVisible || c.bill.chkNewVisible);
  w.SetPrePayment(false);
  EXPECT_TRUE(c.cardControlsVisible && c.cmdBillAddressVisible && c.bill.chkNewVisible);

  // The button switches between the billing address panel and the payment panel, its caption
  // naming the panel a further click would show.
  w.ClickBillAddress();
  EXPECT_EQ(c.cmdBillAddressCaption, "Credit Card Info");
  EXPECT_TRUE(c.panBillingAddressVisible);
  EXPECT_FALSE(c.panPaymentVisible);
  w.ClickBillAddress();
  EXPECT_EQ(c.cmdBillAddressCaption, "Billing Address");
  EXPECT_FALSE(c.panBillingAddressVisible || c.bill.chkNewVisible);
}

TEST(CustomerWindow, CardTypeFollowsTheNumber) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  const CustomerControls& c = w.controls();
  // Thirteen digits starting with 4 choose Visa, index 1, and a manual choice of 0 is undone.
  w.SetCardNum("4222222222222");
  EXPECT_EQ(c.lstCardType, 1);
  w.ChooseCardType(0);
  EXPECT_EQ(c.lstCardType, 1);  // snaps back to Visa
  w.LeaveCardNum();
  EXPECT_TRUE(f.ui.messages.empty());

  // "4111 1111 1111" has only 12 digits, too few for Visa: the message appears, the text stays and
  // focus returns.
  w.SetCardNum("4111 1111 1111");
  f.ui.Answer(MsgAnswer::Ok);
  w.LeaveCardNum();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Credit Card Message");
  EXPECT_EQ(f.ui.messages[0].text, "The credit card number is invalid. Please re-enter.");
  EXPECT_EQ(c.txtCardNum, "4111 1111 1111");
  EXPECT_EQ(f.window.focus, std::vector<CustomerControl>{CustomerControl::txtCardNum});

  // Text without any digit is cleared.
  w.SetCardNum("abcd");
  w.LeaveCardNum();
  EXPECT_EQ(c.txtCardNum, "");
}

TEST(CustomerWindow, DateBoxesAreRewrittenOrRefused) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  CustomerControls& c = w.controls();
  c.txtExpDate = "9/27";
  w.LeaveExpDate();
  EXPECT_EQ(c.txtExpDate, "09/27");
  // "0326" gets its slash, then March 2026 falls before the fixed April 2026, so the month message
  // appears while the rewritten text is kept.
  c.txtExpDate = "0326";
  f.ui.Answer(MsgAnswer::Ok);
  w.LeaveExpDate();
  EXPECT_EQ(c.txtExpDate, "03/26");
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].text,
            "The credit card expiration month is prior to the current month. Please reenter. (Note: the format "
            "for this field should be MM/YY. Example - 09/99)");

  // An empty ship start date becomes the fixed day.
  c.ship.txtStartDate = "";
  w.LeaveShipStartDate();
  EXPECT_EQ(c.ship.txtStartDate, "04/14/2026");
  // Month 13 is refused: one beep, a message, the text left as typed and focus sent back to the
  // box.
  c.bill.txtStartDate = "13/01/2026";
  f.ui.Answer(MsgAnswer::Ok);
  w.LeaveBillStartDate();
  EXPECT_EQ(f.ui.beeps, 1);
  EXPECT_EQ(f.ui.messages.back().title, "Invalid Date");
  EXPECT_EQ(f.ui.messages.back().text, "The Billing address start date is invalid. Please reenter.");
  EXPECT_EQ(c.bill.txtStartDate, "13/01/2026");
  EXPECT_EQ(f.window.focus, std::vector<CustomerControl>{CustomerControl::txtBillStartDate});
}

TEST(ShippingRules, CountryAndStateChooseTheMethodAndZone) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  CustomerControls& c = w.controls();
  // The zip is set first so that returning to the USA can look up the zone of prefix 537.
  c.ship.txtZip = "53703";

  // Canada makes the method International and the code "I" plus Canada's zone letter "A" from
  // FakeZones.
  w.ChooseShipCountry(f.Country("Canada"));
  EXPECT_EQ(c.lstShipMethod, kShipInternational);
  EXPECT_EQ(w.PendingShipCode, "IA");
  EXPECT_EQ(c.panShipZone, "Zone A");
  w.ChooseShipMethod(kShipStandard);  // outside the USA there is only air mail
  EXPECT_EQ(c.lstShipMethod, kShipInternational);

  c.ship.txtState = "wi";
  w.LeaveShipState();
  EXPECT_EQ(c.ship.txtState, "WI");
  // Index 0 is the USA; prefix 537 maps to " 4" in FakeZones, and the code drops the space: "N4".
  w.ChooseShipCountry(0);
  EXPECT_EQ(c.lstShipMethod, kShipStandard);
  EXPECT_EQ(w.PendingShipCode, "N4");
  EXPECT_EQ(c.panShipZone, "Zone 4");

  w.ChooseShipMethod(kShipPostalService);  // allowed for any state
  EXPECT_EQ(w.PendingShipCode, "U4");
  w.ChooseShipMethod(kShipInternational);  // never inside the USA
  EXPECT_EQ(c.lstShipMethod, kShipStandard);
  EXPECT_EQ(w.PendingShipCode, "N4");

  // Hawaii forces Postal Service; zip 96813 then gives prefix 968, zone " 8", code "U8".
  c.ship.txtState = "hi";
  w.LeaveShipState();
  EXPECT_EQ(c.lstShipMethod, kShipPostalService);
  EXPECT_EQ(w.PendingShipLetter, "U");
  c.ship.txtZip = "96813";
  w.LeaveShipZip();
  EXPECT_EQ(w.PendingShipCode, "U8");

  // Leaving for Mexico and coming back keeps Postal Service because the state is still HI, and the
  // code is rebuilt from the zip.
  w.ChooseShipCountry(f.Country("Mexico"));
  w.ChooseShipCountry(0);  // back to the USA with a Postal Service state
  EXPECT_EQ(c.lstShipMethod, kShipPostalService);
  EXPECT_EQ(w.PendingShipCode, "U8");

  // "96" is shorter than a three-digit prefix, so code and zone stay empty; "99999" gives prefix
  // 999, which FakeZones lacks.
  c.ship.txtZip = "96";
  w.LeaveShipZip();
  EXPECT_EQ(w.PendingShipCode, "");
  EXPECT_EQ(c.panShipZone, "");
  c.ship.txtZip = "99999";  // no zone for the prefix
  w.LeaveShipZip();
  EXPECT_EQ(w.PendingShipCode, "");
}

TEST(ShippingRules, AnEmptyStoredCodeKeepsTheMethodLetter) {
  WindowFixture f(CustomerFileOutcome::Loaded);
  // ShipCode is left unset here; the Standard method alone supplies the letter N.
  f.customer.record.ShipMethodIndex = kShipStandard;
  CustomerWindowLogic& w = f.Open();
  w.controls().ship.txtZip = "53703";
  w.LeaveShipZip();
  EXPECT_EQ(w.PendingShipCode, "N4");
}

TEST(CustomerWindowSave, ReadinessFailureWritesNothingAndLeavesNoChanges) {
  WindowFixture f;
  CustomerWindowLogic& w = f.Open();
  // With only a last name typed, saving stops at the account number check.
  w.controls().txtLastName = "Smith";
  f.ui.Answer(MsgAnswer::Ok);
  w.SaveCustomerInfo();
  EXPECT_EQ(f.ui.messages.at(0).title, "No Account Number Entered");
  EXPECT_EQ(f.window.focus, std::vector<CustomerControl>{CustomerControl::txtAccNum});
  EXPECT_FALSE(std::filesystem::exists(f.CustomerFile()));
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
  // After the refused save the window does not count as changed, so closing raises no second
  // message.
  EXPECT_FALSE(w.CustomerFieldsChanged());
  EXPECT_TRUE(w.CloseCustomerWindow());  // asks nothing
  EXPECT_EQ(f.ui.messages.size(), 1u);
}

TEST(CustomerWindowSave, CompleteInformationIsWritten) {
  WindowFixture f(CustomerFileOutcome::Loaded);
  f.customer.record = ReadySample();
  CustomerWindowLogic& w = f.Open();
  w.controls().txtFirstName = "Anna";
  w.SaveCustomerInfo();
  EXPECT_TRUE(f.customer.CustomerInfoComplete());
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Save successful");
  CustomerRecord onDisk;
  // The file is decoded back to show the typed first name reached disk.
  DecodeCustomerRecord(f.dir.Read("CustInfo.BIN"), onDisk);
  EXPECT_EQ(onDisk.FirstName, "Anna");
}

TEST(CustomerWindowClose, TheThreeAnswersToVerifySave) {
  struct Case {
    MsgAnswer answer;
    bool closes;
    bool written;
  };
  // Yes saves and closes, No closes without writing and Cancel keeps the window open. Each close
  // hands back to the main window, saves the geometry, marks the window closed and runs the
  // recompute callback once.
  for (const Case& c : {Case{MsgAnswer::Yes, true, true}, Case{MsgAnswer::No, true, false},
                        Case{MsgAnswer::Cancel, false, false}}) {
    WindowFixture f(CustomerFileOutcome::Loaded);
    f.customer.record = ReadySample();
    CustomerWindowLogic& w = f.Open();
    // Marked open after Open so that closing can be seen to clear the mark.
    f.customer.MarkCustomerWindowOpen();
    w.controls().txtMidName = "Z";
    f.ui.Answer(c.answer);
    EXPECT_EQ(w.CloseCustomerWindow(), c.closes);
    ASSERT_EQ(f.ui.messages.size(), 1u);
    EXPECT_EQ(f.ui.messages[0].title, "Verify Save");
    EXPECT_EQ(f.ui.messages[0].text,
              "Customer information has changed. Would you like to save the new information?");
    EXPECT_EQ(f.ui.messages[0].icon, MsgIcon::Critical);
    EXPECT_EQ(f.ui.messages[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(std::filesystem::exists(f.CustomerFile()), c.written);
    EXPECT_EQ(f.window.handedBack, c.closes);
    EXPECT_EQ(f.window.geometrySaved, c.closes);
    EXPECT_EQ(f.customer.CustomerWindowOpen(), !c.closes);
    // A new shipping code may change the totals.
    EXPECT_EQ(f.recomputes, c.closes ? 1 : 0);
  }
}

// The main window's status bar tells how the last save here ended, never nothing.
TEST(CustomerWindowClose, TheMainWindowShowsTheLastSaveOutcome) {
  // Each path ends in one close; the last text of status panel 1 must match the expected outcome.
  enum Path { NoSave, Saved, SaveFailed, SavedOnClose };
  const struct {
    Path path;
    const char* status;
  } cases[] = {{NoSave, "Ready"},
               {Saved, "Save successful"},
               {SaveFailed, "Save ERROR"},
               {SavedOnClose, "Save successful"}};
  for (const auto& c : cases) {
    WindowFixture f(CustomerFileOutcome::Loaded);
    f.customer.record = ReadySample();
    CustomerWindowLogic& w = f.Open();
    w.controls().txtMidName = 'Z';
    if (c.path == Saved) w.SaveCustomerInfo();
    if (c.path == SaveFailed) {
      // The directory is unwritable only inside this block, so it is writable again by the time
      // the window closes. When Works is false the case is skipped through continue, so SaveFailed
      // does not run everywhere.
      ScopedUnwritableDir unwritable(f.dir.path().string());
      if (!unwritable.Works()) continue;
      f.ui.Answer(MsgAnswer::Ok);  // "File Write Error"
      w.SaveCustomerInfo();
    }
    // NoSave refuses the Verify Save question and SavedOnClose accepts it.
    if (c.path == NoSave) f.ui.Answer(MsgAnswer::No);
    if (c.path == SavedOnClose) f.ui.Answer(MsgAnswer::Yes);
    EXPECT_TRUE(w.CloseCustomerWindow());
    EXPECT_EQ(f.ui.statusTexts[1].back(), c.status) << c.status;
  }
}

TEST(CustomerWindowClose, YesWithMissingAccountKeepsTheWindowOpen) {
  WindowFixture f(CustomerFileOutcome::Loaded);
  f.customer.record = ReadySample();
  CustomerWindowLogic& w = f.Open();
  // An empty account number makes the save started by Yes fail, so the account message comes
  // second, after Verify Save, and the window stays open.
  w.SetAccNum("");
  f.ui.Answer(MsgAnswer::Yes);
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(w.CloseCustomerWindow());
  EXPECT_EQ(f.ui.messages.at(1).title, "No Account Number Entered");
  EXPECT_EQ(f.window.focus, std::vector<CustomerControl>{CustomerControl::txtAccNum});
  EXPECT_FALSE(f.customer.CustomerInfoComplete());
  EXPECT_FALSE(f.window.handedBack);
}

TEST(CustomerWindowClose, IncompleteFirstRunEndsTheProgram) {
  WindowFixture f;
  f.customer.BeginFirstRunSetup();
  f.customer.MarkCustomerWindowOpen();
  // Answers are used in order: Yes to the account question during Open, No to Verify Save at
  // close, then Ok for the closing message.
  f.ui.Answer(MsgAnswer::Yes);  // has an account
  CustomerWindowLogic& w = f.Open();
  f.ui.Answer(MsgAnswer::No);  // do not save the changes
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(w.CloseCustomerWindow());
  EXPECT_EQ(f.ui.messages.back().title, "Quarnwick Message");
  EXPECT_EQ(f.ui.messages.back().text,
            "The customer information needs to be completed and saved before you can place an order with "
            "Quarnwick.");
  EXPECT_TRUE(f.window.ended);
  EXPECT_FALSE(f.customer.CustomerWindowOpen());
  // The program ends instead of handing back, so no recompute runs.
  EXPECT_EQ(f.recomputes, 0);
}

TEST(ShippingRules, WorkOnThePostageZoneTables) {
  WindowFixture f;
  std::string usa = "1";
  usa += std::string("\x19\x02\x04\x00", 4);  // prefix 537, zone 4
  f.dir.Write("ZoneUSA.BIN", usa);
  auto country = [](const std::string& name, char zone) {
    return std::string("\x08\x00", 2) + static_cast<char>(name.size()) + '\0' + name + zone;
  };
  // The file also lists USA, which loading drops because the list already starts with USA.
  f.dir.Write("ZoneINTL.BIN", "1" + country("Canada", 'A') + country("USA", '1') + country("Japan", 'C'));
  f.core.paths.SetProgramDir(f.dir.dir());
  PostageTables tables(f.core);
  // The adapter lets the logic take the real tables as its zone lookup.
  ZoneLookupOf<PostageTables> zones(tables);
  // No recompute callback is given; this test never closes the window.
  CustomerWindowLogic w(f.customer, zones, f.window, nullptr);
  w.LoadCustomerWindow();
  EXPECT_EQ(w.countries(), (std::vector<std::string>{"USA", "Canada", "Japan"}));
  w.controls().ship.txtZip = "53703";
  w.LeaveShipZip();
  EXPECT_EQ(w.PendingShipCode, "N4");
  // Index 2 is Japan, whose zone C gives code "IC".
  w.ChooseShipCountry(2);
  EXPECT_EQ(w.PendingShipCode, "IC");
  EXPECT_TRUE(f.ui.messages.empty());
}
