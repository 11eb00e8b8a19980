/*
 * Tests MessageTransfer, which sends a stored message file to the simulated host as a header, data
 * pieces of at most 1000 bytes and an end keyword, then waits for the host to confirm it. Each
 * test stores a message through the fixture and opens the session with Open, so PiecesSent and the
 * piece times cover only the transfer. It queues answers to the expected message boxes with
 * ui.Answer and then calls one entry point. The checks cover the bytes and piece sizes on the
 * line, what the fake host received and confirmed, the status texts, whether the message file
 * still exists and whether the port was closed.
 */
#include "host/message_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "fake_composer.h"
#include "host_fixture.h"

namespace {

class MessageTransferTest : public HostTest {
 protected:
  // Every window the fake composer shows stores this message, so SendMessageCommand and
  // OfferMessageWindow find one waiting unless a test replaces or clears onShow.
  MessageTransferTest() {
    composer.onShow = [this] { StoreMessage("Please send the May issue.\r\nThanks"); };
  }

  // Writes through the transfer's own message file object, so the file lands where
  // SendPendingMessage looks for it; a failed write stops the test at once.
  void StoreMessage(const std::string& text) {
    ASSERT_TRUE(transfer.messageFile().WriteMessageFile({"Customer Service", text}));
  }
  bool MessageWaits() { return transfer.messageFile().Exists(); }
  // Opens the session and forgets the pieces sent so far.
  void Open() {
    ConnectAndOpen();
    // Opening the session also writes to the line; keeping the count here leaves those writes out
    // of PiecesSent and out of the pacing test's piece times.
    firstPiece = line.pieces.size();
  }
  std::vector<std::size_t> PiecesSent() const {
    return {line.pieces.begin() + static_cast<std::ptrdiff_t>(firstPiece), line.pieces.end()};
  }
  bool StatusShown(const std::string& text) const {
    // Searches every text shown in status pane 1, not only the current one, because retry texts
    // are replaced before the call returns.
    const auto& shown = ui.statusTexts[1];
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }

  FakeComposer composer;
  // Declared after composer, so the composer passed in is already built; the other four objects
  // come from HostTest.
  MessageTransfer transfer{core, link, session, customer, composer};
  std::size_t firstPiece = 0;
};

// The box expected once all five attempts go unconfirmed; the count in its text matches the retry
// limit the tests check.
const std::string kTransferFailed =
    "Your message was NOT transferred successfully (attempted 5 times). Please make sure that your modem settings "
    "are correct. Please contact Quarnwick at (555) 014-2870 if you would like technical assistance\r\rNOTE: You "
    "may need to change your baud rate to a slower setting. Some modems cannot negotiate an \"ARQ - "
    "error-correcting\" connection at their full speed.";

}  // namespace

