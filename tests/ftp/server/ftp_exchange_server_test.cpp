// The Internet exchanges against a real FTP server on 127.0.0.1 with the
// distributor's tree (/files/alt and /orders): the download of the order form with
// its descriptions, postage table and coupon file, and the order submission.

#include "ftp/ftp_exchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "customer/counting_customer_window.h"
#include "customer/customer_file_format.h"
#include "customer/customer_fixture.h"
#include "ftp/curl_ftp_client.h"
#include "ftp/no_ftp_window.h"
#include "ftp/server/ftp_test_server.h"
#include "orderform/order_form_fixture.h"
#include "orderform/postage_files.h"

namespace {

namespace fs = std::filesystem;

// Publishes `bytes` compressed as the distributor does: the name's last character
// becomes "_" and is kept in the file's header ("1998_07.PRD" as "1998_07.PR_").
void PutCompressed(const FtpTestServer& server, const std::string& name, const std::string& bytes) {
  // Writes the bytes into a scratch folder, compresses them there with the mscompress tool, and
  // publishes the result under files/alt, so the exchange downloads what the distributor
  // publishes.
  TempDir work;
  work.Write(name, bytes);
  // A nonzero exit status fails the assertion and ends the helper before anything is published;
  // the tool's own output is discarded.
  const std::string command = "cd '" + work.path().string() + "' && mscompress '" + name + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The compressed result is read under the plain name with "_" appended, for example
  // "1998_07.PRD_".
  std::string compressed = work.Read(name + "_");
  ASSERT_GT(compressed.size(), 9u);
  // The assertion above guarantees there is a byte at offset 9. It is overwritten with the name's
  // last character, which is 'D' for "1998_07.PRD".
  compressed[9] = name.back();  // the header's missing character
  // The published name drops the last character for "_": "1998_07.PRD" becomes
  // "files/alt/1998_07.PR_", the name the exchange looks for.
  server.Write("files/alt/" + name.substr(0, name.size() - 1) + "_", compressed);
}

// Members such as today, dir, core, ui, form, grid, postage, dates and info are used here without
// being declared, so they come from OrderFormWorld.
class FtpExchangeServer : public ::testing::Test, public OrderFormWorld {
 protected:
  FtpExchangeServer() {
    // Fixing today at 2 July 1998 makes the published 1998_07 form the current one and a 1998_06
    // form out of date.
    today.Set(CivilDateTime{1998, 7, 2});
    info.record = SampleRecord();
    // The local table is "Postage.BIN", in a different letter case and at version "1", so the
    // download test can check that "postage.bin" at version "2" replaces it.
    dir.Write("Postage.BIN", EncodePostageFile("1", {{"N4", 0, 25, 300}}));
  }

  // The server's tree: the July 1998 form with its descriptions, a postage table and
  // the customer's coupon file.
  void PublishJuly() {
    PutCompressed(server, "1998_07.PRD", "the July 1998 order form, with its titles and issues");
    PutCompressed(server, "1998_07.DSC", "the July 1998 descriptions of the titles and issues");
    server.Write("files/alt/postage.bin", EncodePostageFile("2", {{"N4", 0, 25, 350}}));
    // The coupon line is "code|percent", and the download test expects code SUMMER5 with percent
    // 5. The number 48213 is the same one that prefixes the submitted order names.
    server.Write("files/alt/cinfo_48213.bin", "SUMMER5|5\r\n");
  }
  // The settings are filled only after Start, because the port is known only once the server has
  // reported it.
  void StartServer(const FtpTestServer::Options& options = {}) {
    ASSERT_TRUE(server.Start(options));
    const FtpServer account = server.Server();
    core.settings.SetFtpHost(account.host);
    core.settings.SetFtpPort(account.port);
    core.settings.SetFtpUser(account.user);
    core.settings.SetFtpPassword(account.password);
  }
  // A loaded form of the given name with a saved order of two lines.
  void LoadForm(const std::string& base, const std::string& headerName) {
    OrderFormFile file;
    file.header = Header(static_cast<std::int16_t>(SampleItems().size()), headerName);
    file.items = SampleItems();
    dir.Write(base + ".PRD", EncodeOrderForm(file));
    dir.Write(base + ".ORD", SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}, headerName));
    // The base is made current before LoadOrderForm so that the load reads the files just written;
    // the grid being visible shows the load succeeded.
    orderForm.Current().MakeCurrent(base);
    orderForm.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
  std::vector<std::string> Orders() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server.Root().path() / "orders"))
      names.push_back(entry.path().filename().string());
    // Sorted because directory_iterator yields names in no particular order, and tests compare
    // whole vectors.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are initialised in declaration order, so the server, customer window, client and
  // window exist before transfer, engine and exchange take references to them.
  FtpTestServer server;
  OrderForm& orderForm = form;
  CountingCustomerWindow customerWindow;
  OrderTransfer transfer{core, info, orderForm, grid, customerWindow};
  CurlFtpClient client;
  NoFtpWindow window;
  FtpEngine engine{core, client, dates, window};
  FtpExchange exchange{engine, info, orderForm, transfer, postage};
};

