// Send to Quarnwick from end to end: the order placement on QSerialPort over a real
// pseudo-terminal, against the demo distributor, which writes the orders it receives
// into a folder.

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "customer/customer_fixture.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/order_download.h"
#include "host/order_placement.h"
#include "host/placement_fixture.h"
#include "modem/modem_fixture.h"
#include "modem/ui/qt_serial_port.h"
#include "orderform/order_form_fixture.h"
#include "support/ui/demo_distributor_process.h"

namespace {

class PtyPlacement : public ::testing::Test {
 protected:
  PtyPlacement() {
    YieldInRealTime(ui);
    core.InitProgramPaths(dir.dir());
    core.frame = &frame;
    session.VersionNumber = 372;
    form.Totals().TodayMonthDay = [] { return std::string("04/15"); };
    info.record = SampleRecord();
    info.record.AccNum = 123;
    info.record.NewShipAddress = -1;  // sent with this order, then cleared
    EXPECT_TRUE(info.WriteCustomerFile());
    LoadMayFormWithSavedOrder(dir, form);
  }
  // Starts the demo distributor on the test's program directory; the device it prints.
  std::string StartDemo(const QStringList& options) {
    return demo.Start(dir.dir(), QStringList{QStringLiteral("--dial-delay"), QStringLiteral("200")} + options);
  }

  TempDir dir;
  ScriptedUi ui;
  SteadyClock clock;
  AppCore core{ui, clock};
  CountingFrame frame;
  FixedDateSource dates{FixedNow()};
  CustomerInfo info{core, dates};
  OrderGrid grid;
  PostageTables postage{core};
  RecordingView view;
  OrderForm form{core, grid, info.record, postage, view};
  ModemProfile profile = SampleProfile();
  QtSerialPort port;
  ModemLink link{core, port, profile};
  HostSession session{core, link, info.record};
  HostAccount account{core, link, session, info.record, form.Totals()};
  OrderFormDownload download{core, link, session, account, info.record, postage, form};
  OrderPlacement placement{core, link, session, account, info, form, grid, download};
  DemoDistributorProcess demo;
};

TEST_F(PtyPlacement, SendToQuarnwickAgainstTheDemoDistributor) {
  ASSERT_TRUE(grid.Visible());
  const std::string orders = dir.File("orders");
  ASSERT_FALSE(StartDemo({QStringLiteral("--orders-dir"), PathToQString(orders), QStringLiteral("--damaged"),
                          QStringLiteral("1"), QStringLiteral("--balance"), QStringLiteral("17.50")})
                   .empty());
  const std::string customerFile = dir.Read("CustInfo.BIN");
  const std::string savedOrder = dir.Read("MAY2026.ORD");
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  placement.PlaceOrder();
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().title << ": " << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "File Transfer Successful");
  EXPECT_EQ(view.title, "May 2026 Order Form - Due Date 05/20/2026\r(Order Sent to Quarnwick)");
  EXPECT_EQ(core.settings.AccountBalance(), "17.5");
  EXPECT_FALSE(link.PortOpen());
  // The first order was not confirmed and was sent again; both are in the folder,
  // each the customer file followed by the saved order as they were sent.
  demo.WaitForLog("call ended");
  for (const char* name : {"/ORDER-000123-1.BIN", "/ORDER-000123-2.BIN"}) {
    const FileResult<std::string> received = ReadWholeFile(orders + name);
    ASSERT_TRUE(received) << name << "\n" << demo.Log();
    EXPECT_EQ(*received, customerFile + savedOrder) << name;
  }
  const FileResult<std::string> orderLog = ReadWholeFile(orders + "/orders.log");
  ASSERT_TRUE(orderLog);
  EXPECT_NE(orderLog->find("ORDER-000123-2.BIN: account 000123"), std::string::npos) << *orderLog;
  // Placed: the saved order carries the sent marker, the new-address switch is cleared.
  EXPECT_EQ(dir.Read("MAY2026.ORD"), SavedOrderBytes(1, 1, {{2, "A1000001"}, {1, "B2000002"}}));
  EXPECT_EQ(info.record.NewShipAddress, 0);
}

}  // namespace
