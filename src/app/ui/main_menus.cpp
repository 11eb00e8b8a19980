// The menus of the main window, top to bottom.
#include <QMenuBar>

#include "app/ui/main_window.h"

QAction* MainWindow::AddItem(QMenu* menu, const QString& name, const QString& caption,
                             const QKeySequence& shortcut) {
  QAction* action = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
  action->setObjectName(name);
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  actions_.insert(name, action);
  return action;
}

QMenu* MainWindow::AddMenu(QMenu* parent, const QString& name, const QString& caption) {
  QMenu* menu = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  menus_.insert(name, menu);
  actions_.insert(name, menu->menuAction());
  return menu;
}

void MainWindow::BuildMenus() {
  QMenu* file = AddMenu(nullptr, "mnuFile", "&File");
  AddItem(file, "mnuFileOpen", "&Open", QKeySequence("Ctrl+O"));
  AddItem(file, "mnuFileOpenCurrent", "Open &Current");
  AddItem(file, "mnuFileDash1", "-");
  AddItem(file, "mnuFileSave", "&Save", QKeySequence("Ctrl+S"));
  AddItem(file, "mnuFileSaveAs", "Save &As", QKeySequence("Ctrl+A"));
  AddItem(file, "mnuFileDash2", "-");
  AddItem(file, "mnuFilePageSetup", "Page Set&up");
  AddItem(file, "mnuFilePrint", "&Print", QKeySequence("Ctrl+P"));
  AddItem(file, "mnuFileDash3", "-");
  AddItem(file, "mnuFileCreateTransfer", "Create Order-Transfer File");
  AddItem(file, "mnuFileDash4", "-");
  AddItem(file, "mnuFileExit", "E&xit");

  QMenu* edit = AddMenu(nullptr, "mnuEdit", "&Edit");
  AddItem(edit, "mnuEditCut", "Cu&t", QKeySequence("Ctrl+X"));
  AddItem(edit, "mnuEditCopy", "&Copy", QKeySequence("Ctrl+C"));
  AddItem(edit, "mnuEditPaste", "&Paste", QKeySequence("Ctrl+V"));
  AddItem(edit, "mnuEditDelete", "&Delete", QKeySequence(Qt::Key_Delete));
  AddItem(edit, "mnuDash1", "-");
  AddItem(edit, "mnuEditFind", "&Find", QKeySequence("Ctrl+F"));
  AddItem(edit, "mnuEditFindNext", "Find &Next", QKeySequence(Qt::Key_F3));
  AddItem(edit, "mnuEditDash2", "-");
  AddItem(edit, "mnuEditFindNextQnty", "Find Next &Ordered Item", QKeySequence(Qt::Key_F4));
  AddItem(edit, "mnuEditFindPriorQnty", "Find Prior O&rdered Item", QKeySequence(Qt::Key_F5));

  QMenu* order = AddMenu(nullptr, "mnuOrder", "O&rder");
  AddItem(order, "mnuOrderDownload", "&Download New from Quarnwick");
  AddItem(order, "mnuOrderSend", "&Send to Quarnwick");
  AddItem(order, "mnuOrderUpdateAccBal", "&Update Account Balance");
  AddItem(order, "mnuOrderDash1", "-");
  AddItem(order, "mnuOrderAutoFill", "&Auto Fill-Out Order");
  AddItem(order, "mnuOrderDash2", "-");
  AddItem(order, "mnuOrderConditions", "&Conditions of Sale");

  QMenu* mail = AddMenu(nullptr, "mnuMail", "&Mail");
  AddItem(mail, "mnuMailSend", "&Send Message To Quarnwick", QKeySequence("Ctrl+M"));

  QMenu* options = AddMenu(nullptr, "mnuOptions", "&Options");
  AddItem(options, "mnuOptionsCustInfo", "&Customer Information");
  AddItem(options, "mnuOptionsDash1", "-");
  AddItem(options, "mnuOptionsLoad", "&Load Order on Startup")->setCheckable(true);
  QMenu* descriptions = AddMenu(options, "mnuOptionsDescriptions", "&Descriptions");
  AddItem(descriptions, "mnuOptionsGetDesc", "&Download with Order-Form")->setCheckable(true);
  AddItem(descriptions, "mnuOptionsViewDesc", "&View")->setCheckable(true);
  AddItem(descriptions, "mnuOptionsDescFont", "&Font");
  AddItem(descriptions, "mnuOptionsOptions", "&Box Size");
  AddMenu(options, "mnuOptionsBack", "&Background Image");
  AddItem(options, "mnuOptionsDash2", "-");
  AddItem(options, "mnuOptionsModem", "&Modem/Communications Settings");
  // The design state of the three check marks, kept when reading the settings fails.
  for (const char* name : {"mnuOptionsLoad", "mnuOptionsGetDesc", "mnuOptionsViewDesc"})
    actions_.value(name)->setChecked(true);

  QMenu* help = AddMenu(nullptr, "mnuHelp", "&Help");
  AddItem(help, "mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1));
  AddItem(help, "mnuHelpSearch", "&Search For Help On...");
  AddItem(help, "mnuHelpSupport", "&Obtaining Technical Support...")->setVisible(false);
  AddItem(help, "mnuHelpDash1", "-")->setVisible(false);
  AddItem(help, "mnuHelpCommon", "Common &Questions...")->setVisible(false);
  AddItem(help, "mnuHelpDash2", "-");
  AddItem(help, "mnuHelpAbout", "&About Quarnwick Online...");
}

void MainWindow::SetBackgroundItems(const std::vector<std::string>& captions, int checked,
                                    const std::function<int(int)>& onChoose) {
  QMenu* back = menus_.value("mnuOptionsBack");
  back->clear();
  backgroundItems_.clear();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* item = back->addAction(QString::fromStdString(captions[i]));
    item->setObjectName("mnuOptionsBackFile");
    item->setCheckable(true);
    item->setChecked(static_cast<int>(i) == checked);
    const int index = static_cast<int>(i);
    connect(item, &QAction::triggered, this, [this, index, onChoose] {
      // The check marks follow the program's choice, not Qt's toggling.
      const int marked = onChoose(index);
      for (int k = 0; k < backgroundItems_.size(); ++k) backgroundItems_[k]->setChecked(k == marked);
    });
    backgroundItems_.push_back(item);
  }
}
