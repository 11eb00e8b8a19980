/*
 * Tests the account exchanges with the host: reading a coupon field, fetching the balance and the
 * coupon offer, checking for host messages, and the interactive balance update. Each fixture test
 * runs on the simulated modem and demo host in virtual time, and ConnectAndOpen clears what was
 * sent, so `line.sent` holds only the exchange under test. Failures are caused by making the host
 * silent and scheduling bytes on the line. The box each failure shows is answered in advance with
 * `ui.Answer`. The checks cover the request bytes, the stored settings, the totals panel, the
 * boxes shown and whether the port stays open.
 */
#include <gtest/gtest.h>

#include "host_fixture.h"

// The cases pin ParseCouponField. Text before the first bar is the code and text after it is the
// percent. A missing or empty percent gives 0, "7,5" reads as 7, and with a second bar ("A|B|3")
// the code is still "A" but the percent is 0.
TEST(CouponField, CodeAndPercent) {
  struct Case {
    std::string field, code;
    double percent;
  };
  const Case cases[] = {
      {"AB12|10", "AB12", 10}, {"AB12", "AB12", 0}, {"", "", 0},     {"X|7.5", "X", 7.5},
      {"X|7,5", "X", 7},       {"X|", "X", 0},      {"|15", "", 15}, {"A|B|3", "A", 0},
  };
  for (const Case& c : cases) {
    const CouponOffer offer = ParseCouponField(c.field);
    EXPECT_EQ(offer.code, c.code) << c.field;
    EXPECT_DOUBLE_EQ(offer.percent, c.percent) << c.field;
  }
}

TEST_F(HostTest, BalanceIsStoredWithTodaysDateAndLeavesTheOrderAsItWas) {
  line.host.account.balance = "-123.45";  // two blanks before it in the field
  ConnectAndOpen();
  // Both values of the order-changed flag are tried, to show that the balance exchange leaves the
  // flag as it found it rather than setting or clearing it.
  for (const bool changed : {false, true}) {
    changed ? form.Form().MarkOrderChanged() : form.Form().ClearOrderChanged();
    line.sent.clear();
    EXPECT_EQ(account.GetAccountBalance(), kExchangeDone);
    // The request is the six-digit account field "000123" followed by the keyword, so account 123
    // gives exactly these bytes.
    EXPECT_EQ(line.sent, "000123QWREQUESTACCBAL");
    EXPECT_EQ(core.settings.AccountBalance(), "-123.45");
    EXPECT_EQ(core.settings.AccountBalanceDate(), "04/15");
    // The panel shows two trailing blanks after the value, while the stored setting has none.
    EXPECT_EQ(view.values[TotalsPanel::AccBal], "-123.45  ");
    // The caption starts with the stored balance date.
    EXPECT_EQ(view.captions[TotalsPanel::AccBal], "04/15 Acct Balance ");
    EXPECT_EQ(form.Form().OrderChanged(), changed);
  }
  // A successful exchange keeps the port open for the next one.
  EXPECT_TRUE(link.PortOpen());
  EXPECT_TRUE(ui.messages.empty());
}

