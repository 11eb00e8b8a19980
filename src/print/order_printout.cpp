/*
 * Prints the loaded order form page by page through the printer object. PrintPages sets the column
 * stops from the page width, then prints the header, walks the grid rows, and ends with the totals
 * and the last footer. Heading, sub-heading and note rows are not printed where they occur. They
 * are held in pending_ until an item row prints, so the headings of a section with no printed item
 * never appear. Each page break runs PrintPageFooter and then PrintPageHeader, which advance
 * PageNumber and start CurrentY again. Fonts are set for each element, and the item font is
 * restored after each one, because item lines print in whatever font is current.
 */
#include "print/order_printout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>

#include "base/text.h"
#include "orderform/grid_columns.h"

namespace {

// Two decimals, so 15 gives "15.00"; snprintf cuts text longer than the buffer instead of
// overrunning it.
std::string FixedAmount(double amount) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// Cuts five characters off the end of a part of the item line and adds "..." while
// the part has 16 characters or more, until the whole line leaves room for "999.99"
// before the list-price stop. The part is unchanged when the line fits in the space.
std::string ShortenedPart(Printer& printer, std::string part,
                          const std::function<std::string(const std::string&)>& line, double space) {
  // A line that already fits comes back untouched, so a short title never gets "...".
  if (printer.TextWidth(line(part)) <= space) return part;
  // The goal is stricter than the first test: the line must leave the width of "999.99" free. For
  // example, with space 5000 and "999.99" 400 wide, each cut must bring the line under 4600.
  const double room = space - printer.TextWidth("999.99");
  // Each pass shortens the part by two (five off, three dots on), so a 30-character part goes 28,
  // 26 and so on, and the 16-character floor stops it before the pass bound does.
  const std::size_t passes = part.size();
  for (std::size_t pass = 0; pass < passes && part.size() >= 16; ++pass) {
    // The five characters cut include the previous pass's dots, so the result carries a single
    // trailing "...".
    part = part.substr(0, part.size() - 5) + "...";
    if (printer.TextWidth(line(part)) < room) break;
  }
  return part;
}

}  // namespace

// The issue stays whole while the title is cut; the measured line is title, blank, issue, as
// PrintItemLine prints it.
std::string ShortenedTitle(Printer& printer, std::string title, const std::string& issue, double space) {
  return ShortenedPart(
      printer, std::move(title), [&](const std::string& t) { return t + " " + issue; }, space);
}

// PrintItemLine passes the already shortened title, so the issue is cut only when shortening the
// title was not enough.
std::string ShortenedIssue(Printer& printer, const std::string& title, std::string issue, double space) {
  return ShortenedPart(
      printer, std::move(issue), [&](const std::string& i) { return title + " " + i; }, space);
}

// Starts from a default PrinterFont so that no attribute of the previous element's font carries
// over.
void OrderPrintout::SetFont(const std::string& name, double size, bool bold, bool italic, bool underline) {
  printer_.Font = PrinterFont{};
  printer_.Font.Name = name;
  printer_.Font.Size = size;
  printer_.Font.Bold = bold;
  printer_.Font.Italic = italic;
  printer_.Font.Underline = underline;
}

void OrderPrintout::PrintCentred(const std::string& text) {
  printer_.CurrentX = printer_.ScaleWidth() / 2 - printer_.TextWidth(text) / 2;
  printer_.Print(text);
}

// Centres the text in the band from the title stop to the list-price stop, shifted left by half a
// "99.99" width. For example, band 7100, "99.99" 300 wide and text 1000 wide give x = TitleLeft +
// 3400 - 500.
void OrderPrintout::PrintInHeadingBand(const std::string& text) {
  const double band = stops_.ListPriceRight - stops_.TitleLeft;
  printer_.CurrentX = stops_.TitleLeft + (band - printer_.TextWidth("99.99")) / 2 - printer_.TextWidth(text) / 2;
  printer_.Print(text);
}

