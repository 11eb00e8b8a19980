#include "orderform/price_text.h"

#include <cstring>

#include "base/text.h"

Fixed2Formatter::Fixed2Formatter() : separator_(LocaleDecimalSeparator()) {}

std::string Fixed2Formatter::operator()(double value) const {
  if (std::optional<std::string> text = FormatWholeCents(value, separator_)) return *std::move(text);
  return FormatFixed2(value);
}

std::string_view PriceColumnTexts::operator()(float price) {
  std::uint32_t bits;
  std::memcpy(&bits, &price, sizeof bits);
  Entry& entry = entries_[(bits * 0x9E3779B9u) >> 24];
  if (!entry.used || entry.bits != bits) {
    entry.text = PriceText(format_, price);
    entry.bits = bits;
    entry.used = true;
  }
  return entry.text;
}
