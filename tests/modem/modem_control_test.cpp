/*
 * Exercises the modem control side of ModemLink on the simulated modem: caret-notation expansion,
 * the reset and initialise sequence, dialling with retries, reading the connect speed and the full
 * connect-to-host flow. Each test queues modem results or delivered bytes on line, pre-answers
 * message boxes with ui.Answer, and runs in the fixture's virtual time. It then checks what was
 * sent or logged, what the status panels showed and which boxes appeared. Table-driven tests reuse
 * one fixture across their cases, so records such as messages, dialled numbers and logs are
 * cleared or re-seeded at the start of each case.
 */
#include <gtest/gtest.h>

#include "modem_fixture.h"

namespace {

// Fixed tails appended to error box texts; the leading space is part of the expected text, so the
// comparisons are exact.
const std::string kTech = " Please contact Quarnwick at (555) 014-2870 if you would like technical assistance";
const std::string kRetry = " Please try again or contact Quarnwick at (555) 014-2870 for assistance";
// The dial command is the tone prefix, the number and a carriage return; line.dialled records only
// the number part, as the first dialling test shows.
const std::string kDialString = "ATDT1-555014-6633\r";

}  // namespace

// A caret followed by a letter of either case becomes that control code (^M and ^m give 13, ^a
// gives 1, ^Z gives 26). A caret at the end, before a digit or before a space stays literal. In
// "^^M" the first caret stays and the second pairs with M.
TEST(ExpandControlNotation, TurnsCaretLettersIntoControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"^M^J", "\r\n"}, {"^m", "\r"},   {"AT&F^M", "AT&F\r"}, {"^a^Z", "\x01\x1a"},
      {"ATZ^", "ATZ^"}, {"^1", "^1"},   {"^^M", "^\r"},       {"^ M", "^ M"},
      {"", ""},         {"+++", "+++"},
  };
  // Streaming the typed text into the failure names the case that broke.
  for (const auto& [typed, expanded] : cases) EXPECT_EQ(ExpandControlNotation(typed), expanded) << typed;
}

using ModemControlTest = ModemLinkTest;

// The cases show that Dcon takes effect only when Econ is also on: with econ 0 and dcon -1, the
// last command is still the init string. With both on, the Dcon string replaces the Econ one, and
// each adds its own status text.
TEST_F(ModemControlTest, ResetAndInitialiseSendsTheProfileInOrderAndRestoresTheStatus) {
  struct Case {
    std::int16_t econ, dcon;
    std::string lastCommand;
    std::string status;
  };
  const Case cases[] = {
      {0, 0, "ATE0V1Q0X4&C1&D2", ""},
      {0, -1, "ATE0V1Q0X4&C1&D2", ""},
      {-1, 0, "AT&Q5", "Turning on error-correction..."},
      {-1, -1, "AT&Q5%C1", "Turning on error correction/compression..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastCommand);
    profile.EconSwitch = c.econ;
    profile.DconSwitch = c.dcon;
    // OpenCommPort closes an already open port first, so every case starts from a fresh open.
    ASSERT_TRUE(link.OpenCommPort(1, 9600));
    // Clearing after the open drops the AT probe that opening sends, so commands[0] is the first
    // command of the reset.
    line.modemLog.clear();
    ui.statusTexts[1].clear();
    // This text is what ResetModem must put back after showing its own progress texts, checked
    // below.
    core.feedback.SetStatusText(StatusPanel::Message, "Opening com port");
    link.ResetModem(ResetMode::ResetAndInitialise);
    std::vector<std::string> commands;
    // Keeps only log entries that begin with AT, so the order of the commands can be compared.
    for (const auto& logged : line.modemLog)
      if (logged.rfind("AT", 0) == 0) commands.push_back(logged);
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], "ATZ");  // no hang-up when initialising
    EXPECT_EQ(commands[1], "ATE0V1Q0X4&C1&D2");
    EXPECT_EQ(commands.back(), c.lastCommand);
    EXPECT_TRUE(StatusShown("Initializing modem..."));
    if (!c.status.empty()) {
      EXPECT_TRUE(StatusShown(c.status));
    }
    EXPECT_EQ(core.feedback.StatusText(), "Opening com port");
    // The init string contains E0, so the simulated modem must end with echo switched off.
    EXPECT_FALSE(line.modem.echo());
  }
  EXPECT_TRUE(ui.messages.empty());
}

// With the modem silent, the first ATH0 gets no OK, so ATH0 is sent once more, followed by ATZ.
// The escape sequence goes out without a carriage return.
TEST_F(ModemControlTest, HangUpIsSentASecondTimeWhenTheModemDoesNotAcknowledgeIt) {
  ASSERT_TRUE(link.OpenCommPort(1, 9600));
  line.answers = false;
  line.sent.clear();
  link.ResetModem(ResetMode::HangUpAndReset);
  EXPECT_EQ(line.sent, "+++ATH0\rATH0\rATZ\r");
  EXPECT_TRUE(ui.messages.empty());
}

