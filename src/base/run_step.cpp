/*
 * Runs one step and turns any exception into a skipped-step report, so the caller's later steps
 * still run.
 */
#include "base/run_step.h"

#include <exception>
#include <string>

bool RunStep(Feedback& feedback, const char* name, const std::function<void()>& step) {
  std::string reason;
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    reason = error.what();
  } catch (...) {
    reason = "an exception of an unknown type";
  }
  feedback.ReportSkippedStep(name, reason);
  return false;
}
