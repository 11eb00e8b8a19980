/*
 * Builds the customer window's sections, lays them out in columns inside a scroll area, then
 * creates CustomerWindowLogic and ties every control's event to it. Each event goes through Run,
 * which guards the handler and then copies every control value of the logic back to the widgets
 * with ShowControls, so handlers write only to the logic's controls. Text boxes report each typed
 * change at once, and report leaving the box through the event filter on focus out. Closing asks
 * the logic first, unless CloseWindowNow or EndProgram has set closingNow_.
 */
#include "customer/ui/customer_window.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/run_step.h"
#include "base/ui/button_pictures.h"
#include "base/ui/cp1252.h"
#include "base/ui/main_screen.h"
#include "base/ui/menu_items.h"
#include "base/ui/modal.h"
#include "base/ui/twips.h"
#include "customer/field_rules.h"
#include "customer/password.h"
#include "customer/ui/address_panel.h"
#include "customer/ui/customer_pictures.h"
#include "customer/ui/form_building.h"
#include "customer/ui/password_dialogs.h"
#include "customer/ui/section_columns.h"

namespace {

// The per-box limits, picked by the box's own name, that the box builders below receive.
const CustomerFieldLimits& kLimits = kCustomerFieldLimits;
// Used both as the grid's margins and in BuildButtons, where it is taken off the buttons' bottom
// margin so the two together make the intended gap.
constexpr int kContentMargin = 10;

// The picture and size are set later by LayoutCustomerWindow; the tip also serves as the
// accessible name.
QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setAutoRaise(false);
  // Clicking takes the focus, so the box being left runs its rules before the click.
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

}  // namespace

// Order matters: the widgets exist before the logic is made with this window as its port,
// WireEvents needs logic_, and ShowControls reads the logic's controls, so it comes last.
CustomerWindow::CustomerWindow(CustomerInfo& customer, ZoneLookup& zones, GeometryStore& geometry,
                               MainScreen& mainScreen)
    : customer_(customer), geometry_(geometry), mainScreen_(mainScreen) {
  setObjectName("frmCustomerInfo");
  setWindowTitle(QStringLiteral("Customer Information"));
  setWindowIcon(mainScreen_.widget().windowIcon());
  BuildMenus();
  BuildControls();
  // The callback lets the logic ask for new totals through the window's signal.
  logic_ =
      std::make_unique<CustomerWindowLogic>(customer_, zones, *this, [this] { emit recomputeTotalsRequested(); });
  WireEvents();
  ShowControls();
}

CustomerWindow::~CustomerWindow() = default;

