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

FtpWindow::FtpWindow(FtpEngine& engine, bool visible, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(engine) {
  setObjectName(QStringLiteral("frmFTP"));
  setWindowTitle(QStringLiteral("QuarFTP: Internet FTP Command Details"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);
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

  engine_.onLogChanged = [this] { ShowLog(); };
  engine_.onListingChanged = [this] { ShowListing(); };
  ShowLog();
  ShowListing();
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

FtpWindow::~FtpWindow() {
  engine_.onLogChanged = nullptr;
  engine_.onListingChanged = nullptr;
  engine_.Unload();
}

void FtpWindow::closeEvent(QCloseEvent* event) {
  if (event->spontaneous()) {
    event->ignore();
    hide();
    return;
  }
  QWidget::closeEvent(event);
}

void FtpWindow::ShowLog() {
  QString text = ToQString(engine_.LogText());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  txtFTPLogWindow->setPlainText(text);
  txtFTPLogWindow->moveCursor(QTextCursor::End);
  txtFTPLogWindow->verticalScrollBar()->setValue(txtFTPLogWindow->verticalScrollBar()->maximum());
}

void FtpWindow::ShowListing() {
  lstFTPFiles->clear();
  QStringList entries;
  entries.reserve(static_cast<qsizetype>(engine_.lstFTPFiles.size()));
  for (const std::string& entry : engine_.lstFTPFiles) entries.append(ToQString(entry));
  lstFTPFiles->addItems(entries);
  lstFTPDirectory->clear();
}
