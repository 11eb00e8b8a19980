// The controls, sections and menus of the customer information window, and its
// proportional layout: two equal columns of sections, each a header strip above
// its panel, and the three picture buttons at the bottom right.

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ui/button_pictures.h"
#include "base/ui/cp1252.h"
#include "base/ui/menu_items.h"
#include "base/ui/twips.h"
#include "customer/field_rules.h"
#include "customer/ui/address_panel.h"
#include "customer/ui/customer_pictures.h"
#include "customer/ui/customer_window.h"
#include "customer/ui/form_building.h"

namespace {

// Maximum lengths of the boxes, one member per box name; TextBox applies a limit only when it is
// above zero.
const CustomerFieldLimits& kLimits = kCustomerFieldLimits;
constexpr int kContentMargin = 10;

// Icon and size are left unset here; LayoutCustomerWindow gives each button a fixed size and a
// picture scaled to it. The tip also serves as the accessible name.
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

// Adds the File, Options and Help menus to the menu bar in that order and keeps each item in a
// member; the shortcuts are Ctrl+S for Save, Ctrl+P for Set Password and F1 for Contents.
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

// The stretch pairs split each row by parts: the account number takes 1 of 4, leaving 3 empty; the
// names take 3, 2 and 3 of 8; the two contact boxes take 2 and 3 of 5. Captions kept nowhere else
// get no object name.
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

// The header's New/Changed switch goes to the billing AddressPanel. The body is a stack of two
// pages in one place: the card panel and the billing address.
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

  // The order sets the page indices: the card panel is page 0, which the stack shows first, and
  // the billing address is page 1.
  paymentPlace->addWidget(panPayment);
  paymentPlace->addWidget(bill);
  return Section(parent, panPaymentHead, paymentPlace);
}

QWidget* CustomerWindow::BuildShipAddressSection(QWidget* parent) {
  panShipAddressHead =
      HeaderStrip(parent, QStringLiteral("panShipAddressHead"), QStringLiteral("Shipping Address"));
  auto* newSwitch = new QCheckBox(QStringLiteral("New/Changed"), panShipAddressHead);
  AddToHeader(panShipAddressHead, newSwitch);

  // The shipping method and zone are laid out below the country; the panel takes them.
  lstShipMethod = DropDown(nullptr, QStringLiteral("lstShipMethod"));
  lstShipMethod->setMinimumContentsLength(14);
  // The zone label is styled through its role property by the content's style sheet. It is as tall
  // as the list beside it so the two line up, and as wide as the sample text plus 12 pixels.
  panShipZone = new QLabel;
  panShipZone->setObjectName("panShipZone");
  panShipZone->setProperty("role", QStringLiteral("zone"));
  panShipZone->setAlignment(Qt::AlignCenter);
  panShipZone->setMinimumHeight(lstShipMethod->sizeHint().height());
  panShipZone->setMinimumWidth(panShipZone->fontMetrics().horizontalAdvance(QStringLiteral("Zone 88")) + 12);
  // The method takes 4 parts of the row and the zone 1. The zone's caption is a single space, so
  // both captions take one line's height and the list and the label sit level.
  QHBoxLayout* methodRow = Row({{Field(Caption(nullptr, QStringLiteral("Shipping Method")), lstShipMethod), 4},
                                {Field(Caption(nullptr, QStringLiteral(" ")), panShipZone), 1}});
  ship = new AddressPanel(parent, QStringLiteral("Ship"), QStringLiteral("Address Lines 1 and 2"), newSwitch,
                          methodRow);
  return Section(parent, panShipAddressHead, ship);
}

QWidget* CustomerWindow::BuildMailAddressSection(QWidget* parent) {
  panMailAddressHead = HeaderStrip(parent, QStringLiteral("panMailAddressHead"),
                                   QStringLiteral("Mailing Address (if different from Shipping)"));
  auto* newSwitch = new QCheckBox(QStringLiteral("New/Changed"), panMailAddressHead);
  AddToHeader(panMailAddressHead, newSwitch);
  mail = new AddressPanel(parent, QStringLiteral("Mail"), QStringLiteral("Address Lines 1 and 2"), newSwitch);
  return Section(parent, panMailAddressHead, mail);
}

