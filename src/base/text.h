#pragma once
// Small text helpers shared by every subsystem; texts are single-byte Windows-1252.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::string TrimBlanks(std::string_view text);          // blanks at both ends
std::string_view TrimmedBlanks(std::string_view text);  // the same, without a copy
std::string TrimTrailingBlanks(std::string_view text);
std::string ToUpperAscii(std::string_view text);
// Upper case as the program compares titles and searches: the letters of Windows-1252,
// accented ones included (0xE9 as 0xC9, 0xFF as 0x9F).
char ToUpperAnsiChar(char c);
std::string ToUpperAnsi(std::string_view text);
// The same, appended to `out`.
void AppendUpperAnsi(std::string& out, std::string_view text);
// Finds a text ignoring letter case, as ToUpperAnsi folds it. Keeps the folded search
// text and a buffer, so that searching many texts allocates nothing per text.
class CaseFoldedFinder {
 public:
  explicit CaseFoldedFinder(std::string_view needle) : needle_(ToUpperAnsi(needle)) {}
  // An empty search text is found in every text.
  bool FoundIn(std::string_view text);

 private:
  std::string needle_;
  std::string folded_;
};
bool ContainsIgnoreCase(std::string_view text, std::string_view needle);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// True when the text is longer than `end` and ends with it, ignoring letter case.
bool EndsWithIgnoreCase(std::string_view text, std::string_view end);
// Money and prices: the two-decimal fixed format, "0.00", no thousands separator.
std::string FormatFixed2(double value);
// The same format with the given decimal separator, written without printf; nothing
// for a value too large or not finite (FormatFixed2 writes those with printf).
std::optional<std::string> FormatWholeCents(double value, char separator);
// The same into `out`, which holds kWholeCentsLength characters; the length written,
// 0 where FormatWholeCents gives nothing.
inline constexpr std::size_t kWholeCentsLength = 24;
std::size_t WriteWholeCents(double value, char separator, char* out);
// The decimal separator of the current C locale.
char LocaleDecimalSeparator();
// Rounds to cents the way the two-decimal format does.
double RoundToCents(double value);
// A number as the program writes it into texts and settings: a point as the decimal
// separator, no blanks, no exponent for ordinary amounts (12, -12.5, 0.5).
std::string FormatDecimal(double value);
// The lines of a text file: they end at CR LF, LF or a lone CR; a last line without its end counts.
std::vector<std::string> SplitTextLines(std::string_view bytes);
