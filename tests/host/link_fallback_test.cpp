// When one link fails for a reason of the line, the other is offered, and then the
// order-transfer file; the modem in virtual time, the Internet link a stand-in that
// reports what its FTP exchange would.

#include "host/link_fallback.h"

#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

#include "placement_fixture.h"
#include "transfer/order_transfer.h"

namespace fs = std::filesystem;

namespace {

const std::string kModemToInternet = "The order could not be sent by modem. Send it over the Internet now?";
const std::string kInternetToModem = "The order could not be sent over the Internet. Send it by modem now?";
// Appended after a reason sentence that ends without a full stop.
const std::string kTransferOffer =
    ".\r\n\r\nCreate the order-transfer file now? You can then send it to Quarnwick by other means, for example "
    "as an e-mail attachment.";

// Builds on the order-placement fixture. The Internet link is scripted to fail on the line, and
// each box is answered as it appears: from `answers` when its title is there, otherwise Yes or Ok.
class LinkFallbackTest : public PlacementTest {
 protected:
  LinkFallbackTest() {
    ScriptToFail();
    // Every question is answered Yes and every notice Ok, unless a title says otherwise.
    ui.onMessage = [this](const RecordedMessage& box) {
      const auto answer = answers.find(box.title);
      if (answer != answers.end())
        ui.Answer(answer->second);
      else
        ui.Answer(box.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
    };
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const RecordedMessage& box : ui.messages) titles.push_back(box.title);
    return titles;
  }
  // The box titled `title` (the first of them); fails when there is none.
  const RecordedMessage* Box(const std::string& title) const {
    for (const RecordedMessage& box : ui.messages)
      if (box.title == title) return &box;
    ADD_FAILURE() << "no box titled " << title;
    return nullptr;
  }
  bool Shown(const std::string& title) const {
    const std::vector<std::string> titles = Titles();
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  }
  // Clears the recorded boxes, jobs and host orders, and the open error. It also lets the host
  // answer again and drops the yield hook and the cancel flag, so every case in a loop starts
  // alike. `answers`, the settings and the Internet outcome are left as they are.
  void Reset() {
    ui.messages.clear();
    internet.jobs.clear();
    line.host.orders.clear();
    line.openError.clear();
    line.answers = true;
    line.sent.clear();
    ui.onYield = nullptr;
    core.feedback.CancelRequested = false;
  }

  // The Internet link fails on the line unless a test says otherwise.
  void ScriptToFail() {
    // The outcome "order not sent" together with `lineFailed` reports a failure of the line. The
    // server's form name is that of the order file the tests write.
    internet = ScriptedInternetLink{};
    internet.outcome = FtpStatusCode::OrderNotSent;
    internet.lineFailed = true;
    internet.serverFormName = "MAY2026";
  }

  OrderTransfer transfer{core, info, form, grid, customerWindow};
  // PlaceOrder and DownloadOrderForm try the chosen link first, and reach the other link and the
  // transfer file through these members.
  LinkFallback fallback{core, info.record, placement, download, transfer};
  std::map<std::string, MsgAnswer> answers;
};

}  // namespace

