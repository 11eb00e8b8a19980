#pragma once
// frmFTP: the window that hosts an Internet exchange and shows the FTP dialogue in
// its log. It is loaded for one exchange, shown only when the settings ask for it,
// and unloaded afterwards (QtFtpWindow does both for the engine).

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "ftp/ftp_window_port.h"

class QListWidget;
class QPlainTextEdit;

class FtpWindow : public QWidget {
  Q_OBJECT

 public:
  // Loads the window; shows it when `visible` (ShowFtpWindowFlag).
  explicit FtpWindow(bool visible, QWidget* parent = nullptr);

  QPlainTextEdit* txtFTPLogWindow = nullptr;
  QListWidget* lstFTPFiles = nullptr;
  QListWidget* lstFTPDirectory = nullptr;

  void ShowLog(const std::string& log);
  // Fills the hidden lists from the engine's last listing, once per listing.
  void ShowListing(const std::vector<std::string>& files);

 protected:
  // Closed from its title bar, the window only hides: the exchange goes on.
  void closeEvent(QCloseEvent* event) override;
};

// The FTP window as the engine loads and unloads it, over the main window.
class QtFtpWindow : public FtpWindowPort {
 public:
  QtFtpWindow();
  ~QtFtpWindow() override;
  // The main window, once it exists.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The loaded window; null between exchanges.
  FtpWindow* window() { return window_.get(); }

  void LoadFtpWindow(bool visible) override;
  void ShowFtpLog(const std::string& log) override;
  void ShowFtpListing(const std::vector<std::string>& files) override;
  void UnloadFtpWindow() override;

 private:
  QWidget* parent_ = nullptr;
  std::unique_ptr<FtpWindow> window_;
};
