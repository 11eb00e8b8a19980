#pragma once
// The printed order form: a header with the customer and the form on every page,
// the headings and item lines of the grid, the totals block and the page numbers.

#include <optional>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/totals.h"
#include "print/page_setup.h"
#include "print/print_preview.h"
#include "print/printer.h"

class OrderPrintout {
 public:
  OrderPrintout(AppCore& core, Printer& printer, PageSetup& pageSetup, OrderGrid& grid,
                const LoadedOrderForm& form, const CustomerRecord& customer, const OrderTotals& totals)
      : core_(core),
        printer_(printer),
        pageSetup_(pageSetup),
        grid_(grid),
        form_(form),
        customer_(customer),
        totals_(totals) {}

  // The Click of mnuFilePrint.
  void PrintOrderForm();
  // The Click of mnuFilePrintPreview: the same pages in the preview window. The fonts
  // are settled before it opens, so that it never has to show the page setup itself.
  void PrintPreview(PrintPreviewWindow& window);
  // The printout on the printer as it stands, once the print-setup dialog is passed:
  // fonts, cancel dialog, pages, totals and the end of the document.
  void PrintPages();

  // Steps of the printout, with the fonts it prints in.
  void PrintPageHeader(const std::string& titleFont, const std::string& itemFont);
  void PrintPageFooter(const std::string& titleFont);
  void CheckPageBreak(const std::string& titleFont, const std::string& itemFont);

  int PageNumber = 1;

 private:
  // The column stops, in twips from the left margin.
  struct Stops {
    double QuantityRight = 0, TitleLeft = 0, ListPriceRight = 0, OurPriceRight = 0, TotalRight = 0;
  };
  // The last heading, sub-heading and note met, and whether each still waits to be printed.
  struct Pending {
    std::string Heading, SubHeading, Note;
    bool HeadingDue = false, SubHeadingDue = false, NoteDue = false;
  };

  // The fonts and the report option of the printout.
  struct Choices {
    std::string TitleFont, ItemFont;
    bool PrintAll = false;
  };

  bool OrderFormLoaded();
  // The stored choices; the page setup is shown once when the printer lacks a font,
  // and nothing comes back when it still lacks one.
  std::optional<Choices> ChoicesOnPrinter();
  void PrintRows(const std::string& titleFont, const std::string& itemFont, bool printAll);
  // The room the headings due take above the item line, with the note when it is due.
  double PendingHeadingsHeight(bool noteDue, const std::string& itemFont);
  void PrintPendingHeadings(const std::string& title, const std::string& titleFont, const std::string& itemFont);
  void PrintItemLine(int row, int quantity);
  void PrintTotalsBlock(const std::string& titleFont, const std::string& itemFont);
  void PrintTotalsLine(const std::string& label, double amount);
  void PrintCentred(const std::string& text);
  void PrintInHeadingBand(const std::string& text);
  void SetFont(const std::string& name, double size, bool bold, bool italic = false, bool underline = false);
  double LineHeight() { return printer_.TextHeight("A"); }

  AppCore& core_;
  Printer& printer_;
  PageSetup& pageSetup_;
  OrderGrid& grid_;
  const LoadedOrderForm& form_;
  const CustomerRecord& customer_;
  const OrderTotals& totals_;
  Stops stops_;
  Pending pending_;
};

// The title as the item line prints it: shortened by two characters at a time,
// ending in "...", until title and issue fit beside the prices.
std::string ShortenedTitle(Printer& printer, std::string title, const std::string& issue, double space);
// The issue after the title was shortened, shortened the same way when the line still
// reaches the list-price column.
std::string ShortenedIssue(Printer& printer, const std::string& title, std::string issue, double space);