// Closing the simulated line under the open link makes the reset's writes fail; the line's error
// text appears in parentheses in the box.
TEST_F(ModemControlTest, AnErrorOfTheLineDuringTheResetIsReported) {
  ASSERT_TRUE(link.OpenCommPort(1, 9600));
  line.Close();  // the device went away under the open link
  // Pre-answers the single box so ResetModem can return.
  ui.Answer(MsgAnswer::Ok);
  link.ResetModem(ResetMode::HangUpAndReset);
  ExpectOneBox(
      "Communications Error",
      "An error occurred while resetting the modem. (Error: Operation valid only when the port is open)" + kTech);
}

// Each test starts with the port open, the dialling cancel dialog showing and the modem reset and
// initialised, just before the first dial.
class Dialling : public ModemLinkTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(link.OpenCommPort(1, 9600));
    core.feedback.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1);
    link.ResetModem(ResetMode::ResetAndInitialise);
  }
  // Defaults to ten attempts with "CONNECT" as the text that means success.
  bool Dial(int attempts = 10) { return link.DialWithRetries(kDialString, "CONNECT", attempts, 100); }
  // A cancel dialog label is the given first line, a carriage return and the fixed abort line.
  // Every label shown so far is searched, not just the last one.
  bool Labelled(const std::string& line) const {
    const std::string label = line + "\rPress Cancel to Abort...";
    return std::find(ui.cancelLabels.begin(), ui.cancelLabels.end(), label) != ui.cancelLabels.end();
  }
};

// With nothing queued, the simulated modem connects on the first attempt, and its connect line
// stays in ReceiveBuffer.
TEST_F(Dialling, ConnectsOnTheSuccessText) {
  EXPECT_TRUE(Dial());
  EXPECT_EQ(line.dialled, std::vector<std::string>{"1-555014-6633"});
  EXPECT_TRUE(Labelled("Calling Quarnwick"));
  EXPECT_TRUE(StatusShown("Dialing number..."));
  EXPECT_NE(link.ReceiveBuffer.find("CONNECT 9600/ARQ"), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
}

// Each of these results ends dialling after one attempt: it sets its status text, shows one box
// and closes the cancel dialog.
TEST_F(Dialling, ResultsThatEndTheDiallingAtOnce) {
  struct Case {
    DialResult::Kind kind;
    std::string status, title, text;
  };
  const Case cases[] = {
      {DialResult::NoDialTone, "No dial tone", "Communications Error",
       "No dialtone was detected on the phone line." + kTech},
      {DialResult::NoAnswer, "No answer", "No Answer",
       "The Quarnwick computer did not answer (the system may be temporarily unavailable)." + kRetry},
      {DialResult::Voice, "Connect error", "Connect Error",
       "The attempt to connect with the Quarnwick computer was not successful." + kRetry},
      {DialResult::NoCarrier, "NO CARRIER detected", "Connect Error",
       "An error occurred while attempting to connect with the Quarnwick computer (NO CARRIER detected)." +
           kRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + ": " + c.status);
    ui.messages.clear();
    line.dialled.clear();
    // The dialog must be reopened for each case, because the failed dial of the previous case
    // closed it.
    core.feedback.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1);
    line.QueueDial(c.kind);
    ui.Answer(MsgAnswer::Ok);
    EXPECT_FALSE(Dial());
    EXPECT_EQ(line.dialled.size(), 1u);
    EXPECT_EQ(core.feedback.StatusText(), c.status);
    ExpectOneBox(c.title, c.text);
    EXPECT_FALSE(core.feedback.CancelDialogOpen());
  }
}

// The modem does not answer on its own; the delivered ERROR word alone ends the dial, with the
// technical-assistance tail rather than the retry tail.
TEST_F(Dialling, AnErrorWordFromTheModemEndsTheDialling) {
  line.answers = false;
  line.Deliver("\r\nERROR\r\n", 500);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Dial());
  EXPECT_EQ(core.feedback.StatusText(), "Modem ERROR");
  ExpectOneBox("Connect Error",
               "An error message was received from your modem while attempting to connect with the Quarnwick "
               "computer." +
                   kTech);
}

