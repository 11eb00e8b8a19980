/*
 * Builds every subsystem as a member and connects the main window to them. The constructor wires
 * the subsystems to each other by reference, and Start hands the gated start-up sequence to
 * StartProgram, which calls back into the StartupHost methods here. LoadSettings, run from that
 * sequence, creates the main window, attaches the Qt UI, panels and grid to it, reads settings,
 * restores geometry and then wires every menu item and button to lambdas that capture this. Host
 * commands are bracketed by DisableCommands and EnableCommands, and closing passes through
 * CloseRequested by way of the window's closeVeto.
 */
#include "app/ui/program.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

#include "app/about.h"
#include "app/ui/about_dialog.h"
#include "app/ui/conditions_dialog.h"
#include "app/ui/description_font.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "base/run_step.h"
#include "base/ui/cp1252.h"
#include "base/ui/modal.h"
#include "base/ui/path_text.h"
#include "base/ui/status_bar.h"
#include "base/ui/twips.h"
#include "customer/ui/customer_windows.h"
#include "modem/ui/com_settings_dialog.h"
#include "orderform/ui/description_options_dialog.h"
#include "orderform/ui/filter_bar.h"
#include "orderform/ui/order_grid_view.h"

// Members are constructed in their declaration order in program.h, not the order of this list, and
// each subsystem receives references to members declared before it. ui_ binds to the supplied Ui,
// or to qtUi_, which is declared earlier and so already exists.
Program::Program(std::string programDir, Ui* ui)
    : programDir_(std::move(programDir)),
      ui_(ui ? *ui : qtUi_),
      core_(ui_, clock_, *this),
      postage_(core_),
      customer_(core_, dates_),
      modem_(core_),
      link_(core_, serialPort_, modem_.profile),
      orderForm_(core_, grid_, customer_.record, postage_, panels_, dates_, clipboard_),
      hostSession_(core_, link_, customer_.record),
      hostAccount_(core_, link_, hostSession_, customer_.record, orderForm_.Totals()),
      messageComposer_(core_, customer_.record),
      messageTransfer_(core_, link_, hostSession_, customer_.record, messageComposer_),
      transfer_(core_, customer_, orderForm_, grid_, *this),
      ftpEngine_(core_, ftpClient_, dates_, ftpWindow_),
      ftpExchange_(ftpEngine_, customer_, orderForm_, transfer_, postage_),
      // The download and the order placement offer the message window before they
      // call and send a waiting message first.
      download_(core_, link_, hostSession_, hostAccount_, customer_.record, postage_, orderForm_, messageTransfer_,
                ftpExchange_),
      placement_(core_, link_, hostSession_, hostAccount_, customer_, orderForm_, grid_, download_,
                 messageTransfer_, ftpExchange_, *this),
      conditions_(core_),
      pageSetup_(core_, printer_, pageSetupWindow_),
      printout_(core_, printer_, pageSetup_, grid_, orderForm_.Form(), customer_.record, orderForm_.Totals()),
      background_(core_.paths, core_.settings),
      journalTimer_(orderForm_.Journal()) {}

// Drops the recovery journal before anything else is torn down.
Program::~Program() {
  // A clean exit: the order was saved or its changes dropped, so no journal stays.
  orderForm_.Journal().Discard();
  // The customer windows hold references to customer_, zones_, the main window and the geometry
  // store, so they are destroyed here, before any member destructor runs.
  customerWindows_.reset();
  // The help window is created without a Qt parent, so Program deletes it; the QPointer is null if
  // it is already gone.
  if (help_) delete help_;
}

bool Program::Start() {
  const bool running = StartProgram(core_, customer_, conditions_, *this);
  // On a failed gate EndProgram closes any windows and leaves the event loop; it does nothing if
  // LoadSettings never created the main window.
  if (!running) EndProgram();
  return running;
}