// The "-" items are the separators; Ctrl+S, Ctrl+P and F1 reach save, password and help contents
// from anywhere in the window.
void CustomerWindow::BuildMenus() {
  mnuFile = AddNamedMenu(menuBar(), nullptr, "mnuFile", "&File");
  mnuFileSave = AddNamedItem(mnuFile, "mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFileDash1 = AddNamedItem(mnuFile, "mnuFileDash1", "-");
  mnuFileExit = AddNamedItem(mnuFile, "mnuFileExit", "E&xit");

  mnuOptions = AddNamedMenu(menuBar(), nullptr, "mnuOptions", "&Options");
  mnuOptionsPassword =
      AddNamedItem(mnuOptions, "mnuOptionsPassword", "Set &Password", QKeySequence(Qt::CTRL | Qt::Key_P));

  mnuHelp = AddNamedMenu(menuBar(), nullptr, "mnuHelp", "&Help");
  mnuHelpContents = AddNamedItem(mnuHelp, "mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1));
  mnuHelpSearch = AddNamedItem(mnuHelp, "mnuHelpSearch", "&Search For Help On...");
  mnuHelpSupport = AddNamedItem(mnuHelp, "mnuHelpSupport", "&Obtaining Technical Support...");
  mnuHelpDash1 = AddNamedItem(mnuHelp, "mnuHelpDash1", "-");
  mnuHelpCommon = AddNamedItem(mnuHelp, "mnuHelpCommon", "Common &Questions..");
  mnuHelpDash2 = AddNamedItem(mnuHelp, "mnuHelpDash2", "-");
  mnuHelpAbout = AddNamedItem(mnuHelp, "mnuHelpAbout", "&About Quarnwick Online");
}

// Header strip with the First Order switch, above a panel of three rows: account number, the three
// names, then phone and e-mail. The box named txtWorkFone stands under the caption "E-Mail
// Address".
QWidget* CustomerWindow::BuildAccountSection(QWidget* parent) {
  panAccountInfoHead =
      HeaderStrip(parent, QStringLiteral("panAccountInfoHead"), QStringLiteral("Account Information"));
  chkNewAccount = new QCheckBox(QStringLiteral("First Order"), panAccountInfoHead);
  chkNewAccount->setObjectName("chkNewAccount");
  AddToHeader(panAccountInfoHead, chkNewAccount);

  panAccountInfo = Panel(parent, QStringLiteral("panAccountInfo"));
  QWidget* p = panAccountInfo;
  lblAccNum = Caption(p, QStringLiteral("Account Number"), QStringLiteral("lblAccNum"));
  txtAccNum = ShortBox(p, QStringLiteral("txtAccNum"), kLimits.txtAccNum, 7);
  txtFirstName = TextBox(p, QStringLiteral("txtFirstName"), kLimits.txtFirstName);
  txtMidName = TextBox(p, QStringLiteral("txtMidName"), kLimits.txtMidName);
  txtLastName = TextBox(p, QStringLiteral("txtLastName"), kLimits.txtLastName);
  txtHomeFone = TextBox(p, QStringLiteral("txtHomeFone"), kLimits.txtHomeFone);
  txtWorkFone = TextBox(p, QStringLiteral("txtWorkFone"), kLimits.txtWorkFone);

  AddRows(PanelLayout(panAccountInfo),
          {Row({{Field(lblAccNum, txtAccNum), 1}, {nullptr, 3}}),
           Row({{Field(Caption(p, QStringLiteral("First Name")), txtFirstName), 3},
                {Field(Caption(p, QStringLiteral("Middle Name")), txtMidName), 2},
                {Field(Caption(p, QStringLiteral("Last Name")), txtLastName), 3}}),
           Row({{Field(Caption(p, QStringLiteral("Daytime Phone #(s)")), txtHomeFone), 2},
                {Field(Caption(p, QStringLiteral("E-Mail Address")), txtWorkFone), 3}})});
  return Section(parent, panAccountInfoHead, panAccountInfo);
}

// The card panel and the billing AddressPanel are two pages of one QStackedWidget below a single
// header; ShowControls picks the page. The header carries the Billing Address button and the
// billing New/Changed switch, which is handed to the billing panel.
QWidget* CustomerWindow::BuildPaymentSection(QWidget* parent) {
  panPaymentHead = HeaderStrip(parent, QStringLiteral("panPaymentHead"), QStringLiteral("Payment Information"));
  cmdBillAddress = new QPushButton(QStringLiteral("Billing Address"), panPaymentHead);
  cmdBillAddress->setObjectName("cmdBillAddress");
  cmdBillAddress->setAutoDefault(false);
  AddToHeader(panPaymentHead, cmdBillAddress);
  auto* newBillAddress = new QCheckBox(QStringLiteral("New/Changed"), panPaymentHead);
  AddToHeader(panPaymentHead, newBillAddress);

  paymentPlace = new QStackedWidget(parent);
  panPayment = Panel(paymentPlace, QStringLiteral("panPayment"));
  QWidget* p = panPayment;
  chkCardAuthorize = new QCheckBox(QStringLiteral("&Use the credit card from my last order"), p);
  chkCardAuthorize->setObjectName("chkCardAuthorize");
  chkPrePayment = new QCheckBox(QStringLiteral("Pre-payment sent by mail"), p);
  chkPrePayment->setObjectName("chkPrePayment");
  lblCardNum = Caption(p, QStringLiteral("Credit Card Number"), QStringLiteral("lblCardNum"));
  txtCardNum = TextBox(p, QStringLiteral("txtCardNum"), kLimits.txtCardNum);
  lblCardType = Caption(p, QStringLiteral("Card Type"), QStringLiteral("lblCardType"));
  lstCardType = DropDown(p, QStringLiteral("lstCardType"));
  lblExpDate = Caption(p, QStringLiteral("Exp Date"), QStringLiteral("lblExpDate"));
  txtExpDate = ShortBox(p, QStringLiteral("txtExpDate"), kLimits.txtExpDate, 6);
  lblCSC = Caption(p, QStringLiteral("CSC"), QStringLiteral("lblCSC"));
  txtCSC = ShortBox(p, QStringLiteral("txtCSC"), kLimits.txtCSC, 5);
  auto* checks = new QVBoxLayout;
  checks->setSpacing(4);
  checks->addWidget(chkCardAuthorize);
  checks->addWidget(chkPrePayment);
  AddRows(PanelLayout(panPayment),
          {checks, Row({{Field(lblCardNum, txtCardNum), 3}, {Field(lblCardType, lstCardType), 2}}),
           Row({{Field(lblExpDate, txtExpDate), 1}, {Field(lblCSC, txtCSC), 1}, {nullptr, 3}})});

  bill = new AddressPanel(paymentPlace, QStringLiteral("Bill"),
                          QStringLiteral("Billing Address Lines 1 and 2 (if different from Mailing Address)"),
                          newBillAddress);
  // The billing panel is named after the place it shares with the card boxes.
  bill->setObjectName(QStringLiteral("panBillingAddress"));

  // The first page added is the one a QStackedWidget shows first, so the card boxes stand until
  // ShowControls says otherwise.
  paymentPlace->addWidget(panPayment);
  paymentPlace->addWidget(bill);
  return Section(parent, panPaymentHead, paymentPlace);
}

// Same address panel as the others, plus the method list and zone label laid out below the
// country.
QWidget* CustomerWindow::BuildShipAddressSection(QWidget* parent) {
  panShipAddressHead =
      HeaderStrip(parent, QStringLiteral("panShipAddressHead"), QStringLiteral("Shipping Address"));
  auto* newSwitch = new QCheckBox(QStringLiteral("New/Changed"), panShipAddressHead);
  AddToHeader(panShipAddressHead, newSwitch);

  // The shipping method and zone are laid out below the country; the panel takes them.
  lstShipMethod = DropDown(nullptr, QStringLiteral("lstShipMethod"));
  lstShipMethod->setMinimumContentsLength(14);
  panShipZone = new QLabel;
  panShipZone->setObjectName("panShipZone");
  panShipZone->setProperty("role", QStringLiteral("zone"));
  panShipZone->setAlignment(Qt::AlignCenter);
  panShipZone->setMinimumHeight(lstShipMethod->sizeHint().height());
  // Wide enough for the sample text "Zone 88" with 12 pixels to spare, and as tall as the method
  // list, so the row keeps its size as the zone text changes.
  panShipZone->setMinimumWidth(panShipZone->fontMetrics().horizontalAdvance(QStringLiteral("Zone 88")) + 12);
  // The blank caption gives the zone label the same caption line as the method list, so the two
  // stay level.
  QHBoxLayout* methodRow = Row({{Field(Caption(nullptr, QStringLiteral("Shipping Method")), lstShipMethod), 4},
                                {Field(Caption(nullptr, QStringLiteral(" ")), panShipZone), 1}});
  ship = new AddressPanel(parent, QStringLiteral("Ship"), QStringLiteral("Address Lines 1 and 2"), newSwitch,
                          methodRow);
  return Section(parent, panShipAddressHead, ship);
}

// The mailing panel has no extra row below its country.
QWidget* CustomerWindow::BuildMailAddressSection(QWidget* parent) {
  panMailAddressHead = HeaderStrip(parent, QStringLiteral("panMailAddressHead"),
                                   QStringLiteral("Mailing Address (if different from Shipping)"));
  auto* newSwitch = new QCheckBox(QStringLiteral("New/Changed"), panMailAddressHead);
  AddToHeader(panMailAddressHead, newSwitch);
  mail = new AddressPanel(parent, QStringLiteral("Mail"), QStringLiteral("Address Lines 1 and 2"), newSwitch);
  return Section(parent, panMailAddressHead, mail);
}

QWidget* CustomerWindow::BuildAgeSection(QWidget* parent) {
  panAgeConfHead =
      HeaderStrip(parent, QStringLiteral("panAgeConfHead"), QStringLiteral("Age Confirmation Statement"));
  panAgeConf = Panel(parent, QStringLiteral("panAgeConf"));
  QWidget* p = panAgeConf;
  auto* must = new ElidedCaption(QStringLiteral("(You MUST initial if ordering Adults Only material)"), p);
  txtAdultInitials =
      ShortBox(p, QStringLiteral("txtAdultInitials"), kLimits.txtAdultInitials, 5, QLatin1Char('W'));
  txtBirthdate = ShortBox(p, QStringLiteral("txtBirthdate"), kLimits.txtBirthdate, 10);
  auto* initials = new QHBoxLayout;
  auto* age = Caption(p, QStringLiteral("I am at least 18 years of age"));
  age->setBuddy(txtAdultInitials);
  initials->addWidget(age);
  initials->addWidget(txtAdultInitials, 1);
  initials->addStretch(1);
  auto* mustRow = new QHBoxLayout;
  mustRow->addWidget(must);
  AddRows(
      PanelLayout(panAgeConf),
      {mustRow, initials, Row({{Field(Caption(p, QStringLiteral("Birthdate")), txtBirthdate), 1}, {nullptr, 2}})});
  return Section(parent, panAgeConfHead, panAgeConf);
}

// The buttons sit right-aligned along the bottom; the grid already adds kContentMargin below, so
// this margin is the rest of the 288-twip gap. If TwipsToPixels(288) is 19, the margin here is 9
// and the grid's 10 makes 19; a smaller result is held at 0.
QWidget* CustomerWindow::BuildButtons(QWidget* parent) {
  buttonPlace_ = new QWidget(parent);
  auto* layout = new QHBoxLayout(buttonPlace_);
  layout->setContentsMargins(0, 0, 0, std::max(0, TwipsToPixels(288) - kContentMargin));
  layout->setSpacing(4);
  cmdPassword = PictureButton(buttonPlace_, QStringLiteral("cmdPassword"), QStringLiteral("Set Password"));
  cmdSave = PictureButton(buttonPlace_, QStringLiteral("cmdSave"), QStringLiteral("Save"));
  cmdExit = PictureButton(buttonPlace_, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
  layout->addStretch(1);
  for (QToolButton* button : {cmdPassword, cmdSave, cmdExit}) layout->addWidget(button, 0, Qt::AlignBottom);
  return buttonPlace_;
}

// The style sheet colours frames and labels by their "role" property ("head", "panel", "zone").
// The sections are handed to SectionColumns together with three pairs of header strips, the last
// without a partner. A resize of the viewport reaches eventFilter, which lays the window out
// again.
void CustomerWindow::BuildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("frmCustomerInfoClient");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  setCentralWidget(scroll_);

  auto* content = new QWidget(scroll_);
  content->setObjectName("frmCustomerInfoContent");
  content->setStyleSheet(QStringLiteral(
      "QFrame[role=\"head\"] { background: #003366; border: 1px solid #003366; }"
      "QFrame[role=\"head\"] QLabel { color: white; font-weight: bold; }"
      "QFrame[role=\"head\"] QCheckBox { color: white; }"
      "QFrame[role=\"panel\"] { background: #eef1f5; border: 1px solid #8a99aa; border-top: none; }"
      "QLabel[role=\"zone\"] { background: white; border: 1px solid #8a99aa; font-weight: bold; }"));
  auto* grid = new QGridLayout(content);
  grid->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  // Each Build call sets the header-strip members named in the next statement, so the sections
  // must be built first.
  const std::array<QWidget*, 6> sections{BuildAccountSection(content),     BuildPaymentSection(content),
                                         BuildShipAddressSection(content), BuildMailAddressSection(content),
                                         BuildAgeSection(content),         BuildButtons(content)};
  columns_ = std::make_unique<SectionColumns>(
      grid, sections,
      std::array<std::array<QFrame*, 2>, 3>{{{panAccountInfoHead, panPaymentHead},
                                             {panShipAddressHead, panMailAddressHead},
                                             {panAgeConfHead, nullptr}}});
  scroll_->setWidget(content);
  scroll_->viewport()->installEventFilter(this);

  // The lists take the order of kCardTypes and kShipMethods, so an index the logic holds or
  // receives is a position in those arrays.
  for (int i = 0; i < static_cast<int>(kCardTypes.size()); ++i) lstCardType->addItem(ToQString(kCardTypes[i]));
  for (int i = 0; i < static_cast<int>(kShipMethods.size()); ++i)
    lstShipMethod->addItem(ToQString(kShipMethods[i]));
}

// Returns early until the logic has loaded the window, while minimised, and before the buttons
// exist; viewport resizes can arrive during construction, while logic_ is still empty. The buttons
// take about a tenth of the client width and a seventh of its height, never under 48 pixels. At 15
// twips per pixel a 400 by 300 client gives 48 by 48, which is 720 twips, so compact and a
// 38-pixel picture; 1000 by 700 gives 102 by 103, not compact, and a 66-pixel picture.
void CustomerWindow::LayoutCustomerWindow() {
  if (!logic_ || !logic_->WindowLoaded || isMinimized() || !buttonPlace_) return;
  columns_->Fit(scroll_->viewport()->width());

  const QSize client = scroll_->size();
  // Picture buttons in proportion to the client area; never so small that the
  // picture cannot be made out.
  const int width = std::max(48, static_cast<int>(client.width() * 0.10227272727272728));
  const int height = std::max(48, static_cast<int>(client.height() * 0.148014440433213));
  const bool compact = PixelsToTwips(width) <= 999 || PixelsToTwips(height) <= 999;
  const int picture = static_cast<int>(std::min(width, height) * (compact ? 0.8 : 0.65));
  // The pictures are drawn again at the exact size on every layout rather than scaled from one
  // bitmap.
  const struct {
    QToolButton* button;
    QPixmap pixmap;
  } buttons[] = {{cmdPassword, LockPicture(picture)},
                 {cmdSave, CommandButtonPicture(QStringLiteral("cmdSave"), picture)},
                 {cmdExit, CommandButtonPicture(QStringLiteral("cmdExit"), picture)}};
  for (const auto& entry : buttons) {
    entry.button->setFixedSize(width, height);
    entry.button->setIcon(entry.pixmap);
    entry.button->setIconSize(QSize(picture, picture));
  }
}

// Runs the load through Run, so a failing load is guarded and the controls are shown afterwards.
// Returns false when the load asked to close the window or to end the program, both of which set
// closingNow_.
bool CustomerWindow::LoadCustomerWindow() {
  Run([this] { logic_->LoadCustomerWindow(); });
  LayoutCustomerWindow();
  return !closingNow_;
}

// After every event, failing or not, all values are shown again, unless the window has already
// closed.
void CustomerWindow::Run(const std::function<void()>& event) {
  // The window's handlers are guarded one by one: a failing handler is skipped.
  RunStep(customer_.core().feedback, "customer window event", event);
  if (!closed_) ShowControls();
}

// The lists are filled before any value is shown, so a country index the logic holds already has
// its entry.
void CustomerWindow::FillLists() {
  for (AddressPanel* panel : {ship, mail, bill}) panel->FillCountries(logic_->countries());
}

// Copies every value and visibility of the logic's controls to the widgets, section by section.
// The account-number caption is hidden together with its box. If the logic marks both payment
// panels hidden, the billing page stands.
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
  columns_->FitHeaderStrips();  // the switches and the billing button come and go
}

// textEdited fires only for the user's typing, not for setText, so ShowControls writing the text
// back does not start the handler again. The text is converted with ToAnsi before the logic sees
// it.
void CustomerWindow::OnEdited(QLineEdit* box, std::function<void(const std::string&)> handler) {
  connect(box, &QLineEdit::textEdited, this,
          [this, handler = std::move(handler)](const QString& text) { Run([&] { handler(ToAnsi(text)); }); });
}

// Only records the handler; eventFilter runs it when the box loses the focus. A second call for
// the same box replaces the first handler.
void CustomerWindow::OnLeave(QLineEdit* box, std::function<void()> handler) {
  leaveHandlers_.insert(box, std::move(handler));
}

// member picks which address of the logic's controls (ship, mail or bill); value picks the field
// of that address that TextBoxes pairs with each box, so one loop wires all six boxes of any
// panel.
void CustomerWindow::WireAddress(AddressPanel* panel, AddressControls CustomerControls::*member) {
  for (const auto& [box, value] : panel->TextBoxes())
    OnEdited(box, [this, member, value = value](const std::string& text) {
      (logic_->controls().*member).*value = text;
    });
  connect(panel->chkNew, &QCheckBox::clicked, this,
          [this, member](bool checked) { Run([&] { (logic_->controls().*member).chkNew = checked; }); });
}

// The text helper builds setters that just store a string in one field of the logic's controls;
// boxes with their own rules call the logic's methods instead. Check boxes use clicked and lists
// use activated, which fire only for the user's action, so showing values does not fire them.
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
  // Leave rules: the state box of all three addresses, the zip only of the ship-to address, and
  // the start date of all three.
  OnLeave(ship->txtState, [&l] { l.LeaveShipState(); });
  OnLeave(mail->txtState, [&l] { l.LeaveMailState(); });
  OnLeave(bill->txtState, [&l] { l.LeaveBillState(); });
  OnLeave(ship->txtZip, [&l] { l.LeaveShipZip(); });
  OnLeave(ship->txtStartDate, [&l] { l.LeaveShipStartDate(); });
  OnLeave(mail->txtStartDate, [&l] { l.LeaveMailStartDate(); });
  OnLeave(bill->txtStartDate, [&l] { l.LeaveBillStartDate(); });
  // Only the ship-to country goes through the logic's own method; the mailing and billing
  // countries just store the chosen index.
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

  // The button and the menu item share one save handler; both exit paths go through close, and so
  // through closeEvent and the logic's close step.
  auto save = [this] { Run([&] { logic_->SaveCustomerInfo(); }); };
  connect(cmdSave, &QToolButton::clicked, this, save);
  connect(mnuFileSave, &QAction::triggered, this, save);
  connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
  connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);
  connect(cmdPassword, &QToolButton::clicked, this, [this] { OpenSetPassword(); });
  connect(mnuOptionsPassword, &QAction::triggered, this, [this] { OpenSetPassword(); });

  connect(mnuHelpContents, &QAction::triggered, this, &CustomerWindow::helpContentsRequested);
  connect(mnuHelpSearch, &QAction::triggered, this, &CustomerWindow::helpSearchRequested);
  connect(mnuHelpSupport, &QAction::triggered, this,
          [this] { emit helpTopicRequested(HelpTopic::TechnicalSupport); });
  connect(mnuHelpCommon, &QAction::triggered, this,
          [this] { emit helpTopicRequested(HelpTopic::CommonQuestions); });
  connect(mnuHelpAbout, &QAction::triggered, this, &CustomerWindow::aboutRequested);
}

