/*
 * Implements the program's UI interface with Qt. It covers message boxes, input boxes, file
 * dialogs, the status bar, the busy pointer, and one cancel dialog at a time. Every modal box runs
 * through ExecModal, with a parent from Parent(), so that the keyboard returns to the window that
 * had it. Attach must be called before the status bar calls take effect; until then they do
 * nothing.
 */
#include "base/ui/qt_ui.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include "base/ui/cancel_dialog.h"
#include "base/ui/center.h"
#include "base/ui/cp1252.h"
#include "base/ui/modal.h"
#include "base/ui/path_text.h"
#include "base/ui/status_bar.h"
#include "base/ui/twips.h"

namespace {

QString BoxText(const std::string& text) {
  QString q = ToQString(text);
  // CR LF has to be replaced before a lone CR; in the other order each CR LF would give two line
  // breaks.
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return q;
}

// Leaves out of the file dialog's lists the files the program does not offer.
class HiddenFilesProxy : public QSortFilterProxyModel {
 public:
  HiddenFilesProxy(const std::vector<std::string>& hidden, QObject* parent) : QSortFilterProxyModel(parent) {
    // Hidden paths are stored in canonical form, so a different spelling or a link to the same
    // file is still hidden.
    for (const std::string& path : hidden) hidden_.insert(Canonical(PathToQString(path)));
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || hidden_.isEmpty()) return true;
    return !hidden_.contains(Canonical(files->filePath(files->index(row, 0, parent))));
  }

 private:
  static QString Canonical(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so the absolute path is used
    // instead.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
  }
  QSet<QString> hidden_;
};

}  // namespace

QString ToQtFilter(const std::string& filter) {
  const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Reads the filter as description and pattern pairs; an odd last part without patterns is
  // dropped. For example, "Orders (*.ord)|*.ord;*.bak|All|*.*" gives "Orders (*.ord);;All (*.*)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    // Appends the patterns in brackets only when the description does not already show them.
    if (!description.contains(QLatin1Char('('))) description += QStringLiteral(" (") + patterns + QLatin1Char(')');
    filters << description;
  }
  return filters.join(QStringLiteral(";;"));
}

void QtUi::Attach(StatusBar* statusBar, QWidget* dialogParent) {
  statusBar_ = statusBar;
  dialogParent_ = dialogParent;
}

QWidget* QtUi::Parent() const {
  QWidget* active = QApplication::activeWindow();
  // Prefers the visible active window, then the attached parent if it is visible. A null result
  // gives a top-level box.
  if (active && active->isVisible()) return active;
  return dialogParent_ && dialogParent_->isVisible() ? dialogParent_.data() : nullptr;
}

MsgAnswer QtUi::Message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                        int defaultButton) {
  QMessageBox box(Parent());
  box.setWindowTitle(ToQString(title));
  // Texts from the host and from files are shown as they are, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(BoxText(text));
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::None:
      break;
  }
  // The list sets both the button order and the answer for each button; defaultButton is an index
  // into it, and a value out of range keeps Qt's own default.
  std::vector<std::pair<QMessageBox::StandardButton, MsgAnswer>> order;
  switch (buttons) {
    case MsgButtons::Ok:
      order = {{QMessageBox::Ok, MsgAnswer::Ok}};
      break;
    case MsgButtons::OkCancel:
      order = {{QMessageBox::Ok, MsgAnswer::Ok}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
      break;
    case MsgButtons::YesNo:
      order = {{QMessageBox::Yes, MsgAnswer::Yes}, {QMessageBox::No, MsgAnswer::No}};
      break;
    case MsgButtons::YesNoCancel:
      order = {{QMessageBox::Yes, MsgAnswer::Yes},
               {QMessageBox::No, MsgAnswer::No},
               {QMessageBox::Cancel, MsgAnswer::Cancel}};
      break;
    case MsgButtons::RetryCancel:
      order = {{QMessageBox::Retry, MsgAnswer::Retry}, {QMessageBox::Cancel, MsgAnswer::Cancel}};
      break;
  }
  QMessageBox::StandardButtons standard;
  for (const auto& [button, answer] : order) standard |= button;
  box.setStandardButtons(standard);
  if (defaultButton >= 0 && defaultButton < static_cast<int>(order.size()))
    box.setDefaultButton(order[defaultButton].first);
  const bool wasBusy = busy_;
  // The wait cursor is lifted while the box is open so that the customer sees a normal pointer,
  // then set again, so the override stack stays balanced with SetBusyPointer.
  if (wasBusy) QApplication::restoreOverrideCursor();
  // QMessageBox::exec returns the standard button that was pressed.
  const auto result = static_cast<QMessageBox::StandardButton>(ExecModal(box));
  if (wasBusy) QApplication::setOverrideCursor(Qt::WaitCursor);
  for (const auto& [button, answer] : order)
    if (button == result) return answer;
  // Closed by Escape or the close box: the box's cancelling answer.
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No})
    for (const auto& entry : order)
      if (entry.second == answer) return answer;
  return order.front().second;
}

std::optional<std::string> QtUi::InputBox(const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
  QInputDialog dialog(Parent());
  dialog.setWindowTitle(ToQString(title));
  dialog.setLabelText(BoxText(prompt));
  dialog.setTextValue(ToQString(defaultText));
  // Cancel gives no value, which is different from an empty text. The typed text comes back as
  // Windows-1252, with '?' for characters outside it.
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return ToAnsi(dialog.textValue());
}

