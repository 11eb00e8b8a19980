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
#include "customer/ui/customer_pictures.h"
#include "customer/ui/customer_window.h"

namespace {

// A caption that shows as much of its text as fits, ending in an ellipsis, with the
// whole text as its tip. Long captions therefore never widen their column, and the
// form needs no height-for-width, which the scroll area does not handle well. Given
// the height of more lines (the window gives it to header strips whose caption is
// too long for one), the caption breaks between words instead.
class ElidedCaption : public QLabel {
 public:
  ElidedCaption(const QString& text, QWidget* parent) : QLabel(text, parent) { setToolTip(text); }
  QSize minimumSizeHint() const override {
    return {fontMetrics().horizontalAdvance(QStringLiteral("Mailing...")), QLabel::minimumSizeHint().height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const bool wrapped = metrics.horizontalAdvance(text()) > area.width() &&
                         metrics.boundingRect(area, Qt::TextWordWrap, text()).height() <= area.height();
    if (wrapped)
      painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, text());
    else
      painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                       metrics.elidedText(text(), Qt::ElideRight, area.width()));
  }
};

const CustomerFieldLimits& kLimits = kCustomerFieldLimits;
constexpr int kContentMargin = 10;

QLineEdit* TextBox(QWidget* parent, const QString& name, int limit) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (limit > 0) box->setMaxLength(limit);
  return box;
}

// A box for a few characters (digits unless said otherwise): wide enough for
// them, and not much wider.
QLineEdit* ShortBox(QWidget* parent, const QString& name, int limit, int shownCharacters,
                    QChar sample = QLatin1Char('0')) {
  QLineEdit* box = TextBox(parent, name, limit);
  const int width = box->fontMetrics().horizontalAdvance(QString(shownCharacters, sample)) + 16;
  box->setMinimumWidth(width);
  box->setMaximumWidth(width * 2);
  return box;
}

QComboBox* DropDown(QWidget* parent, const QString& name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(8);
  return list;
}

QLabel* Caption(QWidget* parent, const QString& text, const QString& name = {}) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

// A field: its label just above it.
QVBoxLayout* Field(QLabel* label, QWidget* box) {
  auto* field = new QVBoxLayout;
  field->setSpacing(2);
  field->addWidget(label);
  field->addWidget(box);
  label->setBuddy(box);
  return field;
}

struct Cell {
  QLayout* field;
  int stretch;
};

QHBoxLayout* Row(std::initializer_list<Cell> cells) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  for (const Cell& cell : cells) {
    if (cell.field)
      row->addLayout(cell.field, cell.stretch);
    else
      row->addStretch(cell.stretch);
  }
  return row;
}

QFrame* HeaderStrip(QWidget* parent, const QString& name, const QString& caption) {
  auto* head = new QFrame(parent);
  head->setObjectName(name);
  head->setProperty("role", QStringLiteral("head"));
  auto* layout = new QHBoxLayout(head);
  layout->setContentsMargins(8, 3, 8, 3);
  auto* title = new ElidedCaption(caption, head);
  title->setObjectName(name + QStringLiteral("Caption"));
  layout->addWidget(title, 1);
  return head;
}