// A thousand "x" have the check value 000 (120 x 500500), one more "x" adds 120.
TEST_F(MessageTransferTest, HeaderPiecesAndEndKeywordAsTheHostReadsThem) {
  struct Case {
    std::int32_t accNum;
    std::size_t size;
    std::string header;
    std::vector<std::size_t> pieces;
  };
  // Traced from the first case: 000123 is the account number in six digits, 000 the three-digit
  // check value and 0001000 the size in seven, then QWSTARTOFMAIL, 29 bytes in all. The data
  // follow in pieces of at most 1000, so 1001 bytes give 1000 and 1, and QWENDOFMAIL is the last
  // piece of 11.
  const Case cases[] = {
      {123, 1000, "0001230000001000QWSTARTOFMAIL", {29, 1000, 11}},
      {123, 1001, "0001231200001001QWSTARTOFMAIL", {29, 1000, 1, 11}},
      {0, 1000, "0000000000001000QWSTARTOFMAIL", {29, 1000, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    customer.AccNum = c.accNum;
    const std::string data(c.size, 'x');
    dir.Write("EMail.TXT", data);
    Open();
    ASSERT_TRUE(transfer.SendPendingMessage());
    EXPECT_EQ(line.sent, c.header + data + "QWENDOFMAIL");
    EXPECT_EQ(PiecesSent(), c.pieces);
    ASSERT_EQ(line.host.messages.size(), 1u);
    EXPECT_EQ(line.host.messages[0].bytes, data);
    EXPECT_TRUE(line.host.messages[0].confirmed);
    EXPECT_FALSE(MessageWaits());
    EXPECT_EQ(ui.statusTexts[1].back(), "Transfer OK!");
    EXPECT_TRUE(link.PortOpen());
    EXPECT_FALSE(core.feedback.CancelDialogOpen());
    EXPECT_TRUE(ui.messages.empty());
    // Each case opens its own session, so the port is closed and the host's record emptied before
    // the next one.
    link.CloseCommPort(false, false);
    line.host.messages.clear();
  }
}

TEST_F(MessageTransferTest, PiecesArePacedAndASlowLineWaitsLongerBetweenThem) {
  // 2001 bytes go out as header, 1000, 1000, 1 and end keyword, which gives four gaps to measure;
  // at 2400 baud or less each gap between data pieces grows from 0.3 to 4.3 seconds.
  for (const long baud : {9600L, 2400L}) {
    SCOPED_TRACE(baud);
    core.settings.SetBaudRate(baud);
    dir.Write("EMail.TXT", std::string(2001, 'y'));
    Open();
    ASSERT_TRUE(transfer.SendMessageFile());
    const std::vector<std::int64_t> t(line.pieceTimes.begin() + static_cast<std::ptrdiff_t>(firstPiece),
                                      line.pieceTimes.end());
    ASSERT_EQ(t.size(), 5u);  // header, three pieces, end keyword
    const double between = baud <= 2400 ? 4.3 : 0.3;
    EXPECT_NEAR((t[1] - t[0]) / 1000.0, 0.3, 0.05);
    EXPECT_NEAR((t[2] - t[1]) / 1000.0, between, 0.05);
    EXPECT_NEAR((t[3] - t[2]) / 1000.0, between, 0.05);
    EXPECT_NEAR((t[4] - t[3]) / 1000.0, 1.0, 0.05);  // no long wait after the last piece
    EXPECT_EQ(link.TransferMode, TransferModeCode::TransferEnded);
    link.CloseCommPort(false, false);
  }
}

TEST_F(MessageTransferTest, AnUnconfirmedTransferIsRepeatedUpToFiveTimesAndKeepsTheMessage) {
  StoreMessage("Hello");
  // The fake host leaves this many transfers unconfirmed, so all five attempts fail.
  line.host.account.unconfirmedMessages = 5;
  Open();
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(transfer.SendPendingMessage());
  EXPECT_EQ(line.host.messages.size(), 5u);
  ExpectOneBox("File Transfer Error", kTransferFailed);
  EXPECT_TRUE(StatusShown("Sending message to Quarnwick..."));
  EXPECT_TRUE(StatusShown("Sending message to Quarnwick (attempt # 5 of 5)..."));
  EXPECT_TRUE(StatusShown("Transfer ERROR - retrying..."));
  EXPECT_TRUE(StatusShown("Transfer ERROR"));
  // After the failure the status returns to Ready, and the message file stays for a later call.
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
  EXPECT_TRUE(MessageWaits());
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(frame.enabled);
}

TEST_F(MessageTransferTest, ATransferConfirmedAtTheThirdAttemptRemovesTheMessage) {
  StoreMessage("Hello");
  const std::string stored = dir.Read("EMail.TXT");
  // The first two attempts go unconfirmed and the third is confirmed, so attempt 4 never starts.
  line.host.account.unconfirmedMessages = 2;
  Open();
  EXPECT_TRUE(transfer.SendPendingMessage());
  ASSERT_EQ(line.host.messages.size(), 3u);
  EXPECT_EQ(line.host.messages[2].bytes, stored);
  EXPECT_TRUE(StatusShown("Sending message to Quarnwick (attempt # 3 of 5)..."));
  EXPECT_FALSE(StatusShown("Sending message to Quarnwick (attempt # 4 of 5)..."));
  EXPECT_FALSE(MessageWaits());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MessageTransferTest, NoAnswerWithin240SecondsIsACommunicationsError) {
  StoreMessage("Hello");
  Open();
  // The host stops answering, so after sending, the transfer waits for a confirmation that never
  // comes.
  line.answers = false;
  ui.Answer(MsgAnswer::Ok);
  const std::int64_t start = clock.now;
  std::int64_t closing = 0;
  // Records the clock when the port starts to close, which marks the end of the wait.
  ui.onYield = [&] {
    if (!closing && core.feedback.StatusText() == "Closing communication port...") closing = clock.now;
  };
  EXPECT_FALSE(transfer.SendPendingMessage());
  // Worked: 0.3 s before the single piece of "Hello", 1.0 s before the end keyword and a 240 s
  // wait make 241.3 s.
  EXPECT_NEAR(Seconds(start) - Seconds(closing), 241.3, 0.5);  // the pieces, the end keyword, then the wait
  ExpectOneBox("Communications Error", "An error occurred while verifying your message transfer." + kRetry);
  EXPECT_TRUE(MessageWaits());
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(MessageTransferTest, APortFailureWhileSendingEndsAtOnce) {
  StoreMessage("Hello");
  Open();
  line.outputError = "Write failed";
  // The hook clears the error when the first box appears, so only the writes made before that box
  // fail.
  ui.onMessage = [this](const RecordedMessage&) { line.outputError.clear(); };
  ui.Answer(MsgAnswer::Ok);  // the serial control's own message
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(transfer.SendPendingMessage());
  // The serial control's own box comes first and the transfer's error box second.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "File Transfer Error");
  EXPECT_EQ(
      ui.messages[1].text,
      "An error occurred while sending your E-Mail Message to Quarnwick. (Error: Communications error)" + kRetry);
  EXPECT_TRUE(StatusShown("ERROR sending message-file"));
  EXPECT_EQ(link.TransferMode, TransferModeCode::TransferEnded);
  EXPECT_TRUE(MessageWaits());
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(MessageTransferTest, CancelStopsALongMessageBetweenItsPieces) {
  core.settings.SetBaudRate(2400);
  // Ten pieces of 1000; the long gaps at 2400 baud give the hook room to press Cancel between
  // pieces.
  dir.Write("EMail.TXT", std::string(10000, 'z'));
  Open();
  ui.onYield = [this] {
    // Cancels once the header and two data pieces are out, so 2000 bytes are sent and the end
    // keyword never is.
    if (line.pieces.size() == firstPiece + 3 && core.feedback.CancelDialogOpen()) ui.PressCancel();
  };
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(transfer.SendPendingMessage());
  EXPECT_EQ(std::count(line.sent.begin(), line.sent.end(), 'z'), 2000);  // two pieces of ten
  EXPECT_EQ(line.sent.find("QWENDOFMAIL"), std::string::npos);
  ExpectOneBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
  EXPECT_EQ(link.TransferMode, TransferModeCode::TransferEnded);
  EXPECT_TRUE(MessageWaits());
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(MessageTransferTest, WithoutAWaitingMessageNothingIsSent) {
  Open();
  // With no message file, neither call may open a cancel dialog or write anything, yet both report
  // success.
  const std::size_t dialogs = ui.cancelDialogs.size();
  EXPECT_TRUE(transfer.SendPendingMessage());
  EXPECT_TRUE(transfer.SendMessageFile());
  EXPECT_EQ(line.sent, "");
  EXPECT_EQ(ui.cancelDialogs.size(), dialogs);
}

TEST_F(MessageTransferTest, SendMessageSendsTheStoredMessageAndClosesTheLine) {
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  // Runs without an open session, so after the Yes the command itself sends the message and closes
  // the line.
  transfer.SendMessageCommand();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "Verify Send Message");
  EXPECT_EQ(ui.messages[0].text,
            "Your message will now be sent to Quarnwick. Are you sure that you want to proceed?");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Question);
  EXPECT_EQ(ui.messages[1].title, "Transfer Successful");
  EXPECT_EQ(ui.messages[1].text, "Your message was successfully sent to Quarnwick.");
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::Information);
  ASSERT_EQ(line.host.messages.size(), 1u);
  // The stored text goes out after ATTN, FROM and PHONE lines built from the recipient and the
  // customer, with a closing CRLF.
  EXPECT_EQ(line.host.messages[0].bytes,
            "ATTN:  Customer Service\r\nFROM:  Account # 123 - John Smith\r\nPHONE:    \r\n"
            "Please send the May issue.\r\nThanks\r\n");
  // The account number reaches the host padded to six digits.
  EXPECT_EQ(line.host.messages[0].account, "000123");
  EXPECT_NE(std::find(ui.cancelDialogs.begin(), ui.cancelDialogs.end(),
                      "File Transfer Status|Sending Message to Quarnwick\rPress Cancel to Abort..."),
            ui.cancelDialogs.end());
  EXPECT_FALSE(MessageWaits());
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(frame.enabled);
}

TEST_F(MessageTransferTest, SendMessageWithoutAMessageOrDeclinedCallsNobody) {
  // The composer closes without storing anything, so no question is asked.
  composer.onShow = nullptr;  // closed without a message
  transfer.SendMessageCommand();
  EXPECT_EQ(composer.shown, 1);
  EXPECT_TRUE(ui.messages.empty());

  composer.onShow = [this] { StoreMessage("Later"); };
  // This time a message is stored, but the verify question is declined, so nothing is dialled and
  // the message waits.
  ui.Answer(MsgAnswer::No);
  transfer.SendMessageCommand();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(line.dialled.empty());
  EXPECT_TRUE(line.opens.empty());
  EXPECT_TRUE(MessageWaits());  // goes with the next exchange
}

TEST_F(MessageTransferTest, OfferMessageWindowDefaultsToNo) {
  ui.Answer(MsgAnswer::No);
  transfer.OfferMessageWindow();
  ExpectOneBox("Message Query", "Would you like to send a message to Quarnwick?", MsgIcon::Question);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
  // Button index 1 of Yes/No is the default, which the test name calls No.
  EXPECT_EQ(ui.messages[0].defaultButton, 1);
  EXPECT_EQ(composer.shown, 0);

  ui.Answer(MsgAnswer::Yes);
  transfer.OfferMessageWindow();
  EXPECT_EQ(composer.shown, 1);
  EXPECT_TRUE(MessageWaits());
}
