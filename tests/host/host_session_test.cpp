/*
 * Tests opening a host session and fetching a table file from the host. It first checks the
 * helpers that build the call-information line and the version texts. It then checks
 * OpenHostSession: the single message it sends, how each version reply is judged, silence asked
 * again and a cancel during the wait. HostFileTest drives RequestHostFile for the postage table
 * against a demo host holding a newer file. It covers a fetch, a current file kept, failed steps,
 * a stalled transfer, a lost carrier and a target that cannot be written, and every failure must
 * close the port and keep the old table.
 */
#include <gtest/gtest.h>

#include "host/call_info.h"
#include "host/protocol.h"
#include "host_fixture.h"
#include "modem/check_value.h"

namespace {

// The expected call-information line for program version 372 and system version "6.01".
const std::string kLine = "<<KVO  372/MS Windows v.     (Standard Mode)/DOS: 6.01/0%/0%/FreeMem:  bytes>>";
// The warning for a failed opening, with the shared retry suffix.
const std::string kCommsError = "An error occurred while communicating with the Quarnwick computer." + kRetry;

}  // namespace

TEST(CallInfo, LineAndSystemVersion) {
  EXPECT_EQ(BuildCallInfoLine(372, "6.01"), kLine);
  // KernelVersionText keeps the major and minor numbers, padding the minor to two digits: "4.9"
  // gives "4.09", "5.15.0" gives "5.15" and "6" gives "6.00". Text that does not start with a
  // number, the empty string included, gives "0.00".
  const std::pair<std::string, std::string> releases[] = {
      {"6.1.0-18-amd64", "6.01"}, {"5.15.0", "5.15"}, {"4.9", "4.09"}, {"6", "6.00"}, {"x", "0.00"}, {"", "0.00"},
  };
  for (const auto& [release, text] : releases) EXPECT_EQ(KernelVersionText(release), text) << release;
  const std::string running = DosVersionText();
  // Whatever machine runs the test, its text must have exactly two characters after the first dot:
  // the size minus the dot's index is 3.
  EXPECT_EQ(running.size() - running.find('.'), 3u) << running;
  // ZeroPadded keeps only the last digits, so 1372 at width 3 becomes "372". AccountField pads to
  // six digits.
  EXPECT_EQ(host::ZeroPadded(372, 3), "372");
  EXPECT_EQ(host::ZeroPadded(1372, 3), "372");
  EXPECT_EQ(host::AccountField(123), "000123");
}

// The call information and the version request go out in one write: the last piece written is as
// long as everything sent. A known customer gets number, name, CR LF and the system line. Account
// 0 gets "(New Customer)" and no system line. Opening takes at least one second of virtual time.
TEST_F(HostTest, OpeningSendsTheCallInformationAndVersionInOneMessage) {
  struct Case {
    std::int32_t accNum;
    std::string sent;
  };
  const Case cases[] = {
      {123, "QWCALLINFSTART123 - John Smith\r\n" + kLine + "QWCALLINFEND372QWAUTOVERSION"},
      {0, "QWCALLINFSTART(New Customer) - John SmithQWCALLINFEND372QWAUTOVERSION"},
  };
  for (const Case& c : cases) {
    customer.AccNum = c.accNum;
    Connect();
    const std::int64_t start = clock.now;
    EXPECT_TRUE(session.OpenHostSession());
    EXPECT_EQ(line.sent, c.sent);
    EXPECT_EQ(line.pieces.back(), c.sent.size());
    EXPECT_GE(Seconds(start), 1.0);
    EXPECT_EQ(ui.statusTexts[1].front(), "Opening com port");
    EXPECT_NE(std::find(ui.statusTexts[1].begin(), ui.statusTexts[1].end(), "Testing connection..."),
              ui.statusTexts[1].end());
    // The port is closed so the next round's Connect starts from a closed line.
    link.CloseCommPort(false, false);
  }
  EXPECT_TRUE(ui.messages.empty());
}

