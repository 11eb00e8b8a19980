// File > Print Preview: the printout drawn into the preview window, page for page
// the same as on paper.
#include "print/ui/print_preview_window.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGraphicsView>
#include <QImage>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "print/print_fixture.h"
#include "print/ui/qt_printer.h"
#include "support/ui/modal.h"

namespace {

int PdfPages(const std::string& pdf) {
  const std::string info = pdf + ".info";
  if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0) return 0;
  std::ifstream in(info);
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const auto at = content.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(content.c_str() + at + 6);
}

// The share of clearly dark pixels: text and lines on a white page.
double InkShare(const QImage& image) {
  long dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 100) ++dark;
  return static_cast<double>(dark) / (static_cast<double>(image.width()) * image.height());
}

// Counts the paint events of a widget while `counting` is set.
class PaintCounter : public QObject {
 public:
  bool counting = false;
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (counting && event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

}  // namespace

TEST(PrintPreview, ShowsThePagesOfThePdfAndDrawsThemAnewForLandscape) {
  ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
  QtPrinter printer;
  PrintoutFixture f{printer};
  f.core.settings.SetPrintTitleFont("DejaVu Serif");
  f.core.settings.SetPrintItemFont("DejaVu Sans");
  std::vector<PrintRow> rows = {Heading("MAGAZINES")};
  for (int i = 0; i < 90; ++i) rows.push_back(Ordered(1, "Monthly Title " + std::to_string(i)));
  f.SetRows(rows);

  QtPrintPreviewWindow window(printer);
  QPointer<QPrintPreviewWidget> preview;
  // The program's yield runs the event loop; here it also asks the preview to repaint,
  // as a window passing over it would. The pages it showed are gone while new ones are
  // drawn, so nothing may paint them then.
  PaintCounter pagePaints;
  f.ui.onYield = [&] {
    if (preview && preview->isVisible()) preview->update();
    pagePaints.counting = true;
    QApplication::processEvents();
    pagePaints.counting = false;
  };
  int portraitPages = 0, landscapePages = 0, pagesAgain = 0;
  double ink = 0;
  WhenModalOpens(QStringLiteral("frmPrintPreview"), [&](QWidget* dialog) {
    preview = dialog->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(preview, nullptr);
    auto* view = preview->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    view->viewport()->installEventFilter(&pagePaints);
    portraitPages = preview->pageCount();
    ink = InkShare(preview->grab().toImage());
    preview->setLandscapeOrientation();
    landscapePages = preview->pageCount();
    preview->setPortraitOrientation();
    pagesAgain = preview->pageCount();
    qobject_cast<QDialog*>(dialog)->reject();
  });
  f.printout.PrintPreview(window);
  EXPECT_TRUE(f.ui.messages.empty());
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
  EXPECT_GT(ink, 0.001) << "the preview shows blank pages";
  EXPECT_GT(landscapePages, portraitPages);
  EXPECT_EQ(pagesAgain, portraitPages);
  EXPECT_EQ(pagePaints.paints, 0);

  const std::string pdf = f.dir.File("order.pdf");
  printer.SetPdfFile(QString::fromStdString(pdf));
  f.Print();
  EXPECT_GE(portraitPages, 2);
  EXPECT_EQ(portraitPages, PdfPages(pdf));
}
