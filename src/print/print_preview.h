#pragma once
// The print preview window as the printout sees it: it shows the pages that the
// drawing step puts on the printer, and runs that step again whenever it needs the
// pages anew (a new page orientation, or its own Print button).

#include <functional>

class PrintPreviewWindow {
 public:
  virtual ~PrintPreviewWindow() = default;
  // Shows the window modally; drawPages prints every page on the printer.
  virtual void Run(const std::function<void()>& drawPages) = 0;
};
