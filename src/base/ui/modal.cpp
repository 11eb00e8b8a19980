#include "base/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ExecModal(QDialog& dialog) {
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && dialog.parentWidget()) before = dialog.parentWidget()->window();
  const int result = dialog.exec();
  // The window active before may have gone meanwhile (a cancel dialog that closed
  // while the box was open): the box's own window takes the keys then.
  if (!before || before == &dialog || !before->isVisible())
    before = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  if (before && before->isVisible()) before->activateWindow();
  return result;
}
