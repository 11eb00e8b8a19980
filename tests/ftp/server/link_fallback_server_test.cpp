// Send to Quarnwick when one link fails: the modem in virtual time, the Internet
// link the FTP exchange against a real FTP server on 127.0.0.1.

#include <gtest/gtest.h>

#include <filesystem>

#include "customer/counting_customer_window.h"
#include "customer/customer_fixture.h"
#include "ftp/curl_ftp_client.h"
#include "ftp/ftp_exchange.h"
#include "ftp/no_ftp_window.h"
#include "ftp/server/ftp_test_server.h"
#include "host/link_fallback.h"
#include "host/stand_in_links.h"
#include "modem/modem_fixture.h"
#include "orderform/order_form_fixture.h"
#include "orderform/postage_files.h"

namespace {

namespace fs = std::filesystem;

// Members such as today, dir, core, info, postage, form, grid, ui, line, link, session and account
// come from HostWorld, as this class does not declare them.
class LinkFallbackServer : public ::testing::Test, public HostWorld {
 protected:
  LinkFallbackServer() {
    today.Set(CivilDateTime{1998, 7, 2});
    // The postage and zone tables are written and then read before any placement, so the order can
    // be priced on either link.
    dir.Write("Postage.BIN", EncodePostageFile("3", {{"N5", 0, 25, 450}}));
    dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("7", {{100, 8}}));
    dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("B", {{"Canada", "1"}}));
    postage.ReadPostageTable();
    postage.CheckZoneFiles();
    info.record = SampleRecord();
    EXPECT_TRUE(info.WriteCustomerFile());

    // The July 1998 form on the server (its name alone matters to a submission) and loaded here.
    server.Write("files/alt/1998_07.PR_", "compressed");
    // EXPECT rather than ASSERT, because a constructor cannot return through ASSERT_TRUE.
    EXPECT_TRUE(server.Start({}));
    const FtpServer account = server.Server();
    core.settings.SetFtpHost(account.host);
    core.settings.SetFtpPort(account.port);
    core.settings.SetFtpUser(account.user);
    core.settings.SetFtpPassword(account.password);
    OrderFormFile file;
    file.header = Header(static_cast<std::int16_t>(SampleItems().size()), "JUL 98 Order Form");
    file.items = SampleItems();
    dir.Write("1998_07.PRD", EncodeOrderForm(file));
    dir.Write("1998_07.ORD", SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}, "JUL 98 Order Form"));
    form.Current().MakeCurrent("1998_07");
    form.LoadOrderForm();
    EXPECT_TRUE(grid.Visible());

    // Every question is answered Yes, every notice Ok.
    ui.onMessage = [this](const RecordedMessage& box) {
      ui.Answer(box.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Yes);
    };
  }

  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (const RecordedMessage& box : ui.messages) titles.push_back(box.title);
    return titles;
  }
  // An unreadable header gives -99, which can be told apart from the 0 of an unsent order and the
  // 1 of a sent one.
  std::int16_t OrderSentOnDisk() const {
    const std::string bytes = dir.Read("1998_07.ORD");
    SavedOrderReader reader(bytes);
    return reader.Header() ? static_cast<std::int16_t>(reader.Header()->OrderSent) : -99;
  }
  std::vector<std::string> Orders() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server.Root().path() / "orders"))
      names.push_back(entry.path().filename().string());
    // Left unsorted; the tests compare it only against a single name.
    return names;
  }

  // Declaration order is construction order. download takes internet, placement takes download and
  // internet, and fallback takes placement, download and transfer, so each is declared after what
  // it uses.
  FtpTestServer server;
  CountingCustomerWindow customerWindow;
  OrderTransfer transfer{core, info, form, grid, customerWindow};
  // The Internet link as the program runs it: the FTP exchange.
  CurlFtpClient client;
  NoFtpWindow window;
  FtpEngine engine{core, client, dates, window};
  FtpExchange internet{engine, info, form, transfer, postage};
  StandInPendingMessage pendingMessage;
  OrderFormDownload download{core, link, session, account, info.record, postage, form, pendingMessage, internet};
  OrderPlacement placement{core, link,     session,        account,  info,          form,
                           grid, download, pendingMessage, internet, customerWindow};
  LinkFallback fallback{core, info.record, placement, download, transfer};
};

TEST_F(LinkFallbackServer, AModemPortThatDoesNotExistSendsTheOrderToTheFtpServer) {
  // The modem port fails to open, so the order should fall back to the FTP server.
  line.openError = "No such file or directory";
  const std::string saved = dir.Read("1998_07.ORD");
  fallback.PlaceOrder();

  const std::vector<std::string> titles = Titles();
  ASSERT_GE(titles.size(), 3u);
  // The last three messages are the modem error, the failed placement notice, and the Internet
  // success.
  EXPECT_EQ(titles[titles.size() - 3], "Communications Error");
  EXPECT_EQ(titles[titles.size() - 2], "Order Not Sent");
  EXPECT_EQ(titles.back(), "Transfer Successful");
  ASSERT_EQ(Orders(), std::vector<std::string>{"48213_01.807"});
  // The customer record (scrambled afresh) followed by the saved order as it was sent.
  const std::string sent = server.Read("orders/48213_01.807");
  ASSERT_GT(sent.size(), saved.size());
  EXPECT_EQ(sent.substr(sent.size() - saved.size()), saved);
  EXPECT_EQ(OrderSentOnDisk(), 1);
  // After the Internet send succeeds, UseInternet is still false: the fallback has not switched
  // the setting.
  EXPECT_FALSE(core.settings.UseInternet());
}

TEST_F(LinkFallbackServer, AStoppedFtpServerSendsTheOrderByModem) {
  // With Internet preferred and the server stopped, the FTP attempt fails first and the modem
  // delivers the order.
  core.settings.SetUseInternet(true);
  server.Stop();
  fallback.PlaceOrder();

  const std::vector<std::string> titles = Titles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), "Order Not Sent"), titles.end());
  EXPECT_EQ(titles.back(), "File Transfer Successful");
  ASSERT_EQ(line.host.orders.size(), 1u);
  EXPECT_TRUE(line.host.orders[0].confirmed);
  EXPECT_EQ(OrderSentOnDisk(), 1);
}

TEST_F(LinkFallbackServer, WithBothLinksDownTheTransferFileIsWritten) {
  server.Stop();
  line.openError = "No such file or directory";
  fallback.PlaceOrder();

  const std::vector<std::string> titles = Titles();
  const auto created = std::find(titles.begin(), titles.end(), "File Creation Successful");
  ASSERT_NE(created, titles.end());
  EXPECT_EQ(*(created - 1), "Order Not Sent");
  const RecordedMessage& box = ui.messages[static_cast<std::size_t>(created - titles.begin())];
  // The creation notice quotes the full path of the transfer file, which is written in the program
  // directory under the first order name.
  EXPECT_NE(box.text.find("\"" + dir.dir() + "48213_01.807\""), std::string::npos) << box.text;
  EXPECT_TRUE(fs::exists(dir.File("48213_01.807")));
  // The saved order stays unsent when only a transfer file was written.
  EXPECT_EQ(OrderSentOnDisk(), 0);
}

}  // namespace
