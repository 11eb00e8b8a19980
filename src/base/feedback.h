#pragma once
// The ports through which the logic talks to the person at the screen and to time,
// and the shared status, progress and cancel feedback built on them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct FileDialogRequest {
  std::string title;
  std::string filter;            // "Order Files (*.prd)|*.prd"
  std::string initialDirectory;  // native path
  std::string fileName;
  std::string defaultExtension;
  bool mustExist = false;
  bool confirmOverwrite = false;
  // Files the dialog does not offer (native paths).
  std::vector<std::string> hiddenFiles;
};

// Everything the logic needs of the windowing system. Texts are single-byte
// Windows-1252 strings; line breaks inside message texts are CR LF.
class Ui {
 public:
  virtual ~Ui() = default;

  // A modal message box; `defaultButton` is the index of the default button (0 first).
  virtual MsgAnswer Message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                            int defaultButton = 0) = 0;
  // The input box: the typed text, or nothing when the customer cancelled.
  virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) = 0;
  // File dialogs: the chosen native path, or nothing when cancelled.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;
  // The open dialog choosing several files: the chosen paths in the order the dialog
  // gives them, or nothing when cancelled.
  virtual std::optional<std::vector<std::string>> OpenFilesDialog(const FileDialogRequest& request) {
    auto path = OpenFileDialog(request);
    if (!path) return std::nullopt;
    return std::vector<std::string>{*path};
  }

  // Status bar panels by their number (1 to 7) and the progress bar.
  virtual void ShowStatusPanelText(int panel, const std::string& text) = 0;
  virtual void ShowProgressBar(bool visible, int percent) = 0;

  // Where the cancel dialog opens: centred on the screen, or near the top left
  // corner (left 50 twips, top 0.8 times its own height) where it hides less.
  // The small always-on-top dialog with its Cancel button; `onCancel` runs when it is pressed.
  virtual void PlaceCancelDialogNearTopLeft() {}
  virtual void ShowCancelDialog(const std::string& caption, const std::string& message, int kind,
                                std::function<void()> onCancel) = 0;
  virtual void CloseCancelDialog() = 0;
  // New text for the label of the open cancel dialog (lines joined by CR).
  virtual void SetCancelDialogText(const std::string& message) { (void)message; }

  // One pass of the event loop.
  virtual void Yield() = 0;
  // Waits for the next events and handles them; used by waits that have nothing
  // else to do (the first-run customer window), so they do not spin.
  virtual void WaitForEvents() { Yield(); }
  virtual void Beep() = 0;
  virtual void SetBusyPointer(bool busy) = 0;
};

// The monotonic millisecond tick count every wait and timeout reads.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t TickCount() = 0;
};

// The status panels a status text goes to: the message panel (panel 1 of the status
// bar) and the second message panel (panel 3), where the modem and the FTP exchange
// show the connection.
enum class StatusPanel : std::int16_t {
  Message = 1,
  Connection = 2,
};

// Where a step skipped after an error leaves its trace (see RunStep).
class StepLog {
 public:
  virtual ~StepLog() = default;
  virtual void StepSkipped(const std::string& step, const std::string& reason) = 0;
};

// The program's error stream.
class ErrorStreamStepLog : public StepLog {
 public:
  void StepSkipped(const std::string& step, const std::string& reason) override;
};

// Status texts, the progress bar rules, the cancel dialog and the cancel flag,
// shared by every long operation.
class Feedback {
 public:
  Feedback(Ui& ui, Clock& clock, StepLog& stepLog) : ui_(ui), clock_(clock), stepLog_(stepLog) {}
  // Skipped steps go to the error stream.
  Feedback(Ui& ui, Clock& clock) : Feedback(ui, clock, errorStream_) {}
  Feedback(const Feedback&) = delete;
  Feedback& operator=(const Feedback&) = delete;

  Ui& ui() { return ui_; }
  Clock& clock() { return clock_; }

  void SetStatusText(StatusPanel selector, const std::string& text);
  const std::string& StatusText() const { return statusText_; }
  // What the message panel says in place of "Ready" while a view of the form stands
  // (a filter's count of the items shown); empty for "Ready" itself.
  void SetReadyText(std::string text) { readyText_ = std::move(text); }

  void ShowProgressBar();
  void HideProgressBar();
  bool ProgressBarVisible() const { return progressVisible_; }
  int ProgressValue() const { return progressValue_; }
  // Moves the bar to the rounded percent when that is at least 2 above its value.
  void SetProgressValue(double done, double total);
  // Moves the bar to the truncated percent (plus the current value when relative)
  // when that is more than 2 above its value.
  void StepProgressValue(double done, double total, bool relative = false);

  void ShowCancelDialog(const std::string& caption, const std::string& message, int kind,
                        bool nearTopLeft = false);
  void CloseCancelDialog();
  bool CancelDialogOpen() const { return cancelDialogOpen_; }
  // The caller's line, a CR and "Press Cancel to Abort..." on the open dialog's label.
  void SetCancelDialogLine(const std::string& line);

  bool CancelRequested = false;

  // Waits the given seconds (fractions honoured) while yielding to the event loop.
  void Pause(double seconds);

  // A step skipped because it failed (see RunStep), handed to the step log.
  void ReportSkippedStep(const std::string& step, const std::string& reason) {
    stepLog_.StepSkipped(step, reason);
  }

 private:
  void SetBar(int value);

  Ui& ui_;
  Clock& clock_;
  ErrorStreamStepLog errorStream_;
  StepLog& stepLog_;
  std::string statusText_ = "Ready";
  std::string readyText_;
  bool progressVisible_ = false;
  int progressValue_ = 0;
  bool cancelDialogOpen_ = false;
};

// Every number read from text: a comma counts as a decimal point and text
// without a leading number reads as 0.
double ParseNumber(std::string_view text);