std::optional<std::string> QtUi::OpenFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(Parent(), ToQString(request.title), PathToQString(request.initialDirectory),
                     ToQtFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // mustExist decides whether a name that does not yet exist may be chosen.
  dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.fileName.empty()) dialog.selectFile(PathToQString(request.fileName));
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QStringToPath(dialog.selectedFiles().front());
}

std::optional<std::vector<std::string>> QtUi::OpenFilesDialog(const FileDialogRequest& request) {
  QFileDialog dialog(Parent(), ToQString(request.title), PathToQString(request.initialDirectory),
                     ToQtFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  if (!request.hiddenFiles.empty()) {
    // Only the program's own dialog takes a filter of single files.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The proxy has the dialog as its parent and is destroyed with it.
    dialog.setProxyModel(new HiddenFilesProxy(request.hiddenFiles, &dialog));
  }
  if (!request.fileName.empty()) dialog.selectFile(PathToQString(request.fileName));
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(QStringToPath(path));
  return paths;
}

std::optional<std::string> QtUi::SaveFileDialog(const FileDialogRequest& request) {
  QFileDialog dialog(Parent(), ToQString(request.title), PathToQString(request.initialDirectory),
                     ToQtFilter(request.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(PathToQString(request.defaultExtension));
  // Without confirmOverwrite the dialog does not ask before replacing an existing file.
  if (!request.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!request.fileName.empty()) dialog.selectFile(PathToQString(request.fileName));
  if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QStringToPath(dialog.selectedFiles().front());
}

void QtUi::ShowStatusPanelText(int panel, const std::string& text) {
  // Does nothing until Attach has supplied a status bar.
  if (statusBar_) statusBar_->SetPanelText(panel, ToQString(text));
}

void QtUi::ShowProgressBar(bool visible, int percent) {
  if (statusBar_) statusBar_->ShowProgress(visible, percent);
}

void QtUi::ShowCancelDialog(const std::string& caption, const std::string& message, int kind,
                            std::function<void()> onCancel) {
  // A dialog that replaces another hands the keys back where the first one would have.
  // With no window active (a modal dialog has just closed, and no window manager gave
  // the keys back), they go to the main window.
  QPointer<QWidget> before = cancelDialog_ ? beforeCancelDialog_ : QPointer<QWidget>(Parent());
  CloseCancelDialog();
  beforeCancelDialog_ = before;
  cancelDialog_ = new CancelDialog(ToQString(caption), ToQString(message), kind, nullptr);
  if (onCancel)
    QObject::connect(cancelDialog_.data(), &CancelDialog::cancelled, cancelDialog_.data(), std::move(onCancel));
  cancelDialog_->setAttribute(Qt::WA_DeleteOnClose);
  // Above a modal window (the print preview drawing its pages anew) a window of its
  // own would take no clicks: the cancel dialog is modal there too, which also keeps
  // the window beneath from starting anything while the work goes on.
  if (QApplication::activeModalWidget()) cancelDialog_->setWindowModality(Qt::ApplicationModal);
  cancelDialog_->adjustSize();
  if (cancelNearTopLeft_) {
    const QRect screen = cancelDialog_->screen()->availableGeometry();
    // Places the dialog 50 twips from the left and 80 percent of its own height below the top; a
    // dialog 100 pixels high sits 80 pixels down.
    cancelDialog_->move(screen.left() + TwipsToPixels(50), screen.top() + cancelDialog_->height() * 8 / 10);
  } else {
    CenterFormOnScreen(cancelDialog_);
  }
  // The top-left position applies only to the next dialog shown; after that, dialogs are centred
  // again.
  cancelNearTopLeft_ = false;
  cancelDialog_->show();
  cancelDialog_->raise();
  cancelDialog_->activateWindow();
}

void QtUi::CloseCancelDialog() {
  if (!cancelDialog_) return;
  cancelDialog_->hide();
  // deleteLater instead of delete, so a call made from inside one of the dialog's own signals does
  // not destroy it while it is still running.
  cancelDialog_->deleteLater();
  cancelDialog_ = nullptr;
  // The keys go back to the window the customer was typing in; without a window
  // manager nothing else would give them back.
  if (beforeCancelDialog_ && beforeCancelDialog_->isVisible()) beforeCancelDialog_->activateWindow();
  beforeCancelDialog_ = nullptr;
}

void QtUi::SetCancelDialogText(const std::string& message) {
  if (!cancelDialog_) return;
  // Finds the label by the object name that CancelDialog gives it; renaming it there would make
  // this silently do nothing.
  if (auto* label = cancelDialog_->findChild<QLabel*>(QStringLiteral("lblCancelForm")))
    label->setText(ToQString(message).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Handles the events already waiting and returns without blocking, so long work can repaint and
// notice Cancel.
void QtUi::Yield() { QApplication::processEvents(QEventLoop::AllEvents); }

// Blocks until at least one event arrives when none is waiting.
void QtUi::WaitForEvents() { QApplication::processEvents(QEventLoop::WaitForMoreEvents); }

void QtUi::Beep() { QApplication::beep(); }

void QtUi::SetBusyPointer(bool busy) {
  // Repeated calls with the same value are ignored, so each setOverrideCursor is paired with
  // exactly one restoreOverrideCursor.
  if (busy == busy_) return;
  busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
