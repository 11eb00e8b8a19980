#pragma once
// frmCustomerInfo: the customer information window. It shows the control values of
// CustomerWindowLogic, hands every event of its controls to the logic and copies the
// values back to its widgets afterwards; it holds no rule of its own.

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "base/geometry.h"
#include "base/help_topic.h"
#include "customer/customer_window_logic.h"

class MainScreen;
class QAction;
class AddressPanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class SectionColumns;
class QToolButton;

class CustomerWindow : public QMainWindow, public CustomerWindowPort {
  Q_OBJECT
 public:
  CustomerWindow(CustomerInfo& customer, ZoneLookup& zones, GeometryStore& geometry, MainScreen& mainScreen);
  ~CustomerWindow() override;

  // The load step; false when the window closed at once (no usable customer data).
  bool LoadCustomerWindow();
  CustomerWindowLogic& logic() { return *logic_; }

  // CustomerWindowPort
  void SetFocusTo(CustomerControl control) override;
  void ShowControlValues() override { ShowControls(); }
  void RestoreWindowGeometry() override;
  void ShowWindow() override;
  void CloseWindowNow() override;
  void HandBackToMainWindow() override;
  void SaveWindowGeometry() override;
  void EndProgram() override;

  // Controls, named as the program names them.
  QFrame* panAccountInfoHead = nullptr;
  QFrame* panAccountInfo = nullptr;
  QCheckBox* chkNewAccount = nullptr;
  QLabel* lblAccNum = nullptr;
  QLineEdit* txtAccNum = nullptr;
  QLineEdit* txtFirstName = nullptr;
  QLineEdit* txtMidName = nullptr;
  QLineEdit* txtLastName = nullptr;
  QLineEdit* txtHomeFone = nullptr;
  QLineEdit* txtWorkFone = nullptr;

  QFrame* panPaymentHead = nullptr;
  QPushButton* cmdBillAddress = nullptr;
  QStackedWidget* paymentPlace = nullptr;  // panPayment and panBillingAddress in the same place
  QFrame* panPayment = nullptr;
  QCheckBox* chkCardAuthorize = nullptr;
  QCheckBox* chkPrePayment = nullptr;
  QLabel* lblCardNum = nullptr;
  QLineEdit* txtCardNum = nullptr;
  QLabel* lblCardType = nullptr;
  QComboBox* lstCardType = nullptr;
  QLabel* lblExpDate = nullptr;
  QLineEdit* txtExpDate = nullptr;
  QLabel* lblCSC = nullptr;
  QLineEdit* txtCSC = nullptr;
  AddressPanel* bill = nullptr;  // panBillingAddress, chkNewBillAddress, txtBillAddress1 ...

  QFrame* panShipAddressHead = nullptr;
  AddressPanel* ship = nullptr;  // panShipAddress, chkNewShipAddress, txtShipAddress1 ...
  QComboBox* lstShipMethod = nullptr;
  QLabel* panShipZone = nullptr;
  QFrame* panMailAddressHead = nullptr;
  AddressPanel* mail = nullptr;  // panMailAddress, chkNewMailAddress, txtMailAddress1 ...

  QFrame* panAgeConfHead = nullptr;
  QFrame* panAgeConf = nullptr;
  QLineEdit* txtAdultInitials = nullptr;
  QLineEdit* txtBirthdate = nullptr;

  QToolButton* cmdSave = nullptr;
  QToolButton* cmdPassword = nullptr;
  QToolButton* cmdExit = nullptr;

  // Menus and their items; the dashes are the separators.
  QMenu* mnuFile = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileDash1 = nullptr;
  QAction* mnuFileExit = nullptr;

  QMenu* mnuOptions = nullptr;
  QAction* mnuOptionsPassword = nullptr;

  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpContents = nullptr;
  QAction* mnuHelpSearch = nullptr;
  QAction* mnuHelpSupport = nullptr;
  QAction* mnuHelpDash1 = nullptr;
  QAction* mnuHelpCommon = nullptr;
  QAction* mnuHelpDash2 = nullptr;
  QAction* mnuHelpAbout = nullptr;

 signals:
  // What the window asks of the rest of the program.
  // The shipping code may have changed: the totals, not the order.
  void recomputeTotalsRequested();
  void helpContentsRequested();
  void helpSearchRequested();
  void helpTopicRequested(HelpTopic topic);
  void aboutRequested();
  void endProgramRequested();  // ends the program at once

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  QWidget* BuildAccountSection(QWidget* parent);
  QWidget* BuildPaymentSection(QWidget* parent);
  QWidget* BuildShipAddressSection(QWidget* parent);
  QWidget* BuildMailAddressSection(QWidget* parent);
  QWidget* BuildAgeSection(QWidget* parent);
  QWidget* BuildButtons(QWidget* parent);
  // The sections for the window's width, and the picture buttons in proportion to it.
  void LayoutCustomerWindow();

  void WireEvents();
  void WireAddress(AddressPanel* panel, AddressControls CustomerControls::*controls);
  void OnEdited(QLineEdit* box, std::function<void(const std::string&)> handler);
  void OnLeave(QLineEdit* box, std::function<void()> handler);
  // Runs one event of the logic, then shows the controls' values.
  void Run(const std::function<void()>& event);
  void ShowControls();
  void FillLists();
  void OpenSetPassword();
  QWidget* Widget(CustomerControl control) const;
  WindowState CurrentWindowState() const;

  CustomerInfo& customer_;
  GeometryStore& geometry_;
  MainScreen& mainScreen_;
  std::unique_ptr<CustomerWindowLogic> logic_;
  QHash<QObject*, std::function<void()>> leaveHandlers_;
  QScrollArea* scroll_ = nullptr;
  std::unique_ptr<SectionColumns> columns_;
  QWidget* buttonPlace_ = nullptr;
  int leaveDepth_ = 0;
  bool closingNow_ = false;  // closes without the close step
  bool closed_ = false;
};
