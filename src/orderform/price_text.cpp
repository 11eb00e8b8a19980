/*
 * Formats two-decimal prices quickly. WriteWholeCents and FormatWholeCents handle what they can,
 * and FormatFixed2 or PriceText serves as the fallback. PriceColumnTexts caches each price's text
 * in a 1024-slot table keyed by the float's bits.
 */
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
  // The top 10 bits of the 32-bit product pick one of the 1024 slots. Another price landing in the
  // same slot overwrites it, which is why the returned view holds only until the next call.
  Entry& entry = entries_[(bits * 0x9E3779B9u) >> 22];
  if (!entry.used || entry.bits != bits) {
    char text[kWholeCentsLength];
    // A length of 0, whether from a zero price or from WriteWholeCents declining, falls back to
    // PriceText, which gives empty for 0.
    const std::size_t length = price == 0 ? 0 : WriteWholeCents(price, format_.Separator(), text);
    if (length > 0)
      entry.text.assign(text, length);
    else
      entry.text = PriceText(format_, price);
    entry.bits = bits;
    entry.used = true;
  }
  return entry.text;
}
