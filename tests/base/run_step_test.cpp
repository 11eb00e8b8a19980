/*
 * Tests RunStep, which runs a named step and returns true when it completes. When the step throws,
 * RunStep returns false and passes the step's name and a reason to the StepLog that was given to
 * Feedback. A step that passes writes nothing to the log.
 */
#include "base/run_step.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/scripted_ui.h"

namespace {

TEST(RunStep, ASkippedStepLeavesATraceAndAPassedOneNone) {
  FakeClock clock;
  ScriptedUi ui(&clock);
  struct SkippedSteps : StepLog {
    std::vector<std::string> steps;
    void StepSkipped(const std::string& step, const std::string& reason) override {
      steps.push_back(step + ": " + reason);
    }
  } log;
  Feedback feedback(ui, clock, log);
  const std::vector<std::string>& skipped = log.steps;
  std::string ran;
  EXPECT_TRUE(RunStep(feedback, "first", [&] { ran += "1"; }));
  EXPECT_FALSE(RunStep(feedback, "second", [&] {
    ran += "2";
    throw std::runtime_error("disk gone");
  }));
  // A thrown value that is not a std::exception gets a fixed reason in the log.
  EXPECT_FALSE(RunStep(feedback, "third", [] { throw 42; }));
  EXPECT_EQ(ran, "12");
  EXPECT_EQ(skipped, (std::vector<std::string>{"second: disk gone", "third: an exception of an unknown type"}));
}

}  // namespace
