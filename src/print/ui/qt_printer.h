#pragma once
// The printer on a QPrinter: twips are turned into the printer's device pixels, the
// painter opens with the first thing drawn, and a new page is started only when
// something is drawn on it, so that a document ends without an empty last page.

#include <QFont>
#include <QPrinter>
#include <QString>
#include <memory>

#include "print/printer.h"

class QPainter;
class QWidget;

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(QWidget* dialogParent = nullptr);
  ~QtPrinter() override;

  void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }
  // Prints to this PDF file without asking: the setup dialog is not shown.
  void SetPdfFile(const QString& path);
  // The printer itself; the preview window draws its pages through it too.
  QPrinter& qprinter() { return printer_; }

  double ScaleWidth() override;
  double ScaleHeight() override;
  double TextWidth(const std::string& text) override;
  double TextHeight(const std::string& text) override;
  void EndDoc() override;
  void KillDoc() override;
  std::vector<std::string> Fonts() override;
  std::string MetricCompatibleFont(const std::string& name) override;
  bool ShowSetupDialog() override;

 protected:
  void DrawText(double x, double y, const std::string& text) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void StartPage() override;

 private:
  QPainter& Painter();
  const QFont& CurrentFont();
  double ToDevice(double twips) const;
  double ToTwips(double device) const;

  QWidget* dialogParent_;
  QPrinter printer_{QPrinter::HighResolution};
  QString pdfFile_;
  std::unique_ptr<QPainter> ownPainter_;
  QPainter* painter_ = nullptr;
  bool pageWanted_ = false;
  PrinterFont fontKey_;
  QFont font_;
  bool fontValid_ = false;
};
