/*
 * Converts between Windows-1252 bytes and QString. Bytes 0x00 to 0x7F and 0xA0 to 0xFF have the
 * same value as their Unicode code point; only 0x80 to 0x9F go through kHighControls, in both
 * directions.
 */
#include "base/ui/cp1252.h"

#include <array>

namespace {

// Code points of bytes 0x80 to 0x9F; the five undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString ToQString(std::string_view ansi) {
  QString text;
  text.reserve(static_cast<qsizetype>(ansi.size()));
  for (unsigned char byte : ansi) {
    // These 32 bytes are the only ones whose code point differs from the byte value.
    if (byte >= 0x80 && byte <= 0x9F)
      text.append(QChar(kHighControls[byte - 0x80]));
    else
      text.append(QChar(static_cast<char16_t>(byte)));
  }
  return text;
}

std::string ToAnsi(const QString& text) {
  std::string ansi;
  ansi.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const char16_t code = c.unicode();
    // Characters with a code point equal to their byte value are copied straight through: U+00E9
    // becomes byte 0xE9.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      ansi += static_cast<char>(code);
      continue;
    }
    char byte = '?';
    // Searches the 32 table entries for the code point; a character not found, such as a CJK
    // letter, stays '?'. Each half of a surrogate pair is a separate QChar, so it gives '?' too.
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
      if (kHighControls[i] == code) byte = static_cast<char>(0x80 + i);
    ansi += byte;
  }
  return ansi;
}
