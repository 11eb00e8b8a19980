#pragma once
// The Ui port on Qt: message boxes, input box, file dialogs, status bar,
// progress bar, cancel dialog, event loop passes, beep and busy pointer.

#include <QElapsedTimer>
#include <QPointer>

#include "base/feedback.h"
#include "base/ui/cancel_dialog.h"
#include "base/ui/status_bar.h"

class StatusBar;
class CancelDialog;
class QWidget;

class QtUi : public Ui {
 public:
  QtUi() = default;
  // The status bar of the main window, and the window that parents the dialogs.
  void Attach(StatusBar* statusBar, QWidget* dialogParent);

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
  void SetCancelDialogText(const std::string& message) override;
  void PlaceCancelDialogNearTopLeft() override { cancelNearTopLeft_ = true; }
  void Yield() override;
  void WaitForEvents() override;
  void Beep() override;
  void SetBusyPointer(bool busy) override;

  CancelDialog* cancelDialog() const { return cancelDialog_; }

 private:
  QWidget* Parent() const;

  QPointer<StatusBar> statusBar_;
  QPointer<QWidget> dialogParent_;
  QPointer<CancelDialog> cancelDialog_;
  // The window the keys went to before the cancel dialog took them.
  QPointer<QWidget> beforeCancelDialog_;
  bool busy_ = false;
  bool cancelNearTopLeft_ = false;
};

class SteadyClock : public Clock {
 public:
  SteadyClock() { timer_.start(); }
  std::int64_t TickCount() override { return timer_.elapsed(); }

 private:
  QElapsedTimer timer_;
};

// Qt's file dialog filter from the "Description (*.ext)|*.ext" form.
QString ToQtFilter(const std::string& filter);
