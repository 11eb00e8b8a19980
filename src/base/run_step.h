#pragma once
// The step style: a step that fails is skipped and the steps after it run. A
// skipped step is never silent: RunStep reports it through the feedback, so a test
// (or a person reading the program's error stream) can tell it from a step that ran.

#include <functional>

#include "base/feedback.h"

// Runs `step`; true when it ran to its end. When it throws, it is skipped: the
// exception is caught here and the step's name with the error's description goes
// to Feedback::ReportSkippedStep.
bool RunStep(Feedback& feedback, const char* name, const std::function<void()>& step);