// The dialog's logic lives on this stack frame while the modal dialog runs; nothing opens when
// MayOpenSetPassword refuses.
void CustomerWindow::OpenSetPassword() {
  if (!MayOpenSetPassword(customer_)) return;
  SetPasswordLogic logic(customer_);
  SetPasswordDialog dialog(logic, this);
  ExecModal(dialog);
}

// Returning false on a viewport resize lets the scroll area still handle it. Every event ends with
// the base filter, so the boxes still get their own focus events. Tabbing out of txtCardNum gives
// TabFocusReason, so LeaveCardNum runs; opening a menu gives PopupFocusReason, so it does not.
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

// Maps each control the logic can name to its widget; any value not listed gives nullptr, which
// SetFocusTo ignores.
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

// Showing the values first makes the page and visibility current before the check. If the logic
// names txtBillStartDate while the card page stands, ClickBillAddress brings the billing page
// forward before the focus moves, and the scroll area then brings the box into view.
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

// The screen size goes to the stored geometry in twips; without a primary screen 800 by 600 pixels
// is used. Position and size are set before maximising, so the normal geometry stays beneath the
// maximised state.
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

// closingNow_ makes closeEvent skip the logic's close step and makes LoadCustomerWindow return
// false. The main window is shown unless it is already visible or FirstRunSetup is true.
void CustomerWindow::CloseWindowNow() {
  closingNow_ = true;
  // The load step is still running; the window goes once it has returned. The main
  // window comes back if it was hidden for this window, so the screen is never empty.
  QTimer::singleShot(0, this, [this] {
    close();
    if (!mainScreen_.widget().isVisible() && !customer_.FirstRunSetup()) mainScreen_.widget().show();
  });
}