// Covers seven failures of the modem line, from a port that will not open to silence after the
// order file starts. In each, the failure's own warning comes just before the Internet offer. The
// order is verified once, submitted once over the Internet, and the host never holds a confirmed
// copy. The saved link choice stays on the modem.
TEST_F(LinkFallbackTest, EachFailureOfTheModemLineOffersTheInternetAfterItsOwnWarning) {
  const auto silentAfter = [this](const std::string& request) {
    // Once the request is among the sent bytes, the host stops answering.
    ui.onYield = [this, request] {
      if (line.sent.find(request) != std::string::npos) line.answers = false;
    };
  };
  const auto carrierLostAfter = [this](const std::string& request) {
    ui.onYield = [this, request] {
      // The check on `line.answers` makes the carrier loss happen once.
      if (line.answers && line.sent.find(request) != std::string::npos) {
        line.answers = false;
        line.Deliver("\r\nNO CARRIER\r\n");
      }
    };
  };
  const std::vector<std::pair<std::string, std::function<void()>>> failures = {
      {"Communications Error", [&] { line.openError = "No such file or directory"; }},
      {"Communications Error", [&] { line.QueueDial(DialResult::NoDialTone); }},
      {"Quarnwick Line Busy",
       [&] {
         // Ten busy results are queued so redials find the line busy too.
         for (int i = 0; i < 10; ++i) line.QueueDial(DialResult::Busy);
       }},
      {"No Answer", [&] { line.QueueDial(DialResult::NoAnswer); }},
      {"Communications Error", [&] { carrierLostAfter("QWVERIFYFORMNAME"); }},
      {"Communications Error", [&] { silentAfter("QWVERIFYORDERPLACEMENT"); }},
      {"Communications Error", [&] { silentAfter("QWSTARTOFCUSTORDERFILE"); }},
  };
  internet.outcome = FtpStatusCode::OrderSent;  // the order is on the FTP server
  for (const auto& [title, setUp] : failures) {
    // The case index, taken from the position of `setUp` in the vector, labels the failure.
    SCOPED_TRACE(std::to_string(&setUp - &failures[0].second));
    Reset();
    // Each round rewrites the saved order and marks it unsent, because the previous round sent it.
    dir.Write("MAY2026.ORD", SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}));
    form.Form().SavedHeader.OrderSent = OrderSentMarker::NotSent;
    setUp();
    fallback.PlaceOrder();
    ui.onYield = nullptr;

    const std::vector<std::string> titles = Titles();
    const auto offer = std::find(titles.begin(), titles.end(), "Order Not Sent");
    ASSERT_NE(offer, titles.end());
    ASSERT_NE(offer, titles.begin());
    EXPECT_EQ(*(offer - 1), title);  // the failed link's own warning comes first
    EXPECT_EQ(ui.messages[static_cast<std::size_t>(offer - titles.begin())].text, kModemToInternet);
    EXPECT_EQ(ui.messages[static_cast<std::size_t>(offer - titles.begin())].icon, MsgIcon::Question);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "Verify Order Placement"), 1);
    EXPECT_EQ(internet.jobs, std::vector{FtpStatusCode::SubmitJob});
    EXPECT_EQ(titles.back(), "Transfer Successful");
    EXPECT_TRUE(line.host.orders.empty() || !line.host.orders.back().confirmed);
    // The marker is 1 here, where the Internet sent the order. The test where the modem sends
    // expects 2.
    EXPECT_EQ(OrderSentOnDisk(), 1);
    EXPECT_FALSE(core.settings.UseInternet());  // the choice of link stays
  }
}

// When the order or the customer causes the failure, rather than the line, no other link is
// offered, nothing is submitted and the order stays unsent.
TEST_F(LinkFallbackTest, FailuresOfTheOrderOrTheCustomerMakeNoOffer) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"the order was processed before", [&] { line.host.account.orderPlaced = true; }},
      {"no account for a first order",
       [&] {
         info.record.NewAccount = -1;
         line.host.account.newAccountError = true;
       }},
      {"a form out of date",
       [&] {
         line.host.account.formExpired = true;
         answers["Order Due Date Expired"] = MsgAnswer::No;
       }},
      {"the program out of date", [&] { line.host.account.versionOk = false; }},
      {"the customer cancelled while dialling",
       [&] {
         line.QueueDial(DialResult::Silent);
         ui.onYield = [&] {
           if (ui.cancelDialogOpen && !line.dialled.empty()) ui.PressCancel();
         };
       }},
      {"the customer does not send", [&] { answers["Verify Order Placement"] = MsgAnswer::No; }},
      {"the customer file is gone", [&] { fs::remove(dir.File("CustInfo.BIN")); }},
  };
  // The file and the record are saved once. One case deletes the file and another changes the
  // record, so each round restores both.
  const std::string customerFile = dir.Read("CustInfo.BIN");
  const CustomerRecord record = info.record;
  for (const auto& [name, setUp] : cases) {
    SCOPED_TRACE(name);
    Reset();
    answers.clear();
    info.record = record;
    dir.Write("CustInfo.BIN", customerFile);
    line.host.account = DemoAccount{};
    setUp();
    fallback.PlaceOrder();
    ui.onYield = nullptr;
    EXPECT_FALSE(Shown("Order Not Sent"));
    EXPECT_TRUE(internet.jobs.empty());
    EXPECT_EQ(OrderSentOnDisk(), 0);
  }
}

