#include "orderform/price_text.h"

#include <clocale>
#include <cmath>
#include <cstdint>

#include "base/text.h"

Fixed2Formatter::Fixed2Formatter() {
  const std::lconv* conventions = std::localeconv();
  separator_ = conventions && conventions->decimal_point && conventions->decimal_point[0]
                   ? conventions->decimal_point[0]
                   : '.';
}

std::string Fixed2Formatter::operator()(double value) const {
  // The same rounding as FormatFixed2: halves away from zero at the cent.
  const double cents = std::round(value * 100.0);
  if (!std::isfinite(cents) || std::fabs(cents) >= 1e15) return FormatFixed2(value);
  char buffer[32];
  char* end = buffer + sizeof buffer;
  char* p = end;
  auto magnitude = static_cast<std::uint64_t>(std::fabs(cents));
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = separator_;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (cents < 0) *--p = '-';
  return std::string(p, end);
}
