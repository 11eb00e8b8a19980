#pragma once
// frmFTP: the window that hosts an Internet exchange and shows the FTP dialogue in
// its log. It is loaded for one exchange, shown only when the settings ask for it,
// and unloaded by its owner afterwards.

#include <QWidget>

#include "ftp/ftp_engine.h"

class QListWidget;
class QPlainTextEdit;

class FtpWindow : public QWidget {
  Q_OBJECT

 public:
  // Loads the window for `engine`; shows it when `visible` (ShowFtpWindowFlag).
  FtpWindow(FtpEngine& engine, bool visible, QWidget* parent = nullptr);
  // Unloads it: the exchange's temporary files go and the status bar returns to Ready.
  ~FtpWindow() override;

  QPlainTextEdit* txtFTPLogWindow = nullptr;
  QListWidget* lstFTPFiles = nullptr;
  QListWidget* lstFTPDirectory = nullptr;

 protected:
  // Closed from its title bar, the window only hides: the exchange goes on.
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowLog();
  // Fills the hidden lists from the engine's last listing, once per listing.
  void ShowListing();

  FtpEngine& engine_;
};