// VERSIONOK opens the session. A NOTOK before the reply keyword refuses, even when an OK precedes
// it. A reply keyword with no status, and plain silence, are both communications errors. Every
// refused case closes the port.
TEST_F(HostTest, OpeningOutcomes) {
  struct Case {
    std::string answer;  // empty: the host says nothing
    bool opened;
    std::string title, text;
  };
  const std::string update =
      "A new version of the Quarnwick ordering software is now available. Please download and install the new "
      "version, available on the Quarnwick Web site. Please contact Quarnwick if you need additional information.";
  const Case cases[] = {
      {"QWVERSIONOKQWVERSIONREPLY", true, "", ""},
      {"QWVERSIONNOTOKQWVERSIONREPLY", false, "Software Update Notice", update},
      {"QWVERSIONOKQWVERSIONNOTOKQWVERSIONREPLY", false, "Software Update Notice", update},
      {"QWVERSIONREPLY", false, "Communications Error", kCommsError},
      {"", false, "Communications Error", kCommsError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ui.messages.clear();
    line.answers = true;
    Connect();
    HostFallsSilent();
    // The reply arrives 1500 ms after the host falls silent.
    if (!c.answer.empty()) line.Deliver(c.answer, 1500);
    if (!c.opened) ui.Answer(MsgAnswer::Ok);
    const std::int64_t start = clock.now;
    EXPECT_EQ(session.OpenHostSession(), c.opened);
    EXPECT_EQ(link.PortOpen(), c.opened);
    if (c.opened) {
      EXPECT_TRUE(ui.messages.empty());
      link.CloseCommPort(false, false);
    } else {
      ExpectOneBox(c.title, c.text);
    }
    // Silence is asked three times, five seconds each.
    if (c.answer.empty()) {
      // Three five-second waits take 15 s. The bound of 16 also counts the at least one second the
      // opening spends before its first request, as the test above shows.
      EXPECT_GE(Seconds(start), 16.0);
      std::size_t requests = 0;
      for (std::size_t at = line.sent.find("QWAUTOVERSION"); at != std::string::npos;
           at = line.sent.find("QWAUTOVERSION", at + 1))
        ++requests;
      EXPECT_EQ(requests, 3u);
    }
  }
}

// Once more than 3 s of virtual time have passed and the cancel dialog is open, Cancel is pressed.
// The only box shown is then the information box, with no communications error, and the port is
// closed.
TEST_F(HostTest, OpeningCancelledEndsWithTheCancelMessageOnly) {
  Connect();
  HostFallsSilent();
  const std::int64_t start = clock.now;
  ui.onYield = [this, start] {
    if (clock.now > start + 3000 && ui.cancelDialogOpen) ui.PressCancel();
  };
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(session.OpenHostSession());
  ExpectOneBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
  EXPECT_FALSE(link.PortOpen());
}

// The old table is on disk, and the host offers version '4'. Its bytes hold a NUL and CR LF, to
// show binary data is written unchanged. Request sends '3' by default, and `target` is where the
// table is written.
class HostFileTest : public HostTest {
 protected:
  HostFileTest() {
    dir.Write("Postage.BIN", "old table");
    DemoAccount::File file;
    file.version = '4';
    file.name = "POSTAGE";
    file.bytes = std::string("new\0table\r\n", 11);
    line.host.account.files["POSTAGE"] = file;
  }
  bool Request(char version = '3') { return session.RequestHostFile("postage", "POSTAGE", version, target); }
  std::string target = dir.File("Postage.BIN");
};

// Local '3' is older than the host's '4', so the version question is followed by the request. The
// file replaces the old one byte for byte. The link records the size and check value, ends the
// transfer mode, empties its buffer and keeps the port open.
TEST_F(HostFileTest, ANewerFileIsFetchedAndReplacesTheOldOne) {
  ConnectAndOpen();
  EXPECT_TRUE(Request());
  EXPECT_EQ(line.sent, "3QWPOSTAGEVERSIONQWREQUESTPOSTAGE");
  EXPECT_EQ(dir.Read("Postage.BIN"), std::string("new\0table\r\n", 11));
  EXPECT_EQ(link.ExpectedTransferSize, 11);
  // DataCRC gives the check value as digit text, so it is converted to compare with the link's
  // number.
  EXPECT_EQ(link.ExpectedTransferCrc, std::stoi(DataCRC(std::string("new\0table\r\n", 11))));
  EXPECT_EQ(link.TransferMode, TransferModeCode::TransferEnded);
  EXPECT_TRUE(link.ReceiveBuffer.empty());
  EXPECT_FALSE(ui.progressVisible);
  for (const char* status : {"Checking postage version...", "Requesting new postage file...",
                             "Receiving new postage file...", "Saving new postage file..."})
    EXPECT_NE(std::find(ui.statusTexts[1].begin(), ui.statusTexts[1].end(), status), ui.statusTexts[1].end())
        << status;
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_TRUE(link.PortOpen());
}

// An equal version sends only the question and keeps the disk file. An empty file from the host is
// still written, leaving an empty table.
TEST_F(HostFileTest, ACurrentFileIsKeptAndAnEmptyOneIsSavedEmpty) {
  ConnectAndOpen();
  EXPECT_TRUE(Request('4'));
  EXPECT_EQ(line.sent, "4QWPOSTAGEVERSION");
  EXPECT_EQ(dir.Read("Postage.BIN"), "old table");

  line.host.account.files["POSTAGE"].bytes.clear();
  EXPECT_TRUE(Request('3'));
  EXPECT_EQ(dir.Read("Postage.BIN"), "");
  EXPECT_TRUE(ui.messages.empty());
}

// Each case lets the silent host carry bytes further into the exchange: the version answer after
// 500 ms, then file bytes after 3000 ms. The warning names the step that failed, the port closes
// and the old table stays.
TEST_F(HostFileTest, FailedExchangesCloseTheLineAndKeepTheOldTable) {
  struct Case {
    std::string name;
    std::string answer;  // what the silent host's line carries after the version question
    std::string file;    // and after the request for the file
    std::string text;
  };
  const Case cases[] = {
      {"no version answer", "", "", "An error occurred while verifying the postage version information."},
      {"no status in the answer", "QWPOSTAGEREPLY", "",
       "An error occurred while checking the current postage version number."},
      {"no start of the file", "QWPOSTAGENOTOKQWPOSTAGEREPLY", "",
       "An error occurred while requesting the new postage file."},
      {"header cut short", "QWPOSTAGENOTOKQWPOSTAGEREPLY", "590QWSTARTOFPOSTAGEdata",
       "An error occurred while checking the current postage version number."},
      {"file never ends", "QWPOSTAGENOTOKQWPOSTAGEREPLY", "5900000987F0798   QWSTARTOFPOSTAGEdata",
       "An error occurred while receiving the new postage file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    line.answers = true;
    ConnectAndOpen();
    HostFallsSilent();
    if (!c.answer.empty()) line.Deliver(c.answer, 500);
    if (!c.file.empty()) line.Deliver(c.file, 3000);
    ui.Answer(MsgAnswer::Ok);
    EXPECT_FALSE(Request());
    ExpectOneBox("Communications Error", c.text + kRetry);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(dir.Read("Postage.BIN"), "old table");
  }
}

TEST_F(HostFileTest, AStalledTransferEndsThirtySecondsAfterItsLastByte) {
  ConnectAndOpen();
  HostFallsSilent();
  line.Deliver("QWPOSTAGENOTOKQWPOSTAGEREPLY", 100);
  line.Deliver("5900000987F0798   QWSTARTOFPOSTAGEpart", 1000);
  line.Deliver("more", 20'000);
  ui.Answer(MsgAnswer::Ok);
  const std::int64_t start = clock.now;
  EXPECT_FALSE(Request());
  // The last byte came after 21 seconds; the wait for the end would have lasted an hour.
  EXPECT_GE(Seconds(start), 51.0);
  // The upper bound shows the stall timer ended the wait, not the overall limit.
  EXPECT_LT(Seconds(start), 120.0);
  ExpectOneBox("Communications Error", "An error occurred while receiving the new postage file." + kRetry);
  EXPECT_EQ(dir.Read("Postage.BIN"), "old table");
}

// `cutAnswerOf` makes the demo host drop the carrier partway through its answer to the postage
// request.
TEST_F(HostFileTest, ACarrierLostInTheMiddleOfTheFileKeepsTheOldTable) {
  ConnectAndOpen();
  line.host.account.files["POSTAGE"].bytes = std::string(200, 'x');
  line.host.account.cutAnswerOf = "QWREQUESTPOSTAGE";
  ui.Answer(MsgAnswer::Ok);
  const std::int64_t start = clock.now;
  EXPECT_FALSE(Request());
  EXPECT_LT(Seconds(start), 5.0);
  // The line's "NO CARRIER" comes with the first half of the file and ends the wait at once.
  ExpectOneBox("Communications Error", "An error occurred while requesting the new postage file." + kRetry);
  EXPECT_EQ(dir.Read("Postage.BIN"), "old table");
}

TEST_F(HostFileTest, AFileThatCannotBeWrittenIsAskedForFiveTimes) {
  // A directory stands where the table goes: no write can replace it.
  target = dir.File("Tables");
  std::filesystem::create_directory(target);
  ConnectAndOpen();
  // Six Oks: one for each of the five save-error boxes and one for the final communications
  // warning.
  for (int i = 0; i < 6; ++i) ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Request());
  EXPECT_EQ(line.host.requests.size(), 6u);  // the version question and five requests
  ASSERT_EQ(ui.messages.size(), 6u);
  EXPECT_EQ(ui.messages[0].title, "File Save Error");
  EXPECT_EQ(
      ui.messages[0].text.rfind("An error occurred while writing the new postage file. (Error description: ", 0),
      0u)
      << ui.messages[0].text;
  EXPECT_EQ(ui.messages[5].title, "Communications Error");
  EXPECT_EQ(ui.messages[5].text,
            "An error occurred while retrieving the current postage file (attempted 5 times). Your current "
            "phone-line connection may be excessively noisy." +
                kRetry);
  EXPECT_NE(std::find(ui.statusTexts[1].begin(), ui.statusTexts[1].end(),
                      "Requesting new postage file (attempt # 5 of 5)..."),
            ui.statusTexts[1].end());
  // The directory is still there, so nothing replaced it.
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_FALSE(link.PortOpen());
}