// For each field, the stored offer must equal what ParseCouponField gives, so the parsing rules
// above carry over to the exchange. The previously applied coupon ("OLD", 5) is reset before every
// round and must always be cleared, even when the host's field is empty.
TEST_F(HostTest, CouponOfferIsStoredAndClearsTheAppliedCoupon) {
  ConnectAndOpen();
  for (const std::string field : {"AB12|10", "AB12", ""}) {
    SCOPED_TRACE(field);
    line.host.account.coupon = field;
    form.Totals().AppliedCouponCode = "OLD";
    form.Totals().AppliedCouponPercent = 5;
    line.sent.clear();
    EXPECT_EQ(account.GetCouponInfo(), kExchangeDone);
    EXPECT_EQ(line.sent, "000123QWREQUESTCOUPON");
    const CouponOffer offer = ParseCouponField(field);
    EXPECT_EQ(core.settings.OfferedCouponCode(), offer.code);
    // The offered percent is stored as text, so it is parsed back before it is compared.
    EXPECT_EQ(ParseNumber(core.settings.OfferedCouponPercent()), offer.percent);
    EXPECT_EQ(form.Totals().AppliedCouponCode, "");
    EXPECT_EQ(form.Totals().AppliedCouponPercent, 0);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// The coupon from the host holds CR LF and a section header. Written raw into the INI file, it
// would start a new section. The checks: no line of the file starts with "[S]", the stored code
// has its line breaks dropped, and a setting written before keeps its value.
TEST_F(HostTest, ACouponCodeFromTheHostCannotAddSectionsOrKeys) {
  core.settings.WriteSetting("OrderInfo", "OrderFile", "MAY2026");
  line.host.account.coupon = "X\r\n[S]\r\nY";
  ConnectAndOpen();
  EXPECT_EQ(account.GetCouponInfo(), kExchangeDone);
  const std::string file = dir.Read("QuarNet.INI");
  EXPECT_EQ(file.find("\n[S]"), std::string::npos) << file;
  EXPECT_EQ(core.settings.OfferedCouponCode(), "X[S]Y");
  EXPECT_EQ(core.settings.OrderFile(), "MAY2026");
}

// With the database down, both exchanges report it, keep the stored balance "7" and leave the port
// open. With account number 0 they return done without sending a single byte.
TEST_F(HostTest, DatabaseDownAndNoAccountNumber) {
  core.settings.SetAccountBalance("7");
  line.host.account.databaseDown = true;
  ConnectAndOpen();
  EXPECT_EQ(account.GetAccountBalance(), kExchangeDatabaseDown);
  EXPECT_EQ(account.GetCouponInfo(), kExchangeDatabaseDown);
  EXPECT_EQ(core.settings.AccountBalance(), "7");
  EXPECT_TRUE(link.PortOpen());

  customer.AccNum = 0;
  line.sent.clear();
  EXPECT_EQ(account.GetAccountBalance(), kExchangeDone);
  EXPECT_EQ(account.GetCouponInfo(), kExchangeDone);
  EXPECT_EQ(line.sent, "");
  EXPECT_TRUE(ui.messages.empty());
}

// Two cases get no answer at all. The other two get a reply keyword 500 ms after the host falls
// silent, with too little before it to hold a field. Every case ends in one warning ending in the
// retry text and closes the port.
TEST_F(HostTest, UnansweredBalanceAndCouponRequestsCloseTheLine) {
  struct Case {
    std::function<std::int16_t()> exchange;
    std::string answer, title, text;
  };
  const Case cases[] = {
      {[this] { return account.GetAccountBalance(); }, "", "Communications Error",
       "An error occurred while requesting the account balance information."},
      {[this] { return account.GetCouponInfo(); }, "", "Communications Error",
       "An error occurred while requesting customer related information."},
      {[this] { return account.GetAccountBalance(); }, "12QWACCBAL", "Account Balance Update Error",
       "An error occurred while attempting to retrieve your account balance information from Quarnwick."},
      {[this] { return account.GetCouponInfo(); }, "A|1QWCOUPON", "Update Error",
       "An error occurred while attempting to retrieve your account related information from Quarnwick."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ui.messages.clear();
    // The previous round left the host silent, so answering is switched back on before connecting.
    line.answers = true;
    ConnectAndOpen();
    HostFallsSilent();
    // An answer whose field stands too close to the start of the buffer cannot be read.
    if (!c.answer.empty()) line.Deliver(c.answer, 500);
    // The Ok is queued before the exchange because the box appears during the call.
    ui.Answer(MsgAnswer::Ok);
    EXPECT_EQ(c.exchange(), kExchangeFailed);
    ExpectOneBox(c.title, c.text + kRetry);
    EXPECT_FALSE(link.PortOpen());
  }
}

// Disposition '1' keeps the message for later without showing it, '2' shows it now and goes on,
// and '0' shows it and ends the session with the port closed. An empty message under '2' shows
// nothing. `later` starts as "stale" to prove that every case overwrites it.
TEST_F(HostTest, HostMessagesByDisposition) {
  struct Case {
    bool hasMessage;
    std::string text;
    char disposition;
    bool goesOn;
    bool shownNow;
    std::string later;
  };
  const Case cases[] = {
      {false, "", '1', true, false, ""},
      {true, "Closed on\r\nFriday <b>only</b>", '1', true, false, "Closed on\r\nFriday <b>only</b>"},
      {true, "A", '2', true, true, ""},
      {true, "", '2', true, false, ""},
      {true, "Please call us", '0', false, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + c.disposition);
    ui.messages.clear();
    line.answers = true;
    ConnectAndOpen();
    line.host.account.hasMessage = c.hasMessage;
    line.host.account.message = c.text;
    line.host.account.disposition = c.disposition;
    if (c.shownNow) ui.Answer(MsgAnswer::Ok);
    std::string later = "stale";
    EXPECT_EQ(account.CheckHostMessages(2, later), c.goesOn);
    // The number passed as the first argument is sent in front of the request keyword.
    EXPECT_EQ(line.sent.rfind("2QWREQUESTMESSAGE", 0), 0u);
    EXPECT_EQ(later, c.later);
    EXPECT_EQ(link.PortOpen(), c.goesOn);
    if (c.shownNow) {
      ExpectOneBox("Message From Quarnwick", c.text, MsgIcon::None);
      EXPECT_EQ(core.feedback.StatusText(), "Ready");
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
    if (!c.hasMessage) {
      EXPECT_EQ(core.feedback.StatusText(), "No messages");
    }
    // When the session goes on, the port is still open and is closed so the next round can connect
    // again.
    if (c.goesOn) link.CloseCommPort(false, false);
  }
}

// The line carries the end keyword but no start keyword, so no message can be cut out. The check
// returns false with the communications warning.
TEST_F(HostTest, AMessageAnswerWithoutItsStartIsACommunicationsError) {
  ConnectAndOpen();
  HostFallsSilent();
  line.Deliver("garbageQWENDMESSAGE", 500);
  ui.Answer(MsgAnswer::Ok);
  std::string later;
  EXPECT_FALSE(account.CheckHostMessages(1, later));
  ExpectOneBox("Communications Error", "An error occurred while checking for messages from Quarnwick." + kRetry);
}

class UpdateAccountBalanceTest : public HostTest {
 protected:
  const std::string kQuestion =
      "Your current account balance will be retrieved from Quarnwick. Are you sure that you want to proceed?";
};

// Account number 0 gets an information box, and the empty `line.opens` shows the port was never
// opened.
TEST_F(UpdateAccountBalanceTest, ANewCustomerIsToldAndNothingIsDialled) {
  customer.AccNum = 0;
  ui.Answer(MsgAnswer::Ok);
  account.UpdateAccountBalance();
  ExpectOneBox("New Customer",
               "You cannot retrieve your account balance until you have a Quarnwick account number. This will be "
               "assigned when you place your first order.",
               MsgIcon::Information);
  EXPECT_TRUE(line.opens.empty());
}

// Answering No to the Yes/No question stops before any port is opened.
TEST_F(UpdateAccountBalanceTest, DecliningTheQuestionDialsNothing) {
  ui.Answer(MsgAnswer::No);
  account.UpdateAccountBalance();
  ExpectOneBox("Verify Update", kQuestion, MsgIcon::Question);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(line.opens.empty());
}

// With the Internet setting on, the question gets a note appended, and the update still dials
// once. After success the port is closed, with no beep and status "Ready". The balance is the demo
// account's default.
TEST_F(UpdateAccountBalanceTest, WithTheInternetOnTheBalanceStillComesOverTheModem) {
  core.settings.SetUseInternet(true);
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  account.UpdateAccountBalance();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, kQuestion +
                                     "\r\n\r\n (Note: The program will call the Quarnwick computers - the account "
                                     "balance cannot currently be obtained via the Internet.)");
  EXPECT_EQ(ui.messages[1].title, "Account Balance Updated");
  EXPECT_EQ(ui.messages[1].text, "Your account balance was retrieved and updated.");
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::Information);
  EXPECT_EQ(line.dialled.size(), 1u);
  EXPECT_EQ(core.settings.AccountBalance(), "-123.45");
  EXPECT_EQ(view.values[TotalsPanel::AccBal], "-123.45  ");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

// Both a database-down answer and a refused program version show a second box with its own title,
// close the port and leave the stored balance at "0". Messages are cleared each round, so the
// checks after the loop see only the last round. That round's question carries no Internet note.
TEST_F(UpdateAccountBalanceTest, OutcomesAfterTheCall) {
  struct Case {
    std::string name;
    bool versionOk, databaseDown;
    std::string title;
  };
  const Case cases[] = {
      {"database down", true, true, "Database Unavailable"},
      {"old program", false, false, "Software Update Notice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    line.host.account.versionOk = c.versionOk;
    line.host.account.databaseDown = c.databaseDown;
    ui.Answer(MsgAnswer::Yes);
    ui.Answer(MsgAnswer::Ok);
    account.UpdateAccountBalance();
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[1].title, c.title);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(core.settings.AccountBalance(), "0");
  }
  EXPECT_EQ(ui.messages[0].text, kQuestion);
  EXPECT_EQ(ui.messages.size(), 2u);
}

// The full database-down notice, shown with an information icon rather than the warning icon.
TEST_F(UpdateAccountBalanceTest, DatabaseUnavailableText) {
  line.host.account.databaseDown = true;
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  account.UpdateAccountBalance();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text,
            "The Quarnwick account balance database is currently unavailable and your account balance cannot be "
            "retrieved. This database is down for system maintenance each day from approximately 12:30am-6:00am "
            "CST.\r\n\r\nPlease try again later. Our apologies for the inconvenience.");
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::Information);
}