// Three rows: the notice, the initials with their statement, and the birthdate, which takes 1 part
// of 3 beside an empty stretch.
QWidget* CustomerWindow::BuildAgeSection(QWidget* parent) {
  panAgeConfHead =
      HeaderStrip(parent, QStringLiteral("panAgeConfHead"), QStringLiteral("Age Confirmation Statement"));
  panAgeConf = Panel(parent, QStringLiteral("panAgeConf"));
  QWidget* p = panAgeConf;
  auto* must = new ElidedCaption(QStringLiteral("(You MUST initial if ordering Adults Only material)"), p);
  // Sized by five W's instead of the default digits, since initials are letters and W is among the
  // widest.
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

// Puts the three picture buttons at the right end of their strip, in the order Password, Save,
// Exit, each aligned to the strip's bottom. If TwipsToPixels(288) returns 19, the bottom margin is
// 19 - 10 = 9, so the buttons end 19 pixels above the content's edge; a result below 10 clamps the
// margin at 0.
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

// Must run before LayoutCustomerWindow, which relies on the grid, the sections and the button
// strip it builds. The order is: scroll area, styled content and grid, the six sections in two
// columns, header strips of one height, and then the list items.
void CustomerWindow::BuildControls() {
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("frmCustomerInfoClient");
  // The content is resized to the viewport but never below its minimum size, so a viewport smaller
  // than the content shows scroll bars.
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  setCentralWidget(scroll_);

  auto* content = new QWidget(scroll_);
  content->setObjectName("frmCustomerInfoContent");
  // The sheet on the content reaches every section below it and picks widgets by the role property
  // that HeaderStrip, Panel and the zone label set. A panel draws no top border, so it joins the
  // strip above it.
  content->setStyleSheet(QStringLiteral(
      "QFrame[role=\"head\"] { background: #003366; border: 1px solid #003366; }"
      "QFrame[role=\"head\"] QLabel { color: white; font-weight: bold; }"
      "QFrame[role=\"head\"] QCheckBox { color: white; }"
      "QFrame[role=\"panel\"] { background: #eef1f5; border: 1px solid #8a99aa; border-top: none; }"
      "QLabel[role=\"zone\"] { background: white; border: 1px solid #8a99aa; font-weight: bold; }"));
  auto* grid = new QGridLayout(content);
  contentGrid_ = grid;
  grid->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  // The order is the placement: in two columns, section i goes to row i / 2 and column i % 2,
  // putting account beside payment, shipping beside mailing, and age beside the buttons.
  sections_ = {BuildAccountSection(content),     BuildPaymentSection(content), BuildShipAddressSection(content),
               BuildMailAddressSection(content), BuildAgeSection(content),     BuildButtons(content)};
  PlaceSections(false);
  // Header strips of one height, whether or not they hold a button.
  for (QFrame* head : {panAccountInfoHead, panPaymentHead, panShipAddressHead, panMailAddressHead, panAgeConfHead})
    headHeight_ = std::max(headHeight_, head->sizeHint().height());
  for (QFrame* head : {panAccountInfoHead, panPaymentHead, panShipAddressHead, panMailAddressHead, panAgeConfHead})
    head->setFixedHeight(headHeight_);
  scroll_->setWidget(content);
  scroll_->viewport()->installEventFilter(this);

  // Items go in table order, so an item's index in a list is its position in kCardTypes or
  // kShipMethods.
  for (int i = 0; i < static_cast<int>(kCardTypes.size()); ++i) lstCardType->addItem(ToQString(kCardTypes[i]));
  for (int i = 0; i < static_cast<int>(kShipMethods.size()); ++i)
    lstShipMethod->addItem(ToQString(kShipMethods[i]));
}

// Removes all six sections from the grid and adds them back in the chosen arrangement;
// LayoutCustomerWindow calls it only when the arrangement changes.
void CustomerWindow::PlaceSections(bool oneColumn) {
  oneColumn_ = oneColumn;
  QGridLayout* grid = contentGrid_;
  for (QWidget* section : sections_) grid->removeWidget(section);
  // Clears every row's stretch first. After one column, rows 3 to 5 hold 4, 2 and 2, and two
  // columns would otherwise keep these for their empty rows.
  for (int row = 0; row < 6; ++row) grid->setRowStretch(row, 0);
  // The stretch goes by pairs of sections: in two columns, rows 0, 1 and 2 get 3, 4 and 2; in one
  // column, rows 0 to 5 get 3, 3, 4, 4, 2 and 2.
  const int rowStretch[3] = {3, 4, 2};
  for (int i = 0; i < 6; ++i) {
    if (oneColumn) {
      grid->addWidget(sections_[i], i, 0);
      grid->setRowStretch(i, rowStretch[i / 2]);
    } else {
      grid->addWidget(sections_[i], i / 2, i % 2);
      grid->setRowStretch(i / 2, rowStretch[i / 2]);
    }
  }
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, oneColumn ? 0 : 1);
  grid->setColumnMinimumWidth(1, 0);
}