void CustomerWindow::HandBackToMainWindow() { mainScreen_.TakeBackScreen(*this); }

// Minimised is tested first, so a window minimised from the maximised state is saved as minimised.
WindowState CustomerWindow::CurrentWindowState() const {
  if (isMinimized()) return WindowState::Minimised;
  if (isMaximized()) return WindowState::Maximised;
  return WindowState::Normal;
}

// pos() is the frame's top-left and size() the area inside the frame, matching move and resize in
// RestoreWindowGeometry, so a saved rectangle comes back in the same place.
void CustomerWindow::SaveWindowGeometry() {
  const TwipRect rect{PixelsToTwips(pos().x()), PixelsToTwips(pos().y()), PixelsToTwips(size().width()),
                      PixelsToTwips(size().height())};
  ::SaveWindowGeometry(geometry_, CurrentWindowState(), rect);
}

// Setting closingNow_ first means a close that follows accepts without asking the logic.
void CustomerWindow::EndProgram() {
  closingNow_ = true;
  emit endProgramRequested();
}

// Once closed_ is set, further close events are accepted at once, Run stops showing values and
// leave rules stop running. The logic decides the close unless closingNow_ is set; if its step
// fails, close stays false and the window stays open. A refused close shows the values again,
// since the close step may have changed them.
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

// The base handler runs first so the new size is in place before the layout reads it.
void CustomerWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  LayoutCustomerWindow();
}