bool OrderPrintout::OrderFormLoaded() {
  // A hidden grid means no order form is loaded; the caller stops after the message.
  if (grid_.Visible()) return true;
  core_.ui().Message(
      "Print Message",
      "Cannot Print - no order-form is loaded. Please choose File Open/Open Current from the menu to load an "
      "order-form.",
      MsgIcon::Information, MsgButtons::Ok);
  return false;
}

std::optional<OrderPrintout::Choices> OrderPrintout::ChoicesOnPrinter() {
  const auto read = [this] {
    return Choices{core_.settings.PrintTitleFont(), core_.settings.PrintItemFont(),
                   core_.settings.PrintAllItems()};
  };
  // A font the printer lacks prints in its metric-compatible one when the printer has
  // that, so that the first print looks as designed without the page setup.
  const auto onPrinter = [this](Choices c) -> std::optional<Choices> {
    // If either font comes back empty, the whole choice is unusable.
    c.TitleFont = pageSetup_.FontOnPrinter(c.TitleFont);
    c.ItemFont = pageSetup_.FontOnPrinter(c.ItemFont);
    if (c.TitleFont.empty() || c.ItemFont.empty()) return std::nullopt;
    return c;
  };
  // The stored settings are tried first. If they are unusable, the page setup is shown once and
  // the settings are read again, so the customer's new choice is used; a second failure returns
  // nullopt and nothing prints.
  if (std::optional<Choices> choices = onPrinter(read())) return choices;
  pageSetup_.ShowPageSetup();
  core_.ui().Yield();
  return onPrinter(read());
}

void OrderPrintout::PrintOrderForm() {
  if (!OrderFormLoaded()) return;
  if (!pageSetup_.ShowPrintSetupDialog()) return;
  PrintPages();
}

void OrderPrintout::PrintPreview(PrintPreviewWindow& window) {
  if (!OrderFormLoaded()) return;
  // The choices are checked before the preview window opens, so an unusable font brings up the
  // page setup first; PrintPages checks again when it draws.
  if (!ChoicesOnPrinter()) return;
  window.Run([this] { PrintPages(); });
}

void OrderPrintout::PrintPages() {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  // Page numbering restarts for each printout, including each preview run.
  PageNumber = 1;
  feedback.SetStatusText(StatusPanel::Message, "Printing the Order Form...");
  ui.Yield();
  // The fonts are resolved again here because preview and print both come through this method.
  const std::optional<Choices> choices = ChoicesOnPrinter();
  if (!choices) {
    feedback.SetStatusText(StatusPanel::Message, "Ready");
    return;
  }
  const std::string& titleFont = choices->TitleFont;
  const std::string& itemFont = choices->ItemFont;
  const bool printAll = choices->PrintAll;

  // The commands stay off while the rows print, so that nothing else starts inside a yield.
  core_.DisableCommands();
  // The caret is remembered so it can be restored after printing; with no active cell it falls
  // back to column 1, row 1.
  const int activeCol = grid_.ActiveCol() < 1 || grid_.ActiveRow() < 1 ? 1 : grid_.ActiveCol();
  const int activeRow = grid_.ActiveCol() < 1 || grid_.ActiveRow() < 1 ? 1 : grid_.ActiveRow();
  try {
    // Cleared before the dialog opens, so a cancel left over from an earlier printout does not
    // stop this one.
    feedback.CancelRequested = false;
    feedback.ShowCancelDialog("Print Status",
                              "Printing Page " + std::to_string(PageNumber) + "\rPress Cancel to Abort...", 2);
    const double width = printer_.ScaleWidth();
    // The stops are fractions of the printable width. For example, width 10000 gives quantity
    // right 800, title left 1000, list price right 8100, our price right 8800 and total right
    // 9500.
    stops_.QuantityRight = std::round(width * 0.08);
    stops_.TitleLeft = std::round(width * 0.10);
    stops_.ListPriceRight = std::round(width * 0.81);
    stops_.OurPriceRight = std::round(width * 0.88);
    stops_.TotalRight = std::round(width * 0.95);

    feedback.ShowProgressBar();
    pageSetup_.SetItemFont(itemFont);
    PrintPageHeader(titleFont, itemFont);
    // Headings still pending from an earlier printout are discarded.
    pending_ = Pending{};
    PrintRows(titleFont, itemFont, printAll);
    // There is no totals block when the subtotal is zero or below.
    if (totals_.Subtotal > 0) PrintTotalsBlock(titleFont, itemFont);
    PrintPageFooter(titleFont);
    printer_.EndDoc();

    // The caret goes back where it was, and the grid is shown again, enabled and focused.
    grid_.SetCurrent(activeCol, activeRow);
    grid_.SetActiveCell();
    grid_.SetEnabled(true);
    grid_.SetVisible(true);
    grid_.SetFocus();
    feedback.CloseCancelDialog();
    feedback.SetStatusText(StatusPanel::Message, "Ready");
    feedback.HideProgressBar();
  } catch (const std::exception& error) {
    // The next printout starts a document of its own rather than drawing on this one.
    printer_.KillDoc();
    feedback.CloseCancelDialog();
    ui.SetBusyPointer(false);
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    ui.Message("Print Error",
               std::string("An error occurred while printing your order. Please contact Quarnwick for technical "
                           "assistance. (Error description: ") +
                   error.what() + ")",
               MsgIcon::Warning, MsgButtons::Ok);
    feedback.HideProgressBar();
  }
  // Reached both after success and after a caught std::exception.
  core_.EnableCommands();
}