TEST_F(FtpExchangeServer, DownloadsTheFormItsDescriptionsThePostageTableAndTheCoupon) {
  PublishJuly();
  StartServer();
  core.settings.SetDownloadDescriptions(true);
  // The answer is queued before ProcessFTP; the exchange consumes it when it asks to verify the
  // retrieval.
  ui.Answer(MsgAnswer::Yes);  // Verify Order-Form Retrieval

  exchange.ProcessFTP(FtpStatusCode::DownloadJob);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Verify Order-Form Retrieval");
  EXPECT_EQ(ui.messages[0].text,
            "The currently available order-form is the JUL 98 form. Would you like to retrieve this file?");
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::FormAndDescriptionsFetched);
  EXPECT_EQ(exchange.ServerFormName(), "1998_07");
  EXPECT_EQ(dir.Read("1998_07.PRD"), "the July 1998 order form, with its titles and issues");
  EXPECT_EQ(dir.Read("1998_07.DSC"), "the July 1998 descriptions of the titles and issues");
  // After expansion the compressed copy is no longer in the program directory.
  EXPECT_FALSE(FileExists(dir.File("1998_07.PR_")));
  // The postage table replaced the one of the other letter case, and was read again.
  EXPECT_EQ(ResolvePath(dir.File("Postage.BIN")), dir.File("postage.bin"));
  EXPECT_EQ(postage.PostageTableVersion, "2");
  EXPECT_EQ(core.settings.OfferedCouponCode(), "SUMMER5");
  EXPECT_EQ(core.settings.OfferedCouponPercent(), "5");
  // The account password must never appear in the engine's log.
  EXPECT_EQ(engine.LogText().find(FtpTestServer::kPassword), std::string::npos);
}

TEST_F(FtpExchangeServer, NoOrderFormOnTheServerIsOneMessage) {
  // Only a postage table is published, so listing files/alt finds no .PR_ form.
  server.Write("files/alt/postage.bin", "table");
  StartServer();
  ui.Answer(MsgAnswer::Ok);
  exchange.ProcessFTP(FtpStatusCode::DownloadJob);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Not Found");
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::NothingDone);
}

TEST_F(FtpExchangeServer, ACancelDuringTheDownloadEndsItWithOneMessage) {
  PublishJuly();
  StartServer();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  // onYield runs while the transfer waits. The cancel is requested once the log shows the form
  // retrieval has begun, so the expected two messages are the verify question and the cancel
  // notice.
  ui.onYield = [&] {
    if (engine.LogText().find("Retrieving current order-form file") != std::string::npos)
      core.feedback.CancelRequested = true;
  };
  exchange.ProcessFTP(FtpStatusCode::DownloadJob);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "The connection was cancelled.");
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::NothingDone);
  EXPECT_FALSE(FileExists(dir.File("1998_07.PRD")));
}

