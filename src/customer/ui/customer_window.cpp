#include "customer/ui/customer_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include "base/run_step.h"
#include "base/ui/cp1252.h"
#include "base/ui/main_screen.h"
#include "base/ui/modal.h"
#include "base/ui/twips.h"
#include "customer/password.h"
#include "customer/ui/address_panel.h"
#include "customer/ui/customer_pictures.h"
#include "customer/ui/form_building.h"
#include "customer/ui/password_dialogs.h"

CustomerWindow::CustomerWindow(CustomerInfo& customer, ZoneLookup& zones, GeometryStore& geometry,
                               MainScreen& mainScreen)
    : customer_(customer), geometry_(geometry), mainScreen_(mainScreen) {
  setObjectName("frmCustomerInfo");
  setWindowTitle(QStringLiteral("Customer Information"));
  setWindowIcon(mainScreen_.widget().windowIcon());
  BuildMenus();
  BuildControls();
  logic_ =
      std::make_unique<CustomerWindowLogic>(customer_, zones, *this, [this] { emit recomputeTotalsRequested(); });
  WireEvents();
  ShowControls();
}

CustomerWindow::~CustomerWindow() = default;

bool CustomerWindow::LoadCustomerWindow() {
  Run([this] { logic_->LoadCustomerWindow(); });
  LayoutCustomerWindow();
  return !closingNow_;
}

void CustomerWindow::Run(const std::function<void()>& event) {
  // The window's handlers are guarded one by one: a failing handler is skipped.
  RunStep(customer_.core().feedback, "customer window event", event);
  if (!closed_) ShowControls();
}

void CustomerWindow::FillLists() {
  for (AddressPanel* panel : {ship, mail, bill}) panel->FillCountries(logic_->countries());
}

void CustomerWindow::ShowControls() {
  FillLists();
  const CustomerControls& c = logic_->controls();
  ShowChecked(chkNewAccount, c.chkNewAccount);
  chkNewAccount->setVisible(c.chkNewAccountVisible);
  ShowText(txtAccNum, c.txtAccNum);
  txtAccNum->setVisible(c.txtAccNumVisible);
  lblAccNum->setVisible(c.txtAccNumVisible);
  ShowText(txtFirstName, c.txtFirstName);
  ShowText(txtMidName, c.txtMidName);
  ShowText(txtLastName, c.txtLastName);
  ShowText(txtHomeFone, c.txtHomeFone);
  ShowText(txtWorkFone, c.txtWorkFone);

  ShowChecked(chkCardAuthorize, c.chkCardAuthorize);
  ShowChecked(chkPrePayment, c.chkPrePayment);
  ShowText(txtCardNum, c.txtCardNum);
  ShowIndex(lstCardType, c.lstCardType);
  ShowText(txtExpDate, c.txtExpDate);
  ShowText(txtCSC, c.txtCSC);
  for (QWidget* card : std::initializer_list<QWidget*>{lblCardNum, txtCardNum, lblCardType, lstCardType,
                                                       lblExpDate, txtExpDate, lblCSC, txtCSC})
    card->setVisible(c.cardControlsVisible);
  cmdBillAddress->setVisible(c.cmdBillAddressVisible);
  cmdBillAddress->setText(ToQString(c.cmdBillAddressCaption));
  // The two panels share one place; the logic shows exactly one of them.
  paymentPlace->setCurrentWidget(c.panBillingAddressVisible || !c.panPaymentVisible ? bill : panPayment);

  ship->ShowValues(c.ship);
  ShowIndex(lstShipMethod, c.lstShipMethod);
  panShipZone->setText(ToQString(c.panShipZone));
  mail->ShowValues(c.mail);
  bill->ShowValues(c.bill);

  ShowText(txtAdultInitials, c.txtAdultInitials);
  ShowText(txtBirthdate, c.txtBirthdate);
  FitHeaderStrips();  // the switches and the billing button come and go
}

void CustomerWindow::OnEdited(QLineEdit* box, std::function<void(const std::string&)> handler) {
  connect(box, &QLineEdit::textEdited, this,
          [this, handler = std::move(handler)](const QString& text) { Run([&] { handler(ToAnsi(text)); }); });
}

void CustomerWindow::OnLeave(QLineEdit* box, std::function<void()> handler) {
  leaveHandlers_.insert(box, std::move(handler));
}

void CustomerWindow::WireAddress(AddressPanel* panel, AddressControls CustomerControls::*member) {
  for (const auto& [box, value] : panel->TextBoxes())
    OnEdited(box, [this, member, value = value](const std::string& text) {
      (logic_->controls().*member).*value = text;
    });
  connect(panel->chkNew, &QCheckBox::clicked, this,
          [this, member](bool checked) { Run([&] { (logic_->controls().*member).chkNew = checked; }); });
}