void OrderPrintout::PrintRows(const std::string& titleFont, const std::string& itemFont, bool printAll) {
  Feedback& feedback = core_.feedback;
  const int rowCount = grid_.RowCount();
  // Rows are walked in grid order from 1, because row 0 is the header.
  for (int row = 1; row <= rowCount; ++row) {
    const RowInfo* info = form_.Row(row);
    // A row with no RowInfo counts as Unknown and prints nothing.
    const RowKind kind = info ? info->RowKind : RowKind::Unknown;
    const std::string title(grid_.Text(GridColumn::Title, row));
    switch (kind) {
      case RowKind::CenteredBlueText:
        // A new heading replaces any pending heading and drops the pending sub-heading and note,
        // so these belong only to the latest section.
        pending_.Heading = title;
        pending_.HeadingDue = true;
        pending_.SubHeading.clear();
        pending_.SubHeadingDue = false;
        pending_.NoteDue = false;
        break;
      case RowKind::CenteredText:
        // A sub-heading keeps the pending heading but drops a pending note.
        pending_.SubHeading = title;
        pending_.SubHeadingDue = true;
        pending_.NoteDue = false;
        break;
      case RowKind::Text:
        // A note only waits here; it prints just before an item whose title starts with two
        // blanks.
        pending_.Note = title;
        pending_.NoteDue = true;
        break;
      case RowKind::Item:
      case RowKind::RedItem: {
        // The cast truncates toward zero, so a parsed 2.7 becomes 2.
        const int quantity = static_cast<int>(ParseNumber(grid_.Text(GridColumn::Quantity, row)));
        // With print-all, items with no quantity print too, with the quantity column left empty.
        if (quantity > 0 || printAll) {
          PrintPendingHeadings(title, titleFont, itemFont);
          PrintItemLine(row, quantity);
        }
        // There is no check after the last row, so the totals are not pushed alone onto a fresh
        // page; PrintTotalsBlock makes its own check.
        if (row != rowCount) CheckPageBreak(titleFont, itemFont);
        break;
      }
      default:
        break;
    }
    // Progress and a yield on every row keep the cancel dialog responsive. A cancel stops after
    // the current row, and the totals and footer still print.
    feedback.SetProgressValue(row, rowCount);
    core_.ui().Yield();
    if (feedback.CancelRequested) break;
  }
}