// A version refusal in one call must not stop the offer when a later call fails on the line.
TEST_F(LinkFallbackTest, AnEarlierRefusalOfTheProgramIsNotHeldAgainstALaterFailureOfTheLine) {
  line.host.account.versionOk = false;
  fallback.PlaceOrder();
  ASSERT_TRUE(Shown("Software Update Notice"));
  EXPECT_FALSE(Shown("Order Not Sent"));

  Reset();
  line.host.account.versionOk = true;
  line.openError = "No such file or directory";
  fallback.PlaceOrder();
  EXPECT_TRUE(Shown("Order Not Sent"));
}

// The Internet fails on the line, the modem is offered and accepted, and it sends the order, which
// the host confirms. The applied coupon is recorded for the form. The saved choice of the Internet
// stays.
TEST_F(LinkFallbackTest, AFailedInternetLineOffersTheModemAndTheSentMarkerFollowsTheModem) {
  core.settings.SetUseInternet(true);
  form.Totals().AppliedCouponPercent = 10;
  core.settings.SetOfferedCoupon("AB12", "10");
  internet.lineFailed = true;
  fallback.PlaceOrder();

  ASSERT_NE(Box("Order Not Sent"), nullptr);
  EXPECT_EQ(Box("Order Not Sent")->text, kInternetToModem);
  EXPECT_EQ(Box("Verify Order Placement")->text,
            "Your current order will be sent to Quarnwick (via the Internet). Are you sure that you want to "
            "proceed?");
  EXPECT_EQ(internet.jobs, std::vector{FtpStatusCode::SubmitJob});
  ASSERT_EQ(line.host.orders.size(), 1u);
  EXPECT_TRUE(line.host.orders[0].confirmed);
  EXPECT_EQ(Titles().back(), "File Transfer Successful");
  // Sent with the coupon, by the modem's own bookkeeping.
  EXPECT_EQ(OrderSentOnDisk(), 2);
  EXPECT_EQ(core.settings.AppliedCouponCode("MAY2026"), "AB12");
  EXPECT_TRUE(core.settings.UseInternet());
}

// Endings of the Internet attempt that are not a line failure offer nothing, and the modem port is
// never opened.
TEST_F(LinkFallbackTest, TheInternetsOtherEndingsOfferNothing) {
  core.settings.SetUseInternet(true);
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"no failure of the connection", [&] { internet.lineFailed = false; }},
      {"a newer form fetched instead",
       [&] {
         internet.outcome = FtpStatusCode::NewerFormFetched;
         internet.lineFailed = false;
       }},
      {"cancelled",
       [&] {
         // The cancel comes during the job while `lineFailed` is still true, so a cancel outweighs
         // a line failure.
         internet.run = [&](FtpStatusCode) {
           core.feedback.CancelRequested = true;
           return FtpStatusCode::OrderNotSent;
         };
       }},
  };
  for (const auto& [name, setUp] : cases) {
    SCOPED_TRACE(name);
    Reset();
    ScriptToFail();
    setUp();
    fallback.PlaceOrder();
    EXPECT_FALSE(Shown("Order Not Sent"));
    EXPECT_TRUE(line.opens.empty());
  }
}

