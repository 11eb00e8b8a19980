/*
 * Tests Feedback, which passes progress, status text, the cancel dialog and timed pauses to a UI,
 * and also tests the free function ParseNumber. Each test builds a FakeClock, a ScriptedUi bound
 * to that clock, and a Feedback over both. It then checks Feedback's own state against what the
 * ScriptedUi recorded. All progress rules run through one parameterised test body, one
 * ProgressCase per rule.
 */
#include "base/feedback.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scripted_ui.h"

namespace {

// One progress rule. The bar is first set to start out of 100. Then done and total go either to
// StepProgressValue (when step is true, with relative passed on) or to SetProgressValue. expected
// is the percent that both Feedback and the UI must end on.
struct ProgressCase {
  int start;
  double done, total;
  bool step, relative;
  int expected;
};

class ProgressRules : public ::testing::TestWithParam<ProgressCase> {};

}  // namespace

TEST_P(ProgressRules, MoveTheBarOnlyForward) {
  const ProgressCase c = GetParam();
  FakeClock clock;
  ScriptedUi ui(&clock);
  Feedback feedback(ui, clock);
  feedback.ShowProgressBar();
  // With a total of 100 the value equals start, and the ASSERT confirms it, so each case begins
  // from a known bar.
  feedback.SetProgressValue(c.start, 100);
  ASSERT_EQ(feedback.ProgressValue(), c.start);
  if (c.step)
    feedback.StepProgressValue(c.done, c.total, c.relative);
  else
    feedback.SetProgressValue(c.done, c.total);
  EXPECT_EQ(feedback.ProgressValue(), c.expected);
  // Both checks are needed: a value that Feedback keeps but never draws fails the second, and one
  // drawn but not kept fails the first.
  EXPECT_EQ(ui.progressPercent, c.expected);
}

// Traced cases. Set with 5 of 200 is 2.5%, which rounds to 2, and 2 is enough to move from 0. Set
// with 7 of 200 is 3.5%, which rounds to 4. Step with 399 of 10000 is 3.99%, truncated to 3, which
// is more than 2 above 0. Relative 40 plus 10 gives 50. 95 plus 10 gives 105, clamped to 100. A
// set moves on a rise of at least 2, a step only on a rise of more than 2, and a negative step
// leaves the bar at 0.
INSTANTIATE_TEST_SUITE_P(Feedback, ProgressRules,
                         ::testing::Values(ProgressCase{0, 1, 100, false, false, 0},     // 1 is less than 2 above
                                           ProgressCase{0, 2, 100, false, false, 2},     // exactly 2 above moves
                                           ProgressCase{50, 0, 0, false, false, 50},     // total 0 leaves the bar
                                           ProgressCase{0, 5, 200, false, false, 2},     // 2.5 rounds to even
                                           ProgressCase{0, 7, 200, false, false, 4},     // 3.5 rounds to even
                                           ProgressCase{60, 10, 100, false, false, 60},  // never back
                                           ProgressCase{0, 500, 100, false, false, 100},
                                           ProgressCase{99, 100, 100, true, false, 99},  // not more than 2 above
                                           ProgressCase{50, 100, 100, true, false, 100},
                                           ProgressCase{2, 4, 100, true, false,
                                                        2},  // 4 is not more than 2 above 2
                                           ProgressCase{0, 399, 10000, true, false, 3},  // truncated, not rounded
                                           ProgressCase{40, 10, 100, true, true, 50},    // relative adds the value
                                           ProgressCase{95, 10, 100, true, true, 100},   // clamped at 100
                                           ProgressCase{0, -50, 100, true, false, 0}));

TEST(Feedback, StatusSelectorsWritePanelsOneAndThree) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  Feedback feedback(ui, clock);
  feedback.SetStatusText(StatusPanel::Message, "Ready");
  feedback.SetStatusText(StatusPanel::Connection, "Connected");
  // Message lands in UI panel 1 and Connection in panel 3. A value outside the named panels writes
  // nothing, so panel 2 stays empty.
  feedback.SetStatusText(static_cast<StatusPanel>(3), "ignored");
  EXPECT_EQ(ui.statusTexts[1], std::vector<std::string>{"Ready"});
  EXPECT_EQ(ui.statusTexts[3], std::vector<std::string>{"Connected"});
  EXPECT_TRUE(ui.statusTexts[2].empty());
}

TEST(Feedback, CancelDialogSetsTheFlagAndIsClearedOnShow) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  Feedback feedback(ui, clock);
  feedback.CancelRequested = true;
  // Showing the dialog clears a CancelRequested flag left over from before and yields to the UI
  // exactly once.
  feedback.ShowCancelDialog("Load Order Status", "Loading\rPress Cancel to Abort...", 2);
  EXPECT_FALSE(feedback.CancelRequested);
  EXPECT_EQ(ui.yields, 1);
  // Pressing Cancel both raises the flag and closes the dialog.
  ui.PressCancel();
  EXPECT_TRUE(feedback.CancelRequested);
  EXPECT_FALSE(feedback.CancelDialogOpen());
}

TEST(Feedback, PauseWaitsOnTheClockWhileYielding) {
  FakeClock clock;
  ScriptedUi ui(&clock, 100);
  Feedback feedback(ui, clock);
  const auto start = clock.now;
  feedback.Pause(1.5);
  // The pause must last more than 1500 and at most 1600 clock units, so 1.5 is taken as seconds
  // and the wait may overrun its deadline only by a bounded amount.
  EXPECT_GT(clock.now - start, 1500);
  EXPECT_LE(clock.now - start, 1600);

  // A wait that spans the 32-bit limit of the tick count still ends on time.
  clock.now = (std::int64_t{1} << 31) - 500;
  // After 1000 yields the hook throws, so a wait that never ends fails the test instead of hanging
  // it. The clock starts 500 below 2^31, which puts the one-second deadline past that limit.
  ui.onYield = [&ui] {
    if (ui.yields > 1000) throw std::runtime_error("the wait did not end");
  };
  const auto beforeLimit = clock.now;
  EXPECT_NO_THROW(feedback.Pause(1));
  EXPECT_LE(clock.now - beforeLimit, 1100);
}

TEST(ParseNumber, ReadsTheLeadingNumberWithCommaOrPoint) {
  EXPECT_DOUBLE_EQ(ParseNumber("12,50"), 12.5);
  EXPECT_DOUBLE_EQ(ParseNumber(" 3 "), 3);
  EXPECT_DOUBLE_EQ(ParseNumber("abc"), 0);
  // A comma is read as the decimal point and the number stops at the next separator, so "1,234.5"
  // gives 1.234.
  EXPECT_DOUBLE_EQ(ParseNumber("1,234.5"), 1.234);
  EXPECT_DOUBLE_EQ(ParseNumber("-4.25kg"), -4.25);
  EXPECT_DOUBLE_EQ(ParseNumber("+7"), 7);
  EXPECT_DOUBLE_EQ(ParseNumber("1e3"), 1000);
  // An exponent mark with no digits after it is dropped, so "2e" reads as 2. Empty text and a bare
  // sign read as 0.
  EXPECT_DOUBLE_EQ(ParseNumber("2e"), 2);
  EXPECT_DOUBLE_EQ(ParseNumber(".5"), 0.5);
  EXPECT_DOUBLE_EQ(ParseNumber(""), 0);
  EXPECT_DOUBLE_EQ(ParseNumber("-"), 0);
}
