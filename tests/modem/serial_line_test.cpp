/*
 * Tests the serial side of ModemLink on the simulated line. The tests cover opening a port by
 * number with fixed line settings and an AT probe, and the WaitForReply loop with its retries,
 * carrier loss, transfer silence and cancel. They also cover reading with transfer progress,
 * sending paced by receive-buffer room, failed writes, closing, and the texts shown for line error
 * events.
 */
#include <gtest/gtest.h>

#include "modem_fixture.h"

using SerialLineTest = ModemLinkTest;

// The same technical-assistance tail as in the control tests.
const std::string kTech = " Please contact Quarnwick at (555) 014-2870 if you would like technical assistance";

// Port 2 has no device in the settings and opens /dev/ttyS1, while port 3 uses the device set for
// it. The line opens at 8N1 with DTR and RTS on, no handshaking and a 30000-byte input buffer. The
// only byte sequence sent is the AT probe.
TEST_F(SerialLineTest, OpensTheDeviceOfThePortNumberAndChecksTheModemAnswers) {
  core.settings.SetComDevice(3, "/dev/pts/7");
  ASSERT_TRUE(link.OpenCommPort(2, 57600));
  ASSERT_EQ(line.opens.size(), 1u);
  EXPECT_EQ(line.opens[0].device, "/dev/ttyS1");
  EXPECT_EQ(line.opens[0].baudRate, 57600);
  EXPECT_EQ(line.opens[0].parity, 'N');
  EXPECT_EQ(line.opens[0].dataBits, 8);
  EXPECT_EQ(line.opens[0].stopBits, 1);
  EXPECT_TRUE(line.opens[0].dtrEnable && line.opens[0].rtsEnable && !line.opens[0].handshaking);
  EXPECT_EQ(line.opens[0].inBufferSize, 30000);
  EXPECT_EQ(line.sent, "AT\r");

  // Opening an open port closes it first.
  ASSERT_TRUE(link.OpenCommPort(3, 9600));
  // The single close comes from reopening the already open port.
  EXPECT_EQ(line.closes, 1);
  EXPECT_EQ(line.opens[1].device, "/dev/pts/7");
  EXPECT_TRUE(ui.messages.empty());
}

// An open error from the line appears in parentheses. Port 5 fails with the link's own "Invalid
// port number" even though the line reports no error.
TEST_F(SerialLineTest, AMissingDeviceOrABadPortNumberGivesTheCommunicationsError) {
  line.openError = "No such file or directory";
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.OpenCommPort(1, 9600));
  ExpectOneBox(
      "Communications Error",
      "An error occurred while opening the communications port. (Error: No such file or directory)" + kTech);
  EXPECT_FALSE(link.PortOpen());

  ui.messages.clear();
  line.openError.clear();
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.OpenCommPort(5, 9600));
  ExpectOneBox("Communications Error",
               "An error occurred while opening the communications port. (Error: Invalid port number)" + kTech);
}

// The AT probe gets no answer, is sent a second time after more than ten seconds, and then the
// port is closed with a box.
TEST_F(SerialLineTest, AModemThatDoesNotAnswerIsAskedTwiceThenThePortIsClosed) {
  line.answers = false;
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.OpenCommPort(1, 9600));
  EXPECT_EQ(line.sent, "AT\rAT\r");
  EXPECT_GT(Seconds(), 10.0);
  ExpectOneBox("Quarnwick Online", "The port cannot be opened.");
  EXPECT_FALSE(link.PortOpen());
}

// Zero attempts, a zero timeout or an empty reply text make WaitForReply return false before
// anything is sent.
TEST_F(SerialLineTest, WaitForReplyRefusesNonsenseArgumentsWithoutSending) {
  ASSERT_TRUE(link.OpenCommPort(1, 9600));
  line.sent.clear();
  EXPECT_FALSE(link.WaitForReply("QWREQUEST", "QWREPLY", 0, 10));
  EXPECT_FALSE(link.WaitForReply("QWREQUEST", "QWREPLY", 3, 0));
  EXPECT_FALSE(link.WaitForReply("QWREQUEST", "", 3, 10));
  EXPECT_EQ(line.sent, "");
}

// Each wait test starts with an open port, a silent modem and empty records of what was sent and
// received.
class SerialLineWaits : public ModemLinkTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(link.OpenCommPort(1, 9600));
    line.answers = false;  // only the bytes the test delivers reach the program
    line.sent.clear();
    line.pieces.clear();
    link.ReceiveBuffer.clear();
  }
  // Seconds of virtual time since the test set waitStart.
  double WaitFrom() { return static_cast<double>(clock.now - waitStart) / 1000.0; }
  std::int64_t waitStart = 0;
};

