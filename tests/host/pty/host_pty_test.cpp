// Update Account Balance from end to end: the host dialogue on QSerialPort over a
// real pseudo-terminal, against the demo distributor's modem and host.

#include <gtest/gtest.h>

#include "base/file_io.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "demo_offer.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/message_transfer.h"
#include "host/order_download.h"
#include "host/stand_in_links.h"
#include "modem/modem_fixture.h"
#include "modem/ui/qt_serial_port.h"
#include "orderform/order_form_fixture.h"
#include "orderform/postage_files.h"
#include "support/ui/demo_distributor_process.h"

namespace {

// The message window as the customer leaves it after typing `message` and Send.
struct StoringComposer : MessageComposer {
  explicit StoringComposer(MessageFile& file) : file_(file) {}
  // Stands in for the message window. It writes whatever the test put in `message` to the message
  // file, so a transfer that asks for the window then finds a stored message to send.
  void ShowMessageWindow() override { file_.WriteMessageFile(message); }
  StoredMessage message;

 private:
  // A reference: the file must outlive the composer. In PtyHost both are members, and messageFile
  // is declared first.
  MessageFile& file_;
};

// The members are declared in the order they depend on one another. C++ builds members in
// declaration order, so each object is built after those it is handed: core before form, port
// before link, link before session. Reordering them would pass references to objects not yet
// built.
class PtyHost : public ::testing::Test {
 protected:
  PtyHost() {
    YieldInRealTime(ui);
    core.InitProgramPaths(dir.dir());
    session.VersionNumber = 372;
    // Account 123 reappears in the demo's mailbox file name as six digits, "from-000123".
    customer.AccNum = 123;
    customer.FirstName = "John";
    customer.LastName = "Smith";
  }
  // Starts the demo distributor on the test's program directory; the device it prints.
  std::string StartDemo(const QStringList& options) {
    // Every run gets "--dial-delay 200" first, followed by the caller's options. The returned text
    // is the device the demo prints, which the first test checks starts with "/dev/".
    return demo.Start(dir.dir(), QStringList{QStringLiteral("--dial-delay"), QStringLiteral("200")} + options);
  }

  TempDir dir;
  ScriptedUi ui;
  SteadyClock clock;
  CountingFrame frame;
  AppCore core{ui, clock, frame};
  OrderGrid grid;
  CustomerRecord customer;
  PostageTables postage{core};
  RecordingView view;
  // The fixed date 2026-04-15 is why the balance test expects the balance date "04/15".
  FixedDateSource today{CivilDateTime{2026, 4, 15}};
  FixedClipboard clipboard;
  OrderForm form{core, grid, customer, postage, view, today, clipboard};
  ModemProfile profile = SampleProfile();
  // A real serial port, opened on the pseudo-terminal device the demo prints.
  QtSerialPort port;
  ModemLink link{core, port, profile};
  HostSession session{core, link, customer};
  HostAccount account{core, link, session, customer, form.Totals()};
  MessageFile messageFile{core, customer};
  StoringComposer composer{messageFile};
  MessageTransfer transfer{core, link, session, customer, composer};
  StandInPendingMessage pendingMessage;
  NoInternetLink internet;
  OrderFormDownload download{core, link, session, account, customer, postage, form, pendingMessage, internet};
  DemoDistributorProcess demo;
};

TEST_F(PtyHost, UpdateAccountBalanceAgainstTheDemoDistributor) {
  // rfind with position 0 only matches at the start, so this checks that the printed device is a
  // path under /dev/.
  ASSERT_EQ(StartDemo({QStringLiteral("--balance"), QStringLiteral("42.10")}).rfind("/dev/", 0), 0u);
  // The answers are queued in order, one for each box the call is expected to show. The test then
  // requires exactly two boxes.
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  account.UpdateAccountBalance();
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().title << ": " << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "Account Balance Updated");
  // The balance is stored as "42.1", without the trailing zero. The totals panel shows it as
  // "42.10" followed by two spaces.
  EXPECT_EQ(core.settings.AccountBalance(), "42.1");
  EXPECT_EQ(core.settings.AccountBalanceDate(), "04/15");
  EXPECT_EQ(view.values[TotalsPanel::AccBal], "42.10  ");
  EXPECT_FALSE(link.PortOpen());
  // Waits until the demo has logged the end of the call before searching its log for the requests
  // it received.
  demo.WaitForLog("call ended");
  EXPECT_NE(demo.Log().find("host: request QWAUTOVERSION"), std::string::npos) << demo.Log();
  EXPECT_NE(demo.Log().find("host: request QWREQUESTACCBAL"), std::string::npos) << demo.Log();
}

