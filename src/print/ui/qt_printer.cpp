/*
 * Puts the printout's twip-based drawing on a QPrinter. Positions convert through the printer's
 * resolution, and a QFont is rebuilt only when the Font fields change. The painter opens at the
 * first drawing call, and NewPage only marks a page as wanted, which the next drawing call starts.
 * So EndDoc or KillDoc after the last footer leaves no blank page, and both drop the painter so
 * the next drawing opens a new document.
 */
#include "print/ui/qt_printer.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <cmath>
#include <stdexcept>

#include "base/ui/cp1252.h"
#include "base/ui/modal.h"
#include "print/ui/font_match.h"

namespace {

// The order form is laid out on Letter paper with quarter-inch margins.
void SetOrderFormPage(QPrinter& printer) {
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
}

}  // namespace

QtPrinter::QtPrinter(QWidget* dialogParent) : dialogParent_(dialogParent) { SetOrderFormPage(printer_); }

QtPrinter::~QtPrinter() {
  if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
}

void QtPrinter::SetPdfFile(const QString& path) {
  pdfFile_ = path;
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(path);
}

// Twips are 1/1440 inch: at 1200 dots per inch, 1440 twips become 1200 device units.
double QtPrinter::ToDevice(double twips) const { return twips * printer_.resolution() / 1440.0; }
double QtPrinter::ToTwips(double device) const { return device * 1440.0 / printer_.resolution(); }

// Rounded down to whole twips.
double QtPrinter::ScaleWidth() { return std::floor(ToTwips(printer_.width())); }
double QtPrinter::ScaleHeight() { return std::floor(ToTwips(printer_.height())); }

const QFont& QtPrinter::CurrentFont() {
  if (!fontValid_ || !(fontKey_ == Font)) {
    font_ = QFont(ToQString(Font.Name));
    // A size of zero or below prints at 10 points.
    font_.setPointSizeF(Font.Size > 0 ? Font.Size : 10);
    font_.setBold(Font.Bold);
    font_.setItalic(Font.Italic);
    font_.setStrikeOut(Font.StrikeThru);
    font_.setUnderline(Font.Underline);
    fontKey_ = Font;
    fontValid_ = true;
  }
  return font_;
}

double QtPrinter::TextWidth(const std::string& text) {
  return ToTwips(QFontMetricsF(CurrentFont(), &printer_).horizontalAdvance(ToQString(text)));
}

// The text is not measured: every line has the full height of the font in force.
double QtPrinter::TextHeight(const std::string&) {
  return ToTwips(QFontMetricsF(CurrentFont(), &printer_).height());
}

QPainter& QtPrinter::Painter() {
  if (!painter_) {
    ownPainter_ = std::make_unique<QPainter>();
    if (!ownPainter_->begin(&printer_)) {
      ownPainter_.reset();
      throw std::runtime_error("The printer could not be opened");
    }
    painter_ = ownPainter_.get();
    // begin opens the first page itself, so no newPage is due for it.
    pageWanted_ = false;
  }
  if (pageWanted_) {
    if (!printer_.newPage()) throw std::runtime_error("The printer could not start a new page");
    pageWanted_ = false;
  }
  return *painter_;
}

void QtPrinter::DrawText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  QPainter& painter = Painter();
  const QFont& font = CurrentFont();
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double ascent = QFontMetricsF(font, painter.device()).ascent();
  // y is the text's top, but QPainter draws at the baseline, so the ascent is added.
  painter.drawText(QPointF(ToDevice(x), ToDevice(y) + ascent), ToQString(text));
}

void QtPrinter::DrawLine(double x1, double y1, double x2, double y2) {
  QPainter& painter = Painter();
  // Lines are 10 twips wide.
  painter.setPen(QPen(Qt::black, ToDevice(10)));
  painter.drawLine(QPointF(ToDevice(x1), ToDevice(y1)), QPointF(ToDevice(x2), ToDevice(y2)));
}

void QtPrinter::StartPage() {
  if (painter_) pageWanted_ = true;
}

void QtPrinter::EndDoc() {
  pageWanted_ = false;       // a page started after the last footer stays unprinted
  // Opening the painter here makes a document even when nothing was drawn.
  if (!painter_) Painter();  // an empty document is still a document
  if (ownPainter_) {
    const bool ended = ownPainter_->end();
    ownPainter_.reset();
    painter_ = nullptr;
    // The painter is dropped before the throw, so the next drawing opens a new document.
    if (!ended) throw std::runtime_error("The document could not be finished");
  }
  painter_ = nullptr;
  pageWanted_ = false;
}

void QtPrinter::KillDoc() {
  if (ownPainter_ && ownPainter_->isActive()) ownPainter_->end();
  ownPainter_.reset();
  painter_ = nullptr;
  pageWanted_ = false;
}

std::vector<std::string> QtPrinter::Fonts() {
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) names.push_back(ToAnsi(family));
  return names;
}

std::string QtPrinter::MetricCompatibleFont(const std::string& name) {
  // Font names are Windows-1252 text in the settings and UTF-8 to fontconfig.
  return ToAnsi(QString::fromUtf8(MetricCompatibleFamily(ToQString(name).toUtf8().toStdString())));
}

bool QtPrinter::ShowSetupDialog() {
  // With a PDF file set, printing goes straight to it without a dialog.
  if (!pdfFile_.isEmpty()) return true;
  QPrintDialog dialog(&printer_, dialogParent_);
  dialog.setObjectName("dlgPrintSetup");
  dialog.setWindowTitle(QStringLiteral("Print Setup"));
  if (ExecModal(dialog) != QDialog::Accepted) return false;
  // A printer queue brings its own default paper (A4 on many); the pages stay those of
  // the PDF route.
  SetOrderFormPage(printer_);
  return true;
}
