#include "orderform/price_text.h"

#include "base/text.h"

Fixed2Formatter::Fixed2Formatter() : separator_(LocaleDecimalSeparator()) {}

std::string Fixed2Formatter::operator()(double value) const {
  if (std::optional<std::string> text = FormatWholeCents(value, separator_)) return *std::move(text);
  return FormatFixed2(value);
}