// The reply arrives at 13 seconds, during the second ten-second attempt, so the request goes out
// twice and the wait ends before 14 seconds. The reply stays in ReceiveBuffer.
TEST_F(SerialLineWaits, ARequestIsSentAgainEachAttemptAndALateAnswerStillCounts) {
  waitStart = clock.now;
  // The answer to the first request comes after that attempt has timed out.
  line.Deliver("123.45   QWACCBAL", 13'000);
  EXPECT_TRUE(link.WaitForReply("000123QWREQUESTACCBAL", "QWACCBAL", 3, 10));
  EXPECT_EQ(line.sent, "000123QWREQUESTACCBAL000123QWREQUESTACCBAL");
  EXPECT_LT(WaitFrom(), 14.0);
  EXPECT_EQ(link.ReceiveBuffer, "123.45   QWACCBAL");
}

// Three attempts of ten seconds each send the request three times and end at about 30 seconds.
TEST_F(SerialLineWaits, GivesUpAfterTheLastAttempt) {
  waitStart = clock.now;
  EXPECT_FALSE(link.WaitForReply("QWREQUESTNEWINFO", "QWFORMNAME", 3, 10));
  EXPECT_EQ(line.sent, "QWREQUESTNEWINFOQWREQUESTNEWINFOQWREQUESTNEWINFO");
  EXPECT_NEAR(WaitFrom(), 30.0, 0.5);
}

// With an empty request nothing is sent. NO CARRIER at 2 seconds ends an hour-long wait at once,
// and CheckCarrierLost reports it afterwards.
TEST_F(SerialLineWaits, NoCarrierEndsTheWaitAtOnce) {
  waitStart = clock.now;
  line.Deliver("\r\nNO CARRIER\r\n", 2'000);
  EXPECT_FALSE(link.WaitForReply("", "QWENDOFORDERFILE", 1, 3600));
  EXPECT_LT(WaitFrom(), 3.0);
  EXPECT_TRUE(link.CheckCarrierLost());
}

// While moving a file, 30 seconds without data ends the wait: data comes every 20 seconds up to
// 100, so the wait ends at 130. Once the transfer has ended, the same gaps do not count, and the
// wait runs its full 200-second timeout.
TEST_F(SerialLineWaits, ATransferEndsAfterThirtySilentSecondsButAnOrdinaryWaitDoesNot) {
  link.TransferMode = TransferModeCode::FileMoving;
  waitStart = clock.now;
  for (int second = 20; second <= 100; second += 20) line.Deliver("data", second * 1000);
  EXPECT_FALSE(link.WaitForReply("", "QWENDOFORDERFILE", 1, 3600));
  EXPECT_NEAR(WaitFrom(), 130.0, 0.5);

  link.TransferMode = TransferModeCode::TransferEnded;
  link.ReceiveBuffer.clear();
  waitStart = clock.now;
  for (int second = 20; second <= 100; second += 20) line.Deliver("data", second * 1000);
  EXPECT_FALSE(link.WaitForReply("", "QWENDOFORDERFILE", 1, 200));
  EXPECT_NEAR(WaitFrom(), 200.0, 0.5);
}

// Cancel is pressed after five seconds and the wait ends within six. CheckCancel then hangs up
// once, closes the port, returns the status to Ready, beeps once and shows an information box.
TEST_F(SerialLineWaits, CancelEndsTheWaitAndCheckCancelClosesTheLine) {
  core.feedback.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1);
  waitStart = clock.now;
  ui.onYield = [&] {
    if (clock.now - waitStart > 5'000) ui.PressCancel();
  };
  EXPECT_FALSE(link.WaitForReply("QWREQUESTMESSAGE", "QWENDMESSAGE", 3, 10));
  EXPECT_LT(WaitFrom(), 6.0);
  ui.onYield = nullptr;
  line.answers = true;  // the modem hears the hang-up

  ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(link.CheckCancel());
  EXPECT_TRUE(StatusShown("Connection cancelled - please wait..."));
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(Count("ATH0"), 1);
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
  EXPECT_EQ(ui.beeps, 1);
  ExpectOneBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
}

// When no cancel was pressed, CheckCancel returns false and leaves the port open.
TEST_F(SerialLineWaits, CheckCancelWithoutACancelDoesNothing) {
  EXPECT_FALSE(link.CheckCancel());
  EXPECT_TRUE(link.PortOpen());
}

// Progress is received bytes over the expected size: 500 of 1000 gives 50. After the line closes,
// ReadPort returns false.
TEST_F(SerialLineWaits, ReadPortMovesTheProgressOfATransfer) {
  link.TransferMode = TransferModeCode::FileMoving;
  link.ExpectedTransferSize = 1000;
  core.feedback.ShowProgressBar();
  line.Deliver(std::string(500, 'x'));
  ASSERT_TRUE(link.ReadPort());
  EXPECT_EQ(link.ReceiveBuffer.size(), 500u);
  EXPECT_EQ(core.feedback.ProgressValue(), 50);

  line.Close();
  EXPECT_FALSE(link.ReadPort());
}

// With 29990 of the 30000 bytes waiting, 10 bytes are free, so 25 bytes go out as 10, 10 and 5.
// Once the buffer holds more than its size, each piece is a single byte. An empty text sends
// nothing and still succeeds.
TEST_F(SerialLineWaits, SendDataLeavesRoomForWhatWaitsInTheReceiveBuffer) {
  line.Deliver(std::string(29'990, 'x'));
  ASSERT_TRUE(link.SendData(std::string(25, 'a')));
  EXPECT_EQ(line.pieces, (std::vector<std::size_t>{10, 10, 5}));

  // A full receive buffer still lets the text out, a byte at a time.
  line.Deliver(std::string(20, 'x'));
  line.pieces.clear();
  ASSERT_TRUE(link.SendData("abc"));
  EXPECT_EQ(line.pieces, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_TRUE(link.SendData(""));
}

// The line's write error text becomes the box text, the send returns false, and the cancel dialog
// is closed.
TEST_F(SerialLineWaits, AFailedWriteIsShownAndEndsTheSend) {
  core.feedback.ShowCancelDialog("File Transfer Status", "Sending\rPress Cancel to Abort...", 1);
  line.outputError = "Device I/O error";
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.SendData("QWENDOFCUSTORDERFILE"));
  ExpectOneBox("Quarnwick Online", "Device I/O error");
  EXPECT_FALSE(core.feedback.CancelDialogOpen());
}

// Closing with both flags sends ATH0 and ATZ once each, empties ReceiveBuffer, sets panel 1 to
// Ready, clears panel 3, enables the commands and beeps once. A second close with both flags false
// on the closed port adds no box and no beep.
TEST_F(SerialLineTest, CloseCommPortHangsUpResetsAndClosesEvenWhenAlreadyClosed) {
  ASSERT_TRUE(link.OpenCommPort(1, 9600));
  core.DisableCommands();
  link.ReceiveBuffer = "left over";
  link.CloseCommPort(true, true);
  EXPECT_EQ(Count("ATH0"), 1);
  EXPECT_EQ(Count("ATZ"), 1);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(link.ReceiveBuffer, "");
  EXPECT_TRUE(StatusShown("Closing communication port..."));
  EXPECT_EQ(ui.statusTexts[1].back(), "Ready");
  EXPECT_EQ(ui.statusTexts[3].back(), "");
  EXPECT_TRUE(frame.enabled);
  EXPECT_EQ(ui.beeps, 1);

  link.CloseCommPort(false, false);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.beeps, 1);
}

// Each line error event shows its text, trailing spaces included, in one box.
TEST_F(SerialLineTest, LineErrorEventsAreShownWithTheirTexts) {
  const std::pair<int, std::string> cases[] = {
      {1001, "A Break was received.   "},          {1004, "Framing Error   "}, {1006, "Data Lost.   "},
      {1008, "Receive buffer overflow.   "},       {1009, "Parity Error.   "}, {1010, "Transmit buffer full.   "},
      {1011, "Unexpected error retrieving DCB   "}};
  for (const auto& [event, text] : cases) {
    ui.messages.clear();
    ui.Answer(MsgAnswer::Ok);
    // Opening is not needed; constructing the link has already set the line's event callback.
    ASSERT_TRUE(line.OnComm) << "the link listens to the line's events";
    line.OnComm(event);
    ExpectOneBox("Quarnwick Online", text);
  }
  ui.messages.clear();
  line.OnComm(2);  // data received: no box
  EXPECT_TRUE(ui.messages.empty());
}