// Measures without printing, using the same fonts and gap factors as PrintPendingHeadings. For
// example, an 11-point heading 200 high counts as 280: the 0.4 gap plus the line.
double OrderPrintout::PendingHeadingsHeight(bool noteDue, const std::string& itemFont) {
  double height = 0;
  if (pending_.HeadingDue) {
    SetFont(itemFont, 11, true);
    height += 1.4 * printer_.TextHeight(pending_.Heading);
  }
  if (pending_.SubHeadingDue) {
    SetFont(itemFont, 9, true, true);
    height += 1.4 * printer_.TextHeight(pending_.SubHeading);
  }
  if (noteDue) {
    SetFont(itemFont, 10, false, true);
    height += 1.2 * printer_.TextHeight(pending_.Note);
  }
  // The item font is restored so that measuring leaves the printer ready for item lines.
  pageSetup_.SetItemFont(itemFont);
  return height;
}

void OrderPrintout::PrintPendingHeadings(const std::string& title, const std::string& titleFont,
                                         const std::string& itemFont) {
  // A pending note prints only before an item whose title begins with two blanks. Otherwise it
  // stays pending until such an item comes or a new heading or sub-heading clears it.
  const bool noteDue = pending_.NoteDue && title.rfind("  ", 0) == 0;
  // Headings go to the next page with their first item rather than stay alone at the
  // foot of this one: when the item would fall below the page-break line after them,
  // the page breaks before them.
  if (pending_.HeadingDue || pending_.SubHeadingDue || noteDue) {
    const double height = PendingHeadingsHeight(noteDue, itemFont);
    // Uses the same limit as CheckPageBreak: three line heights above the page height.
    if (printer_.CurrentY + height >= printer_.ScaleHeight() - 3 * LineHeight()) {
      PrintPageFooter(titleFont);
      PrintPageHeader(titleFont, itemFont);
    }
  }
  if (pending_.HeadingDue) {
    SetFont(itemFont, 11, true);
    // This 0.4 gap is the extra part of the 1.4 factor used in PendingHeadingsHeight.
    printer_.CurrentY += 0.4 * printer_.TextHeight(pending_.Heading);
    PrintInHeadingBand(pending_.Heading);
    pending_.HeadingDue = false;
    pageSetup_.SetItemFont(itemFont);
    // Checking after each printed part lets a tall heading block still break between its parts.
    CheckPageBreak(titleFont, itemFont);
  }
  if (pending_.SubHeadingDue) {
    SetFont(itemFont, 9, true, true);
    printer_.CurrentY += 0.4 * printer_.TextHeight(pending_.SubHeading);
    PrintInHeadingBand(pending_.SubHeading);
    pending_.SubHeadingDue = false;
    pageSetup_.SetItemFont(itemFont);
    CheckPageBreak(titleFont, itemFont);
  }
  if (noteDue) {
    SetFont(itemFont, 10, false, true);
    printer_.CurrentY += 0.2 * printer_.TextHeight(pending_.Note);
    // Notes start at the title stop instead of being centred.
    printer_.CurrentX = stops_.TitleLeft;
    printer_.Print(pending_.Note);
    pending_.NoteDue = false;
    pageSetup_.SetItemFont(itemFont);
    CheckPageBreak(titleFont, itemFont);
  }
}