// The header strip's switch, centred vertically at its right end.
void AddToHeader(QFrame* head, QWidget* widget) {
  static_cast<QHBoxLayout*>(head->layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

QFrame* Panel(QWidget* parent, const QString& name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setProperty("role", QStringLiteral("panel"));
  return panel;
}

// Rows spread over the panel's height with equal gaps, as the fields of a
// proportional form do.
QVBoxLayout* PanelLayout(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 4, 10, 4);
  layout->setSpacing(0);
  return layout;
}

// The gaps between rows grow with the panel from a small minimum, so that the whole
// window fits on an 800 x 600 screen without scrolling.
void AddRows(QVBoxLayout* layout, std::initializer_list<QLayout*> rows) {
  constexpr int kRowGap = 4;
  bool first = true;
  for (QLayout* row : rows) {
    if (!first) layout->addSpacerItem(new QSpacerItem(0, kRowGap, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(row);
    first = false;
  }
  layout->addStretch(1);
}

QWidget* Section(QWidget* parent, QFrame* head, QWidget* body) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  head->setParent(section);
  body->setParent(section);
  layout->addWidget(head);
  layout->addWidget(body, 1);
  return section;
}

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

QWidget* CustomerWindow::BuildPaymentSection(QWidget* parent) {
  panPaymentHead = HeaderStrip(parent, QStringLiteral("panPaymentHead"), QStringLiteral("Payment Information"));
  cmdBillAddress = new QPushButton(QStringLiteral("Billing Address"), panPaymentHead);
  cmdBillAddress->setObjectName("cmdBillAddress");
  cmdBillAddress->setAutoDefault(false);
  AddToHeader(panPaymentHead, cmdBillAddress);
  bill.chkNew = new QCheckBox(QStringLiteral("New/Changed"), panPaymentHead);
  bill.chkNew->setObjectName("chkNewBillAddress");
  AddToHeader(panPaymentHead, bill.chkNew);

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

  QFrame* billing = Panel(paymentPlace, QStringLiteral("panBillingAddress"));
  bill.panel = billing;
  QWidget* b = billing;
  bill.txtAddress1 = TextBox(b, QStringLiteral("txtBillAddress1"), kLimits.txtAddress);
  bill.txtAddress2 = TextBox(b, QStringLiteral("txtBillAddress2"), kLimits.txtAddress);
  bill.txtCity = TextBox(b, QStringLiteral("txtBillCity"), kLimits.txtCity);
  bill.txtState = ShortBox(b, QStringLiteral("txtBillState"), kLimits.txtState, 3, QLatin1Char('W'));
  bill.txtZip = ShortBox(b, QStringLiteral("txtBillZip"), kLimits.txtZip, 10);
  bill.lstCountry = DropDown(b, QStringLiteral("lstBillCountry"));
  bill.txtStartDate = ShortBox(b, QStringLiteral("txtBillStartDate"), kLimits.txtStartDate, 10);
  auto* billLines =
      new ElidedCaption(QStringLiteral("Billing Address Lines 1 and 2 (if different from Mailing Address)"), b);
  auto* lines = Field(billLines, bill.txtAddress1);
  lines->addWidget(bill.txtAddress2);
  AddRows(PanelLayout(billing),
          {lines,
           Row({{Field(Caption(b, QStringLiteral("City")), bill.txtCity), 5},
                {Field(Caption(b, QStringLiteral("State")), bill.txtState), 1},
                {Field(Caption(b, QStringLiteral("Zip Code")), bill.txtZip), 2}}),
           Row({{Field(Caption(b, QStringLiteral("Country")), bill.lstCountry), 3},
                {Field(Caption(b, QStringLiteral("Effective Date")), bill.txtStartDate), 2}})});

  paymentPlace->addWidget(panPayment);
  paymentPlace->addWidget(billing);
  return Section(parent, panPaymentHead, paymentPlace);
}

QWidget* CustomerWindow::BuildAddressSection(QWidget* parent, AddressWidgets& address, const QString& prefix,
                                             bool shipTo) {
  const QString headName = QStringLiteral("pan") + prefix + QStringLiteral("AddressHead");
  QFrame* head = HeaderStrip(parent, headName,
                             shipTo ? QStringLiteral("Shipping Address")
                                    : QStringLiteral("Mailing Address (if different from Shipping)"));
  (shipTo ? panShipAddressHead : panMailAddressHead) = head;
  address.chkNew = new QCheckBox(QStringLiteral("New/Changed"), head);
  address.chkNew->setObjectName(QStringLiteral("chkNew") + prefix + QStringLiteral("Address"));
  AddToHeader(head, address.chkNew);

  address.panel = Panel(parent, QStringLiteral("pan") + prefix + QStringLiteral("Address"));
  QWidget* p = address.panel;
  address.txtAddress1 =
      TextBox(p, QStringLiteral("txt") + prefix + QStringLiteral("Address1"), kLimits.txtAddress);
  address.txtAddress2 =
      TextBox(p, QStringLiteral("txt") + prefix + QStringLiteral("Address2"), kLimits.txtAddress);
  address.txtCity = TextBox(p, QStringLiteral("txt") + prefix + QStringLiteral("City"), kLimits.txtCity);
  address.txtState =
      ShortBox(p, QStringLiteral("txt") + prefix + QStringLiteral("State"), kLimits.txtState, 3, QLatin1Char('W'));
  address.txtZip = ShortBox(p, QStringLiteral("txt") + prefix + QStringLiteral("Zip"), kLimits.txtZip, 10);
  address.lstCountry = DropDown(p, QStringLiteral("lst") + prefix + QStringLiteral("Country"));
  address.txtStartDate =
      ShortBox(p, QStringLiteral("txt") + prefix + QStringLiteral("StartDate"), kLimits.txtStartDate, 10);

  auto* lines = Field(Caption(p, QStringLiteral("Address Lines 1 and 2")), address.txtAddress1);
  lines->addWidget(address.txtAddress2);
  QVBoxLayout* layout = PanelLayout(address.panel);
  QHBoxLayout* cityRow = Row({{Field(Caption(p, QStringLiteral("City")), address.txtCity), 5},
                              {Field(Caption(p, QStringLiteral("State")), address.txtState), 1},
                              {Field(Caption(p, QStringLiteral("Zip Code")), address.txtZip), 2}});
  QHBoxLayout* countryRow = Row({{Field(Caption(p, QStringLiteral("Country")), address.lstCountry), 3},
                                 {Field(Caption(p, QStringLiteral("Effective Date")), address.txtStartDate), 2}});
  if (shipTo) {
    lstShipMethod = DropDown(p, QStringLiteral("lstShipMethod"));
    lstShipMethod->setMinimumContentsLength(14);
    panShipZone = new QLabel(p);
    panShipZone->setObjectName("panShipZone");
    panShipZone->setProperty("role", QStringLiteral("zone"));
    panShipZone->setAlignment(Qt::AlignCenter);
    panShipZone->setMinimumHeight(lstShipMethod->sizeHint().height());
    panShipZone->setMinimumWidth(panShipZone->fontMetrics().horizontalAdvance(QStringLiteral("Zone 88")) + 12);
    AddRows(layout, {lines, cityRow, countryRow,
                     Row({{Field(Caption(p, QStringLiteral("Shipping Method")), lstShipMethod), 4},
                          {Field(Caption(p, QStringLiteral(" ")), panShipZone), 1}})});
  } else {
    AddRows(layout, {lines, cityRow, countryRow});
  }
  return Section(parent, head, address.panel);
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
  contentGrid_ = grid;
  grid->setContentsMargins(kContentMargin, kContentMargin, kContentMargin, kContentMargin);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  sections_ = {BuildAccountSection(content),
               BuildPaymentSection(content),
               BuildAddressSection(content, ship, QStringLiteral("Ship"), true),
               BuildAddressSection(content, mail, QStringLiteral("Mail"), false),
               BuildAgeSection(content),
               BuildButtons(content)};
  PlaceSections(false);
  // Header strips of one height, whether or not they hold a button.
  for (QFrame* head : {panAccountInfoHead, panPaymentHead, panShipAddressHead, panMailAddressHead, panAgeConfHead})
    headHeight_ = std::max(headHeight_, head->sizeHint().height());
  for (QFrame* head : {panAccountInfoHead, panPaymentHead, panShipAddressHead, panMailAddressHead, panAgeConfHead})
    head->setFixedHeight(headHeight_);
  scroll_->setWidget(content);
  scroll_->viewport()->installEventFilter(this);

  for (int i = 0; i < static_cast<int>(kCardTypes.size()); ++i) lstCardType->addItem(ToQString(kCardTypes[i]));
  for (int i = 0; i < static_cast<int>(kShipMethods.size()); ++i)
    lstShipMethod->addItem(ToQString(kShipMethods[i]));
}

void CustomerWindow::PlaceSections(bool oneColumn) {
  oneColumn_ = oneColumn;
  QGridLayout* grid = contentGrid_;
  for (QWidget* section : sections_) grid->removeWidget(section);
  for (int row = 0; row < 6; ++row) grid->setRowStretch(row, 0);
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

void CustomerWindow::LayoutCustomerWindow() {
  if (!logic_ || !logic_->WindowLoaded || isMinimized() || !buttonPlace_) return;
  // Two equal columns, each half of the visible width; when the window is too
  // narrow for two, the sections stand in one column that scrolls downwards.
  int needed = 0;
  for (QWidget* section : sections_) needed = std::max(needed, section->minimumSizeHint().width());
  const QMargins margins = contentGrid_->contentsMargins();
  const int available =
      scroll_->viewport()->width() - margins.left() - margins.right() - contentGrid_->horizontalSpacing();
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

int CustomerWindow::HeaderCaptionLines(QFrame* head) const {
  auto* layout = static_cast<QHBoxLayout*>(head->layout());
  const QMargins margins = layout->contentsMargins();
  QLabel* caption = nullptr;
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
  caption->ensurePolished();
  const QFontMetrics metrics = caption->fontMetrics();
  if (metrics.horizontalAdvance(caption->text()) <= room) return 1;
  const int height = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, caption->text()).height();
  return std::clamp((height + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, 3);
}

void CustomerWindow::FitHeaderStrips() {
  if (columnWidth_ <= 0 || headHeight_ <= 0) return;
  // A caption too long for its strip (the mailing address's, beside its switch) takes
  // more lines rather than losing its end; the strips side by side keep one height.
  const int lineSpacing = panMailAddressHead->fontMetrics().lineSpacing();
  const std::array<std::array<QFrame*, 2>, 3> rows{
      {{panAccountInfoHead, panPaymentHead}, {panShipAddressHead, panMailAddressHead}, {panAgeConfHead, nullptr}}};
  for (const auto& row : rows) {
    int rowLines = 1;
    if (!oneColumn_)
      for (QFrame* head : row)
        if (head) rowLines = std::max(rowLines, HeaderCaptionLines(head));
    for (QFrame* head : row) {
      if (!head) continue;
      const int lines = oneColumn_ ? HeaderCaptionLines(head) : rowLines;
      const int height = headHeight_ + (lines - 1) * lineSpacing;
      if (head->minimumHeight() != height || head->maximumHeight() != height) head->setFixedHeight(height);
    }
  }
}
