// The print-setup dialog on a real QPrinter.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPageLayout>

#include "print/ui/qt_printer.h"
#include "support/ui/modal.h"

// A printer queue offers its own default paper (A4 on many CUPS queues); the order
// form keeps the page the PDF route prints on, so both give the same pages.
TEST(QtPrinterSetup, TheOrderFormKeepsItsLetterPageWhateverPaperThePrinterOffers) {
  QtPrinter printer;
  WhenModalOpens(QStringLiteral("dlgPrintSetup"), [&printer](QWidget* dialog) {
    printer.qprinter().setPageSize(QPageSize(QPageSize::A4));
    printer.qprinter().setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(printer.ShowSetupDialog());
  const QPageLayout layout = printer.qprinter().pageLayout();
  EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
  EXPECT_EQ(layout.margins(QPageLayout::Point), QMarginsF(18, 18, 18, 18));
}