void Program::LoadSettings() {
  // The window comes first: the Qt UI, the message composer and the FTP window all need it as
  // their parent.
  window_ = std::make_unique<MainWindow>();
  qtUi_.Attach(window_->sbrStatusBar, window_.get());
  messageComposer_.SetParent(window_.get());
  ftpWindow_.SetParent(window_.get());
  // Program paths are set before any of the settings reads below use them.
  core_.InitProgramPaths(programDir_);
  orderForm_.Current().ReadCurrentFormSetting();
  modem_.LoadModemSettings();
  conditions_.LoadConditionsAccepted();
  orderForm_.LoadDescriptionSettings();
  // The panels are attached before the totals are reset and refreshed; otherwise those calls would
  // reach an unattached view and change nothing on screen.
  panels_.Attach(window_.get());
  window_->grdOrder->SetGrid(grid_);
  orderForm_.Totals().ResetTotals();
  orderForm_.Totals().RefreshTotals();
  orderForm_.Totals().ShowAccountBalance();
  orderForm_.Totals().ReadAppliedCoupon();
  ApplyDescriptionFontSettings(core_.settings, window_->txtDescription);
  // The three option menu items start from the stored settings; their triggered handlers in
  // WireCommands and WireDescriptionMenu write changes back.
  window_->mnuOptionsLoad->setChecked(core_.settings.LoadOrderOnStart());
  window_->mnuOptionsViewDesc->setChecked(core_.settings.ViewDescriptions());
  window_->mnuOptionsGetDesc->setChecked(core_.settings.DownloadDescriptions());
  MainWindowLoadStep();
  customerWindows_ = std::make_unique<CustomerWindows>(customer_, zones_, *window_, geometryStore_);
  CustomerWindows* customerWindows = customerWindows_.get();
  // Each connection uses the customer windows as its context object, so it is dropped when those
  // windows are destroyed.
  QObject::connect(customerWindows, &CustomerWindows::recomputeTotalsRequested, customerWindows,
                   [this] { orderForm_.Totals().RefreshTotals(); });
  QObject::connect(customerWindows, &CustomerWindows::helpContentsRequested, customerWindows,
                   [this] { ShowHelpContents(); });
  QObject::connect(customerWindows, &CustomerWindows::helpSearchRequested, customerWindows,
                   [this] { ShowHelpSearch(); });
  QObject::connect(customerWindows, &CustomerWindows::helpTopicRequested, customerWindows,
                   [this](HelpTopic topic) { ShowHelpTopic(topic); });
  QObject::connect(customerWindows, &CustomerWindows::aboutRequested, customerWindows, [this] { ShowAbout(); });
  QObject::connect(customerWindows, &CustomerWindows::endProgramRequested, customerWindows,
                   [this] { EndProgram(); });
  WireCommands();
}

void Program::MainWindowLoadStep() {
  // BuildBackgroundMenu fills the background menu and returns the picture path, which is applied
  // only after the items and the house flag are set.
  const QString picture = PathToQString(background_.BuildBackgroundMenu());
  window_->SetBackgroundItems(background_.Captions(), background_.CheckedItem());
  window_->SetHouseChosen(background_.HouseChosen());
  window_->SetBackgroundPicture(picture);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The saved geometry is restored in twips against the primary screen's size in twips, then
  // converted back to pixels for the move and resize.
  RunStep(core_.feedback, "restore window geometry", [&] {
    const RestoredGeometry geometry =
        RestoreWindowGeometry(geometryStore_, PixelsToTwips(screen.width()), PixelsToTwips(screen.height()));
    const QRect rect = ToPixels(geometry.rect);
    window_->move(rect.topLeft());
    window_->resize(rect.size());
    if (geometry.maximised) window_->setWindowState(Qt::WindowMaximized);
  });
  // closeVeto returning true blocks the close, so the window closes only when CloseRequested
  // agrees.
  window_->closeVeto = [this] { return !CloseRequested(); };
}

