#pragma once
// A Ui that records every message box and answers from a queue, and a clock that
// only moves when the program yields or waits, so timeouts take no real time.

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/feedback.h"

class FakeClock : public Clock {
 public:
  std::int64_t TickCount() override { return now; }
  void Advance(std::int64_t ms) { now += ms; }
  std::int64_t now = 1'000'000;
};

struct RecordedMessage {
  std::string title;
  std::string text;
  MsgIcon icon;
  MsgButtons buttons;
  int defaultButton;
};

class ScriptedUi : public Ui {
 public:
  // Each Yield advances the attached clock by this many milliseconds.
  explicit ScriptedUi(FakeClock* clock = nullptr, std::int64_t msPerYield = 10)
      : clock_(clock), msPerYield_(msPerYield) {}

  // Answers for the next boxes, in order. A box with no answer queued fails the test.
  void Answer(MsgAnswer answer) { answers_.push_back(answer); }
  void AnswerInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
  void AnswerFileDialog(std::optional<std::string> path) { files_.push_back(std::move(path)); }
  void AnswerFilesDialog(std::optional<std::vector<std::string>> paths) { fileLists_.push_back(std::move(paths)); }
  // Runs on every Yield (to press Cancel, deliver data, ...).
  std::function<void()> onYield;
  // Runs while a message box is shown, before it is answered (to look at the screen behind it).
  std::function<void(const RecordedMessage&)> onMessage;

  MsgAnswer Message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                    int defaultButton) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& defaultText) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  std::optional<std::vector<std::string>> OpenFilesDialog(const FileDialogRequest& request) override;
  void ShowStatusPanelText(int panel, const std::string& text) override;
  void ShowProgressBar(bool visible, int percent) override;
  void ShowCancelDialog(const std::string& caption, const std::string& message, int kind,
                        std::function<void()> onCancel) override;
  void CloseCancelDialog() override;
  void SetCancelDialogText(const std::string& message) override { cancelLabels.push_back(message); }
  void Yield() override;
  void Beep() override { ++beeps; }
  void SetBusyPointer(bool busy) override { busyPointer = busy; }

  // Presses Cancel on the open cancel dialog.
  void PressCancel();

  std::vector<RecordedMessage> messages;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<std::string> statusTexts[8];  // by panel
  std::vector<std::string> cancelDialogs;   // caption + "|" + message
  std::vector<std::string> cancelLabels;    // later texts of the open dialog's label
  int progressPercent = 0;
  bool progressVisible = false;
  bool cancelDialogOpen = false;
  int yields = 0;
  int beeps = 0;
  bool busyPointer = false;

 private:
  FakeClock* clock_;
  std::int64_t msPerYield_;
  std::deque<MsgAnswer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::string>> files_;
  std::deque<std::optional<std::vector<std::string>>> fileLists_;
  std::function<void()> onCancel_;
};
