/*
 * Builds frmFTP as a top-level Qt window with a read-only, non-wrapping log that fills it and two
 * hidden lists. QtFtpWindow creates one such window for each exchange and destroys it afterwards.
 * The engine replaces the whole log through ShowFtpLog and the listing through ShowFtpListing;
 * both calls do nothing while no window is loaded.
 */
#include "ftp/ui/ftp_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/ui/cp1252.h"
#include "base/ui/twips.h"

FtpWindow::FtpWindow(bool visible, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmFTP"));
  setWindowTitle(QStringLiteral("QuarFTP: Internet FTP Command Details"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);
  // The default size is 8820 by 5205 twips, converted to pixels. It stays in effect when the
  // window is hidden or no primary screen is found.
  resize(TwipsToPixels(8820), TwipsToPixels(5205));

  txtFTPLogWindow = new QPlainTextEdit(this);
  txtFTPLogWindow->setObjectName(QStringLiteral("txtFTPLogWindow"));
  txtFTPLogWindow->setReadOnly(true);
  txtFTPLogWindow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtFTPLogWindow->setLineWrapMode(QPlainTextEdit::NoWrap);
  lstFTPFiles = new QListWidget(this);
  lstFTPFiles->setObjectName(QStringLiteral("lstFTPFiles"));
  lstFTPFiles->hide();
  lstFTPDirectory = new QListWidget(this);
  lstFTPDirectory->setObjectName(QStringLiteral("lstFTPDirectory"));
  lstFTPDirectory->hide();
  // The log fills the client area, whatever the window's size.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(txtFTPLogWindow);

  // A visible window is placed at 30% across and 34% down the primary screen, 68% wide and 48%
  // tall. On a 1920x1080 screen this gives position 576,367 and size 1305x518, as integer division
  // drops the fractions.
  if (visible) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen) {
      const QRect area = screen->geometry();
      setGeometry(area.left() + area.width() * 30 / 100, area.top() + area.height() * 34 / 100,
                  area.width() * 68 / 100, area.height() * 48 / 100);
    }
    show();
  }
}

void FtpWindow::closeEvent(QCloseEvent* event) {
  // A spontaneous close comes from the window system, for example the title bar. Ignoring it keeps
  // the window and its widgets alive for the engine until UnloadFtpWindow; closes issued from code
  // go through.
  if (event->spontaneous()) {
    event->ignore();
    hide();
    return;
  }
  QWidget::closeEvent(event);
}

void FtpWindow::ShowLog(const std::string& log) {
  QString text = ToQString(log);
  // The log arrives whole with CRLF line ends and is reduced to LF. The caret and the scroll bar
  // then move to the end, so the newest entry is in view.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtFTPLogWindow->setPlainText(text);
  txtFTPLogWindow->moveCursor(QTextCursor::End);
  txtFTPLogWindow->verticalScrollBar()->setValue(txtFTPLogWindow->verticalScrollBar()->maximum());
}

void FtpWindow::ShowListing(const std::vector<std::string>& files) {
  lstFTPFiles->clear();
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(files.size()));
  for (const std::string& entry : files) entries.append(ToQString(entry));
  lstFTPFiles->addItems(entries);
  // lstFTPDirectory is emptied on every listing and is not filled here.
  lstFTPDirectory->clear();
}

QtFtpWindow::QtFtpWindow() = default;

QtFtpWindow::~QtFtpWindow() = default;

// Loading again destroys any window still held. parent_ stays null until SetParent is called,
// which leaves the window without a parent.
void QtFtpWindow::LoadFtpWindow(bool visible) { window_ = std::make_unique<FtpWindow>(visible, parent_); }

void QtFtpWindow::ShowFtpLog(const std::string& log) {
  if (window_) window_->ShowLog(log);
}

void QtFtpWindow::ShowFtpListing(const std::vector<std::string>& files) {
  if (window_) window_->ShowListing(files);
}

void QtFtpWindow::UnloadFtpWindow() { window_.reset(); }