void Program::WireCommands() {
  MainWindow& w = *window_;
  // The picture and layout change only when ChooseBackground succeeds, but the check mark is
  // always reset to the background's current item, so a refused choice leaves the old item
  // checked.
  QObject::connect(&w, &MainWindow::backgroundChosen, &w, [this](int item) {
    if (background_.ChooseBackground(item)) {
      window_->SetHouseChosen(background_.HouseChosen());
      window_->SetBackgroundPicture(PathToQString(background_.PicturePath()));
      window_->LayoutMainWindow();
    }
    window_->CheckBackgroundItem(background_.CheckedItem());
  });
  // Exit goes through QWidget::close, so it passes the close veto like the window's own close
  // button.
  QObject::connect(w.mnuFileExit, &QAction::triggered, &w, &QWidget::close);
  printer_.SetDialogParent(&w);
  pageSetupWindow_.SetParent(&w);
  previewWindow_.SetParent(&w);
  QObject::connect(w.mnuFilePageSetup, &QAction::triggered, &w, [this] { pageSetup_.ShowPageSetup(); });
  QObject::connect(w.mnuFilePrint, &QAction::triggered, &w, [this] { printout_.PrintOrderForm(); });
  QObject::connect(w.mnuFilePrintPreview, &QAction::triggered, &w,
                   [this] { printout_.PrintPreview(previewWindow_); });
  QObject::connect(w.mnuFileCreateTransfer, &QAction::triggered, &w,
                   [this] { transfer_.CreateOrderTransferFile(); });
  QObject::connect(w.cmdCustInfo, &QToolButton::clicked, &w, [this] { ShowCustomerInfo(); });
  QObject::connect(w.mnuOptionsCustInfo, &QAction::triggered, &w, [this] { ShowCustomerInfo(); });
  QObject::connect(w.mnuOrderConditions, &QAction::triggered, &w, [this] {
    ShowConditionsDialog();
    if (conditions_.MustEndAfterMenuDialog(orderForm_)) EndProgram();
  });
  // Host commands are wrapped in DisableCommands and EnableCommands so that no other command can
  // start while the call runs.
  QObject::connect(w.mnuOrderUpdateAccBal, &QAction::triggered, &w, [this] {
    DisableCommands();
    hostAccount_.UpdateAccountBalance();
    EnableCommands();
  });
  // The menu item and the toolbar button share one lambda, so both take the same path through
  // linkFallback_.
  const auto downloadOrderForm = [this] {
    DisableCommands();
    linkFallback_.DownloadOrderForm();
    EnableCommands();
  };
  QObject::connect(w.mnuOrderDownload, &QAction::triggered, &w, downloadOrderForm);
  QObject::connect(w.cmdUpdateOrder, &QToolButton::clicked, &w, downloadOrderForm);
  QObject::connect(w.mnuMailSend, &QAction::triggered, &w, [this] {
    DisableCommands();
    messageTransfer_.SendMessageCommand();
    EnableCommands();
  });
  const auto placeOrder = [this] {
    DisableCommands();
    linkFallback_.PlaceOrder();
    EnableCommands();
  };
  QObject::connect(w.mnuOrderSend, &QAction::triggered, &w, placeOrder);
  QObject::connect(w.cmdPlaceOrder, &QToolButton::clicked, &w, placeOrder);
  QObject::connect(w.mnuOptionsModem, &QAction::triggered, &w, [this] { ShowCommunicationsSettings(); });
  // The triggered signal carries the new check state, which is written straight into the settings.
  QObject::connect(w.mnuOptionsLoad, &QAction::triggered, &w,
                   [this](bool checked) { core_.settings.SetLoadOrderOnStart(checked); });
  QObject::connect(w.mnuOptionsGetDesc, &QAction::triggered, &w,
                   [this](bool checked) { core_.settings.SetDownloadDescriptions(checked); });
  QObject::connect(w.mnuHelpContents, &QAction::triggered, &w, [this] { ShowHelpContents(); });
  QObject::connect(w.mnuHelpSearch, &QAction::triggered, &w, [this] { ShowHelpSearch(); });
  QObject::connect(w.mnuHelpSupport, &QAction::triggered, &w,
                   [this] { ShowHelpTopic(HelpTopic::TechnicalSupport); });
  QObject::connect(w.mnuHelpCommon, &QAction::triggered, &w,
                   [this] { ShowHelpTopic(HelpTopic::CommonQuestions); });
  QObject::connect(w.mnuHelpAbout, &QAction::triggered, &w, [this] { ShowAbout(); });
  WireOrderForm();
}

void Program::WireOrderForm() {
  MainWindow& w = *window_;
  OrderGridView& grid = *w.grdOrder;
  // Grid signals and filters are forwarded to the order form; the lambdas capture this, which
  // outlives the window that owns the grid.
  QObject::connect(&grid, &OrderGridView::cellChanged, &w,
                   [this](int col, int row) { orderForm_.OnCellChanged(col, row); });
  QObject::connect(&grid, &OrderGridView::cellDoubleClicked, &w,
                   [this](int col, int row) { orderForm_.OnDoubleClick(col, row); });
  // OnLeaveCell sets cancel through its reference parameter; returning true keeps the grid on the
  // current cell.
  grid.leaveCellVeto = [this](int col, int row, int newCol, int newRow) {
    bool cancel = false;
    orderForm_.OnLeaveCell(col, row, newCol, newRow, cancel);
    return cancel;
  };
  grid.keyDownFilter = [this](int key, int modifiers) { return orderForm_.OnKeyDown(key, modifiers); };
  grid.keyPressFilter = [this](int character) { return orderForm_.OnKeyPress(character); };

  QObject::connect(w.mnuFileOpen, &QAction::triggered, &w, [this] { orderForm_.FileOpenClicked(); });
  QObject::connect(w.mnuFileOpenCurrent, &QAction::triggered, &w, [this] { orderForm_.FileOpenCurrentClicked(); });
  QObject::connect(w.mnuFileSave, &QAction::triggered, &w, [this] { orderForm_.SaveClicked(); });
  QObject::connect(w.cmdSave, &QToolButton::clicked, &w, [this] { orderForm_.SaveClicked(); });
  QObject::connect(w.mnuFileSaveAs, &QAction::triggered, &w, [this] { orderForm_.SaveAsClicked(); });
  QObject::connect(w.cmdAddCoupon, &QPushButton::clicked, &w, [this] { orderForm_.AddCouponClicked(); });
  QObject::connect(w.txtAccBal, &ClickableLabel::clicked, &w, [this] { orderForm_.AccountBalanceClicked(); });
  // The values 1, 2 and 4 match the mapping in OrderFormPanels::SelectShipFreqOption, so a click
  // and a programmatic selection name the same options.
  QObject::connect(w.optShipFreq1, &QRadioButton::clicked, &w, [this] { orderForm_.ShipFreqClicked(1); });
  QObject::connect(w.optShipFreq2, &QRadioButton::clicked, &w, [this] { orderForm_.ShipFreqClicked(2); });
  QObject::connect(w.optShipFreq4, &QRadioButton::clicked, &w, [this] { orderForm_.ShipFreqClicked(4); });
  QObject::connect(w.mnuOrderAutoFill, &QAction::triggered, &w, [this] { orderForm_.AutoFillClicked(); });
  WireEditMenu();
  WireDescriptionMenu();
}