TEST_F(PtyHost, ACarrierLostInTheMiddleOfTheBalanceAnswerIsReported) {
  // "--cut-answer QWREQUESTACCBAL" makes the demo drop the line while answering that request. The
  // stored balance must stay "0" and the port must be closed.
  ASSERT_FALSE(StartDemo({QStringLiteral("--cut-answer"), QStringLiteral("QWREQUESTACCBAL")}).empty());
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  account.UpdateAccountBalance();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Communications Error");
  // Prefix check: the box text must begin with this sentence and may go on after it.
  EXPECT_EQ(ui.messages[1].text.rfind("An error occurred while requesting the account balance information.", 0),
            0u);
  EXPECT_EQ(core.settings.AccountBalance(), "0");
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(PtyHost, SendMessageAgainstTheDemoDistributor) {
  const std::string mailbox = dir.File("mailbox");
  ASSERT_FALSE(StartDemo({QStringLiteral("--mailbox"), PathToQString(mailbox)}).empty());
  // Two pieces, with a line break and a character of the upper half of the code page.
  composer.message = {"Computer Department", "Caf\xe9 au lait\r\n" + std::string(1400, 'q')};
  // The expected mailbox contents are formatted before sending, because a successful send removes
  // the message file (checked below).
  const std::string stored = FormatMessageFile(composer.message, customer);
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  transfer.SendMessageCommand();
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().title << ": " << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "Transfer Successful");
  EXPECT_FALSE(messageFile.Exists());
  EXPECT_FALSE(link.PortOpen());
  demo.WaitForLog("message written to");
  // The demo names the file with a running number, 001 for the first message, and the sender's
  // account, 000123.
  const FileResult<std::string> received = ReadWholeFile(mailbox + "/message-001-from-000123.txt");
  ASSERT_TRUE(received) << demo.Log();
  EXPECT_EQ(*received, stored);
}

TEST_F(PtyHost, DownloadNewAgainstTheDemoDistributor) {
  dir.Write("Postage.BIN", EncodePostageFile("3", {{"N5", 0, 25, 450}}));
  dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("7", {{100, 8}}));
  dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("B", {{"Canada", "1"}}));
  core.settings.WriteSetting("Options", "FirstTimeMessage", "NO");
  ASSERT_TRUE(postage.ReadPostageTable());
  // "--damaged 1" makes the demo spoil a file on the line, so the download has to fetch it again;
  // the demo's log must say so.
  ASSERT_FALSE(StartDemo({QStringLiteral("--damaged"), QStringLiteral("1")}).empty());
  // Three answers for the three boxes expected below.
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  download.DownloadOrderForm();
  ASSERT_EQ(ui.messages.size(), 3u) << ui.messages.back().title << ": " << ui.messages.back().text;
  EXPECT_EQ(ui.messages[2].text,
            "The new title and description files were received and verified successfully, and your current "
            "account balance was retrieved.");
  // The first order form was damaged on the line and fetched again.
  const DemoOffer offer = DefaultOffer();
  // The received files must equal, byte for byte, the form and descriptions of the demo's default
  // offer.
  EXPECT_EQ(dir.Read("JAN2027.prD"), offer.form);
  EXPECT_EQ(dir.Read("JAN2027.dsC"), offer.descriptions);
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_TRUE(grid.Visible());
  EXPECT_EQ(grid.RowCount(), 15);
  EXPECT_FALSE(link.PortOpen());
  demo.WaitForLog("call ended");
  EXPECT_NE(demo.Log().find("the file is damaged on the line"), std::string::npos) << demo.Log();
}

}  // namespace
