/*
 * Reads what a server listing and its files offer: the month label of an order-form name, the
 * first listed file with a given extension, the coupon file name for an account, and the coupon
 * held in a coupon file. Each function works on strings alone and returns an empty label or
 * nothing when the input lacks the expected shape.
 */
#include "ftp/ftp_names.h"

#include <cstdio>

#include "base/feedback.h"
#include "base/text.h"
#include "customer/calendar.h"
#include "ftp/ftp_engine.h"

std::string FormMonthLabel(const std::string& formName) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // Seven characters are the fewest that reach the month at positions 5 and 6: "1998_07.PR_"
  // builds "07/01/1998" for the parser.
  if (formName.size() < 7) return "";
  const std::optional<CivilDateTime> date =
      ParseMonthDayYear(formName.substr(5, 2) + "/01/" + formName.substr(0, 4));
  if (!date) return "";
  char year[4];
  // The year modulo 100 always has two digits, so the 4-byte buffer holds them and the terminator:
  // 1998 gives "98", and month 7 picks "JUL".
  std::snprintf(year, sizeof year, "%02d", date->year % 100);
  return std::string(kMonths[date->month - 1]) + " " + year;
}

std::optional<std::string> FindListedFile(const std::vector<std::string>& entries, const std::string& extension) {
  const std::string wanted = ToUpperAscii(extension);
  for (const std::string& entry : entries) {
    // A name from the server becomes a local file name: a plain file name or nothing.
    if (!IsPlainServerFileName(FtpEngine::EntryName(entry))) continue;
    const std::string name = ToUpperAscii(FtpEngine::EntryName(entry));
    // The suffix is compared in upper case, so "1998_07.pr_" matches ".PR_". A name shorter than
    // the extension is skipped, and the name is returned as listed.
    if (name.size() >= wanted.size() && name.compare(name.size() - wanted.size(), wanted.size(), wanted) == 0)
      return FtpEngine::EntryName(entry);
  }
  return std::nullopt;
}

std::string CouponFileName(long accNum) { return "cinfo_" + std::to_string(accNum) + ".bin"; }

std::optional<OfferedCoupon> ReadCouponLine(const std::string& fileBytes) {
  const std::vector<std::string> lines = SplitTextLines(fileBytes);
  if (lines.empty()) return std::nullopt;
  // Only the first line counts. The percent goes through ParseNumber and FormatDecimal, so it is
  // stored in the same decimal form as other numbers.
  const std::size_t bar = lines[0].find('|');
  if (bar == std::string::npos) return std::nullopt;
  return OfferedCoupon{TrimBlanks(lines[0].substr(0, bar)),
                       FormatDecimal(ParseNumber(TrimBlanks(lines[0].substr(bar + 1))))};
}