void OrderPrintout::PrintItemLine(int row, int quantity) {
  const double space = stops_.ListPriceRight - stops_.TitleLeft;
  const std::string issue(grid_.Text(GridColumn::Issue, row));
  // The title is shortened first, then the issue is shortened against the shortened title, so
  // together they fit before the list price.
  const std::string title =
      ShortenedTitle(printer_, std::string(grid_.Text(GridColumn::Title, row)), issue, space);
  const std::string text = title + " " + ShortenedIssue(printer_, title, issue, space);
  const std::string coverPrice(grid_.Text(GridColumn::CoverPrice, row));
  const std::string ourPrice(grid_.Text(GridColumn::OurPrice, row));
  const std::string totalText(grid_.Text(GridColumn::TotalPrice, row));
  // A total that parses as zero prints blank, as for an item listed by print-all with no quantity.
  const std::string total = ParseNumber(totalText) == 0 ? std::string() : totalText;
  const double top = printer_.CurrentY;

  if (quantity > 0) {
    const std::string number = std::to_string(quantity);
    // Right-aligned on the quantity stop; a zero quantity leaves the column empty.
    printer_.CurrentX = stops_.QuantityRight - printer_.TextWidth(number);
    printer_.Print(number, false);
  }
  printer_.CurrentX = stops_.TitleLeft;
  printer_.Print(text, false);
  const double priceLeft = stops_.ListPriceRight - printer_.TextWidth(coverPrice);
  // The leader is drawn at 0.8 of the text height, from the end of the title to the list price,
  // and only when there is a gap.
  const double leaderY = top + 0.8 * printer_.TextHeight(text);
  if (priceLeft > printer_.CurrentX) printer_.Line(printer_.CurrentX, leaderY, priceLeft, leaderY);
  // CurrentY goes back to the line's top so the prices print on the same line as the title.
  printer_.CurrentY = top;
  printer_.CurrentX = priceLeft;
  printer_.Print(coverPrice, false);
  printer_.CurrentX = stops_.OurPriceRight - printer_.TextWidth(ourPrice);
  printer_.Print(ourPrice, false);
  printer_.CurrentX = stops_.TotalRight - printer_.TextWidth(total);
  // Only the total ends the line.
  printer_.Print(total);
}

void OrderPrintout::PrintTotalsBlock(const std::string& titleFont, const std::string& itemFont) {
  pageSetup_.SetItemFont(itemFont);
  printer_.Font.Bold = true;
  // The block moves whole to a new page when less than 9.5 line heights remain; it is never split.
  if (printer_.CurrentY >= printer_.ScaleHeight() - 9.5 * LineHeight()) {
    PrintPageFooter(titleFont);
    PrintPageHeader(titleFont, itemFont);
  }
  // Set again because a page header, if one was printed, ends by setting the item font.
  printer_.Font.Bold = true;
  printer_.CurrentY += 1.5 * LineHeight();

  PrintTotalsLine("SUBTOTAL", totals_.Subtotal);
  PrintTotalsLine(TrimBlanks(totals_.CouponCaption()), totals_.CouponCredit);
  if (totals_.ShipsToWisconsin()) PrintTotalsLine("WI Sales Tax", totals_.SalesTax);
  PrintTotalsLine("Postage & Handling", totals_.Postage);
  // The service charges are printed as fixed amounts chosen by ship frequency, not read from the
  // totals.
  if (form_.SavedHeader.ShipFreq == 2) PrintTotalsLine("Service Charge for Twice-A-Month Shipping", 5.00);
  if (form_.SavedHeader.ShipFreq == 4) PrintTotalsLine("Service Charge for Weekly Shipping", 15.00);
  // Without a balance date the label starts at the margin like the others.
  PrintTotalsLine(TrimBlanks(core_.settings.AccountBalanceDate() + " Account Balance"), totals_.AccountBalance);
  PrintTotalsLine("GRAND TOTAL", totals_.GrandTotal);
}

void OrderPrintout::PrintTotalsLine(const std::string& label, double amount) {
  // The label goes at the title stop, a leader runs to the list-price stop, and the amount is
  // right-aligned on the total stop, so 12.5 prints as "12.50".
  const double top = printer_.CurrentY;
  printer_.CurrentX = stops_.TitleLeft;
  printer_.Print(label, false);
  const double leaderY = top + 0.8 * printer_.TextHeight(label);
  printer_.Line(printer_.CurrentX, leaderY, stops_.ListPriceRight, leaderY);
  printer_.CurrentY = top;
  const std::string text = FixedAmount(amount);
  printer_.CurrentX = stops_.TotalRight - printer_.TextWidth(text);
  printer_.Print(text);
}

