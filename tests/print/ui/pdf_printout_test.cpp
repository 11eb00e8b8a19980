// The printout on a real PDF file, read back with pdftotext.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "print/print_fixture.h"
#include "print/ui/qt_printer.h"

namespace {

std::string ReadFile(const std::string& path) {
  // A missing or unreadable file yields an empty string.
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string PdfText(const std::string& pdf) {
  // -layout keeps the printed columns on their lines. The text goes to the PDF path with ".txt"
  // appended, and any failure returns an empty string, which the callers assert against.
  const std::string command = "pdftotext -layout '" + pdf + "' '" + pdf + ".txt'";
  return std::system(command.c_str()) == 0 ? ReadFile(pdf + ".txt") : std::string();
}

int PdfPages(const std::string& pdf) {
  const std::string command = "pdfinfo '" + pdf + "' > '" + pdf + ".info'";
  if (std::system(command.c_str()) != 0) return 0;
  const std::string info = ReadFile(pdf + ".info");
  // The offset 6 skips the "Pages:" label itself, and atoi then skips the spaces before the
  // number. Returns 0 if pdfinfo fails or the label is missing.
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// A font the machine has, so the page setup is not needed.
std::string AvailableFont(const char* wanted) {
  const QStringList families = QFontDatabase::families();
  // If the wanted family is missing, the first installed family is used; value(0) gives an empty
  // name when there are none.
  return families.contains(QLatin1String(wanted)) ? wanted : families.value(0).toStdString();
}

}  // namespace

TEST(PdfPrintout, MultiPageOrderHasHeaderShortTitlesTotalsAndPageNumbers) {
  QtPrinter printer;
  PrintoutFixture f{printer};
  const std::string pdf = f.dir.File("order.pdf");
  printer.SetPdfFile(QString::fromStdString(pdf));
  f.core.settings.SetPrintTitleFont(AvailableFont("DejaVu Serif"));
  f.core.settings.SetPrintItemFont(AvailableFont("DejaVu Sans"));
  f.customer.ShipState = "WI";
  // A heading, one long title and 90 more items make enough rows to need at least two pages.
  std::vector<PrintRow> rows = {Heading("MAGAZINES")};
  rows.push_back(Ordered(2,
                         "The Extraordinarily Long Quarterly Review of Everything Printed On Paper Anywhere "
                         "In The Whole Wide World"));
  // The subtotal is 2×2.50 plus 90×2.50, which is 230.00, and SetRows adds 6.00 postage.
  for (int i = 0; i < 90; ++i) rows.push_back(Ordered(1, "Monthly Title " + std::to_string(i)));
  f.SetRows(rows);
  // SetRows never touches SalesTax, so setting it afterwards keeps 12.34 on the totals.
  f.totals.SalesTax = 12.34;
  f.Print();
  ASSERT_TRUE(f.ui.messages.empty());
  // QUARNET_KEEP_PDF=path keeps a copy to look at (pdftoppm turns its pages into pictures).
  if (const char* keep = std::getenv("QUARNET_KEEP_PDF")) {
    EXPECT_EQ(std::system(("cp '" + pdf + "' '" + keep + "'").c_str()), 0);
  }

  const std::string text = PdfText(pdf);
  ASSERT_FALSE(text.empty()) << "pdftotext could not read " << pdf;
  EXPECT_NE(text.find("Ann B Reader - 4711"), std::string::npos);
  EXPECT_NE(text.find("MAY2026 Quarnwick Order Form - Due Date 05/20/2026"), std::string::npos);
  // The long title is cut with "...", so its start is present and its tail is absent.
  EXPECT_NE(text.find("The Extraordinarily Long"), std::string::npos);
  EXPECT_NE(text.find("..."), std::string::npos);
  EXPECT_EQ(text.find("Whole Wide World"), std::string::npos);
  EXPECT_NE(text.find("SUBTOTAL"), std::string::npos);
  // The tax caption takes the ship state changed above from the fixture's "MN".
  EXPECT_NE(text.find("WI Sales Tax"), std::string::npos);
  EXPECT_NE(text.find("12.34"), std::string::npos);
  EXPECT_NE(text.find("GRAND TOTAL"), std::string::npos);
  EXPECT_NE(text.find("Page 1"), std::string::npos);
  EXPECT_NE(text.find("Page 2"), std::string::npos);
  // The last page carries the last number: no empty page follows it.
  const int pages = PdfPages(pdf);
  EXPECT_GE(pages, 2);
  // The last page's number equals the page count from pdfinfo, and no higher number appears, so no
  // empty page was added.
  EXPECT_NE(text.find("Page " + std::to_string(pages)), std::string::npos);
  EXPECT_EQ(text.find("Page " + std::to_string(pages + 1)), std::string::npos);
}

TEST(PdfPrintout, UnwritableFileReportsAPrintError) {
  QtPrinter printer;
  PrintoutFixture f{printer};
  printer.SetPdfFile(QStringLiteral("/nonexistent-dir/order.pdf"));
  f.core.settings.SetPrintTitleFont(AvailableFont("DejaVu Serif"));
  f.core.settings.SetPrintItemFont(AvailableFont("DejaVu Sans"));
  f.SetRows({Ordered(1, "Alpha")});
  // The error box is answered in advance. The run must then end with one "Print Error" message,
  // status "ERROR" and the cancel dialog closed.
  f.ui.Answer(MsgAnswer::Ok);
  f.Print();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Print Error");
  EXPECT_EQ(f.ui.statusTexts[1].back(), "ERROR");
  EXPECT_FALSE(f.ui.cancelDialogOpen);
}

TEST(PdfPrintout, AfterAGivenUpDocumentTheNextPrintoutIsADocumentOfItsOwn) {
  QtPrinter printer;
  PrintoutFixture f{printer};
  f.core.settings.SetPrintTitleFont(AvailableFont("DejaVu Serif"));
  f.core.settings.SetPrintItemFont(AvailableFont("DejaVu Sans"));
  printer.SetPdfFile(QString::fromStdString(f.dir.File("given-up.pdf")));
  printer.Print("Half a page");
  // KillDoc gives up the first document. The next Print must open a new one at its own file,
  // without the abandoned text.
  printer.KillDoc();

  const std::string pdf = f.dir.File("order.pdf");
  printer.SetPdfFile(QString::fromStdString(pdf));
  f.SetRows({Ordered(1, "Alpha")});
  f.Print();
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Ann B Reader - 4711"), std::string::npos);
  EXPECT_EQ(text.find("Half a page"), std::string::npos);
}