// Does nothing until the logic reports the window loaded, while the window is minimized, or before
// BuildButtons has run. Otherwise it chooses one or two columns, sets the column widths, fits the
// header strips to them, and then sizes the picture buttons.
void CustomerWindow::LayoutCustomerWindow() {
  if (!logic_ || !logic_->WindowLoaded || isMinimized() || !buttonPlace_) return;
  // Two equal columns, each half of the visible width; when the window is too
  // narrow for two, the sections stand in one column that scrolls downwards.
  int needed = 0;
  for (QWidget* section : sections_) needed = std::max(needed, section->minimumSizeHint().width());
  const QMargins margins = contentGrid_->contentsMargins();
  // With a 1000-pixel viewport, margins of 10 and spacing of 12, this is 968, so each of two
  // columns could have 484.
  const int available =
      scroll_->viewport()->width() - margins.left() - margins.right() - contentGrid_->horizontalSpacing();
  // With a widest-section minimum of 500, 484 is short and the sections go to one column, which is
  // then max(500, 968) = 968 wide.
  const bool oneColumn = available / 2 < needed;
  if (oneColumn != oneColumn_) PlaceSections(oneColumn);
  const int columnWidth = oneColumn ? std::max(needed, available) : std::max(needed, available / 2);
  contentGrid_->setColumnMinimumWidth(0, columnWidth);
  contentGrid_->setColumnMinimumWidth(1, oneColumn ? 0 : columnWidth);
  columnWidth_ = columnWidth;
  FitHeaderStrips();

  const QSize client = scroll_->size();
  // Picture buttons in proportion to the client area; never so small that the
  // picture cannot be made out.
  const int width = std::max(48, static_cast<int>(client.width() * 0.10227272727272728));
  const int height = std::max(48, static_cast<int>(client.height() * 0.148014440433213));
  // Compact when either side is 999 twips or less; the picture then fills 0.8 of the smaller side
  // instead of 0.65, so 102 by 88 gives 70 rather than 57.
  const bool compact = PixelsToTwips(width) <= 999 || PixelsToTwips(height) <= 999;
  const int picture = static_cast<int>(std::min(width, height) * (compact ? 0.8 : 0.65));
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

// Estimates how many lines, from 1 to 3, the strip's caption needs at the current column width.
// The first visible QLabel counts as the caption; each other visible widget takes its size hint
// plus the layout spacing from the room.
int CustomerWindow::HeaderCaptionLines(QFrame* head) const {
  auto* layout = static_cast<QHBoxLayout*>(head->layout());
  const QMargins margins = layout->contentsMargins();
  QLabel* caption = nullptr;
  // For example, a 400-pixel column less margins of 8 and 8 leaves 384; a 90-pixel switch with
  // spacing 6 brings it to 288, and the 4 below brings it to 284.
  int room = columnWidth_ - margins.left() - margins.right();
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* widget = layout->itemAt(i)->widget();
    if (!widget || widget->isHidden()) continue;
    if (!caption) {
      caption = qobject_cast<QLabel*>(widget);
      if (caption) continue;
    }
    room -= widget->sizeHint().width() + layout->spacing();
  }
  // The layout may hand the caption a few pixels less than this estimate.
  room -= 4;
  if (!caption || room <= 0) return 1;
  // Polishing first applies the style sheet's bold font to the caption, so the measurement uses
  // the font that the strip shows.
  caption->ensurePolished();
  const QFontMetrics metrics = caption->fontMetrics();
  if (metrics.horizontalAdvance(caption->text()) <= room) return 1;
  // Wraps the text between words into the room; the 1000-pixel height only keeps the measuring
  // rectangle from cutting it short.
  const int height = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, caption->text()).height();
  // Rounds the height up to whole lines: 34 pixels at a line spacing of 16 gives (34 + 15) / 16 =
  // 3.
  return std::clamp((height + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, 3);
}

// Does nothing until LayoutCustomerWindow has set a column width and BuildControls has set the
// one-line height.
void CustomerWindow::FitHeaderStrips() {
  if (columnWidth_ <= 0 || headHeight_ <= 0) return;
  // A caption too long for its strip (the mailing address's, beside its switch) takes
  // more lines rather than losing its end; the strips side by side keep one height.
  const int lineSpacing = panMailAddressHead->fontMetrics().lineSpacing();
  const std::array<std::array<QFrame*, 2>, 3> rows{
      {{panAccountInfoHead, panPaymentHead}, {panShipAddressHead, panMailAddressHead}, {panAgeConfHead, nullptr}}};
  for (const auto& row : rows) {
    int rowLines = 1;
    // In two columns, both strips of a row get the larger count so the panels below them start
    // level; in one column, each strip gets its own count.
    if (!oneColumn_)
      for (QFrame* head : row)
        if (head) rowLines = std::max(rowLines, HeaderCaptionLines(head));
    for (QFrame* head : row) {
      if (!head) continue;
      const int lines = oneColumn_ ? HeaderCaptionLines(head) : rowLines;
      // A one-line height of 24 with a line spacing of 16 gives 40 for two lines.
      const int height = headHeight_ + (lines - 1) * lineSpacing;
      if (head->minimumHeight() != height || head->maximumHeight() != height) head->setFixedHeight(height);
    }
  }
}
