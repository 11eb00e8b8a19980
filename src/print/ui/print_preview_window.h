#pragma once
// File > Print Preview: the system's print preview dialog over the printer of the
// printout, so that it shows the very pages that printing would make.

#include "print/print_preview.h"

class QtPrinter;
class QWidget;

class QtPrintPreviewWindow : public PrintPreviewWindow {
 public:
  explicit QtPrintPreviewWindow(QtPrinter& printer) : printer_(printer) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void Run(const std::function<void()>& drawPages) override;

 private:
  QtPrinter& printer_;
  QWidget* parent_ = nullptr;
};
