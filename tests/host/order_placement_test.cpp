/*
 * Runs the order-placement command end to end inside PlacementTest, against a simulated modem
 * line, a simulated host and a fake clock. Each test queues answers for the coming message boxes
 * with ui.Answer, then calls placement.PlaceOrder (or SendOrderFile, SaveOrderPlacement or
 * SaveOrderHeader directly). It then checks the boxes shown, the requests the host logged, the
 * saved order's bytes on disk and whether the port is open. ui.onYield runs while the placement
 * code waits, so tests use it to inspect the disk mid-transfer, cut the host's answers, inject
 * port errors or press Cancel. Answers are used in the order boxes appear, so each queue must
 * match the command's sequence of questions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "placement_fixture.h"

namespace fs = std::filesystem;

namespace {

// Expected text of the success box, with \r separating its two lines; several tests compare the
// last box against it.
const std::string kThanks = "Your new order was successfully transferred.\rThanks for your order!";

}  // namespace

TEST_F(PlacementTest, SendPlacesTheOrderOverTheModemAndRecordsIt) {
  // A host balance and an offered coupon are set so the test can check afterwards that the balance
  // was fetched and the coupon recorded as applied to this form.
  line.host.account.balance = "42.10";
  core.settings.SetOfferedCoupon("AB12", "10");
  // These are the bytes the host should receive, captured before placing because the saved order
  // on disk gets the sent marker in its header after the send.
  const std::string sentBytes = OrderOnDisk();
  // Answers are queued in the order the boxes appear: Yes to the confirmation, then Ok to the
  // success box.
  ui.Answer(MsgAnswer::Yes);  // Verify Order Placement
  ui.Answer(MsgAnswer::Ok);   // File Transfer Successful
  placement.PlaceOrder();

  // Exactly two boxes means no error or extra question appeared; if the assertion fails, the last
  // box's text is printed to show what went wrong.
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[0].title, "Verify Order Placement");
  EXPECT_EQ(ui.messages[0].text,
            "Your current order will be sent to Quarnwick. Are you sure that you want to proceed?");
  ExpectLastBox("File Transfer Successful", kThanks, MsgIcon::Information);

  // The host received the customer file followed by the saved order, as they were on disk.
  ASSERT_EQ(line.host.orders.size(), 1u);
  const ReceivedOrder& order = line.host.orders[0];
  EXPECT_EQ(order.data, sentBytes);
  EXPECT_EQ(order.account, "000123");
  // The check value travels with the order and is DataCRC over the whole transmitted data, so the
  // host can test it against what arrived.
  EXPECT_EQ(order.checkValue, DataCRC(sentBytes));
  EXPECT_TRUE(order.intact);
  // The tail of the request log is the command's exchange: request message, form check with its
  // due-date text, placement check for the account, the start header, the end marker, and a
  // balance request. The start header holds the account, the check value, the length zero-padded
  // to seven digits and the marker. Comparing only the tail ignores whatever the connection sent
  // before.
  const std::vector<std::string> expected = {"2QWREQUESTMESSAGE",
                                             "May 20QWVERIFYFORMNAME",
                                             "000123QWVERIFYORDERPLACEMENT",
                                             "000123" + DataCRC(sentBytes) +
                                                 host::ZeroPadded(static_cast<long>(sentBytes.size()), 7) +
                                                 "QWSTARTOFCUSTORDERFILE",
                                             "QWENDOFCUSTORDERFILE",
                                             "000123QWREQUESTACCBAL"};
  ASSERT_GE(line.host.requests.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(line.host.requests.end() - static_cast<long>(expected.size()),
                                     line.host.requests.end()),
            expected);

  // The sent marker in the header, the lines as they were.
  EXPECT_EQ(dir.Read("MAY2026.ORD"), SavedOrderBytes(1, 1, {{2, "A1000001"}, {1, "B2000002"}}));
  // Once the order is sent, the form title gains a second line.
  EXPECT_EQ(view.title, "May 2026 Order Form - Due Date 05/20/2026\r(Order Sent to Quarnwick)");
  // Settings keep the balance without the trailing zero, while the totals panel shows two decimals
  // followed by padding.
  EXPECT_EQ(core.settings.AccountBalance(), "42.1");
  EXPECT_EQ(view.values[TotalsPanel::AccBal], "42.10  ");
  EXPECT_EQ(core.settings.LastShipFreq(), "1");
  EXPECT_EQ(core.settings.AppliedCouponCode("MAY2026"), "AB12");
  EXPECT_EQ(core.settings.AppliedCouponPercent("MAY2026"), "10");
  // After success the port is closed and the status history at index 1 ends back on Ready.
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(StatusShown("Transfer OK!"));
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
}

TEST_F(PlacementTest, ACouponsSentMarkTravelsWithTheOrderAndReachesTheDiskOnlyOnceConfirmed) {
  // With a coupon percent applied, the saved order's sent marker becomes 2; the test checks that
  // it travels with that marker but is written to disk only after the host confirms.
  form.Totals().AppliedCouponPercent = 10;
  const std::string customerFile = dir.Read("CustInfo.BIN");
  // What a crash in the middle of the transfer, or while waiting for the host, would leave.
  std::vector<std::int16_t> onDiskOnTheWay;
  // Runs each time the placement code yields. Between the start marker going out and the success
  // status, it samples the marker on disk, which is the state a crash at that moment would leave.
  ui.onYield = [&] {
    if (line.sent.find("QWSTARTOFCUSTORDERFILE") != std::string::npos && !StatusShown("Transfer OK!"))
      onDiskOnTheWay.push_back(OrderSentOnDisk());
  };
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ui.onYield = nullptr;

  ExpectLastBox("File Transfer Successful", kThanks, MsgIcon::Information);
  ASSERT_FALSE(onDiskOnTheWay.empty());
  // Every sample must read 0, meaning not sent: the count of zeros equals the number of samples.
  EXPECT_EQ(std::count(onDiskOnTheWay.begin(), onDiskOnTheWay.end(), 0), std::ssize(onDiskOnTheWay));
  // The host still sees the coupon: the saved order travels marked 2.
  ASSERT_EQ(line.host.orders.size(), 1u);
  // The host got the customer file followed by the saved order with marker 2, even though the disk
  // still read 0 while it travelled.
  EXPECT_EQ(line.host.orders[0].data, customerFile + SavedOrderBytes(1, 2, {{2, "A1000001"}, {1, "B2000002"}}));
  EXPECT_EQ(dir.Read("MAY2026.ORD"), SavedOrderBytes(1, 2, {{2, "A1000001"}, {1, "B2000002"}}));
}

TEST_F(PlacementTest, TheProgramsRulesRefuseBeforeAnyCall) {
  // Each case adds one rule-breaking condition to a passing baseline and gives the refusal text
  // expected for it.
  struct Case {
    std::string name;
    std::function<void()> setUp;
    std::string text;
  };
  // Shared suffix of the shipping-frequency refusals; these boxes use \r\n pairs rather than the
  // bare \r seen elsewhere.
  const std::string change = "\r\n\r\nPlease change this before sending your order.";
  const Case cases[] = {
      {"a first order over the Internet",
       [&] {
         core.settings.SetUseInternet(true);
         // NewAccount of -1 marks a first order, which the rules refuse over the Internet.
         info.record.NewAccount = -1;
         form.Form().SavedHeader.ShipFreq = 4;
       },
       "For first-time orders, please send your order directly to the Quarnwick computers (instead of via the "
       "Internet). This will automatically set up an account for you - and will provide you with an account "
       "number.\r\n\r\nPlease deselect the \"Use Internet\" check-box in your communications settings (menu: "
       "Options, Modem/Communications Settings) before placing this first-time order."},
      {"twice a month abroad",
       [&] {
         // ShipFreq 1 passes the baseline; 2 is refused for a non-USA country, and 4 for Hawaii or
         // ship code U4.
         form.Form().SavedHeader.ShipFreq = 2;
         info.record.ShipCountry = "Canada";
       },
       "The shipping frequency must be once-a-month for non-USA orders." + change},
      {"weekly to Hawaii",
       [&] {
         form.Form().SavedHeader.ShipFreq = 4;
         info.record.ShipState = "HI";
       },
       "The shipping frequency must be once-a-month for USPS orders." + change},
      {"weekly by the postal service",
       [&] {
         form.Form().SavedHeader.ShipFreq = 4;
         info.record.ShipCode = "U4";
       },
       "The shipping frequency must be once-a-month for USPS orders." + change},
      {"no form loaded", [&] { grid.SetVisible(false); },
       "Cannot send the order to Quarnwick - no order-form is loaded. Please choose File Open/Open Current from "
       "the "
       "menu to load an order-form."},
  };
  const CustomerRecord record = info.record;
  // Before every case the baseline is restored: the original record, ShipFreq 1, no Internet and a
  // visible grid. Only the case's own setUp can then cause the refusal.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    info.record = record;
    form.Form().SavedHeader.ShipFreq = 1;
    core.settings.SetUseInternet(false);
    grid.SetVisible(true);
    c.setUp();
    // Only an Ok is queued because a refusal is the single box, and nothing may be dialled.
    ui.Answer(MsgAnswer::Ok);
    placement.PlaceOrder();
    ASSERT_EQ(ui.messages.size(), 1u);
    ExpectLastBox("Send Order Message", c.text, MsgIcon::Information);
    EXPECT_TRUE(line.dialled.empty());
  }
  // Once a month, Hawaii and the postal service pass to the question.
  info.record = record;
  info.record.ShipState = "HI";
  form.Form().SavedHeader.ShipFreq = 1;
  core.settings.SetUseInternet(false);
  grid.SetVisible(true);
  ui.messages.clear();
  ui.Answer(MsgAnswer::No);
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Verify Order Placement");
  EXPECT_TRUE(line.dialled.empty());
}

TEST_F(PlacementTest, AFormThatIsNotTheCurrentOneIsOfferedAsCurrent) {
  // Naming another form as the current order file makes the loaded May form not current.
  core.settings.SetOrderFile("JUN2026");
  // Cancel on the offer ends the command with just that question box.
  ui.Answer(MsgAnswer::Cancel);
  placement.PlaceOrder();
  ExpectLastBox(
      "Order Not Current",
      "The order loaded is not marked as the current form. Do you wish to mark this order as the current "
      "form?",
      MsgIcon::Question);

  // No leads to an information box asking the user to open the current form, and the setting is
  // left unchanged.
  ui.messages.clear();
  ui.Answer(MsgAnswer::No);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ExpectLastBox(
      "Order Not Current",
      "Please open the current order-form before sending your order. Contact Quarnwick at (555) 014-2870 if "
      "you would like assistance.",
      MsgIcon::Information);
  EXPECT_EQ(core.settings.OrderFile(), "JUN2026");

  ui.messages.clear();
  // Yes marks the loaded form current, in settings and in form.Current(), and the command goes on
  // to the confirmation, where No stops it before any dial.
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::No);  // Verify Order Placement
  placement.PlaceOrder();
  EXPECT_EQ(core.settings.OrderFile(), "MAY2026");
  EXPECT_EQ(form.Current().CurrentFormName(), "MAY2026");
  EXPECT_TRUE(line.dialled.empty());
}

TEST_F(PlacementTest, IncompleteCustomerDataOpenTheCustomerWindow) {
  // The card number is cleared while the complete flag stays set, so the test checks that the data
  // itself is validated: the flag is reset and the customer window opened once, after one box.
  info.record.CardNum.clear();
  info.SetCustomerInfoComplete(true);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(customerWindowsShown, 1);
  EXPECT_FALSE(info.CustomerInfoComplete());
  EXPECT_TRUE(line.dialled.empty());
}

TEST_F(PlacementTest, TheOrderGoesWithItsHeaderInPacedPiecesOfAThousand) {
  // 1000 bytes of customer file and 1500 of saved order whose check value is 590.
  std::string data(2500, 'q');
  // The search assumes DataCRC is the sum of each byte times its 1-based position, mod 1000; the
  // assertion below confirms it. Positions 2496 and 2498 (weights 2497 and 2499) are left out so
  // their bytes can be tuned.
  std::uint64_t base = 0;
  for (std::size_t i = 0; i < data.size(); ++i)
    if (i != 2496 && i != 2498) base += static_cast<unsigned char>(data[i]) * (i + 1);
  bool found = false;
  // Tries byte pairs for the two free positions until the total mod 1000 is 590, stopping at the
  // first pair found.
  for (int a = 0; a < 256 && !found; ++a)
    for (int b = 0; b < 256 && !found; ++b)
      if ((base + static_cast<std::uint64_t>(a) * 2497 + static_cast<std::uint64_t>(b) * 2499) % 1000 == 590) {
        data[2496] = static_cast<char>(a);
        data[2498] = static_cast<char>(b);
        found = true;
      }
  ASSERT_EQ(DataCRC(data), "590");
  // The first 1000 bytes become the customer file and the other 1500 the saved order, so the
  // header's length field is 2500.
  dir.Write("CustInfo.BIN", data.substr(0, 1000));
  dir.Write("MAY2026.ORD", data.substr(1000));

  // Runs once at a fast rate and once at a slow one; only 2400 and below adds the extra wait
  // between data pieces.
  for (const long baud : {9600L, 2400L}) {
    SCOPED_TRACE(baud);
    core.settings.SetBaudRate(baud);
    line.answers = true;
    // Connects directly, bypassing PlaceOrder's questions; sent and pieces are cleared so only the
    // order transfer is measured.
    ASSERT_TRUE(link.ConnectToHost());
    line.sent.clear();
    line.pieces.clear();
    // The moment each piece left, from the growth of what was sent.
    std::vector<std::pair<std::size_t, std::int64_t>> departures;
    // Whenever a yield finds the sent size has grown, it logs the new size with the fake clock
    // time, giving one departure per piece.
    ui.onYield = [&] {
      if (departures.empty() || departures.back().first != line.sent.size())
        departures.emplace_back(line.sent.size(), clock.now);
    };
    const std::int64_t start = clock.now;
    EXPECT_TRUE(placement.SendOrderFile());
    ui.onYield = nullptr;
    // Header worked out: account 000123, check value 590, 2500 padded to seven digits as 0002500,
    // then the start marker, the data and the end marker.
    EXPECT_EQ(line.sent, "0001235900002500QWSTARTOFCUSTORDERFILE" + data + "QWENDOFCUSTORDERFILE");
    // Pieces: the 38-byte header (6+3+7+22), the 2500 data bytes split 1000, 1000, 500, then the
    // 20-byte end marker.
    EXPECT_EQ(line.pieces, (std::vector<std::size_t>{38, 1000, 1000, 500, 20}));
    // 0.3 s before each piece, 4 s after each but the last at 2400 bit/s, 1 s before the end.
    std::vector<double> at;
    // Departure times relative to start, converted from the clock's milliseconds to seconds.
    for (const auto& [size, when] : departures) at.push_back(static_cast<double>(when - start) / 1000.0);
    ASSERT_EQ(at.size(), 5u);
    // at[0] is the header and at[4] the end marker. The slow wait is added only to the gaps before
    // the second and third data pieces.
    const double slow = baud <= 2400 ? 4 : 0;
    EXPECT_NEAR(at[1] - at[0], 0.3, 0.05);
    EXPECT_NEAR(at[2] - at[1], slow + 0.3, 0.05);
    EXPECT_NEAR(at[3] - at[2], slow + 0.3, 0.05);
    EXPECT_NEAR(at[4] - at[3], 1.0, 0.05);
    EXPECT_EQ(link.TransferMode, TransferModeCode::TransferEnded);
    // The port is closed so the next rate starts with a fresh connection; neither run may show a
    // box.
    link.CloseCommPort(false, false);
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PlacementTest, AFirstOrderGetsItsAccountNumberStoredAtOnce) {
  // A first order with no account number; the record is written to disk so the file matches it.
  info.record.NewAccount = -1;
  info.record.AccNum = 0;
  ASSERT_TRUE(info.WriteCustomerFile());
  // Queued answers: the confirmation, the new-account box, then the success box.
  line.host.account.newAccountNumber = 4711;
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);  // New Account Started
  ui.Answer(MsgAnswer::Ok);
  // The customer file on disk has the number before the order leaves.
  bool storedBeforeSending = false;
  // After the start marker goes out but before any order reaches the host, a fresh CustomerInfo
  // re-reads the disk. It confirms the new number was saved and the first-order flag cleared, and
  // stops checking after the first success.
  ui.onYield = [&] {
    if (!line.host.orders.empty() || storedBeforeSending) return;
    if (line.sent.find("QWSTARTOFCUSTORDERFILE") != std::string::npos) {
      CustomerInfo reread(core, dates);
      storedBeforeSending = reread.ReadCustomerFile() == CustomerFileOutcome::Loaded &&
                            reread.record.AccNum == 4711 && reread.record.NewAccount == 0;
    }
  };
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 3u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "New Account Started");
  EXPECT_EQ(ui.messages[1].text,
            "Welcome to Quarnwick!  Your new account number is 4711.\rThis number has been saved in your customer "
            "information file.");
  EXPECT_TRUE(storedBeforeSending);
  EXPECT_EQ(info.record.AccNum, 4711);
  // The account request carries the due-date text; the later placement check and the order use the
  // new number padded to six digits.
  EXPECT_TRUE(Requested("May 20QWREQUESTNEWACCNUM"));
  EXPECT_TRUE(Requested("004711QWVERIFYORDERPLACEMENT"));
  ASSERT_EQ(line.host.orders.size(), 1u);
  EXPECT_EQ(line.host.orders[0].account, "004711");
  // The updated customer file is sent, and without a coupon the saved order travels with marker 0.
  EXPECT_EQ(line.host.orders[0].data,
            dir.Read("CustInfo.BIN") + SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}));
  EXPECT_EQ(ui.messages[2].title, "File Transfer Successful");
}

TEST_F(PlacementTest, TheHostsRefusalsEndTheCommandWithTheirMessages) {
  struct Case {
    std::string name;
    std::function<void()> setUp;
    std::string title;
    std::string text;
  };
  // Each case makes the host refuse at a different step; the two boxes expected are the
  // confirmation and the refusal.
  const Case cases[] = {
      {"account not set up",
       [&] {
         info.record.NewAccount = -1;
         line.host.account.newAccountError = true;
       },
       "Account Setup Error",
       "We're sorry - an error occurred on the Quarnwick computer while setting up your new account." +
           kRetrySuffix},
      {"already processed", [&] { line.host.account.orderPlaced = true; }, "Order Already Processed",
       "Quarnwick's records show that you have sent in this order before, and that it has already been processed. "
       "Please contact Quarnwick Customer Service at 555-014-2870 if you have questions, or if you would like to "
       "make changes to your order."},
  };
  const CustomerRecord record = info.record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.beeps = 0;
    info.record = record;
    // The simulated host account is reset so one case's refusal does not carry into the next.
    line.host.account = DemoAccount{};
    c.setUp();
    ui.Answer(MsgAnswer::Yes);
    ui.Answer(MsgAnswer::Ok);
    placement.PlaceOrder();
    // A refusal ends the command: nothing reaches the host, the port is closed, one beep sounds
    // and the disk marker stays 0.
    ASSERT_EQ(ui.messages.size(), 2u);
    ExpectLastBox(c.title, c.text);
    EXPECT_TRUE(line.host.orders.empty());
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(OrderSentOnDisk(), 0);
  }
}

TEST_F(PlacementTest, AnOutOfDateFormOffersTheNewOneOnTheSameCall) {
  // The host reports the form as expired; No to the offer ends the call without sending the order.
  line.host.account.formExpired = true;
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::No);
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 2u);
  ExpectLastBox(
      "Order Due Date Expired",
      "The order that you are placing is not current and cannot be processed by Quarnwick. Would you like "
      "the new order information?");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(line.host.orders.empty());

  ui.messages.clear();
  // Yes to the offer fetches the new form on the same call, so only one dial is added and JAN2027
  // becomes the current form, while no order is sent.
  ui.Answer(MsgAnswer::Yes);  // Verify Order Placement
  ui.Answer(MsgAnswer::Yes);  // Order Due Date Expired
  ui.Answer(MsgAnswer::Yes);  // Verify Order-Form Retrieval
  ui.Answer(MsgAnswer::Ok);   // Download Successful
  const std::size_t calls = line.dialled.size();
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 4u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[3].title, "Download Successful");
  EXPECT_EQ(line.dialled.size(), calls + 1);
  EXPECT_TRUE(line.host.orders.empty());
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_EQ(OrderSentOnDisk(), 0);
}

TEST_F(PlacementTest, UnconfirmedTransfersAreSentAgainUpToFiveTimes) {
  // The host treats the first two transfers as damaged and confirms the third: three orders arrive
  // and the status shows the attempt count out of 5.
  line.host.account.damagedTransfers = 2;
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ExpectLastBox("File Transfer Successful", kThanks, MsgIcon::Information);
  EXPECT_EQ(line.host.orders.size(), 3u);
  EXPECT_TRUE(StatusShown("Sending order to Quarnwick (attempt # 3 of 5)..."));
  EXPECT_TRUE(StatusShown("Transfer ERROR - retrying..."));
  EXPECT_EQ(OrderSentOnDisk(), 1);

  // Five unconfirmed transfers: the order is not marked sent, the saved order is as it was.
  dir.Write("MAY2026.ORD", SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}));
  form.Form().SavedHeader.OrderSent = OrderSentMarker::NotSent;
  const std::string before = dir.Read("MAY2026.ORD");
  form.Totals().AppliedCouponPercent = 10;  // the saved order carries 2 while it travels
  // Five damaged transfers use up every attempt, making eight received orders across both runs.
  // The disk, the header marker and the title all stay as they were.
  line.host.account.damagedTransfers = 5;
  view.title.clear();
  ui.messages.clear();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 2u);
  ExpectLastBox(
      "File Transfer Error",
      "Your order was NOT transferred successfully (attempted 5 times). Please make sure that your modem "
      "settings are correct. Please contact Quarnwick at (555) 014-2870 if you would like technical "
      "assistance\r\rNOTE: You may need to change your baud rate to a slower setting. Some modems cannot "
      "negotiate an \"ARQ - error-correcting\" connection at their full speed.");
  EXPECT_EQ(line.host.orders.size(), 8u);
  // Skips the customer-file bytes of the last received data and compares the first four bytes of
  // the saved order with those of a marker-2 header.
  EXPECT_EQ(line.host.orders.back().data.substr(dir.Read("CustInfo.BIN").size()).substr(0, 4),
            SavedOrderBytes(1, 2, {}).substr(0, 4));
  EXPECT_EQ(dir.Read("MAY2026.ORD"), before);
  EXPECT_EQ(form.Form().SavedHeader.OrderSent, OrderSentMarker::NotSent);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(view.title, "");
}

TEST_F(PlacementTest, FailuresCloseTheLineAndLeaveTheSavedOrderAsItWas) {
  // With a coupon the travelling order would carry marker 2; every case must leave the disk at the
  // bytes captured next.
  form.Totals().AppliedCouponPercent = 10;
  const std::string before = dir.Read("MAY2026.ORD");
  struct Case {
    std::string name;
    std::function<void()> setUp;
    std::string title;
    std::string text;
    int boxes = 1;  // the port's own box comes before the message
  };
  // Lets the injected port error fire only once, so the port's own box and the steps after it do
  // not fail again.
  bool failed = false;
  const Case cases[] = {
      {"no status after the order",
       [&] {
         // Stops the host answering once the order starts, so no status follows the transfer.
         ui.onYield = [&] {
           if (line.sent.find("QWSTARTOFCUSTORDERFILE") != std::string::npos) line.answers = false;
         };
       },
       "Communications Error", "An error occurred while verifying your order transfer." + kRetrySuffix},
      {"the port fails while sending",
       [&] {
         // The port fails once, in the middle of the order.
         ui.onYield = [&] {
           if (line.sent.find("QWSTARTOFCUSTORDERFILE") != std::string::npos && !failed) {
             failed = true;
             line.outputError = "Port failure";
           }
         };
         // Any box clears the injected error, so the failure is limited to the send in progress.
         ui.onMessage = [&](const RecordedMessage&) { line.outputError.clear(); };
       },
       "File Transfer Error",
       "An error occurred while sending your order file to Quarnwick (Error: Communications error)" + kRetrySuffix,
       2},
      {"the customer file is gone", [&] { fs::remove(dir.File("CustInfo.BIN")); }, "File Transfer Error",
       "An error occurred while sending your order file to Quarnwick (Error: No such file or directory)" +
           kRetrySuffix},
      {"no answer to the form question",
       [&] {
         ui.onYield = [&] {
           if (line.sent.find("QWVERIFYFORMNAME") != std::string::npos) line.answers = false;
         };
       },
       "Communications Error", "An error occurred while verifying the current order information." + kRetrySuffix},
      {"no answer to the account request",
       [&] {
         info.record.NewAccount = -1;
         ui.onYield = [&] {
           if (line.sent.find("QWREQUESTNEWACCNUM") != std::string::npos) line.answers = false;
         };
       },
       "Communications Error",
       "An error occurred while requesting a new account number from Quarnwick." + kRetrySuffix},
      {"no answer to the placement check",
       [&] {
         ui.onYield = [&] {
           if (line.sent.find("QWVERIFYORDERPLACEMENT") != std::string::npos) line.answers = false;
         };
       },
       "Communications Error", "An error occurred while checking order information." + kRetrySuffix},
  };
  const std::string customerFile = dir.Read("CustInfo.BIN");
  // The line, the first-order flag and the customer file are reset before each case, since earlier
  // cases change them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.beeps = 0;
    line.answers = true;
    line.outputError.clear();
    line.sent.clear();
    info.record.NewAccount = 0;
    dir.Write("CustInfo.BIN", customerFile);
    c.setUp();
    ui.Answer(MsgAnswer::Yes);
    // Yes to the confirmation, then one Ok for each box the case expects.
    for (int i = 0; i < c.boxes; ++i) ui.Answer(MsgAnswer::Ok);
    placement.PlaceOrder();
    // Hooks are cleared after each run so they cannot fire during the next case.
    ui.onYield = nullptr;
    ui.onMessage = nullptr;
    line.outputError.clear();
    ExpectLastBox(c.title, c.text);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(dir.Read("MAY2026.ORD"), before);
    EXPECT_EQ(form.Form().SavedHeader.OrderSent, OrderSentMarker::NotSent);
    EXPECT_GE(ui.beeps, 1);
  }
}

TEST_F(PlacementTest, ACancelWhileWaitingForTheConfirmationEndsWithTheCancelMessage) {
  // Once the end marker is out and the cancel dialog is showing, the host stops answering and
  // Cancel is pressed while the command waits for confirmation.
  ui.onYield = [&] {
    if (line.sent.find("QWENDOFCUSTORDERFILE") != std::string::npos && ui.cancelDialogOpen) {
      line.answers = false;
      ui.PressCancel();
    }
  };
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ExpectLastBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
  // A cancel at that point leaves the disk marker at 0 and the port closed.
  EXPECT_EQ(OrderSentOnDisk(), 0);
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(PlacementTest, ACancelBetweenThePiecesStopsTheOrderAtOnce) {
  // An order of many pieces on a slow line, with a coupon marking the saved order on its way.
  std::string lines;
  // A thousand item lines make the saved order big enough to need many pieces at 2400.
  for (int i = 0; i < 1000; ++i) AppendSavedOrderItem(lines, 1, 'X' + std::to_string(1000000 + i));
  dir.Write("MAY2026.ORD", SavedOrderBytes(1, 0, {}) + lines);
  const std::string before = dir.Read("MAY2026.ORD");
  form.Totals().AppliedCouponPercent = 10;
  core.settings.SetBaudRate(2400);
  std::int64_t pressedAt = 0;
  // Presses Cancel once, after more than 3000 bytes have gone and while the cancel dialog is open,
  // and records the fake time of the press.
  ui.onYield = [&] {
    if (pressedAt == 0 && line.sent.size() > 3000 && ui.cancelDialogOpen) {
      pressedAt = clock.now;
      ui.PressCancel();
    }
  };
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ExpectLastBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
  // Measured in fake-clock milliseconds; the end marker must never go out and the host must
  // receive nothing.
  EXPECT_LT(clock.now - pressedAt, 20'000);  // not the minute the rest would have taken
  EXPECT_EQ(line.sent.find("QWENDOFCUSTORDERFILE"), std::string::npos);
  EXPECT_TRUE(line.host.orders.empty());
  EXPECT_EQ(dir.Read("MAY2026.ORD"), before);
  EXPECT_EQ(form.Form().SavedHeader.OrderSent, OrderSentMarker::NotSent);
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(PlacementTest, SaveOrderPlacementClearsTheNewAddressSwitchesAndMarksTheCoupon) {
  // Sets the new-address switch to -1 and applies a coupon before saving the placement directly.
  info.record.NewMailAddress = -1;
  form.Totals().AppliedCouponPercent = 5;
  placement.SaveOrderPlacement();
  EXPECT_EQ(info.record.NewMailAddress, 0);
  // A fresh reader confirms the cleared switch reached the customer file, not just the in-memory
  // record.
  CustomerInfo reread(core, dates);
  ASSERT_EQ(reread.ReadCustomerFile(), CustomerFileOutcome::Loaded);
  EXPECT_EQ(reread.record.NewMailAddress, 0);
  EXPECT_EQ(OrderSentOnDisk(), 2);
  EXPECT_EQ(dir.Read("MAY2026.ORD"), SavedOrderBytes(1, 2, {{2, "A1000001"}, {1, "B2000002"}}));

  // A saved order that cannot be rewritten is reported.
  fs::remove(dir.File("MAY2026.ORD"));
  // Putting a directory where the saved order was makes the header rewrite fail.
  fs::create_directory(dir.File("MAY2026.ORD"));
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(placement.SaveOrderHeader());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Save Error");
  // rfind from position 0 checks that the message starts with this text; the error description
  // after it depends on the system.
  EXPECT_EQ(ui.messages[0].text.rfind("An error occurred while saving the order placement information. Please "
                                      "contact Quarnwick for technical assistance. (Error description: ",
                                      0),
            0u);
  // After the failure, the status history at index 1 ends on ERROR.
  EXPECT_EQ(ui.statusTexts[1].back(), "ERROR");
}
