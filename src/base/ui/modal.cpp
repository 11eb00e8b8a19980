#include "base/ui/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

int ExecModal(QDialog& dialog) {
  QPointer<QWidget> before = QApplication::activeWindow();
  if (!before && dialog.parentWidget()) before = dialog.parentWidget()->window();
  const int result = dialog.exec();
  if (before && before != &dialog && before->isVisible()) before->activateWindow();
  return result;
}