void OrderPrintout::PrintPageHeader(const std::string& titleFont, const std::string& itemFont) {
  const std::string page = std::to_string(PageNumber);
  // Each header reports its page to the status bar and the cancel dialog, so progress follows the
  // page breaks.
  core_.feedback.SetStatusText(StatusPanel::Message, "Printing page " + page);
  core_.feedback.SetCancelDialogLine("Printing Page " + page);

  SetFont(titleFont, 16, true);
  // Each page starts at its top.
  printer_.CurrentY = 0;
  std::string name = TrimBlanks(customer_.FirstName);
  const std::string midName = TrimBlanks(customer_.MidName);
  if (!midName.empty()) name.append(" ").append(midName);
  name.append(" ").append(TrimBlanks(customer_.LastName));
  // The account number is appended only when it is positive.
  if (customer_.AccNum > 0) name.append(" - ").append(std::to_string(customer_.AccNum));
  PrintCentred(name);

  SetFont(titleFont, 12, true);
  PrintCentred(TrimBlanks(form_.Header.FormName.Text()) + " Quarnwick Order Form - Due Date " +
               TrimBlanks(form_.Header.DueDate));
  // The ship frequency line appears only for a sent order: 2 and 4 have names of their own, and
  // any other value prints as once a month.
  if (form_.SavedHeader.IsSent()) {
    const int freq = form_.SavedHeader.ShipFreq;
    const char* frequency = freq == 2 ? "Twice-a-Month" : freq == 4 ? "Weekly" : "Once-a-Month";
    PrintCentred(std::string("Ship Frequency: ") + frequency + " (Order Sent to Quarnwick)");
  }
  // A rule under the header text, running across the page from CurrentX.
  printer_.Line(printer_.CurrentX, printer_.CurrentY, printer_.ScaleWidth(), printer_.CurrentY);

  SetFont(titleFont, 10, true, true, true);
  printer_.CurrentY += LineHeight();
  printer_.CurrentX = stops_.QuantityRight - printer_.TextWidth("Qnt");
  printer_.Print("Qnty", false);
  // Each heading starts at least a blank after the end of the one before: in fonts
  // wider than those the stops were drawn for, "Our Price" would run into "List Price".
  const double blank = printer_.TextWidth(" ");
  const auto heading = [&](double x, const std::string& text, bool endLine) {
    printer_.CurrentX = std::max(x, printer_.CurrentX + blank);
    printer_.Print(text, endLine);
  };
  heading(stops_.TitleLeft, "Title/Issue", false);
  heading(stops_.ListPriceRight - printer_.TextWidth("List Price"), "List Price", false);
  heading(stops_.OurPriceRight - printer_.TextWidth("Our Pri"), "Our Price", false);
  heading(stops_.TotalRight - printer_.TextWidth("Tota"), "Total", true);
  // A small gap, then the item font for the rows below.
  printer_.CurrentY += 0.4 * LineHeight();
  pageSetup_.SetItemFont(itemFont);
}

void OrderPrintout::PrintPageFooter(const std::string& titleFont) {
  const std::string text = "Page " + std::to_string(PageNumber);
  SetFont(titleFont, 9, true);
  // The footer is centred at the foot of the page. NewPage then PageNumber is incremented, so the
  // header that follows shows the next number.
  printer_.CurrentY = printer_.ScaleHeight() - printer_.TextHeight(text);
  printer_.CurrentX = printer_.ScaleWidth() / 2 - printer_.TextWidth(text) / 2;
  printer_.Print(text, false);
  printer_.NewPage();
  ++PageNumber;
}

void OrderPrintout::CheckPageBreak(const std::string& titleFont, const std::string& itemFont) {
  if (printer_.CurrentY >= printer_.ScaleHeight() - 3 * LineHeight()) {
    PrintPageFooter(titleFont);
    PrintPageHeader(titleFont, itemFont);
  }
}
