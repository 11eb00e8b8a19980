/*
 * Checks the pure text rules behind the customer window's boxes against one fixed day: card expiry
 * text, the birthdate age test, card type and number length, and effective dates. Each table row
 * holds the typed text and the expected result, and the typed text is streamed into any failure so
 * the failing row is named.
 */
#include "customer/field_rules.h"

#include <gtest/gtest.h>

namespace {

// Year, month, day, hour, minute, second: 14 April 2026, 10:30:12.
const CivilDateTime kToday{2026, 4, 14, 10, 30, 12};

}  // namespace

TEST(ExpiryDate, RewritesOneDigitMonthsAndBareDigitsAndJudgesTheDate) {
  struct Case {
    const char* typed;
    const char* shown;
    ExpiryProblem problem;
    bool current;  // CardExpiryCurrent of the typed text
  };
  // Two-digit years below 50 count as 20xx and 50 or above as 19xx, as the rows for 49 and 50
  // show. The month matters only within the current year, so "04/26" passes and "03/26" fails.
  const Case cases[] = {
      {"04/26", "04/26", ExpiryProblem::None, true},  // the current month is still valid
      {"03/26", "03/26", ExpiryProblem::MonthPrior, false},
      {"12/25", "12/25", ExpiryProblem::YearPrior, false},
      {"01/27", "01/27", ExpiryProblem::None, true},
      {"9/99", "09/99", ExpiryProblem::YearPrior, false},  // 99 is 1999
      {"0999", "09/99", ExpiryProblem::YearPrior, false},
      {"0449", "04/49", ExpiryProblem::None, true},         // 49 is 2049
      {"04/50", "04/50", ExpiryProblem::YearPrior, false},  // 50 is 1950
      {"5-26", "05-26", ExpiryProblem::None, true},
      {"12/98", "12/98", ExpiryProblem::YearPrior, false},
      {" 11/30 ", "11/30", ExpiryProblem::None, true},
  };
  for (const Case& c : cases) {
    const ExpiryCheck check = CheckExpiryText(c.typed, kToday);
    EXPECT_EQ(check.text, c.shown) << c.typed;
    EXPECT_EQ(check.problem, c.problem) << c.typed;
    EXPECT_EQ(CardExpiryCurrent(c.typed, kToday), c.current) << c.typed;
  }
  // Blank text raises no problem, yet it does not count as a current expiry either.
  EXPECT_EQ(CheckExpiryText("  ", kToday).problem, ExpiryProblem::None);
  EXPECT_FALSE(CardExpiryCurrent("", kToday));
}

TEST(Birthdate, OnlyTheYearCountsAndIsAlways19xx) {
  struct Case {
    const char* typed;
    const CivilDateTime today;
    bool underage;
  };
  // Only year plus 18 is compared with the current year: 1990 + 18 = 2008 is not after 2008, so
  // adult; 1991 + 18 = 2009 is after 2008, so underage even on 31 December.
  const Case cases[] = {
      {"05/05/99", kToday, false},    // 1999 in 2026
      {"05/05/2008", kToday, false},  // still read as 1908
      {"", kToday, false},
      {"12/31/90", {2008, 1, 1}, false},  // the whole calendar year of the 18th birthday passes
      {"01/01/91", {2008, 12, 31}, true},
      {"7", {1990, 6, 1}, false},  // "197": far in the past
  };
  for (const Case& c : cases) EXPECT_EQ(BirthdateIsUnderage(c.typed, c.today), c.underage) << c.typed;
}

TEST(CardNumber, TypeFromTheFirstDigitAndLengthCheck) {
  // The first digit picks the type: 5 gives 0, 4 gives 1, 6 gives 2, and any other digit or none
  // gives -1.
  EXPECT_EQ(CardTypeForNumber("5500"), 0);
  EXPECT_EQ(CardTypeForNumber("4111"), 1);
  EXPECT_EQ(CardTypeForNumber("6011"), 2);
  EXPECT_EQ(CardTypeForNumber("3782"), -1);
  EXPECT_EQ(CardTypeForNumber(""), -1);

  struct Case {
    const char* number;
    int type;
    CardNumberCheck result;
  };
  // Spaces and dashes are ignored: Visa accepts 13 or 16 digits, types 0 and 2 need 16, and a
  // number whose first digit does not match the chosen type fails.
  const Case cases[] = {
      {"4111 1111 1111 1111", 1, CardNumberCheck::Valid},
      {"4222222222222", 1, CardNumberCheck::Valid},  // 13-digit Visa
      {"4111-1111-1111-111", 1, CardNumberCheck::Invalid},
      {"5500 0000 0000 0004", 0, CardNumberCheck::Valid},
      {"5500 0000 0000 004", 0, CardNumberCheck::Invalid},
      {"4111 1111 1111 1111", 0, CardNumberCheck::Invalid},  // wrong first digit for MasterCard
      {"6011 0000 0000 0004", 2, CardNumberCheck::Valid},
      {"6011 0000 0000 0", 2, CardNumberCheck::Invalid},
      {"12345", -1, CardNumberCheck::Valid},  // no type selected: no check
      {"abcd", 1, CardNumberCheck::NoDigits},
      {"   ", 1, CardNumberCheck::Empty},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckCardNumberText(c.number, c.type), c.result) << c.number;
}

TEST(EffectiveDate, AcceptsMonthDayYearAndShowsMmDdYyyy) {
  struct Case {
    const char* typed;
    const char* shown;  // nullptr: invalid
  };
  // Empty or blank text gives the fixed day; two-digit years 26 and 99 become 2026 and 1999; leap
  // days are checked by year; a three-digit year, a missing year and mixed separators are refused.
  const Case cases[] = {
      {"", "04/14/2026"},          {"   ", "04/14/2026"},      {"4/1/2026", "04/01/2026"},
      {"04/01/26", "04/01/2026"},  {"12/31/99", "12/31/1999"}, {"1-2-2027", "01/02/2027"},
      {"2/29/2028", "02/29/2028"}, {"2/29/2027", nullptr},     {"13/01/2026", nullptr},
      {"04/31/2026", nullptr},     {"4/1/202", nullptr},       {"4/1", nullptr},
      {"next week", nullptr},      {"4/1-2026", nullptr},
  };
  for (const Case& c : cases) {
    const auto shown = EffectiveDateText(c.typed, kToday);
    if (c.shown) {
      ASSERT_TRUE(shown.has_value()) << c.typed;
      EXPECT_EQ(*shown, c.shown) << c.typed;
    } else {
      EXPECT_FALSE(shown.has_value()) << c.typed;
    }
  }
}