// Both links fail. The second "Order Not Sent" box combines both reasons with the transfer offer
// and is answered Yes. The transfer file is written in the program directory, the success box
// quotes its path and the order stays unsent.
TEST_F(LinkFallbackTest, WhenBothLinksFailTheTransferFileIsOfferedAndWritten) {
  line.openError = "No such file or directory";
  fallback.PlaceOrder();

  EXPECT_EQ(internet.jobs, std::vector{FtpStatusCode::SubmitJob});
  const std::vector<std::string> titles = Titles();
  ASSERT_EQ(std::count(titles.begin(), titles.end(), "Order Not Sent"), 2);
  EXPECT_EQ(ui.messages[titles.size() - 2].title, "Order Not Sent");
  EXPECT_EQ(ui.messages[titles.size() - 2].text,
            "The order could not be sent by modem or over the Internet" + kTransferOffer);
  const std::string name = TransferFileName(123, 1, "MAY2026");
  const std::string path = dir.dir() + name;
  EXPECT_EQ(titles.back(), "File Creation Successful");
  EXPECT_NE(ui.messages.back().text.find("\"" + path + "\""), std::string::npos) << ui.messages.back().text;
  EXPECT_TRUE(fs::exists(dir.File(name)));
  EXPECT_EQ(OrderSentOnDisk(), 0);
}

// Each case leaves the modem failing to open. A blank FTP host skips the Internet and goes
// straight to the transfer-file offer. A first order, or offers turned off, shows nothing.
// Declining the Internet ends with no file. The Internet never runs in any case.
TEST_F(LinkFallbackTest, AnOtherLinkThatCannotTakeTheOrderIsPassedOver) {
  struct Case {
    std::string name;
    std::function<void()> setUp;
    std::vector<std::string> offers;  // the texts of the boxes titled "Order Not Sent"
    bool fileWritten = false;
  };
  const std::string modemFailed = "The order could not be sent by modem" + kTransferOffer;
  const Case cases[] = {
      {"no FTP server set", [&] { core.settings.SetFtpHost(" "); }, {modemFailed}, true},
      {"a first order: no Internet, no transfer file", [&] { info.record.NewAccount = -1; }, {}},
      {"the offers turned off", [&] { core.settings.SetOfferOtherLink(false); }, {}},
      {"the customer declines the Internet",
       [&] { answers["Order Not Sent"] = MsgAnswer::No; },
       {kModemToInternet}},
  };
  const CustomerRecord record = info.record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    answers.clear();
    info.record = record;
    // These two settings are restored each round, before `setUp` may change them.
    core.settings.SetFtpHost("ftp.quarnwick.com");
    core.settings.SetOfferOtherLink(true);
    line.openError = "No such file or directory";
    c.setUp();
    fallback.PlaceOrder();
    std::vector<std::string> offers;
    for (const RecordedMessage& box : ui.messages)
      if (box.title == "Order Not Sent") offers.push_back(box.text);
    EXPECT_EQ(offers, c.offers);
    EXPECT_EQ(Shown("File Creation Successful"), c.fileWritten);
    EXPECT_TRUE(internet.jobs.empty());
  }
}

// The host gives account 4711 for the first order and then falls silent. The Internet attempt
// already sees 4711, the new-account flag is cleared and the order is marked sent by the Internet.
TEST_F(LinkFallbackTest, AFirstOrderThatGotItsAccountNumberMayThenGoOverTheInternet) {
  info.record.NewAccount = -1;
  info.record.AccNum = 0;
  ASSERT_TRUE(info.WriteCustomerFile());
  line.host.account.newAccountNumber = 4711;
  ui.onYield = [this] {
    if (line.sent.find("QWVERIFYORDERPLACEMENT") != std::string::npos) line.answers = false;
  };
  std::int32_t accountSent = -1;
  internet.run = [&](FtpStatusCode) {
    accountSent = info.record.AccNum;
    return FtpStatusCode::OrderSent;
  };
  fallback.PlaceOrder();
  EXPECT_TRUE(Shown("New Account Started"));
  EXPECT_EQ(Box("Order Not Sent")->text, kModemToInternet);
  EXPECT_EQ(accountSent, 4711);
  EXPECT_EQ(info.record.NewAccount, 0);
  EXPECT_EQ(OrderSentOnDisk(), 1);
}

