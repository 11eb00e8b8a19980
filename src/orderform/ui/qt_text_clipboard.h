#pragma once
// The system clipboard's text for pasting quantities: what a spreadsheet or the
// grid itself copied.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "base/ui/cp1252.h"
#include "orderform/quantity_clipboard.h"

class QtTextClipboard : public TextClipboard {
 public:
  std::optional<std::string> Text() override {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText()) return std::nullopt;
    return ToAnsi(data->text());
  }
};
