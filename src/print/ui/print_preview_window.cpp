#include "print/ui/print_preview_window.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>

#include "base/ui/modal.h"
#include "print/ui/qt_printer.h"

void QtPrintPreviewWindow::Run(const std::function<void()>& drawPages) {
  QPrintPreviewDialog dialog(&printer_.qprinter(), parent_);
  dialog.setObjectName("frmPrintPreview");
  dialog.setWindowTitle(QStringLiteral("Print Preview"));
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  dialog.resize(screen.width() * 2 / 3, screen.height() * 9 / 10);

  auto* preview = dialog.findChild<QPrintPreviewWidget*>();
  auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter*) {
    // The printout yields to the event loop between rows, and by then the preview has
    // already thrown away the pages it shows: its view stays hidden until the new
    // pages are drawn, so that nothing paints the old ones meanwhile.
    const bool shown = view && !view->isHidden();
    if (shown) view->hide();
    drawPages();
    if (shown) view->show();
  });
  ExecModal(dialog);
}