TEST_F(FtpExchangeServer, AFileThatIsNotCompressedIsAFailedDownloadThatLeavesNothing) {
  StartServer();
  core.settings.SetDownloadDescriptions(true);
  struct Case {
    std::string name;
    std::string plainFile;  // published as it is, not compressed
    FtpStatusCode status;
    std::set<std::string> added;  // to the program directory
  };
  const Case cases[] = {
      {"the order form", "1998_07.PR_", FtpStatusCode::NothingDone, {}},
      {"the descriptions", "1998_07.DS_", FtpStatusCode::FormFetched, {"1998_07.PRD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PublishJuly();
    // The form or the descriptions file is replaced by 100000 zero bytes that the expander cannot
    // decompress.
    server.Write("files/alt/" + c.plainFile, std::string(100'000, '\0'));
    // The form fetched in the previous iteration is removed, so the descriptions case can expect
    // "1998_07.PRD" to be added again.
    fs::remove(dir.File("1998_07.PRD"));
    // What an earlier download killed half-way left goes first.
    dir.Write("1998_06.PR_", "left");
    dir.Write(".1998_06.PRD.17.tmp", "left");
    std::set<std::string> expected = dir.Names();
    expected.erase("1998_06.PR_");
    expected.erase(".1998_06.PRD.17.tmp");
    // A failure on the descriptions still keeps the form already fetched, which gives status
    // FormFetched. A failure on the form leaves nothing and gives NothingDone.
    expected.insert(c.added.begin(), c.added.end());
    ui.messages.clear();
    ui.Answer(MsgAnswer::Yes);
    ui.Answer(MsgAnswer::Ok);

    exchange.ProcessFTP(FtpStatusCode::DownloadJob);

    EXPECT_EQ(exchange.FtpStatus, c.status);
    EXPECT_EQ(ui.messages.size(), 2u) << ui.messages.back().text;
    if (ui.messages.size() == 2u) {
      EXPECT_EQ(ui.messages[1].title, "File Decompress Error");
      EXPECT_EQ(ui.messages[1].text, "An error occurred while decompressing the downloaded file (saved as " +
                                         dir.File(c.plainFile) + ")." + kRetrySupportSuffix);
    }
    EXPECT_EQ(dir.Names(), expected);
  }
}

TEST_F(FtpExchangeServer, ASubmissionTakesTheFirstNameNotOnTheServer) {
  PublishJuly();
  // Names 01 and 02 already exist, so the submission must pick 03 and leave the existing files
  // untouched.
  server.Write("orders/48213_01.807", "someone else's");
  server.Write("orders/48213_02.807", "an earlier order");
  StartServer();
  LoadForm("1998_07", "JUL 98 Order Form");

  exchange.ProcessFTP(FtpStatusCode::SubmitJob);

  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::OrderSent);
  EXPECT_EQ(Orders(), (std::vector<std::string>{"48213_01.807", "48213_02.807", "48213_03.807"}));
  const std::string sent = server.Read("orders/48213_03.807");
  const std::string saved = dir.Read("1998_07.ORD");
  // The uploaded file ends with the saved order's bytes exactly as they were on disk.
  EXPECT_EQ(sent.substr(sent.size() - saved.size()), saved);
  EXPECT_EQ(server.Read("orders/48213_01.807"), "someone else's");
  // No PUT was tried for the names already listed, and nothing stays behind here.
  EXPECT_EQ(engine.LogText().find("48213_01.807 order file"), std::string::npos);
  for (const char* name : {"~TEMPORD.TMP", "48213_01.807", "48213_03.807"})
    EXPECT_FALSE(FileExists(dir.File(name)));
}

TEST_F(FtpExchangeServer, AnOrderWithACouponIsSentMarkedWithItAndTheOfferedCouponBecomesTheForms) {
  PublishJuly();
  StartServer();
  LoadForm("1998_07", "JUL 98 Order Form");
  const std::string savedBefore = dir.Read("1998_07.ORD");
  core.settings.SetOfferedCoupon("SUMMER5", "5");
  orderForm.Totals().AppliedCouponCode = "SPRING10";
  orderForm.Totals().AppliedCouponPercent = 10;
  // What a crash during the upload would leave on disk.
  std::vector<std::string> savedOnTheWay;
  ui.onYield = [&] {
    if (engine.LogText().find("order file...") != std::string::npos)
      savedOnTheWay.push_back(dir.Read("1998_07.ORD"));
  };

  exchange.ProcessFTP(FtpStatusCode::SubmitJob);
  ui.onYield = nullptr;

  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::OrderSent);
  const std::string sent = server.Read("orders/48213_01.807");
  CustomerRecord record;
  // DecodeCustomerRecord returns the number of bytes it consumed, so the substring is what follows
  // the customer record.
  const std::string_view sentOrder = std::string_view(sent).substr(DecodeCustomerRecord(sent, record));
  SavedOrderHeader marked = *SavedOrderReader(savedBefore).Header();
  marked.OrderSent = OrderSentMarker::SentWithCoupon;
  // The expected upload is the saved header re-encoded with OrderSent set to SentWithCoupon,
  // followed by the saved bytes past that header unchanged.
  EXPECT_EQ(sentOrder, SavedOrderHeaderBytes(marked) + savedBefore.substr(SavedOrderHeaderBytes(marked).size()));
  // The mark reaches the saved order only when the placement records the confirmed order.
  ASSERT_FALSE(savedOnTheWay.empty());
  // Each snapshot taken while the upload was logged still equals the order as it was before the
  // send.
  for (const std::string& saved : savedOnTheWay) EXPECT_EQ(saved, savedBefore);
  EXPECT_EQ(dir.Read("1998_07.ORD"), savedBefore);
  EXPECT_EQ(orderForm.Form().SavedHeader.OrderSent, OrderSentMarker::NotSent);
  // The placement records the order as sent with the coupon, then clears it.
  EXPECT_EQ(orderForm.Totals().AppliedCouponPercent, 10);
  EXPECT_EQ(core.settings.AppliedCouponCode("1998_07"), "SUMMER5");
  EXPECT_EQ(core.settings.AppliedCouponPercent("1998_07"), "5");
}

TEST_F(FtpExchangeServer, AnOutOfDateOrderIsNotSentAndTheNewFormIsOffered) {
  PublishJuly();
  StartServer();
  // A June form against the July form on the server makes the order out of date; answering Yes
  // fetches the new form instead of sending.
  LoadForm("1998_06", "JUN 98 Order Form");
  core.settings.SetDownloadDescriptions(false);
  ui.Answer(MsgAnswer::Yes);  // Order Due Date Expired: fetch the new one

  exchange.ProcessFTP(FtpStatusCode::SubmitJob);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Order Due Date Expired");
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::NewerFormFetched);
  EXPECT_EQ(dir.Read("1998_07.PRD"), "the July 1998 order form, with its titles and issues");
  EXPECT_TRUE(Orders().empty());
}

TEST_F(FtpExchangeServer, AnOrdersDirectoryThatRefusesEveryNameEndsAfterTwentyNames) {
  PublishJuly();
  // With /orders read-only, every STOR is refused, so the exchange works through each candidate
  // name.
  StartServer(FtpTestServer::Options::ReadOnly("/orders"));
  LoadForm("1998_07", "JUL 98 Order Form");
  ui.Answer(MsgAnswer::Ok);

  exchange.ProcessFTP(FtpStatusCode::SubmitJob);

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Send Error");
  EXPECT_EQ(exchange.FtpStatus, FtpStatusCode::OrderNotSent);
  // The log reaching name 20 shows the attempts ran through 48213_20 before stopping, and no local
  // copy of that name remains.
  EXPECT_NE(engine.LogText().find("48213_20.807 order file"), std::string::npos);
  EXPECT_FALSE(FileExists(dir.File("48213_20.807")));
}

TEST_F(FtpExchangeServer, OnlyAFailureOfTheConnectionCountsAsTheLinesFailure) {
  struct Case {
    std::string name;
    std::function<void()> setUp;
    bool lineFailed;
  };
  const Case cases[] = {
      {"nothing listens on the port", [&] { core.settings.SetFtpPort(1); }, true},
      {"the log-on refused", [&] { core.settings.SetFtpPassword("not the password"); }, true},
      {"no order form on the server", [&] { fs::remove(server.Root().path() / "files/alt/1998_07.PR_"); }, false},
      {"an order out of date", [&] { LoadForm("1998_06", "JUN 98 Order Form"); }, false},
      {"every name refused", [] {}, false},
  };
  PublishJuly();
  // Every case ends without an order stored: either at the connection, before the upload, or at
  // the read-only /orders.
  StartServer(FtpTestServer::Options::ReadOnly("/orders"));
  const FtpServer account = server.Server();
  // The newer form is not wanted.
  ui.onMessage = [&](const RecordedMessage& box) {
    ui.Answer(box.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each iteration restores the port, the password, the published form and the loaded form,
    // because the previous case's setUp may have changed any of them.
    PublishJuly();
    core.settings.SetFtpPort(account.port);
    core.settings.SetFtpPassword(account.password);
    LoadForm("1998_07", "JUL 98 Order Form");
    c.setUp();
    // Every case returns OrderNotSent; only a failed connection or log-on should set LineFailed.
    EXPECT_EQ(exchange.ProcessFTP(FtpStatusCode::SubmitJob), FtpStatusCode::OrderNotSent);
    EXPECT_EQ(exchange.LineFailed(), c.lineFailed);
    ui.messages.clear();
  }
}

}  // namespace