// sendEvent delivers the key press synchronously, so it passes through the grid's own key handling
// exactly as a typed key would.
void Program::SendKeyToGrid(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  OrderGridView* grid = window_->grdOrder;
  // Nothing is sent while the grid is hidden or disabled.
  if (!grid->isVisible() || !grid->isEnabled()) return;
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(grid, &press);
}

void Program::WireEditMenu() {
  MainWindow& w = *window_;
  // Cut, Copy and Paste reuse the grid's Shift+Delete, Ctrl+Insert and Shift+Insert keys instead
  // of separate clipboard code.
  QObject::connect(w.mnuEditCut, &QAction::triggered, &w,
                   [this] { SendKeyToGrid(Qt::Key_Delete, Qt::ShiftModifier); });
  QObject::connect(w.mnuEditCopy, &QAction::triggered, &w,
                   [this] { SendKeyToGrid(Qt::Key_Insert, Qt::ControlModifier); });
  QObject::connect(w.mnuEditPaste, &QAction::triggered, &w,
                   [this] { SendKeyToGrid(Qt::Key_Insert, Qt::ShiftModifier); });
  // Delete calls the order form directly, without the grid check that Undo and Redo use.
  QObject::connect(w.mnuEditDelete, &QAction::triggered, &w, [this] { orderForm_.DeleteClicked(); });
  // Only where the grid would take a key: never in the middle of a command that holds it.
  const auto gridTakesKeys = [this] { return window_->grdOrder->isVisible() && window_->grdOrder->isEnabled(); };
  QObject::connect(w.mnuEditUndo, &QAction::triggered, &w, [this, gridTakesKeys] {
    if (gridTakesKeys()) orderForm_.UndoClicked();
  });
  QObject::connect(w.mnuEditRedo, &QAction::triggered, &w, [this, gridTakesKeys] {
    if (gridTakesKeys()) orderForm_.RedoClicked();
  });
  FindCommands& find = orderForm_.Find();
  // These lambdas hold a reference into orderForm_; window_ is declared after orderForm_ and so is
  // destroyed first, which removes the connections before that object goes.
  QObject::connect(w.mnuEditFind, &QAction::triggered, &w, [&find] { find.FindClicked(); });
  QObject::connect(w.mnuEditFindNext, &QAction::triggered, &w, [&find] { find.FindNextTitle(); });
  QObject::connect(w.mnuEditFindNextQnty, &QAction::triggered, &w,
                   [&find] { find.FindNextOrderedItem(GridKey::kF4); });
  QObject::connect(w.mnuEditFindPriorQnty, &QAction::triggered, &w,
                   [&find] { find.FindPriorOrderedItem(GridKey::kF5); });
  // The filter bar wires itself to the order form's filter, the grid and the two filter menu
  // items.
  w.panFilter->Attach(orderForm_.Filter(), *w.grdOrder, w.mnuEditFilter, w.mnuEditOrderedOnly);
}