// The failure text is matched as typed, without caret expansion. NO CARRIER therefore misses
// "NO^MCARRIER" and the generic connect error follows. Delivering the literal typed text does
// match, and that text then appears in the message.
TEST_F(Dialling, TheFailureTextIsComparedAsTyped) {
  profile.Failure = "NO^MCARRIER";
  line.QueueDial(DialResult::NoCarrier);
  line.QueueDial(DialResult::Silent);
  ui.Answer(MsgAnswer::Ok);
  // "NO CARRIER" is not the typed failure text, so the attempts run out.
  EXPECT_FALSE(Dial(2));
  ExpectOneBox("Connect Error", "The attempt to connect with the Quarnwick computer was not successful." + kRetry);

  ui.messages.clear();
  core.feedback.ShowCancelDialog("Dialing Status", "Calling Quarnwick\rPress Cancel to Abort...", 1);
  line.answers = false;
  line.Deliver("NO^MCARRIER", 500);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Dial(1));
  EXPECT_EQ(ui.messages[0].text,
            "An error occurred while attempting to connect with the Quarnwick computer (NO^MCARRIER detected)." +
                kRetry);
}

// Ten busy answers each get a hang-up and a thirty-second countdown, labelled from 30 down to 1.
// The status and cancel label carry the attempt number, and ReceiveBuffer ends empty.
TEST_F(Dialling, TenBusyAnswersEndWithTheBusyLineMessage) {
  for (int i = 0; i < 10; ++i) line.QueueDial(DialResult::Busy);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Dial());
  EXPECT_EQ(line.dialled.size(), 10u);
  EXPECT_EQ(Count("ATH0"), 10);  // the modem is hung up after each busy answer
  EXPECT_TRUE(Labelled("The number is Busy. Please wait..."));
  EXPECT_TRUE(Labelled("The number is Busy. Retry in 30 seconds."));
  EXPECT_TRUE(Labelled("The number is Busy. Retry in 1 seconds."));
  EXPECT_TRUE(Labelled("Calling Quarnwick (attempt # 10 of 10)"));
  EXPECT_TRUE(StatusShown("Dialing number (attempt # 2 of 10)..."));
  EXPECT_TRUE(StatusShown("The number is BUSY - please wait..."));
  EXPECT_EQ(core.feedback.StatusText(), "Quarnwick line BUSY");
  ExpectOneBox("Quarnwick Line Busy", "The Quarnwick computer line is currently busy. Please try again later.");
  EXPECT_EQ(link.ReceiveBuffer, "");
  EXPECT_GT(Seconds(), 300.0);  // ten countdowns of thirty seconds
}

// One busy answer with its countdown, then nine timed-out attempts; the total passes 900 seconds
// of virtual time.
TEST_F(Dialling, OneBusyAnswerFollowedByTimeoutsEndsWithConnectError) {
  line.QueueDial(DialResult::Busy);
  for (int i = 0; i < 9; ++i) line.QueueDial(DialResult::Silent);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Dial());
  EXPECT_EQ(line.dialled.size(), 10u);
  // Each attempt that timed out hangs the modem up before the next one (the escape
  // aborts the dial, and its NO CARRIER makes the first hang-up go out twice).
  EXPECT_EQ(Count("ATH0"), 1 + 8 * 2);
  EXPECT_EQ(core.feedback.StatusText(), "CONNECT unsuccessful");
  ExpectOneBox("Connect Error", "The attempt to connect with the Quarnwick computer was not successful." + kRetry);
  EXPECT_GT(Seconds(), 900.0);
}

// After the one queued busy answer, the modem falls back to connecting, so the second attempt
// succeeds.
TEST_F(Dialling, BusyThenConnectSucceedsOnTheSecondAttempt) {
  line.QueueDial(DialResult::Busy);
  EXPECT_TRUE(Dial());
  EXPECT_EQ(line.dialled.size(), 2u);
  EXPECT_TRUE(Labelled("Calling Quarnwick (attempt # 2 of 10)"));
}

// onYield runs each time the link yields; pressing cancel while the countdown label shows 20
// seconds stops dialling with no box and no second dial.
TEST_F(Dialling, CancelDuringTheBusyCountdownEndsQuietly) {
  line.QueueDial(DialResult::Busy);
  ui.onYield = [&] {
    if (!ui.cancelLabels.empty() && ui.cancelLabels.back().find("Retry in 20 ") != std::string::npos)
      ui.PressCancel();
  };
  EXPECT_FALSE(Dial());
  EXPECT_EQ(line.dialled.size(), 1u);
  EXPECT_TRUE(ui.messages.empty());
}

