/*
 * Byte-string helpers shared across the program. They cover trimming of spaces only, two kinds of
 * upper-casing (the C locale's toupper, and a compile-time Windows-1252 table used by the Ansi
 * functions and CaseFoldedFinder), and case-insensitive matching. The money formatting chain runs
 * FormatFixed2, then FormatWholeCents, then WriteWholeCents, falling back to printf when the cent
 * count is not finite or too large. There is also a point-separated number format and a line
 * splitter.
 */
#include "base/text.h"

#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

// Trims only the space character, not tabs. The result points into `text`, so it is valid only as
// long as that text is.
std::string_view TrimmedBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimmedBlanks(text)); }

std::string TrimTrailingBlanks(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return {};
  return std::string(text.substr(0, last + 1));
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

namespace {

struct UpperAnsiTable {
  unsigned char upper[256];
  // upper() zero-fills the array first, as a constexpr constructor must leave no member
  // uninitialised. Every byte then maps to itself, and the loops and single entries after that
  // overwrite the letters.
  constexpr UpperAnsiTable() : upper() {
    for (int c = 0; c < 256; ++c) upper[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) upper[c] = static_cast<unsigned char>(c - 32);
    // 0xE0 to 0xFE, but not the division sign 0xF7.
    for (int c = 0xE0; c <= 0xFE; ++c)
      if (c != 0xF7) upper[c] = static_cast<unsigned char>(c - 32);
    upper[0x9A] = 0x8A;  // s caron
    upper[0x9C] = 0x8C;  // oe
    upper[0x9E] = 0x8E;  // z caron
    upper[0xFF] = 0x9F;  // y diaeresis
  }
};
constexpr UpperAnsiTable kUpperAnsi;

}  // namespace

char ToUpperAnsiChar(char c) { return static_cast<char>(kUpperAnsi.upper[static_cast<unsigned char>(c)]); }

void AppendUpperAnsi(std::string& out, std::string_view text) {
  // Only the part appended from `at` on is folded; what `out` held before stays unchanged.
  const std::size_t at = out.size();
  out.append(text);
  for (auto it = out.begin() + static_cast<std::ptrdiff_t>(at); it != out.end(); ++it)
    *it = static_cast<char>(kUpperAnsi.upper[static_cast<unsigned char>(*it)]);
}

std::string ToUpperAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = ToUpperAnsiChar(c);
  return out;
}

bool CaseFoldedFinder::FoundIn(std::string_view text) {
  if (needle_.empty()) return true;
  // Returns before folding when the text is too short to contain the needle. folded_ is resized
  // and overwritten on each call, so its buffer is reused across texts.
  if (text.size() < needle_.size()) return false;
  folded_.resize(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) folded_[i] = ToUpperAnsiChar(text[i]);
  return folded_.find(needle_) != std::string::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view needle) {
  return CaseFoldedFinder(needle).FoundIn(text);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Uses the C locale's toupper, not the Windows-1252 table, so accented letters may compare
    // differently here than in ContainsIgnoreCase.
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
  // The text must be strictly longer, so a file named just ".pr_" does not count as ending with
  // ".pr_".
  return text.size() > end.size() && EqualsIgnoreCase(text.substr(text.size() - end.size()), end);
}

char LocaleDecimalSeparator() {
  const std::lconv* conventions = std::localeconv();
  // Falls back to a point when the locale gives no separator or an empty one.
  return conventions && conventions->decimal_point && conventions->decimal_point[0] ? conventions->decimal_point[0]
                                                                                    : '.';
}

std::size_t WriteWholeCents(double value, char separator, char* out) {
  // Round half away from zero at the cent, as the fixed format of the original does.
  const double cents = std::round(value * 100.0);
  // The 1e15 limit keeps at most 15 digits, plus the separator and the sign, well within
  // kWholeCentsLength. A 0 return tells callers to use their fallback.
  if (!std::isfinite(cents) || std::fabs(cents) >= 1e15) return 0;
  // The digits of the whole cents, without printf: totals and row totals are
  // formatted for every ordered row of a form.
  char buffer[kWholeCentsLength];
  char* const end = buffer + sizeof buffer;
  // Writes from the end of the buffer backwards: two cent digits, the separator, then at least one
  // whole digit. Tracing -3.5: 350 cents gives '0', then '5', then the separator, then '3', then
  // '-', which reads "-3.50"; 0.07 reads "0.07".
  char* p = end;
  auto magnitude = static_cast<std::uint64_t>(std::fabs(cents));
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = static_cast<char>('0' + magnitude % 10);
  magnitude /= 10;
  *--p = separator;
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (cents < 0) *--p = '-';  // -0 is not below 0: no "-0.00"
  const auto length = static_cast<std::size_t>(end - p);
  std::memcpy(out, p, length);
  return length;
}

std::optional<std::string> FormatWholeCents(double value, char separator) {
  char text[kWholeCentsLength];
  const std::size_t length = WriteWholeCents(value, separator, text);
  if (length == 0) return std::nullopt;
  return std::string(text, length);
}

std::string FormatFixed2(double value) {
  if (std::optional<std::string> text = FormatWholeCents(value, LocaleDecimalSeparator())) return *std::move(text);
  char buffer[64];
  double rounded = std::round(value * 100.0) / 100.0;
  // Turns a negative zero into a positive one so that printf does not write "-0.00".
  if (rounded == 0) rounded = 0;
  std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
  return buffer;
}

double RoundToCents(double value) { return std::round(value * 100.0) / 100.0; }

std::string FormatDecimal(double value) {
  // Catches both 0 and -0, so neither is written as "-0".
  if (value == 0) return "0";
  char buffer[64];
  // Fifteen significant digits hide the binary rounding noise: 0.1+0.2 becomes "0.3". The general
  // format still switches to an exponent for very large or very small values, for example "1e+20".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF counts as one line end. "a\r\nb\n\nc" gives "a", "b", "", "c".
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A trailing line end adds no empty line: "a\n" gives just "a", and empty input gives no lines.
  if (!line.empty()) lines.push_back(line);
  return lines;
}
