#pragma once
// The clipboard's text, as a test sets it.

#include <optional>
#include <string>

#include "orderform/quantity_clipboard.h"

class FixedClipboard : public TextClipboard {
 public:
  std::optional<std::string> Text() override { return text; }
  std::optional<std::string> text;
};
