/*
 * Implements the scripted Ui. Each dialog call takes the front answer from its own queue, which
 * the test fills beforehand. A call with nothing queued is recorded as a non-fatal test failure
 * and given a neutral answer, so the run continues. A cancel dialog keeps its callback until it is
 * closed or pressed, and Yield moves the fake clock so that time-based waits progress.
 */
#include "support/scripted_ui.h"

#include <gtest/gtest.h>

MsgAnswer ScriptedUi::Message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                              int defaultButton) {
  messages.push_back({title, text, icon, buttons, defaultButton});
  // The hook runs after the box is recorded but before an answer is taken, so it finds the box in
  // messages.back().
  if (onMessage) onMessage(messages.back());
  if (answers_.empty()) {
    ADD_FAILURE() << "Unexpected message box \"" << title << "\": " << text;
    // With nothing queued, an Ok-only box gets Ok and every other button set gets Cancel.
    return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  }
  const MsgAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string&) {
  if (inputs_.empty()) {
    ADD_FAILURE() << "Unexpected input box \"" << title << "\": " << prompt;
    return std::nullopt;
  }
  auto answer = inputs_.front();
  inputs_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (files_.empty()) {
    ADD_FAILURE() << "Unexpected file dialog \"" << request.title << "\"";
    return std::nullopt;
  }
  auto answer = files_.front();
  files_.pop_front();
  return answer;
}

std::optional<std::vector<std::string>> ScriptedUi::OpenFilesDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (fileLists_.empty()) {
    ADD_FAILURE() << "Unexpected file dialog \"" << request.title << "\"";
    return std::nullopt;
  }
  auto answer = fileLists_.front();
  fileLists_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::SaveFileDialog(const FileDialogRequest& request) {
  // Save dialogs share the open-file queue and the fileDialogs record, so their answers go in with
  // AnswerFileDialog, in the combined order of calls.
  return OpenFileDialog(request);
}

void ScriptedUi::ShowStatusPanelText(int panel, const std::string& text) {
  // statusTexts has 8 slots; panels outside 1 to 7 are dropped, and slot 0 stays empty.
  if (panel >= 1 && panel <= 7) statusTexts[panel].push_back(text);
}

void ScriptedUi::ShowProgressBar(bool visible, int percent) {
  progressVisible = visible;
  progressPercent = percent;
}

void ScriptedUi::ShowCancelDialog(const std::string& caption, const std::string& message, int,
                                  std::function<void()> onCancel) {
  cancelDialogs.push_back(caption + "|" + message);
  cancelDialogOpen = true;
  onCancel_ = std::move(onCancel);
}

void ScriptedUi::CloseCancelDialog() {
  cancelDialogOpen = false;
  onCancel_ = nullptr;
}

void ScriptedUi::PressCancel() {
  if (!cancelDialogOpen || !onCancel_) return;
  // The callback is moved out and the flag cleared before the call, so a second press does
  // nothing. A callback that opens a new cancel dialog then replaces onCancel_ without destroying
  // itself while it runs.
  auto onCancel = std::move(onCancel_);
  cancelDialogOpen = false;
  onCancel();
}

void ScriptedUi::Yield() {
  ++yields;
  // The clock moves before the hook runs, so the hook sees the advanced time.
  if (clock_) clock_->Advance(msPerYield_);
  if (onYield) onYield();
}