void CustomerWindow::WireEvents() {
  CustomerWindowLogic& l = *logic_;
  auto text = [&l](std::string CustomerControls::*field) {
    return [&l, field](const std::string& value) { l.controls().*field = value; };
  };

  connect(chkNewAccount, &QCheckBox::clicked, this, [this](bool on) { Run([&] { logic_->SetNewAccount(on); }); });
  OnEdited(txtAccNum, [&l](const std::string& value) { l.SetAccNum(value); });
  OnEdited(txtFirstName, text(&CustomerControls::txtFirstName));
  OnEdited(txtMidName, text(&CustomerControls::txtMidName));
  OnEdited(txtLastName, text(&CustomerControls::txtLastName));
  OnEdited(txtHomeFone, text(&CustomerControls::txtHomeFone));
  OnEdited(txtWorkFone, text(&CustomerControls::txtWorkFone));

  connect(chkCardAuthorize, &QCheckBox::clicked, this,
          [this](bool on) { Run([&] { logic_->SetCardAuthorize(on); }); });
  connect(chkPrePayment, &QCheckBox::clicked, this, [this](bool on) { Run([&] { logic_->SetPrePayment(on); }); });
  connect(cmdBillAddress, &QPushButton::clicked, this, [this] { Run([&] { logic_->ClickBillAddress(); }); });
  OnEdited(txtCardNum, [&l](const std::string& value) { l.SetCardNum(value); });
  OnLeave(txtCardNum, [&l] { l.LeaveCardNum(); });
  connect(lstCardType, &QComboBox::activated, this,
          [this](int index) { Run([&] { logic_->ChooseCardType(index); }); });
  OnEdited(txtExpDate, text(&CustomerControls::txtExpDate));
  OnLeave(txtExpDate, [&l] { l.LeaveExpDate(); });
  OnEdited(txtCSC, text(&CustomerControls::txtCSC));

  WireAddress(ship, &CustomerControls::ship);
  WireAddress(mail, &CustomerControls::mail);
  WireAddress(bill, &CustomerControls::bill);
  OnLeave(ship->txtState, [&l] { l.LeaveShipState(); });
  OnLeave(mail->txtState, [&l] { l.LeaveMailState(); });
  OnLeave(bill->txtState, [&l] { l.LeaveBillState(); });
  OnLeave(ship->txtZip, [&l] { l.LeaveShipZip(); });
  OnLeave(ship->txtStartDate, [&l] { l.LeaveShipStartDate(); });
  OnLeave(mail->txtStartDate, [&l] { l.LeaveMailStartDate(); });
  OnLeave(bill->txtStartDate, [&l] { l.LeaveBillStartDate(); });
  connect(ship->lstCountry, &QComboBox::activated, this,
          [this](int index) { Run([&] { logic_->ChooseShipCountry(index); }); });
  connect(mail->lstCountry, &QComboBox::activated, this,
          [this](int index) { Run([&] { logic_->controls().mail.lstCountry = index; }); });
  connect(bill->lstCountry, &QComboBox::activated, this,
          [this](int index) { Run([&] { logic_->controls().bill.lstCountry = index; }); });
  connect(lstShipMethod, &QComboBox::activated, this,
          [this](int index) { Run([&] { logic_->ChooseShipMethod(index); }); });

  OnEdited(txtAdultInitials, text(&CustomerControls::txtAdultInitials));
  OnEdited(txtBirthdate, text(&CustomerControls::txtBirthdate));
  OnLeave(txtBirthdate, [&l] { l.LeaveBirthdate(); });

  // Every text box selects its whole text when it receives the focus, and reports
  // when it is left.
  for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);

  auto save = [this] { Run([&] { logic_->SaveCustomerInfo(); }); };
  connect(cmdSave, &QToolButton::clicked, this, save);
  connect(mnuFileSave, &QAction::triggered, this, save);
  connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
  connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
  connect(cmdPassword, &QToolButton::clicked, this, [this] { OpenSetPassword(); });
  connect(mnuOptionsPassword, &QAction::triggered, this, [this] { OpenSetPassword(); });

  connect(mnuHelpContents, &QAction::triggered, this, &CustomerWindow::helpContentsRequested);
  connect(mnuHelpSearch, &QAction::triggered, this, &CustomerWindow::helpSearchRequested);
  connect(mnuHelpSupport, &QAction::triggered, this, [this] { emit helpTopicRequested(6); });
  connect(mnuHelpCommon, &QAction::triggered, this, [this] { emit helpTopicRequested(1); });
  connect(mnuHelpAbout, &QAction::triggered, this, &CustomerWindow::aboutRequested);
}

