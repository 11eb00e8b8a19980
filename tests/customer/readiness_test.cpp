/*
 * Tests CheckOrderReadiness, which checks a customer record against a fixed current time and shows
 * one Ok warning for the first missing or invalid field. Only when the caller is the customer
 * window does it also pass that field's control to a focus callback. kSteps lists the checks in
 * the order they are applied. Each entry pairs a change that breaks one field with the title, the
 * two caller-specific texts and the control to focus. ReadyRecord passes every check, so breaking
 * fields on a copy of it isolates one check at a time.
 */
#include "customer/readiness.h"

#include <gtest/gtest.h>

#include "customer_fixture.h"

namespace {

// A fixed "now", so the expiry checks never depend on the real clock. ReadyRecord's expiry falls
// in this same month and still counts as current.
const CivilDateTime kToday{2026, 4, 14, 10, 30, 12};

// Passes every check: an account number, a last name, card payment mode 0 with a card number, a
// current expiry date and a CSC, and a shipping code.
CustomerRecord ReadyRecord() {
  CustomerRecord r;
  r.AccNum = 48213;
  r.LastName = "Smith";
  r.PaymentMode = 0;
  r.CardNum = "4111111111111111";
  r.ExpDate = "04/26";
  r.CSC = "123";
  r.ShipCode = "N4";
  return r;
}

// One check: breakIt spoils the field, windowText and control belong to the customer window
// caller, and screenText belongs to every other caller.
struct Step {
  void (*breakIt)(CustomerRecord&);
  const char* title;
  const char* windowText;
  CustomerControl control;
  const char* screenText;
};

// The checks in their order: breaking step n of a ready record (and every later one)
// reports step n alone.
const Step kSteps[] = {
    {[](CustomerRecord& r) { r.AccNum = 0; }, "No Account Number Entered",
     "Please enter your account number or check the 'First Order' check-box.", CustomerControl::txtAccNum,
     "Please enter your account number (on the customer information screen) or check the 'First Order' "
     "check-box before placing your order."},
    {[](CustomerRecord& r) { r.LastName = "  "; }, "No Last Name Entered", "Please enter your last name.",
     CustomerControl::txtLastName,
     "Please enter your last name (on the customer information screen) before placing your order."},
    {[](CustomerRecord& r) { r.CardNum = ""; }, "No Credit Card Entered", "Please enter a credit card number.",
     CustomerControl::txtCardNum,
     "Please enter a credit card number (on the customer information screen) before placing your order."},
    {[](CustomerRecord& r) { r.ExpDate = ' '; }, "No Credit Card Expiration Date",
     "Please enter a credit card expiration date.", CustomerControl::txtExpDate,
     "Please enter a credit card expiration date (on the customer information screen) before placing your "
     "order."},
    {[](CustomerRecord& r) { r.ExpDate = "03/26"; }, "Credit Card Date Expired",
     "The credit card expiration date is not current. Please enter a new date.", CustomerControl::txtExpDate,
     "Your credit card expiration date (on the customer information screen) is older than the current month. "
     "Please update this information before placing your order."},
    {[](CustomerRecord& r) { r.CSC = ""; }, "Missing CSC Number",
     "Please enter a credit card CSC code. The CSC code number for VISA, MasterCard and Novus/Discover is the "
     "last three digits of the printed number on the back of your credit card in the signature area.",
     CustomerControl::txtCSC,
     "Please enter a credit card CSC code (on the customer information screen) before placing your order. The "
     "CSC code number for VISA, MasterCard and Novus/Discover is the last three digits of the printed number "
     "on the back of your credit card in the signature area."},
    {[](CustomerRecord& r) { r.ShipCode = ""; }, "Invalid Shipping Zip-Code",
     "Please enter a valid shipping address zip-code.", CustomerControl::txtShipZip,
     "Please enter a valid shipping address zip-code (on the customer information screen)."},
};

}  // namespace

// Breaks step `first` and every later step, and expects only step `first` to be reported.
TEST(OrderReadiness, ReportsOnlyTheFirstFailureInBothForms) {
  const int count = static_cast<int>(std::size(kSteps));
  for (int first = 0; first < count; ++first) {
    CustomerRecord record = ReadyRecord();
    // The steps are broken from last to first, because steps 3 and 4 both write ExpDate. With
    // first = 3, step 4 sets "03/26" and step 3 then blanks it, so the blank is reported. Breaking
    // them in the other order would leave the expired date and report step 4 instead.
    for (int i = count - 1; i >= first; --i) kSteps[i].breakIt(record);
    // A fresh UI with a single Ok answer for each caller, so exactly one message is allowed.
    for (const ReadinessCaller caller : {ReadinessCaller::CustomerWindow, ReadinessCaller::Elsewhere}) {
      const bool inWindow = caller == ReadinessCaller::CustomerWindow;
      ScriptedUi ui;
      ui.Answer(MsgAnswer::Ok);
      std::vector<CustomerControl> focused;
      EXPECT_FALSE(
          CheckOrderReadiness(ui, record, kToday, caller, [&](CustomerControl c) { focused.push_back(c); }));
      ASSERT_EQ(ui.messages.size(), 1u);
      const Step& step = kSteps[first];
      EXPECT_EQ(ui.messages[0].title, step.title);
      EXPECT_EQ(ui.messages[0].text, inWindow ? step.windowText : step.screenText);
      EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
      EXPECT_EQ(ui.messages[0].buttons, MsgButtons::Ok);
      if (inWindow) {
        EXPECT_EQ(focused, std::vector<CustomerControl>{step.control});
      } else {
        EXPECT_TRUE(focused.empty());
      }
    }
  }
}

// A ready record passes. AccNum 0 with NewAccount -1 (First Order) skips the account check, and
// payment modes 2 and -1 skip every card check even with the card fields empty. None of these
// shows a message.
TEST(OrderReadiness, FirstOrderAndOtherPaymentsSkipTheirChecks) {
  ScriptedUi ui;
  CustomerRecord record = ReadyRecord();
  EXPECT_TRUE(CheckOrderReadiness(ui, record, kToday, ReadinessCaller::Elsewhere));
  record.AccNum = 0;
  record.NewAccount = -1;
  EXPECT_TRUE(CheckOrderReadiness(ui, record, kToday, ReadinessCaller::Elsewhere));
  for (std::int16_t mode : {std::int16_t{2}, std::int16_t{-1}}) {
    record.PaymentMode = mode;
    record.CardNum = record.ExpDate = record.CSC = "";
    EXPECT_TRUE(CheckOrderReadiness(ui, record, kToday, ReadinessCaller::Elsewhere)) << mode;
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The customer's own CheckOrderReadiness uses focusInCustomerWindow only for the window caller.
// The fixture's empty record fails first on the account number, and one Ok is queued for each
// call.
TEST(OrderReadiness, CustomerInfoFocusesOnlyInTheWindowForm) {
  CustomerFixture f;
  std::vector<CustomerControl> focused;
  f.customer.focusInCustomerWindow = [&](CustomerControl c) { focused.push_back(c); };
  f.ui.Answer(MsgAnswer::Ok);
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(f.customer.CheckOrderReadiness(ReadinessCaller::Elsewhere));
  EXPECT_TRUE(focused.empty());
  EXPECT_FALSE(f.customer.CheckOrderReadiness(ReadinessCaller::CustomerWindow));
  EXPECT_EQ(focused, std::vector<CustomerControl>{CustomerControl::txtAccNum});
}
