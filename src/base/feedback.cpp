/*
 * Keeps the status, progress and cancel state that long operations share, and passes each change
 * on to the Ui. Through the two progress setters the bar only moves forward. Only ShowProgressBar
 * or HideProgressBar sets it back to 0.
 */
#include "base/feedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>

void ErrorStreamStepLog::StepSkipped(const std::string& step, const std::string& reason) {
  std::cerr << "Step skipped after an error: " << step << " (" << reason << ")\n";
}

void Feedback::SetStatusText(StatusPanel selector, const std::string& text) {
  if (selector == StatusPanel::Message) {
    // Only the message panel's text is remembered. Connection texts go to panel 3, and any other
    // selector is ignored.
    statusText_ = text == "Ready" && !readyText_.empty() ? readyText_ : text;
    ui_.ShowStatusPanelText(1, statusText_);
  } else if (selector == StatusPanel::Connection) {
    ui_.ShowStatusPanelText(3, text);
  }
}

void Feedback::ShowProgressBar() {
  progressVisible_ = true;
  progressValue_ = 0;
  ui_.ShowProgressBar(true, 0);
}

void Feedback::HideProgressBar() {
  progressVisible_ = false;
  progressValue_ = 0;
  ui_.ShowProgressBar(false, 0);
}

void Feedback::SetBar(int value) {
  progressValue_ = value;
  ui_.ShowProgressBar(progressVisible_, value);
}

void Feedback::SetProgressValue(double done, double total) {
  double percent = 0;
  // With done 1 of 3 the percent is 33: a bar at 31 moves there, and a bar at 32 does not. A zero
  // total reads as 0.
  if (total != 0) percent = std::nearbyint(100.0 * done / total);  // halves to even
  if (!std::isfinite(percent)) percent = 0;
  const int value = static_cast<int>(std::clamp(percent, 0.0, 100.0));
  if (value >= progressValue_ + 2) SetBar(value);
}

void Feedback::StepProgressValue(double done, double total, bool relative) {
  double percent = 0;
  // Truncates, and needs a rise of strictly more than 2. With the bar at 10, a relative 5 of 100
  // gives 15 and moves it.
  if (total != 0) percent = std::trunc(100.0 * done / total);
  if (!std::isfinite(percent)) percent = 0;
  if (relative) percent += progressValue_;
  const int value = static_cast<int>(std::clamp(percent, 0.0, 100.0));
  if (value > progressValue_ + 2) SetBar(value);
}

void Feedback::ShowCancelDialog(const std::string& caption, const std::string& message, int kind,
                                bool nearTopLeft) {
  // Cleared first so that an earlier cancel does not end the new operation. The callback marks the
  // dialog closed, so CloseCancelDialog does not close it a second time.
  CancelRequested = false;
  if (nearTopLeft) ui_.PlaceCancelDialogNearTopLeft();
  cancelDialogOpen_ = true;
  ui_.ShowCancelDialog(caption, message, kind, [this] {
    CancelRequested = true;
    cancelDialogOpen_ = false;
  });
  // Lets the dialog appear before the caller's work begins.
  ui_.Yield();
}

void Feedback::CloseCancelDialog() {
  if (!cancelDialogOpen_) return;
  cancelDialogOpen_ = false;
  ui_.CloseCancelDialog();
}

void Feedback::SetCancelDialogLine(const std::string& line) {
  if (cancelDialogOpen_) ui_.SetCancelDialogText(line + "\rPress Cancel to Abort...");
}

void Feedback::Pause(double seconds) {
  // The full 64-bit tick count: cut to 32 bits it would turn negative after 24.8 days
  // of running, and a wait begun just before that would never end.
  auto nowSeconds = [this] { return static_cast<double>(clock_.TickCount()) / 1000.0; };
  const double end = nowSeconds() + seconds;
  // Yields at least once, even for a zero or negative wait.
  do {
    ui_.Yield();
  } while (nowSeconds() <= end);
}

double ParseNumber(std::string_view text) {
  // Scan the extent of the leading number by hand, then convert it with
  // from_chars, which ignores the locale Qt installs at start-up.
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string s(text);
  // With commas turned into points, " -1,5e2x" reads as -150.
  std::replace(s.begin(), s.end(), ',', '.');
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  // The sign is kept apart, so from_chars sees only the unsigned number.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t start = i;
  bool digits = false;
  while (i < s.size() && isDigit(s[i])) ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, digits = true;
  }
  if (!digits) return 0;
  // An exponent counts only with digits, so "1e5" reads as 100000 but "1e" reads as 1.
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && isDigit(s[j])) {
      while (j < s.size() && isDigit(s[j])) ++j;
      i = j;
    }
  }
  double value = 0;
  const auto result = std::from_chars(s.data() + start, s.data() + i, value);
  // A number out of a double's range reads as 0.
  if (result.ec == std::errc::result_out_of_range) value = 0;
  return negative ? -value : value;
}
