#pragma once
// frmZNMain: the main window with its controls and menus. It places its parts on
// every resize and forwards every command to the program; it holds no rule itself.

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <functional>

#include "app/layout.h"
#include "base/ui/main_screen.h"
#include "orderform/ui/order_grid_view.h"

class QAction;
class QFrame;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class FilterBar;
class StatusBar;

// A value panel that reports clicks (txtAccBal).
class ClickableLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class MainWindow : public QMainWindow, public MainScreen {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // MainScreen
  QWidget& widget() override { return *this; }
  void TakeBackScreen(const QWidget& window) override;

  QToolButton* commandButton(int index) const { return commandButtons_[index]; }  // CommandButtons order

  void DisableCommands();
  void EnableCommands();

  // Layout inputs that other parts of the program change.
  void SetHouseChosen(bool house) { houseChosen_ = house; }
  void SetDescriptionBoxShown(bool shown, int percent);
  void SetBackgroundPicture(const QString& path);  // empty: no picture
  // The items of Options > Background Image; choosing one raises backgroundChosen,
  // and the program then sets the check mark with CheckBackgroundItem.
  void SetBackgroundItems(const std::vector<std::string>& captions, int checked);
  void CheckBackgroundItem(int index);
  void LayoutMainWindow();
  const MainLayout& lastLayout() const { return layout_; }
  QSize innerSizeTwips() const;

  // Close requests go through this step; returning true refuses the close.
  std::function<bool()> closeVeto;
  // Set when the program ends at once: the window closes without its close step.
  bool endingNow = false;

  // Controls, named as the program names them.
  QWidget* central = nullptr;
  StatusBar* sbrStatusBar = nullptr;
  FilterBar* panFilter = nullptr;  // the filter box above the grid
  OrderGridView* grdOrder = nullptr;
  QPlainTextEdit* txtDescription = nullptr;
  QLabel* panTitleOne = nullptr;
  QLabel* panTitleTwo = nullptr;
  QLabel* panItemMessage = nullptr;
  QLabel* picQuarnwick = nullptr;
  QGroupBox* panShipFreq = nullptr;
  QRadioButton* optShipFreq1 = nullptr;
  QRadioButton* optShipFreq2 = nullptr;
  QRadioButton* optShipFreq4 = nullptr;
  QLabel* txtServiceChargeMsg = nullptr;
  QLabel* txtServiceChargeMsg4 = nullptr;
  QFrame* panOrderTotals = nullptr;
  QLabel* panSubTotal = nullptr;
  QLabel* panBonusCredit = nullptr;
  QLabel* panTax = nullptr;
  QLabel* panPostage = nullptr;
  QLabel* panAccBal = nullptr;
  QLabel* panGrandTotal = nullptr;
  QLabel* txtSubtotal = nullptr;
  QLabel* txtBonusCredit = nullptr;
  QLabel* txtTax = nullptr;
  QLabel* txtPostage = nullptr;
  ClickableLabel* txtAccBal = nullptr;
  QLabel* txtGrandTotal = nullptr;
  QPushButton* cmdAddCoupon = nullptr;
  QToolButton* cmdSave = nullptr;
  QToolButton* cmdUpdateOrder = nullptr;
  QToolButton* cmdCustInfo = nullptr;
  QToolButton* cmdPlaceOrder = nullptr;
  QToolButton* cmdExit = nullptr;

  // Menus and their items, top to bottom; the dashes are the separators.
  QMenu* mnuFile = nullptr;
  QAction* mnuFileOpen = nullptr;
  QAction* mnuFileOpenCurrent = nullptr;
  QAction* mnuFileDash1 = nullptr;
  QAction* mnuFileSave = nullptr;
  QAction* mnuFileSaveAs = nullptr;
  QAction* mnuFileDash2 = nullptr;
  QAction* mnuFilePageSetup = nullptr;
  QAction* mnuFilePrintPreview = nullptr;
  QAction* mnuFilePrint = nullptr;
  QAction* mnuFileDash3 = nullptr;
  QAction* mnuFileCreateTransfer = nullptr;
  QAction* mnuFileDash4 = nullptr;
  QAction* mnuFileExit = nullptr;

  QMenu* mnuEdit = nullptr;
  QAction* mnuEditUndo = nullptr;
  QAction* mnuEditRedo = nullptr;
  QAction* mnuEditDash0 = nullptr;
  QAction* mnuEditCut = nullptr;
  QAction* mnuEditCopy = nullptr;
  QAction* mnuEditPaste = nullptr;
  QAction* mnuEditDelete = nullptr;
  QAction* mnuDash1 = nullptr;
  QAction* mnuEditFind = nullptr;
  QAction* mnuEditFindNext = nullptr;
  QAction* mnuEditDash2 = nullptr;
  QAction* mnuEditFindNextQnty = nullptr;
  QAction* mnuEditFindPriorQnty = nullptr;
  QAction* mnuEditDash3 = nullptr;
  QAction* mnuEditFilter = nullptr;
  QAction* mnuEditOrderedOnly = nullptr;

  QMenu* mnuOrder = nullptr;
  QAction* mnuOrderDownload = nullptr;
  QAction* mnuOrderSend = nullptr;
  QAction* mnuOrderUpdateAccBal = nullptr;
  QAction* mnuOrderDash1 = nullptr;
  QAction* mnuOrderAutoFill = nullptr;
  QAction* mnuOrderDash2 = nullptr;
  QAction* mnuOrderConditions = nullptr;

  QMenu* mnuMail = nullptr;
  QAction* mnuMailSend = nullptr;

  QMenu* mnuOptions = nullptr;
  QAction* mnuOptionsCustInfo = nullptr;
  QAction* mnuOptionsDash1 = nullptr;
  QAction* mnuOptionsLoad = nullptr;
  QMenu* mnuOptionsDescriptions = nullptr;
  QAction* mnuOptionsGetDesc = nullptr;
  QAction* mnuOptionsViewDesc = nullptr;
  QAction* mnuOptionsDescFont = nullptr;
  QAction* mnuOptionsOptions = nullptr;
  QMenu* mnuOptionsBack = nullptr;
  QAction* mnuOptionsDash2 = nullptr;
  QAction* mnuOptionsModem = nullptr;

  QMenu* mnuHelp = nullptr;
  QAction* mnuHelpContents = nullptr;
  QAction* mnuHelpSearch = nullptr;
  QAction* mnuHelpSupport = nullptr;
  QAction* mnuHelpDash1 = nullptr;
  QAction* mnuHelpCommon = nullptr;
  QAction* mnuHelpDash2 = nullptr;
  QAction* mnuHelpAbout = nullptr;

 signals:
  void backgroundChosen(int index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  // The phases of BuildControls, in the order the controls are created (which is
  // the order of the Tab key).
  void BuildOrderFormArea();  // the background picture, the grid and the description box
  void BuildTitlePanels();
  void BuildTotalsPanel();
  void BuildShipFreqPanel();
  void BuildCommandButtons();
  void ShowPicture();

  std::array<QToolButton*, 5> commandButtons_{};
  QList<QAction*> backgroundItems_;
  QImage background_;
  bool houseChosen_ = false;
  bool descriptionBoxShown_ = false;
  bool gridHadFocus_ = false;  // when the commands were disabled
  int descriptionBoxPercent_ = 18;
  MainLayout layout_;
};