void CustomerWindow::OpenSetPassword() {
  if (!MayOpenSetPassword(customer_)) return;
  SetPasswordLogic logic(customer_);
  SetPasswordDialog dialog(logic, this);
  ExecModal(dialog);
}

bool CustomerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    LayoutCustomerWindow();
    return false;
  }
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && event->type() == QEvent::FocusIn) {
    // Deferred, so that the mouse press that gave the focus does not undo it.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  } else if (box && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // A message box, a menu or another program taking the focus does not leave
    // the box. While one box's rule moves the focus back, the box it leaves does
    // not run its own rule, so two boxes holding the focus cannot chase each other.
    const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    const auto handler = leaveHandlers_.constFind(watched);
    if (left && handler != leaveHandlers_.constEnd() && leaveDepth_ == 0 && !closed_) {
      ++leaveDepth_;
      Run(*handler);
      --leaveDepth_;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

QWidget* CustomerWindow::Widget(CustomerControl control) const {
  switch (control) {
    case CustomerControl::txtAccNum:
      return txtAccNum;
    case CustomerControl::txtFirstName:
      return txtFirstName;
    case CustomerControl::txtLastName:
      return txtLastName;
    case CustomerControl::txtCardNum:
      return txtCardNum;
    case CustomerControl::txtExpDate:
      return txtExpDate;
    case CustomerControl::txtCSC:
      return txtCSC;
    case CustomerControl::txtShipZip:
      return ship->txtZip;
    case CustomerControl::txtShipStartDate:
      return ship->txtStartDate;
    case CustomerControl::txtMailStartDate:
      return mail->txtStartDate;
    case CustomerControl::txtBillStartDate:
      return bill->txtStartDate;
  }
  return nullptr;
}

void CustomerWindow::SetFocusTo(CustomerControl control) {
  ShowControls();
  QWidget* widget = Widget(control);
  // The billing boxes share their place with the card boxes: a check that names a
  // box of the other panel brings that panel forward, as its button would. A box
  // that stays hidden cannot take the focus; that is ignored.
  if (widget && paymentPlace->isAncestorOf(widget) && !paymentPlace->currentWidget()->isAncestorOf(widget)) {
    logic_->ClickBillAddress();
    ShowControls();
  }
  if (widget) {
    widget->setFocus(Qt::OtherFocusReason);
    scroll_->ensureWidgetVisible(widget);
  }
}

void CustomerWindow::RestoreWindowGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  const RestoredGeometry geometry =
      ::RestoreWindowGeometry(geometry_, PixelsToTwips(area.width()), PixelsToTwips(area.height()));
  const QRect rect = ToPixels(geometry.rect);
  move(rect.topLeft());
  resize(rect.size());
  if (geometry.maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

void CustomerWindow::ShowWindow() {
  ShowControls();
  show();
  raise();
  activateWindow();
}

void CustomerWindow::CloseWindowNow() {
  closingNow_ = true;
  // The load step is still running; the window goes once it has returned. The main
  // window comes back if it was hidden for this window, so the screen is never empty.
  QTimer::singleShot(0, this, [this] {
    close();
    if (!mainScreen_.widget().isVisible() && !customer_.FirstRunSetup) mainScreen_.widget().show();
  });
}

void CustomerWindow::HandBackToMainWindow() { mainScreen_.TakeBackScreen(*this); }

WindowState CustomerWindow::CurrentWindowState() const {
  if (isMinimized()) return WindowState::Minimised;
  if (isMaximized()) return WindowState::Maximised;
  return WindowState::Normal;
}

void CustomerWindow::SaveWindowGeometry() {
  const TwipRect rect{PixelsToTwips(pos().x()), PixelsToTwips(pos().y()), PixelsToTwips(size().width()),
                      PixelsToTwips(size().height())};
  ::SaveWindowGeometry(geometry_, CurrentWindowState(), rect);
}

void CustomerWindow::EndProgram() {
  closingNow_ = true;
  emit endProgramRequested();
}

void CustomerWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  bool close = closingNow_;
  if (!close) {
    RunStep(customer_.core().feedback, "close customer window", [&] { close = logic_->CloseCustomerWindow(); });
  }
  if (!close) {
    event->ignore();
    ShowControls();
    return;
  }
  closed_ = true;
  event->accept();
}

void CustomerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutCustomerWindow();
}
