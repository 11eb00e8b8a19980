// The menus of the main window, top to bottom.
#include <QMenuBar>

#include "app/ui/main_window.h"
#include "base/ui/menu_items.h"
#include "base/ui/path_text.h"

// Creates every menu and item in display order, so the order of the calls is the order on screen,
// and keeps each one in its member for the program to connect and enable. Top-level menus pass a
// null parent menu; the Descriptions and Background Image submenus pass mnuOptions and appear
// inside it at the point where they are created.
void MainWindow::BuildMenus() {
  mnuFile = AddNamedMenu(menuBar(), nullptr, "mnuFile", "&File");
  mnuFileOpen = AddNamedItem(mnuFile, "mnuFileOpen", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));
  mnuFileOpenCurrent = AddNamedItem(mnuFile, "mnuFileOpenCurrent", "Open &Current");
  // Items captioned with a dash are the separators the header calls dashes. They still get names
  // and members, which lets the Help ones below be hidden one by one.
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
  // In this menu set only the three Options items are checkable; Qt flips their mark each time
  // they are triggered.
  mnuOptionsLoad->setCheckable(true);
  mnuOptionsDescriptions = AddNamedMenu(menuBar(), mnuOptions, "mnuOptionsDescriptions", "&Descriptions");
  mnuOptionsGetDesc = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsGetDesc", "&Download with Order-Form");
  mnuOptionsGetDesc->setCheckable(true);
  mnuOptionsViewDesc = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsViewDesc", "&View");
  mnuOptionsViewDesc->setCheckable(true);
  mnuOptionsDescFont = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsDescFont", "&Font");
  mnuOptionsOptions = AddNamedItem(mnuOptionsDescriptions, "mnuOptionsOptions", "&Box Size");
  // Background Image starts empty; SetBackgroundItems fills it and fills it again whenever it is
  // called.
  mnuOptionsBack = AddNamedMenu(menuBar(), mnuOptions, "mnuOptionsBack", "&Background Image");
  mnuOptionsDash2 = AddNamedItem(mnuOptions, "mnuOptionsDash2", "-");
  mnuOptionsModem = AddNamedItem(mnuOptions, "mnuOptionsModem", "&Modem/Communications Settings");
  // The design state of the three check marks, kept when reading the settings fails.
  for (QAction* item : {mnuOptionsLoad, mnuOptionsGetDesc, mnuOptionsViewDesc}) item->setChecked(true);

  mnuHelp = AddNamedMenu(menuBar(), nullptr, "mnuHelp", "&Help");
  mnuHelpContents = AddNamedItem(mnuHelp, "mnuHelpContents", "&Contents", QKeySequence(Qt::Key_F1));
  mnuHelpSearch = AddNamedItem(mnuHelp, "mnuHelpSearch", "&Search For Help On...");
  mnuHelpSupport = AddNamedItem(mnuHelp, "mnuHelpSupport", "&Obtaining Technical Support...");
  // Support, the first Help separator and Common Questions start hidden, so the visible Help menu
  // reads Contents, Search, a separator, About.
  mnuHelpSupport->setVisible(false);
  mnuHelpDash1 = AddNamedItem(mnuHelp, "mnuHelpDash1", "-");
  mnuHelpDash1->setVisible(false);
  mnuHelpCommon = AddNamedItem(mnuHelp, "mnuHelpCommon", "Common &Questions...");
  mnuHelpCommon->setVisible(false);
  mnuHelpDash2 = AddNamedItem(mnuHelp, "mnuHelpDash2", "-");
  mnuHelpAbout = AddNamedItem(mnuHelp, "mnuHelpAbout", "&About Quarnwick Online...");
}

// Rebuilds Options > Background Image from scratch: one checkable item per caption, in caption
// order, with item i checked only when i equals checked. A checked value of -1 or one past the end
// leaves every item unchecked, and an empty list leaves the submenu empty.
void MainWindow::SetBackgroundItems(const std::vector<std::string>& captions, int checked) {
  // clear() removes and deletes the actions the menu owns, so backgroundItems_ is emptied with it;
  // otherwise CheckBackgroundItem would walk stale pointers.
  mnuOptionsBack->clear();
  backgroundItems_.clear();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* item = mnuOptionsBack->addAction(PathToQString(captions[i]));
    // All items share one object name, so they cannot be told apart by name; the index captured
    // below is what identifies each one.
    item->setObjectName("mnuOptionsBackFile");
    item->setCheckable(true);
    item->setChecked(static_cast<int>(i) == checked);
    const int index = static_cast<int>(i);
    // Each lambda captures its own index by value, so choosing the third caption emits
    // backgroundChosen(2). The connection goes away when the next rebuild deletes the item.
    connect(item, &QAction::triggered, this, [this, index] { emit backgroundChosen(index); });
    backgroundItems_.push_back(item);
  }
}

// Puts the mark on item index and clears it from every other item; an index outside 0..size-1,
// such as -1, clears every mark.
void MainWindow::CheckBackgroundItem(int index) {
  // The check marks follow the program's choice, not Qt's toggling.
  for (int k = 0; k < backgroundItems_.size(); ++k) backgroundItems_[k]->setChecked(k == index);
}