void Program::WireDescriptionMenu() {
  MainWindow& w = *window_;
  DescriptionPane& descriptions = orderForm_.Descriptions();
  // The menu item has turned its check mark before the handler runs.
  QObject::connect(w.mnuOptionsViewDesc, &QAction::triggered, &w,
                   [&descriptions](bool checked) { descriptions.ViewToggled(checked); });
  // A null result from the font chooser means the choice was cancelled, and then neither the box
  // nor the stored font changes.
  QObject::connect(w.mnuOptionsDescFont, &QAction::triggered, &w, [this, &descriptions] {
    const auto font = ChooseDescriptionFont(window_->txtDescription, window_.get());
    if (!font) return;
    // The font is applied to the box first and then stored.
    ApplyDescriptionFont(*font, window_->txtDescription);
    descriptions.StoreDescriptionFont(*font);
  });
  QObject::connect(w.mnuOptionsOptions, &QAction::triggered, &w, [this, &descriptions] {
    // The dialog lives on the stack for the duration of the modal run.
    DescriptionOptionsDialog dialog(descriptions, window_.get());
    ExecModal(dialog);
  });
}

// The zone files are checked only after the postage table has been read.
bool Program::ReadPostageAndZoneTables() { return postage_.ReadPostageTable() && postage_.CheckZoneFiles(); }

void Program::ShowMainWindow() {
  window_->show();
  // The layout runs after show so that it works from the window's shown size.
  window_->LayoutMainWindow();
}

CustomerFileOutcome Program::CheckCustomerFile() { return customer_.ReadCustomerFile(); }

void Program::ShowFirstRunCustomerWindow() { customerWindows_->ShowFirstRunCustomerWindow(); }

void Program::ShowCommunicationsSettings() {
  // Before the main window is shown, for example during start-up, the dialog has no parent.
  ComSettingsDialog dialog(modem_, window_->isVisible() ? window_.get() : nullptr);
  dialog.exec();
}

void Program::ShowConditionsDialog() {
  ConditionsDialog dialog(conditions_, window_->isVisible() ? window_.get() : nullptr);
  ExecModal(dialog);
}

// Reads the menu check that LoadSettings set from the settings.
bool Program::LoadOrderOnStartupChecked() { return window_->mnuOptionsLoad->isChecked(); }

// The start offers a recovery journal once it is ready, not within the load.
void Program::LoadOrderForm() { orderForm_.Loader().LoadOrderForm(); }

// Written directly to the title label, not through panels_.
void Program::ShowNoOrderFormTitle() { window_->panTitleTwo->setText(QStringLiteral("(No Order-Form Loaded)")); }

void Program::ReturnToReady() { orderForm_.ReturnToReady(); }

void Program::OfferOrderRecovery() { orderForm_.OfferRecoveryAtStart(); }

void Program::DisableCommands() {
  if (window_) window_->DisableCommands();
}

void Program::EnableCommands() {
  if (window_) window_->EnableCommands();
}

bool Program::SaveOrder() { return orderForm_.SaveOrder(); }

void Program::ShowCustomerInfo() {
  if (customerWindows_) customerWindows_->ShowCustomerInfo();
}

void Program::EndProgram() {
  if (!window_) return;
  // The flag is set before closeAllWindows sends the close events, so the main window sees it
  // while closing; exit then leaves the event loop with code 0.
  window_->endingNow = true;
  QApplication::closeAllWindows();
  QApplication::exit(0);
}

WindowState Program::CurrentWindowState() const {
  // Minimised is tested first, so a window that is both minimised and maximised reports Minimised.
  if (window_->isMinimized()) return WindowState::Minimised;
  if (window_->isMaximized()) return WindowState::Maximised;
  return WindowState::Normal;
}

TwipRect Program::CurrentGeometry() const {
  // Pixels are converted to twips, the same unit RestoreWindowGeometry works in.
  const QPoint position = window_->pos();
  const QSize size = window_->size();
  return {PixelsToTwips(position.x()), PixelsToTwips(position.y()), PixelsToTwips(size.width()),
          PixelsToTwips(size.height())};
}

bool Program::CloseRequested() {
  // Returns true when the close may go ahead; closeVeto inverts this result.
  return MainWindowCloseStep(core_, orderForm_, geometryStore_, CurrentWindowState(), CurrentGeometry());
}

void Program::ShowHelpContents() {
  // The help window is created on first use and reused afterwards; if it has been deleted, the
  // cleared QPointer causes a new one to be made.
  if (!help_) help_ = new HelpWindow;
  help_->ShowContents();
}

void Program::ShowHelpSearch() {
  if (!help_) help_ = new HelpWindow;
  help_->ShowSearch();
}

void Program::ShowHelpTopic(HelpTopic topic) {
  if (!help_) help_ = new HelpWindow;
  help_->ShowTopic(topic);
}

void Program::ShowAbout() {
  // The dialog shows the customer name taken from the current customer record.
  AboutDialog dialog(ToQString(AboutCustomerName(customer_.record)), window_.get());
  ExecModal(dialog);
}
