#pragma once
// The Program object: owns every subsystem and the main window, runs start-up,
// and wires the main window's commands to the operations.

#include <QPointer>
#include <memory>
#include <string>

#include "app/background.h"
#include "app/conditions.h"
#include "app/startup.h"
#include "app/ui/order_form_panels.h"
#include "base/app_core.h"
#include "base/date_source.h"
#include "base/help_topic.h"
#include "base/ui/qt_geometry_store.h"
#include "base/ui/qt_ui.h"
#include "customer/customer_info.h"
#include "customer/customer_info_window.h"
#include "customer/zone_lookup.h"
#include "ftp/curl_ftp_client.h"
#include "ftp/ftp_engine.h"
#include "ftp/ftp_exchange.h"
#include "ftp/ui/ftp_window.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/link_fallback.h"
#include "host/message_transfer.h"
#include "host/order_download.h"
#include "host/order_placement.h"
#include "modem/modem_link.h"
#include "modem/modem_settings.h"
#include "modem/ui/qt_serial_port.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "orderform/ui/journal_timer.h"
#include "orderform/ui/qt_text_clipboard.h"
#include "print/order_printout.h"
#include "print/page_setup.h"
#include "print/ui/page_setup_dialog.h"
#include "print/ui/print_preview_window.h"
#include "print/ui/qt_printer.h"
#include "transfer/order_transfer.h"
#include "transfer/ui/message_window.h"

class CustomerWindows;
class HelpWindow;
class MainWindow;

class Program : public StartupHost, public MainFrame, public CustomerInfoWindow {
 public:
  // `ui` replaces the Qt message boxes and dialogs (tests script them); the
  // program's own Qt Ui is used when it is null.
  explicit Program(std::string programDir, Ui* ui = nullptr);
  ~Program() override;

  // StartProgram; false when the program ended at one of its gates.
  bool Start();
  MainWindow& window() { return *window_; }
  AppCore& core() { return core_; }
  ModemSettings& modem() { return modem_; }
  // The line to the distributor's host, with which every host command begins.
  ModemLink& link() { return link_; }
  OrderForm& orderForm() { return orderForm_; }
  // The dialogue with the host over that line.
  HostSession& hostSession() { return hostSession_; }
  HostAccount& hostAccount() { return hostAccount_; }
  OrderFormDownload& download() { return download_; }
  // Messages to the distributor: the Mail command, and the waiting message the
  // download and the order placement send first.
  MessageTransfer& messageTransfer() { return messageTransfer_; }
  PendingMessage& pendingMessage() { return messageTransfer_; }
  OrderPlacement& placement() { return placement_; }

  // StartupHost
  void LoadSettings() override;
  bool ReadPostageAndZoneTables() override;
  void ShowMainWindow() override;
  CustomerFileOutcome CheckCustomerFile() override;
  void ShowFirstRunCustomerWindow() override;
  void ShowCommunicationsSettings() override;
  void ShowConditionsDialog() override;
  bool LoadOrderOnStartupChecked() override;
  void LoadOrderForm() override;
  void ShowNoOrderFormTitle() override;
  void ReturnToReady() override;
  void OfferOrderRecovery() override;

  // MainFrame
  void DisableCommands() override;
  void EnableCommands() override;

  // Ends the program at once, without the main window's close step.
  void EndProgram();
  // Saves the order for the close step and the other commands that offer it.
  bool SaveOrder();

  void ShowHelpContents();
  void ShowHelpSearch();
  void ShowHelpTopic(HelpTopic topic);
  void ShowAbout();

  // The printer, the page setup and the order form printout.
  QtPrinter& printer() { return printer_; }
  PageSetup& pageSetup() { return pageSetup_; }
  OrderPrintout& printout() { return printout_; }
  // The order-transfer file (File > Create Order-Transfer File).
  OrderTransfer& transfer() { return transfer_; }

  // CustomerInfoWindow: the customer information window, opened from the main window
  // and by the commands that need complete customer data.
  void ShowCustomerInfo() override;

 private:
  void MainWindowLoadStep();
  void WireCommands();
  void WireOrderForm();
  void WireEditMenu();
  void WireDescriptionMenu();
  // A key sent to the grid as if the customer pressed it there (the Edit menu's Cut, Copy and Paste).
  void SendKeyToGrid(Qt::Key key, Qt::KeyboardModifiers modifiers);
  bool CloseRequested();
  WindowState CurrentWindowState() const;
  TwipRect CurrentGeometry() const;

  std::string programDir_;
  QtUi qtUi_;
  Ui& ui_;
  SteadyClock clock_;
  AppCore core_;
  PostageTables postage_;
  // The zone tables as the customer window looks zones and countries up in them.
  ZoneLookupOf<PostageTables> zones_{postage_};
  SystemDateSource dates_;
  CustomerInfo customer_;
  ModemSettings modem_;
  QtSerialPort serialPort_;
  ModemLink link_;
  OrderGrid grid_;
  OrderFormPanels panels_;
  QtTextClipboard clipboard_;
  OrderForm orderForm_;
  HostSession hostSession_;
  HostAccount hostAccount_;
  QtMessageComposer messageComposer_;
  MessageTransfer messageTransfer_;
  OrderTransfer transfer_;
  // The Internet link: the FTP exchanges on libcurl, in the FTP window.
  CurlFtpClient ftpClient_;
  QtFtpWindow ftpWindow_;
  FtpEngine ftpEngine_;
  FtpExchange ftpExchange_;
  OrderFormDownload download_;
  OrderPlacement placement_;
  ConditionsOfSale conditions_;
  QtPrinter printer_;
  QtPageSetupWindow pageSetupWindow_;
  PageSetup pageSetup_;
  OrderPrintout printout_;
  QtPrintPreviewWindow previewWindow_{printer_};
  LinkFallback linkFallback_{core_, customer_.record, placement_, download_, transfer_};
  BackgroundMenu background_;
  QtGeometryStore geometryStore_;
  JournalTimer journalTimer_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<CustomerWindows> customerWindows_;
  QPointer<HelpWindow> help_;
};
