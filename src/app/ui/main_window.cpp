/*
 * Builds the main window and keeps its controls in place. The constructor creates the menus, then
 * the controls in Tab order, then installs an application-wide event filter. From then on, every
 * resize of the central widget runs LayoutMainWindow, which hands sizes in twips to the free
 * layout function, converts the rectangles it returns back to pixels for each control, and keeps
 * the result in layout_. DisableCommands and EnableCommands bracket a command: the first records
 * whether the grid had focus and the second restores it. Closing goes through closeVeto unless
 * endingNow is set.
 */
#include "app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "base/ui/button_pictures.h"
#include "base/ui/menu_items.h"
#include "base/ui/path_text.h"
#include "base/ui/status_bar.h"
#include "base/ui/twips.h"
#include "orderform/ui/filter_bar.h"
#include "orderform/ui/order_grid_view.h"

// Lets the base class handle the release first, then reports a click only while the label is
// enabled, so disabling txtAccBal silences it. Because a press grabs the mouse, the release and
// the signal still arrive when the pointer has moved off the label.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (isEnabled()) emit clicked();
}

namespace {

// The label becomes a child of parent, which owns it and deletes it along with itself.
QLabel* MakePanel(QWidget* parent, const QString& name, const QString& text, Qt::Alignment alignment) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(alignment);
  return label;
}

// Returns the same label, so the call can wrap MakePanel in one expression.
QLabel* MakeValuePanel(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAutoFillBackground(true);
  label->setStyleSheet(QStringLiteral("background: white; padding-right: 4px;"));
  return label;
}

}  // namespace

// The application filter is installed last because eventFilter passes every key event in the
// program to sbrStatusBar, which must already exist by then.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName("frmZNMain");
  setWindowTitle(QStringLiteral("Quarnwick Online"));
  setWindowIcon(CommandButtonPicture(QStringLiteral("cmdUpdateOrder"), 64));
  BuildMenus();
  BuildControls();
  // Key preview: the window sees key presses before its controls.
  qApp->installEventFilter(this);
}

