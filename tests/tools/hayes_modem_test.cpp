// The demo distributor's modem: what the program and the tests rely on.

#include <gtest/gtest.h>

#include "dial_scenario.h"
#include "hayes_modem.h"

namespace {

// Drives a HayesModem on a hand-moved time. Type feeds bytes and ticks at the same moment, while
// Wait advances the time and then ticks. Both return what the modem wrote back. Data for the host
// collects in toHost, and every dial answers with result.
struct ModemOnLine {
  ModemOnLine() {
    modem.onData = [this](const std::string& bytes) { toHost += bytes; };
    modem.onHangUp = [this] { ++hangUps; };
    modem.onDial = [this](const std::string&) { return result; };
  }
  std::string Type(const std::string& bytes) {
    modem.FromComputer(bytes, now);
    modem.Tick(now);
    return modem.TakeOutput();
  }
  std::string Wait(std::int64_t ms) {
    now += ms;
    modem.Tick(now);
    return modem.TakeOutput();
  }
  std::string Connect() {
    Type("ATDT5550142\r");
    // Waiting exactly the dial's delay is what makes the result word arrive.
    return Wait(result.delayMs);
  }

  HayesModem modem;
  DialResult result;
  std::int64_t now = 100'000;
  std::string toHost;
  int hangUps = 0;
};

}  // namespace

TEST(HayesModem, EchoesAndAnswersInWordsOrDigits) {
  ModemOnLine line;
  EXPECT_EQ(line.Type("AT\r"), "AT\r\r\nOK\r\n");
  EXPECT_EQ(line.Type("ATE0\r"), "ATE0\r\r\nOK\r\n");  // echo ends after this line
  // After ATV0, answers are digit codes closed by a bare carriage return; ATE0 on the line before
  // stops the echo.
  EXPECT_EQ(line.Type("ATV0\r"), "0\r");
  EXPECT_EQ(line.Type("ATY\r"), "4\r");         // not a command the modem knows
  EXPECT_EQ(line.Type("ATZ\r"), "\r\nOK\r\n");  // typed without echo, answered in words
  // ATZ restored echo and word answers, so this line is echoed. Lower case and several commands
  // behind +++ on one line are accepted.
  EXPECT_EQ(line.Type("+++at&fs0=0&q5%c1\\n3\r"), "+++at&fs0=0&q5%c1\\n3\r\r\nOK\r\n");
}

TEST(HayesModem, DialsToTheChosenResult) {
  const std::pair<DialResult::Kind, std::string> cases[] = {{DialResult::Busy, "\r\nBUSY\r\n"},
                                                            {DialResult::NoDialTone, "\r\nNO DIAL TONE\r\n"},
                                                            {DialResult::NoAnswer, "\r\nNO ANSWER\r\n"},
                                                            {DialResult::NoCarrier, "\r\nNO CARRIER\r\n"},
                                                            {DialResult::Connect, "\r\nCONNECT 9600/ARQ\r\n"},
                                                            {DialResult::Silent, ""}};
  for (const auto& [kind, answer] : cases) {
    ModemOnLine line;
    line.Type("ATE0\r");
    line.result.kind = kind;
    // The dial answers nothing at once; its outcome comes only after delayMs.
    EXPECT_EQ(line.Type("ATDT5550142\r"), "");
    EXPECT_EQ(line.Wait(line.result.delayMs), answer);
    // A Silent result writes no word at all, and only Connect leaves the modem online.
    EXPECT_EQ(line.modem.online(), kind == DialResult::Connect);
  }
}

TEST(HayesModem, TheEscapeNeedsItsGuardTimeOnBothSides) {
  ModemOnLine line;
  line.Type("ATE0\r");
  line.Connect();
  // Pluses inside the data are data.
  line.Type("abc+++");
  // The pluses follow data with no pause before them, so even 2000 ms of silence after them is no
  // escape.
  EXPECT_EQ(line.Wait(2000), "");
  line.Type("+++d");
  // Here the pause comes before the pluses, but data follows them, so this is no escape either.
  EXPECT_EQ(line.Wait(2000), "");
  EXPECT_TRUE(line.modem.online());
  // Silence, the three pluses, silence: back to command mode with the call held.
  EXPECT_EQ(line.Type("+++"), "");
  EXPECT_EQ(line.Wait(500), "");
  // The escape needs more than 500 ms of silence after the pluses; by 1100 ms the modem answers
  // OK.
  EXPECT_EQ(line.Wait(600), "\r\nOK\r\n");
  EXPECT_FALSE(line.modem.online());
  EXPECT_TRUE(line.modem.inCall());
  // Every plus reached the host, the three of the escape included.
  EXPECT_EQ(line.toHost, "abc++++++d+++");
  EXPECT_EQ(line.Type("ATH0\r"), "\r\nOK\r\n");
  EXPECT_FALSE(line.modem.inCall());
  // Hanging up the held call fires onHangUp once.
  EXPECT_EQ(line.hangUps, 1);
}

TEST(HayesModem, NoCarrierWhenTheHostHangsUpAndTheCallEndsWhenThePortCloses) {
  ModemOnLine line;
  line.Connect();
  line.modem.HostHangsUp();
  // A hang-up from the host writes NO CARRIER at once, without a tick.
  EXPECT_EQ(line.modem.TakeOutput(), "\r\nNO CARRIER\r\n");
  EXPECT_FALSE(line.modem.online());

  line.Connect();
  line.modem.PortClosed(line.now);
  EXPECT_FALSE(line.modem.inCall());
  // Across the host's hang-up and the port closing, onHangUp fired once in total.
  EXPECT_EQ(line.hangUps, 1);

  // A key typed while the modem dials aborts the call.
  line.result.kind = DialResult::Silent;
  line.Type("ATDT5550142\r");
  // Any byte typed while the modem dials aborts the call.
  EXPECT_EQ(line.Type("x"), "\r\nNO CARRIER\r\n");
}

TEST(DialScenario, ReadsTheOutcomesInTurnAndRepeatsTheLast) {
  // The outcomes are separated by commas, connect carries its speed after a colon, and the second
  // argument becomes every result's delayMs.
  auto scenario = DialScenario::Parse("busy,no-answer,connect:2400", 500);
  ASSERT_TRUE(scenario);
  EXPECT_EQ(scenario->Next().kind, DialResult::Busy);
  EXPECT_EQ(scenario->Next().kind, DialResult::NoAnswer);
  const DialResult connect = scenario->Next();
  EXPECT_EQ(connect.kind, DialResult::Connect);
  EXPECT_EQ(connect.speed, "2400");
  EXPECT_EQ(connect.delayMs, 500);
  // Past the end of the list, the last outcome repeats.
  EXPECT_EQ(scenario->Next().speed, "2400");
  // An unknown word or empty text yields no scenario.
  EXPECT_FALSE(DialScenario::Parse("busy,ringing", 500));
  EXPECT_FALSE(DialScenario::Parse("", 500));
}