// Cancel is pressed after ten virtual seconds of waiting on a silent modem; the link closes the
// port and shows an information box, not a warning.
TEST_F(Dialling, CancelWhileWaitingForTheModemClosesTheLine) {
  line.QueueDial(DialResult::Silent);
  const std::int64_t start = clock.now;
  ui.onYield = [&] {
    if (clock.now - start > 10'000) ui.PressCancel();
  };
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(Dial());
  EXPECT_FALSE(link.PortOpen());
  ExpectOneBox("Connect Message", "The connection was cancelled.", MsgIcon::Information);
}

// The speed is the number right after "CONNECT ". Here 110, a missing number and a non-digit after
// the space all fall back to the BaudRate setting of 57600. Panel 3 shows "Connect" with the speed
// and any text that follows it.
TEST_F(ModemControlTest, ReadConnectSpeedTakesTheNumberOfTheConnectLine) {
  struct Case {
    std::string line;
    std::int32_t speed;
    std::string panel;
  };
  const Case cases[] = {
      {"\r\nCONNECT 9600/ARQ\r\n", 9600, "Connect 9600/ARQ"},
      {"\r\nCONNECT 28800 V42BIS\r\n", 28800, "Connect 28800 V42BIS"},
      {"\r\nCONNECT 2400\r\n", 2400, "Connect 2400"},
      {"\r\nCONNECT 110\r\n", 57600, "Connect 57600"},
      {"\r\nCONNECT\r\n", 57600, "Connect 57600"},
      {"\r\nCONNECT /ARQ\r\n", 57600, "Connect 57600"},
  };
  // This setting is the fallback speed used by the last three cases.
  core.settings.WriteSetting("Communications", "BaudRate", "57600");
  ASSERT_TRUE(link.OpenCommPort(1, 57600));
  // Only the delivered connect lines reach the program.
  line.answers = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // ReadConnectSpeed works on ReceiveBuffer, so it is emptied for each case.
    link.ReceiveBuffer.clear();
    line.Deliver(c.line);
    EXPECT_TRUE(link.ReadConnectSpeed());
    EXPECT_EQ(link.ConnectSpeed, c.speed);
    EXPECT_EQ(ui.statusTexts[3].back(), c.panel);
  }
}

// The number dialled is DialPrefix followed by DialNumber, sent after ATDT. A successful
// ConnectToHost opens a host session, leaves the dialling cancel dialog open and keeps the
// commands disabled.
TEST_F(ModemControlTest, ConnectToHostDialsAndAnswersTheGreeting) {
  core.settings.WriteSetting("Communications", "DialPrefix", "9,");
  core.settings.WriteSetting("Communications", "DialNumber", "555-0142");
  line.QueueDial(DialResult::Connect, "14400/LAPM");
  ASSERT_TRUE(link.ConnectToHost());
  EXPECT_TRUE(line.host.sessionOpen());
  EXPECT_EQ(line.dialled, std::vector<std::string>{"9,555-0142"});
  EXPECT_NE(line.sent.find("ATDT9,555-0142\r"), std::string::npos);
  EXPECT_EQ(ui.cancelDialogs,
            std::vector<std::string>{"Dialing Status|Calling Quarnwick\rPress Cancel to Abort..."});
  EXPECT_TRUE(core.feedback.CancelDialogOpen());
  EXPECT_EQ(core.feedback.StatusText(), "Connected to Quarnwick Online");
  EXPECT_EQ(ui.statusTexts[3].back(), "Connect 14400/LAPM");
  EXPECT_EQ(link.ConnectSpeed, 14400);
  EXPECT_FALSE(frame.enabled);  // the commands stay off for the session
  EXPECT_TRUE(ui.messages.empty());

  // Closing with both flags true ends the call and enables the commands again.
  link.CloseCommPort(true, true);
  EXPECT_FALSE(line.host.sessionOpen());  // the escape and the hang-up ended the call
  EXPECT_FALSE(line.modem.inCall());
  EXPECT_TRUE(frame.enabled);
}

// Without a greeting from the host, the modems' connect is not enough: ConnectToHost fails, closes
// the port and enables the commands.
TEST_F(ModemControlTest, AHostThatDoesNotGreetEndsWithConnectError) {
  line.host.send = nullptr;  // the host says nothing after the modems connect
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.ConnectToHost());
  ExpectOneBox("Connect Error", "An error occurred while trying to connect with the host system." + kRetry);
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(frame.enabled);
}

// An open failure stops before dialling, so no cancel dialog is shown and the status returns to
// Ready.
TEST_F(ModemControlTest, ConnectToHostStopsAtAPortThatCannotBeOpened) {
  line.openError = "Device or resource busy";
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.ConnectToHost());
  EXPECT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Communications Error");
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
  EXPECT_TRUE(frame.enabled);
  EXPECT_TRUE(ui.cancelDialogs.empty());
}

// A dial that fails also closes the port, beeps once and enables the commands.
TEST_F(ModemControlTest, AFailedDialClosesTheLine) {
  line.QueueDial(DialResult::NoDialTone);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.ConnectToHost());
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_TRUE(frame.enabled);
}