void MainWindow::BuildMenus() {
  mnuFile = AddNamedMenu(menuBar(), nullptr, "mnuFile", "&File");
  mnuFileOpen = AddNamedItem(mnuFile, "mnuFileOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFileOpenCurrent = AddNamedItem(mnuFile, "mnuFileOpenCurrent", "Open &Current");
  mnuFileDash1 = AddNamedItem(mnuFile, "mnuFileDash1", "-");
  mnuFileSave = AddNamedItem(mnuFile, "mnuFileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S));
  mnuFileSaveAs = AddNamedItem(mnuFile, "mnuFileSaveAs", "Save &As", QKeySequence(Qt::CTRL | Qt::Key_A));
  mnuFileDash2 = AddNamedItem(mnuFile, "mnuFileDash2", "-");
  mnuFilePageSetup = AddNamedItem(mnuFile, "mnuFilePageSetup", "Page Set&up");
  mnuFilePrintPreview = AddNamedItem(mnuFile, "mnuFilePrintPreview", "Print Pre&view");
  mnuFilePrint = AddNamedItem(mnuFile, "mnuFilePrint", "&Print", QKeySequence(Qt::CTRL | Qt::Key_P));
  mnuFileDash3 = AddNamedItem(mnuFile, "mnuFileDash3", "-");
  mnuFileCreateTransfer = AddNamedItem(mnuFile, "mnuFileCreateTransfer", "Create Order-Transfer File");
  mnuFileDash4 = AddNamedItem(mnuFile, "mnuFileDash4", "-");
  mnuFileExit = AddNamedItem(mnuFile, "mnuFileExit", "E&xit");

  mnuEdit = AddNamedMenu(menuBar(), nullptr, "mnuEdit", "&Edit");
  mnuEditUndo = AddNamedItem(mnuEdit, "mnuEditUndo", "&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuEditRedo = AddNamedItem(mnuEdit, "mnuEditRedo", "&Redo", QKeySequence(Qt::CTRL | Qt::Key_Y));
  // setShortcuts replaces the single shortcut given above, so Redo answers both Ctrl+Y and
  // Ctrl+Shift+Z.
  mnuEditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // Undo and Redo start disabled, and nothing in this file enables them.
  mnuEditUndo->setEnabled(false);
  mnuEditRedo->setEnabled(false);
  mnuEditDash0 = AddNamedItem(mnuEdit, "mnuEditDash0", "-");
  mnuEditCut = AddNamedItem(mnuEdit, "mnuEditCut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X));
  mnuEditCopy = AddNamedItem(mnuEdit, "mnuEditCopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  mnuEditPaste = AddNamedItem(mnuEdit, "mnuEditPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  mnuEditDelete = AddNamedItem(mnuEdit, "mnuEditDelete", "&Delete", QKeySequence(Qt::Key_Delete));
  mnuDash1 = AddNamedItem(mnuEdit, "mnuDash1", "-");
  mnuEditFind = AddNamedItem(mnuEdit, "mnuEditFind", "&Find", QKeySequence(Qt::CTRL | Qt::Key_F));
  mnuEditFindNext = AddNamedItem(mnuEdit, "mnuEditFindNext", "Find &Next", QKeySequence(Qt::Key_F3));
  mnuEditDash2 = AddNamedItem(mnuEdit, "mnuEditDash2", "-");
  mnuEditFindNextQnty =
      AddNamedItem(mnuEdit, "mnuEditFindNextQnty", "Find Next &Ordered Item", QKeySequence(Qt::Key_F4));
  mnuEditFindPriorQnty =
      AddNamedItem(mnuEdit, "mnuEditFindPriorQnty", "Find Prior O&rdered Item", QKeySequence(Qt::Key_F5));
  mnuEditDash3 = AddNamedItem(mnuEdit, "mnuEditDash3", "-");
  // Filter Titles uses Ctrl+L. Ordered Items Only is a checkable toggle that starts unchecked,
  // unlike the three Options items checked below.
  mnuEditFilter = AddNamedItem(mnuEdit, "mnuEditFilter", "Filter &Titles...", QKeySequence(Qt::CTRL | Qt::Key_L));
  mnuEditOrderedOnly = AddNamedItem(mnuEdit, "mnuEditOrderedOnly", "Ordered &Items Only");
  mnuEditOrderedOnly->setCheckable(true);

  mnuOrder = AddNamedMenu(menuBar(), nullptr, "mnuOrder", "O&rder");
  mnuOrderDownload = AddNamedItem(mnuOrder, "mnuOrderDownload", "&Download New from Quarnwick");
  mnuOrderSend = AddNamedItem(mnuOrder, "mnuOrderSend", "&Send to Quarnwick");
  mnuOrderUpdateAccBal = AddNamedItem(mnuOrder, "mnuOrderUpdateAccBal", "&Update Account Balance");
  mnuOrderDash1 = AddNamedItem(mnuOrder, "mnuOrderDash1", "-");
  mnuOrderAutoFill = AddNamedItem(mnuOrder, "mnuOrderAutoFill", "&Auto Fill-Out Order");
  mnuOrderDash2 = AddNamedItem(mnuOrder, "mnuOrderDash2", "-");
  mnuOrderConditions = AddNamedItem(mnuOrder, "mnuOrderConditions", "&Conditions of Sale");

  mnuMail = AddNamedMenu(menuBar(), nullptr, "mnuMail", "&Mail");
  mnuMailSend =
      AddNamedItem(mnuMail, "mnuMailSend", "&Send Message To Quarnwick", QKeySequence(Qt::CTRL | Qt::Key_M));

  mnuOptions = AddNamedMenu(menuBar(), nullptr, "mnuOptions", "&Options");
  mnuOptionsCustInfo = AddNamedItem(mnuOptions, "mnuOptionsCustInfo", "&Customer Information");
  mnuOptionsDash1 = AddNamedItem(mnuOptions, "mnuOptionsDash1", "-");
  mnuOptionsLoad = AddNamedItem(mnuOptions, "mnuOptionsLoad", "&Load Order on Startup");
  mnuOptionsLoad->setCheckable(true);
  mnuOptionsDescriptions = AddNamedMenu(menuBar(), mnuOptions, "mnuOptionsDescriptions", "&Descriptions");
  mnuOptionsGetDesc = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsGetDesc", "&Download with Order-Form");
  mnuOptionsGetDesc->setCheckable(true);
  mnuOptionsViewDesc = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsViewDesc", "&View");
  mnuOptionsViewDesc->setCheckable(true);
  mnuOptionsDescFont = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsDescFont", "&Font");
  mnuOptionsOptions = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsOptions", "&Box Size");
  mnuOptionsBack = AddNamedMenu(menuBar(), mnuOptions, "mnuOptionsBack", "&Background Image");
  mnuOptionsDash2 = AddNamedItem(mnuOptions, "mnuOptionsDash2", "-");
  mnuOptionsModem = AddNamedItem(mnuOptions, "mnuOptionsModem", "&Modem/Communications Settings");
  // The design state of the three check marks, kept when reading the settings fails.
  for (QAction* item : {mnuOptionsLoad, mnuOptionsGetDesc, mnuOptionsViewDesc}) item->setChecked(true);

  mnuHelp = AddNamedMenu(menuBar(), nullptr, "mnuHelp", "&Help");
  mnuHelpContents = AddNamedItem(mnuHelp, "mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1));
  mnuHelpSearch = AddNamedItem(mnuHelp, "mnuHelpSearch", "&Search For Help On...");
  mnuHelpSupport = AddNamedItem(mnuHelp, "mnuHelpSupport", "&Obtaining Technical Support...");
  // Support, the first separator and Common Questions start hidden, leaving Contents, Search, a
  // separator and About visible.
  mnuHelpSupport->setVisible(false);
  mnuHelpDash1 = AddNamedItem(mnuHelp, "mnuHelpDash1", "-");
  mnuHelpDash1->setVisible(false);
  mnuHelpCommon = AddNamedItem(mnuHelp, "mnuHelpCommon", "Common &Questions...");
  mnuHelpCommon->setVisible(false);
  mnuHelpDash2 = AddNamedItem(mnuHelp, "mnuHelpDash2", "-");
  mnuHelpAbout = AddNamedItem(mnuHelp, "mnuHelpAbout", "&About Quarnwick Online...");
}

// Makes central the client area and filters its events, so each resize reaches eventFilter and the
// window is laid out again. The status bar is a plain child of central rather than QMainWindow's
// own status bar, so only LayoutMainWindow places it.
void MainWindow::BuildControls() {
  central = new QWidget(this);
  central->setObjectName("frmZNMainClient");
  setCentralWidget(central);
  central->installEventFilter(this);
  BuildOrderFormArea();
  BuildTitlePanels();
  BuildTotalsPanel();
  BuildCommandButtons();
  sbrStatusBar = new StatusBar(central);
}

// The picture label is created first and stretches whatever pixmap it gets to its own size.
// Siblings created later stack above it, so the filter bar and the grid are drawn over it where
// they overlap.
void MainWindow::BuildOrderFormArea() {
  picQuarnwick = new QLabel(central);
  picQuarnwick->setObjectName("picQuarnwick");
  picQuarnwick->setScaledContents(true);

  panFilter = new FilterBar(central);
  grdOrder = new OrderGridView(central);

  txtDescription = new QPlainTextEdit(central);
  txtDescription->setObjectName("txtDescription");
  txtDescription->setReadOnly(true);
  txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The description box is read-only, keeps its vertical scroll bar even for short text, and
  // starts hidden.
  txtDescription->hide();
}

// Both title bars share one style sheet. The first shows the fixed name in an 18-point face; the
// second shows the order-form title and wraps onto more lines when it does not fit.
void MainWindow::BuildTitlePanels() {
  const QString titleStyle = QStringLiteral(
      "QLabel { background: #003366; color: white; border: 2px outset #336699; font-weight: bold; }");
  panTitleOne = MakePanel(central, QStringLiteral("panTitleOne"), QStringLiteral("QUARNWICK"), Qt::AlignCenter);
  panTitleOne->setStyleSheet(titleStyle);
  QFont titleFont(QStringLiteral("Times New Roman"), 18, QFont::Bold);
  panTitleOne->setFont(titleFont);
  panTitleTwo =
      MakePanel(central, QStringLiteral("panTitleTwo"), QStringLiteral("(No Order-Form Loaded)"), Qt::AlignCenter);
  panTitleTwo->setStyleSheet(titleStyle);
  panTitleTwo->setFont(QFont(QStringLiteral("Arial"), 13, QFont::Bold));
  panTitleTwo->setWordWrap(true);

  panItemMessage = MakePanel(central, QStringLiteral("panItemMessage"), QStringLiteral(""), Qt::AlignCenter);
  panItemMessage->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panItemMessage->setWordWrap(true);
  panItemMessage->setStyleSheet(
      QStringLiteral("QLabel { background: #fff8dc; color: #8b0000; font-weight: bold; }"));
}

// Fills the totals frame with six caption panels and six value panels; LayoutMainWindow places
// caption i and value i from the layout's i-th caption and value rectangles.
void MainWindow::BuildTotalsPanel() {
  panOrderTotals = new QFrame(central);
  panOrderTotals->setObjectName("panOrderTotals");
  panOrderTotals->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panOrderTotals->setAutoFillBackground(true);
  const Qt::Alignment captionAlign = Qt::AlignRight | Qt::AlignVCenter;
  panSubTotal =
      MakePanel(panOrderTotals, QStringLiteral("panSubTotal"), QStringLiteral("SUBTOTAL "), captionAlign);
  panBonusCredit =
      MakePanel(panOrderTotals, QStringLiteral("panBonusCredit"), QStringLiteral("Coupon "), captionAlign);
  panTax = MakePanel(panOrderTotals, QStringLiteral("panTax"), QStringLiteral("WI Sales Tax "), captionAlign);
  panPostage =
      MakePanel(panOrderTotals, QStringLiteral("panPostage"), QStringLiteral("Postage & Handling "), captionAlign);
  panAccBal =
      MakePanel(panOrderTotals, QStringLiteral("panAccBal"), QStringLiteral("Account Balance "), captionAlign);
  panGrandTotal =
      MakePanel(panOrderTotals, QStringLiteral("panGrandTotal"), QStringLiteral("GRAND TOTAL "), captionAlign);
  for (QLabel* caption : {panSubTotal, panGrandTotal})
    caption->setStyleSheet(QStringLiteral("font-weight: bold;"));
  // Value panels start as 0.00 followed by two spaces, except the coupon value, which starts
  // blank.
  txtSubtotal = MakeValuePanel(
      MakePanel(panOrderTotals, QStringLiteral("txtSubtotal"), QStringLiteral("0.00  "), captionAlign));
  txtBonusCredit = MakeValuePanel(
      MakePanel(panOrderTotals, QStringLiteral("txtBonusCredit"), QStringLiteral(""), captionAlign));
  txtTax =
      MakeValuePanel(MakePanel(panOrderTotals, QStringLiteral("txtTax"), QStringLiteral("0.00  "), captionAlign));
  txtPostage = MakeValuePanel(
      MakePanel(panOrderTotals, QStringLiteral("txtPostage"), QStringLiteral("0.00  "), captionAlign));
  // txtAccBal is built as a ClickableLabel rather than through MakePanel, because only that class
  // emits clicked; it then gets the same value-panel look.
  txtAccBal = new ClickableLabel(QStringLiteral("0.00  "), panOrderTotals);
  txtAccBal->setObjectName("txtAccBal");
  txtAccBal->setAlignment(captionAlign);
  MakeValuePanel(txtAccBal);
  txtAccBal->setCursor(Qt::PointingHandCursor);
  txtAccBal->setToolTip(QStringLiteral("Click to type your account balance"));
  txtGrandTotal = MakeValuePanel(
      MakePanel(panOrderTotals, QStringLiteral("txtGrandTotal"), QStringLiteral("0.00  "), captionAlign));
  // This replaces the whole sheet that MakeValuePanel set, so the background and padding are
  // repeated along with the bold weight.
  txtGrandTotal->setStyleSheet(QStringLiteral("background: white; padding-right: 4px; font-weight: bold;"));
  // The shipping frequency lies over the left part of the panel.
  BuildShipFreqPanel();
  // The coupon button is created after the shipping group and so stacks above it; LayoutMainWindow
  // raises both again on every layout.
  cmdAddCoupon = new QPushButton(QStringLiteral("Add Coupon"), panOrderTotals);
  cmdAddCoupon->setObjectName("cmdAddCoupon");
}

// The three radio buttons share the group box as their parent, so Qt's auto-exclusivity allows
// only one of them to be checked; Once a Month is the initial choice. Both service-charge messages
// start hidden.
void MainWindow::BuildShipFreqPanel() {
  panShipFreq = new QGroupBox(QStringLiteral("Ship Frequency"), panOrderTotals);
  panShipFreq->setObjectName("panShipFreq");
  optShipFreq1 = new QRadioButton(QStringLiteral("Once a Month"), panShipFreq);
  optShipFreq1->setObjectName("optShipFreq1");
  optShipFreq1->setChecked(true);
  optShipFreq2 = new QRadioButton(QStringLiteral("Twice a Month"), panShipFreq);
  optShipFreq2->setObjectName("optShipFreq2");
  optShipFreq4 = new QRadioButton(QStringLiteral("Weekly"), panShipFreq);
  optShipFreq4->setObjectName("optShipFreq4");
  txtServiceChargeMsg =
      MakePanel(panShipFreq, QStringLiteral("txtServiceChargeMsg"),
                QStringLiteral("$5 service charge added to Grand Total (Twice-a-Month)"), Qt::AlignCenter);
  txtServiceChargeMsg4 =
      MakePanel(panShipFreq, QStringLiteral("txtServiceChargeMsg4"),
                QStringLiteral("$15 service charge added to Grand Total (Weekly)"), Qt::AlignCenter);
  for (QLabel* label : {txtServiceChargeMsg, txtServiceChargeMsg4}) {
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    label->setWordWrap(true);
    label->hide();
  }
}

// Creates the five buttons in the index order that commandButton(index) and commandButtons_
// expect: Exit, Save, Customer Info, Place Order, Update Order. No pictures are set here;
// LayoutMainWindow draws them from each object name once a size is known.
void MainWindow::BuildCommandButtons() {
  const char* buttonNames[5] = {"cmdExit", "cmdSave", "cmdCustInfo", "cmdPlaceOrder", "cmdUpdateOrder"};
  const char* tips[5] = {"Exit", "Save the order", "Customer information", "Send the order to Quarnwick",
                         "Download the new order form"};
  for (int i = 0; i < 5; ++i) {
    auto* button = new QToolButton(central);
    button->setObjectName(buttonNames[i]);
    button->setToolTip(QString::fromLatin1(tips[i]));
    button->setAutoRaise(false);
    commandButtons_[i] = button;
  }
  cmdExit = commandButtons_[0];
  cmdSave = commandButtons_[1];
  cmdCustInfo = commandButtons_[2];
  cmdPlaceOrder = commandButtons_[3];
  cmdUpdateOrder = commandButtons_[4];
  // Only Exit is wired here; close() goes through closeEvent and therefore through closeVeto.
  connect(cmdExit, &QToolButton::clicked, this, &QWidget::close);
}

void MainWindow::DisableCommands() {
  // Disabling the grid sends the keyboard focus on to the next control; the grid
  // takes it back when the commands are enabled again. Only the outermost disable
  // counts: inside a command the grid is already disabled.
  if (grdOrder->isEnabled()) {
    const QWidget* focus = focusWidget();
    // Focus on any child of the grid, such as an open cell editor, counts as the grid's focus, and
    // a hidden grid never counts.
    gridHadFocus_ = grdOrder->isVisible() && focus && (focus == grdOrder || grdOrder->isAncestorOf(focus));
  }
  for (QToolButton* button : commandButtons_) button->setEnabled(false);
  // Disabling each menu's own action greys out that whole menu on the menu bar.
  for (QMenu* menu : {mnuFile, mnuEdit, mnuOrder, mnuMail, mnuOptions, mnuHelp})
    menu->menuAction()->setEnabled(false);
  // The selected shipping frequency stays enabled.
  for (QRadioButton* option : {optShipFreq1, optShipFreq2, optShipFreq4})
    if (!option->isChecked()) option->setEnabled(false);
  // The grid is disabled last, after its focus has been recorded above.
  grdOrder->setEnabled(false);
}

// Reverses DisableCommands; all three shipping options are enabled again, not only the checked
// one.
void MainWindow::EnableCommands() {
  for (QToolButton* button : commandButtons_) button->setEnabled(true);
  for (QMenu* menu : {mnuFile, mnuEdit, mnuOrder, mnuMail, mnuOptions, mnuHelp})
    menu->menuAction()->setEnabled(true);
  for (QRadioButton* option : {optShipFreq1, optShipFreq2, optShipFreq4}) option->setEnabled(true);
  grdOrder->setEnabled(true);
  // Focus returns only if the grid had it and is still visible. The flag is then cleared so that a
  // later disable records the focus afresh.
  if (gridHadFocus_ && grdOrder->isVisible()) grdOrder->setFocus();
  gridHadFocus_ = false;
}

// Only stores the inputs; the description box changes at the next LayoutMainWindow.
void MainWindow::SetDescriptionBoxShown(bool shown, int percent) {
  descriptionBoxShown_ = shown;
  descriptionBoxPercent_ = percent;
}

// The old picture is dropped first, so an empty path or an unreadable file leaves no picture at
// all.
void MainWindow::SetBackgroundPicture(const QString& path) {
  background_ = QImage();
  if (!path.isEmpty()) {
    // DIB files are bitmaps under another extension; a picture that cannot be
    // decoded (a metafile, say) simply shows nothing.
    QImageReader reader(path);
    // The format is taken from the file's contents, not from its extension.
    reader.setDecideFormatFromContent(true);
    background_ = reader.read();
    if (background_.isNull()) {
      // If that read fails, the file is read once more as a bitmap.
      QImageReader bitmap(path, "BMP");
      background_ = bitmap.read();
    }
  }
  // The picture is shown at once, but its place changes only at the next layout.
  ShowPicture();
}

void MainWindow::SetBackgroundItems(const std::vector<std::string>& captions, int checked) {
  mnuOptionsBack->clear();
  backgroundItems_.clear();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* item = mnuOptionsBack->addAction(PathToQString(captions[i]));
    item->setObjectName("mnuOptionsBackFile");
    item->setCheckable(true);
    item->setChecked(static_cast<int>(i) == checked);
    const int index = static_cast<int>(i);
    connect(item, &QAction::triggered, this, [this, index] { emit backgroundChosen(index); });
    backgroundItems_.push_back(item);
  }
}

void MainWindow::CheckBackgroundItem(int index) {
  // The check marks follow the program's choice, not Qt's toggling.
  for (int k = 0; k < backgroundItems_.size(); ++k) backgroundItems_[k]->setChecked(k == index);
}

// A null image clears the label and hides it, so nothing is drawn behind the other controls.
void MainWindow::ShowPicture() {
  picQuarnwick->setPixmap(background_.isNull() ? QPixmap() : QPixmap::fromImage(background_));
  picQuarnwick->setVisible(!background_.isNull());
}

// Converts the central widget's pixel size to twips, truncated to whole twips; 1440 twips make an
// inch.
QSize MainWindow::innerSizeTwips() const {
  return QSize(static_cast<int>(PixelsToTwips(central->width())),
               static_cast<int>(PixelsToTwips(central->height())));
}

// Returns at once while the window is minimized, keeping the previous layout_. Otherwise the free
// function computes every rectangle in twips from the inner size, the house choice, the
// description settings and the size of one shipping option. This method then converts each
// rectangle to pixels.
void MainWindow::LayoutMainWindow() {
  if (isMinimized()) return;
  const QSize inner = innerSizeTwips();
  // The natural size of the Twice a Month option stands for all three options.
  const QSize option = optShipFreq2->sizeHint();
  layout_ =
      ::LayoutMainWindow({inner.width(), inner.height(), houseChosen_, descriptionBoxShown_,
                          descriptionBoxPercent_, PixelsToTwips(option.width()), PixelsToTwips(option.height())});

  // The status bar takes a 288-twip strip, one fifth of an inch, across the full width of the
  // bottom of central.
  sbrStatusBar->setGeometry(0, central->height() - TwipsToPixels(288), central->width(), TwipsToPixels(288));
  for (int i = 0; i < 5; ++i) {
    QToolButton* button = commandButtons_[i];
    button->setGeometry(ToPixels(layout_.commandButtons[i]));
    const int side = std::min(button->width(), button->height());
    // The picture fills 70% of the button's shorter side in mode 0 and 50% otherwise. For example,
    // a 40 by 30 pixel button gets 21 pixels in mode 0 (30*7/10) and 15 pixels otherwise.
    const int pictureSize = layout_.buttonPictureMode == 0 ? side * 7 / 10 : side * 5 / 10;
    // The pictures are drawn again only when their size changes, not on every resize.
    if (button->icon().isNull() || button->iconSize() != QSize(pictureSize, pictureSize)) {
      // The picture is drawn at least 8 pixels wide, even when the icon size set next is smaller.
      button->setIcon(QIcon(CommandButtonPicture(button->objectName(), std::max(8, pictureSize))));
      button->setIconSize(QSize(pictureSize, pictureSize));
    }
  }
  panTitleOne->setGeometry(ToPixels(layout_.panTitleOne));
  panTitleTwo->setGeometry(ToPixels(layout_.panTitleTwo));
  // The filter box takes the top of the grid's place.
  const QRect gridPlace = ToPixels(layout_.grid);
  // The filter bar gets its preferred height, capped at a third of the grid's place. With a
  // 30-pixel hint, a 300-pixel place gives 30 and a 60-pixel place gives 20; the grid takes the
  // rest below it.
  const int filterHeight = std::min(panFilter->sizeHint().height(), gridPlace.height() / 3);
  panFilter->setGeometry(gridPlace.x(), gridPlace.y(), gridPlace.width(), filterHeight);
  grdOrder->setGeometry(gridPlace.adjusted(0, filterHeight, 0, 0));
  txtDescription->setGeometry(ToPixels(layout_.description));
  picQuarnwick->setGeometry(ToPixels(layout_.picture));
  // columnWidths has one entry more than the grid has columns: entry 0 is the row header's width
  // and entry n is model column n-1. A zero width hides that column. Columns the model lacks are
  // skipped, and when there is no model every column is skipped.
  for (int column = 0; column <= GridColumn::ColumnCount; ++column) {
    const int width = TwipsToPixels(layout_.columnWidths[column]);
    if (column == 0) {
      grdOrder->verticalHeader()->setFixedWidth(width);
    } else if (grdOrder->model() && column - 1 < grdOrder->model()->columnCount()) {
      grdOrder->setColumnHidden(column - 1, width == 0);
      if (width > 0) grdOrder->setColumnWidth(column - 1, width);
    }
  }
  panOrderTotals->setGeometry(ToPixels(layout_.panOrderTotals));
  // Index i pairs the layout's i-th caption and value rectangles with these panels in this order:
  // subtotal, coupon, tax, postage, account balance, grand total.
  QLabel* captions[6] = {panSubTotal, panBonusCredit, panTax, panPostage, panAccBal, panGrandTotal};
  QLabel* values[6] = {txtSubtotal, txtBonusCredit, txtTax, txtPostage, txtAccBal, txtGrandTotal};
  for (int i = 0; i < 6; ++i) {
    captions[i]->setGeometry(ToPixels(layout_.captionPanels[i]));
    values[i]->setGeometry(ToPixels(layout_.valuePanels[i]));
  }
  // The shipping panel lies over the left part of the totals panel.
  QRect ship = ToPixels(layout_.panShipFreq);
  // The shipping group is a child of the totals panel, so its top is pinned to that panel's top
  // whatever y the layout gives; the x is used as given.
  ship.moveTop(0);
  panShipFreq->setGeometry(ship);
  // Raising puts the group over the captions on the left of the totals panel, and the coupon
  // button over the group.
  panShipFreq->raise();
  cmdAddCoupon->setGeometry(ToPixels(layout_.cmdAddCoupon));
  cmdAddCoupon->raise();
  const std::array<QRadioButton*, 3> options{optShipFreq1, optShipFreq2, optShipFreq4};
  // The option rectangles are used as given, in the coordinates of the group box that is their
  // parent.
  for (std::size_t i = 0; i < options.size(); ++i) options[i]->setGeometry(ToPixels(layout_.shipFreqOptions[i]));
  for (QLabel* message : {txtServiceChargeMsg, txtServiceChargeMsg4})
    message->setGeometry(ToPixels(layout_.serviceChargeMessage));
  panItemMessage->setGeometry(ToPixels(layout_.panItemMessage));
}

// The window closes when the program is ending at once, when no veto is set, or when the veto
// returns false. On closing, the application filter is removed first, so key and resize events
// during shutdown no longer reach eventFilter; then every other window is closed and the event
// loop is told to quit. Otherwise the close is ignored and the window stays open.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (endingNow || !closeVeto || !closeVeto()) {
    event->accept();
    qApp->removeEventFilter(this);
    QApplication::closeAllWindows();
    QApplication::quit();
  } else {
    event->ignore();
  }
}

// A resize of central lays the window out again and returns false, so central still handles its
// own resize.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == central && event->type() == QEvent::Resize) {
    LayoutMainWindow();
    return false;
  }
  // Every key event reaches its window once, before any widget: the status bar
  // follows the keyboard's lock states there.
  if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWindowType())
    sbrStatusBar->NoteKeyEvent(*static_cast<QKeyEvent*>(event));
  // The mask compares only Shift, Ctrl, Alt and Meta, so Ctrl+X is swallowed but Ctrl+Shift+X
  // passes. A QWindow is not a QWidget, so the cast fails for window-level events and they are
  // never swallowed. Returning true ends delivery of the key press.
  if (event->type() == QEvent::KeyPress) {
    // Ctrl+X alone is swallowed before the focused control, in practice the grid,
    // can act on it; the Cut command keeps its own shortcut.
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == this && key->key() == Qt::Key_X &&
        (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
            Qt::ControlModifier)
      return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Copies another window's screen state. A maximized window leaves this one maximized. Otherwise
// this window is restored and takes the other window's normal geometry if that window is
// minimized, or its position and size if it is not. This window is then shown, raised and
// activated, and the grid is focused when visible.
void MainWindow::TakeBackScreen(const QWidget& window) {
  if (window.isMaximized()) {
    // Only the minimized flag is cleared, so this window's other state flags survive.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  } else {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    if (window.isMinimized()) {
      setGeometry(window.normalGeometry());
    } else {
      move(window.pos());
      resize(window.size());
    }
  }
  show();
  raise();
  activateWindow();
  if (grdOrder->isVisible()) grdOrder->setFocus();
}
