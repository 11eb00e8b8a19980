#include "app/ui/program.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

#include "app/ui/about_dialog.h"
#include "app/ui/conditions_dialog.h"
#include "app/ui/cp1252.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "app/ui/status_bar.h"
#include "app/ui/twips.h"

Program::Program(std::string programDir)
    : programDir_(std::move(programDir)),
      core_(ui_, clock_),
      postage_(core_),
      conditions_(core_),
      background_(core_.paths, core_.settings) {}

Program::~Program() {
  if (help_) delete help_;
}

bool Program::Start() {
  const bool running = StartProgram(core_, *this);
  if (!running) EndProgram();
  return running;
}

void Program::LoadSettings() {
  window_ = std::make_unique<MainWindow>();
  core_.frame = this;
  ui_.Attach(window_->sbrStatusBar, window_.get());
  core_.LoadSettings(programDir_);
  window_->action("mnuOptionsLoad")->setChecked(core_.settings.LoadOrderOnStart());
  window_->action("mnuOptionsViewDesc")->setChecked(core_.settings.ViewDescriptions());
  window_->action("mnuOptionsGetDesc")->setChecked(core_.settings.DownloadDescriptions());
  MainWindowLoadStep();
  WireCommands();
}

void Program::MainWindowLoadStep() {
  const QString picture = QString::fromStdString(background_.BuildBackgroundMenu());
  window_->SetBackgroundItems(background_.Captions(), background_.CheckedItem(), [this](int item) {
    if (background_.ChooseBackground(item)) {
      window_->SetHouseChosen(background_.HouseChosen());
      window_->SetBackgroundPicture(QString::fromStdString(background_.PicturePath()));
      window_->LayoutMainWindow();
    }
    return background_.CheckedItem();
  });
  window_->SetHouseChosen(background_.HouseChosen());
  window_->SetBackgroundPicture(picture);

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  try {
    const RestoredGeometry geometry =
        RestoreWindowGeometry(geometryStore_, PixelsToTwips(screen.width()), PixelsToTwips(screen.height()));
    const QRect rect = ToPixels(geometry.rect);
    window_->move(rect.topLeft());
    window_->resize(rect.size());
    if (geometry.maximised) window_->setWindowState(Qt::WindowMaximized);
  } catch (...) {
  }
  window_->onCloseRequest = [this] { return CloseRequested(); };
}

void Program::WireCommands() {
  MainWindow& w = *window_;
  // Commands whose operations are not part of the program yet stay disabled.
  for (const char* name :
       {"mnuFileOpen", "mnuFileOpenCurrent", "mnuFileSave", "mnuFileSaveAs", "mnuFilePageSetup", "mnuFilePrint",
        "mnuFileCreateTransfer", "mnuEditCut", "mnuEditCopy", "mnuEditPaste", "mnuEditDelete", "mnuEditFind",
        "mnuEditFindNext", "mnuEditFindNextQnty", "mnuEditFindPriorQnty", "mnuOrderDownload", "mnuOrderSend",
        "mnuOrderUpdateAccBal", "mnuOrderAutoFill", "mnuMailSend", "mnuOptionsCustInfo", "mnuOptionsViewDesc",
        "mnuOptionsDescFont", "mnuOptionsOptions", "mnuOptionsModem"})
    w.SetCommandAvailable(w.action(name), false);
  for (QObject* button : {static_cast<QObject*>(w.cmdSave), static_cast<QObject*>(w.cmdCustInfo),
                          static_cast<QObject*>(w.cmdPlaceOrder), static_cast<QObject*>(w.cmdUpdateOrder)})
    w.SetCommandAvailable(button, false);

  QObject::connect(w.action("mnuFileExit"), &QAction::triggered, &w, &QWidget::close);
  QObject::connect(w.action("mnuOrderConditions"), &QAction::triggered, &w, [this] {
    ShowConditionsDialog();
    if (conditions_.MustEndAfterMenuDialog([this] { return SaveOrder(); })) EndProgram();
  });
  QObject::connect(w.action("mnuOptionsLoad"), &QAction::triggered, &w,
                   [this](bool checked) { core_.settings.SetLoadOrderOnStart(checked); });
  QObject::connect(w.action("mnuOptionsGetDesc"), &QAction::triggered, &w,
                   [this](bool checked) { core_.settings.SetDownloadDescriptions(checked); });
  QObject::connect(w.action("mnuHelpContents"), &QAction::triggered, &w, [this] { ShowHelpContents(); });
  QObject::connect(w.action("mnuHelpSearch"), &QAction::triggered, &w, [this] { ShowHelpSearch(); });
  QObject::connect(w.action("mnuHelpSupport"), &QAction::triggered, &w, [this] { ShowHelpTopic(6); });
  QObject::connect(w.action("mnuHelpCommon"), &QAction::triggered, &w, [this] { ShowHelpTopic(1); });
  QObject::connect(w.action("mnuHelpAbout"), &QAction::triggered, &w, [this] { ShowAbout(); });
}

bool Program::ReadPostageAndZoneTables() { return postage_.ReadPostageTable() && postage_.CheckZoneFiles(); }

void Program::ShowMainWindow() {
  window_->show();
  window_->LayoutMainWindow();
}

int Program::CheckCustomerFile() { return -1; }

void Program::ShowFirstRunCustomerWindow() { core_.state.CustomerWindowOpen = false; }

void Program::ShowCommunicationsSettings() {}

void Program::ShowConditionsDialog() {
  ConditionsDialog dialog(conditions_, window_->isVisible() ? window_.get() : nullptr);
  dialog.exec();
}

bool Program::LoadOrderOnStartupChecked() { return window_->action("mnuOptionsLoad")->isChecked(); }

void Program::LoadOrderForm() { ShowNoOrderFormTitle(); }

void Program::ShowNoOrderFormTitle() { window_->panTitleTwo->setText("(No Order-Form Loaded)"); }

void Program::DisableCommands() { window_->DisableCommands(); }

void Program::EnableCommands() { window_->EnableCommands(); }

bool Program::SaveOrder() { return false; }

void Program::EndProgram() {
  if (!window_) return;
  window_->endingNow = true;
  QApplication::closeAllWindows();
  QApplication::exit(0);
}

WindowState Program::CurrentWindowState() const {
  if (window_->isMinimized()) return WindowState::Minimised;
  if (window_->isMaximized()) return WindowState::Maximised;
  return WindowState::Normal;
}

TwipRect Program::CurrentGeometry() const {
  const QPoint position = window_->pos();
  const QSize size = window_->size();
  return {PixelsToTwips(position.x()), PixelsToTwips(position.y()), PixelsToTwips(size.width()),
          PixelsToTwips(size.height())};
}

bool Program::CloseRequested() {
  return MainWindowCloseStep(core_, [this] { return SaveOrder(); }, geometryStore_, CurrentWindowState(),
                             CurrentGeometry());
}

void Program::ShowHelpContents() {
  if (!help_) help_ = new HelpWindow;
  help_->ShowContents();
}

void Program::ShowHelpSearch() {
  if (!help_) help_ = new HelpWindow;
  help_->ShowSearch();
}

void Program::ShowHelpTopic(int contextNumber) {
  if (!help_) help_ = new HelpWindow;
  help_->ShowTopic(contextNumber);
}

void Program::ShowAbout() {
  AboutDialog dialog("(none)", window_.get());
  dialog.exec();
}