// The Internet outcome is "nothing done", so only the offer matters. The offer follows no dial
// tone and silence after the form request. It does not follow a declined form, a refused program
// or a cancel.
TEST_F(LinkFallbackTest, DownloadNewOverTheModemOffersTheInternetOnlyAfterAFailureOfTheLine) {
  core.settings.WriteSetting("Options", "FirstTimeMessage", "NO");
  internet.outcome = FtpStatusCode::NothingDone;
  const std::vector<std::tuple<std::string, std::function<void()>, bool>> cases = {
      {"no dial tone", [&] { line.QueueDial(DialResult::NoDialTone); }, true},
      {"the host silent after the form was offered",
       [&] {
         ui.onYield = [&] {
           if (line.sent.find("QWREQUESTCOMPORDER") != std::string::npos) line.answers = false;
         };
       },
       true},
      {"the offered form not wanted", [&] { answers["Verify Order-Form Retrieval"] = MsgAnswer::No; }, false},
      {"the program out of date", [&] { line.host.account.versionOk = false; }, false},
      {"the customer cancelled while dialling",
       [&] {
         line.QueueDial(DialResult::Silent);
         ui.onYield = [&] {
           if (ui.cancelDialogOpen && !line.dialled.empty()) ui.PressCancel();
         };
       },
       false},
  };
  for (const auto& [name, setUp, offered] : cases) {
    SCOPED_TRACE(name);
    Reset();
    answers.clear();
    line.host.account = DemoAccount{};
    setUp();
    fallback.DownloadOrderForm();
    ui.onYield = nullptr;
    EXPECT_EQ(Shown("Order-Form Not Downloaded"), offered);
    EXPECT_EQ(internet.jobs, offered ? std::vector{FtpStatusCode::DownloadJob} : std::vector<FtpStatusCode>{});
  }
}

// The modem cannot open, so the Internet is offered and run once. In the reverse direction, the
// Internet job keeps its scripted line failure, because Reset leaves it, so the modem is offered.
// Its own retrieval question, declined, is the last box.
TEST_F(LinkFallbackTest, DownloadNewOffersTheOtherLinkAndNoTransferFile) {
  core.settings.WriteSetting("Options", "FirstTimeMessage", "NO");
  line.openError = "No such file or directory";
  internet.run = [](FtpStatusCode) { return FtpStatusCode::NothingDone; };
  fallback.DownloadOrderForm();
  ASSERT_NE(Box("Order-Form Not Downloaded"), nullptr);
  EXPECT_EQ(Box("Order-Form Not Downloaded")->text,
            "The new order-form could not be downloaded by modem. Download it over the Internet now?");
  EXPECT_EQ(internet.jobs, std::vector{FtpStatusCode::DownloadJob});
  EXPECT_FALSE(Shown("Order Not Sent"));

  // The reverse: the modem's own questions follow.
  Reset();
  core.settings.SetUseInternet(true);
  // Clears the hook so the scripted outcome is used.
  internet.run = nullptr;
  internet.outcome = FtpStatusCode::NothingDone;
  answers["Verify Order-Form Retrieval"] = MsgAnswer::No;
  fallback.DownloadOrderForm();
  ASSERT_NE(Box("Order-Form Not Downloaded"), nullptr);
  EXPECT_EQ(Box("Order-Form Not Downloaded")->text,
            "The new order-form could not be downloaded over the Internet. Download it by modem now?");
  EXPECT_EQ(ui.messages.back().title, "Verify Order-Form Retrieval");
}
