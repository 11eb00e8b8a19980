#pragma once
// Page setup: the two printer fonts of the printout and its report option, the
// printer's font check, the print-setup dialog and the item font.

#include <optional>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "print/printer.h"

// What the page setup window shows and what it gives back.
struct PageSetupChoices {
  std::vector<std::string> Fonts;  // sorted as the window's lists show them
  std::string TitleFont;           // selected in lstFontName1
  std::string ItemFont;            // selected in lstFontName2
  bool PrintAllItems = false;      // optPrintOption2
};

// The window frmPageSetup, shown modally; nothing when the customer cancelled.
class PageSetupWindow {
 public:
  virtual ~PageSetupWindow() = default;
  virtual std::optional<PageSetupChoices> Run(const PageSetupChoices& initial) = 0;
};

class PageSetup {
 public:
  PageSetup(AppCore& core, Printer& printer, PageSetupWindow& window)
      : core_(core), printer_(printer), window_(window) {}

  // The Click of mnuFilePageSetup, and the printout's way to have missing fonts chosen.
  void ShowPageSetup();
  // True when one of the printer's fonts has exactly this name.
  bool PrinterHasFont(const std::string& name);
  // The font a stored name prints in: the name when the printer has it, else the
  // metric-compatible font when the printer has that (so the layout holds), else empty.
  std::string FontOnPrinter(const std::string& name);
  // False when the customer cancelled the dialog.
  bool ShowPrintSetupDialog() { return printer_.ShowSetupDialog(); }
  // The font of the item lines: the name at 10 points, plain.
  void SetItemFont(const std::string& name);

  // The window's lists filled from the printer and the stored choices selected.
  PageSetupChoices InitialChoices();

 private:
  AppCore& core_;
  Printer& printer_;
  PageSetupWindow& window_;
};
