#pragma once
// The rules single fields of the customer window follow, as functions on plain text,
// so that the window and the readiness check share them.

#include <array>
#include <optional>
#include <string>

#include "customer/calendar.h"

// lstCardType, in list order, with the first digit and digit counts each accepts.
inline constexpr std::array<const char*, 3> kCardTypes = {"MasterCard", "Visa", "Discover/NOVUS"};
// lstShipMethod, in list order, and the shipping-method letter of each position.
inline constexpr std::array<const char*, 3> kShipMethods = {
    "Standard Continental US Delivery", "US Postal Service (1st class)", "International Priority Air-Mail"};
inline constexpr std::array<char, 3> kShipMethodLetters = {'N', 'U', 'I'};
inline constexpr int kShipStandard = 0;
inline constexpr int kShipPostalService = 1;
inline constexpr int kShipInternational = 2;

// The card type position a number's first character implies (5 MasterCard, 4 Visa,
// 6 Discover/NOVUS), or -1 when it implies none.
int CardTypeForNumber(const std::string& number);

enum class CardNumberCheck { Empty, NoDigits, Valid, Invalid };
// The check made when the card number box is left; `cardType` -1 means none selected.
CardNumberCheck CheckCardNumberText(const std::string& number, int cardType);

// The expiry date as CheckExpiryDate rewrites it ("9/99" and "0999" become "09/99"),
// and what is wrong with it today.
enum class ExpiryProblem { None, YearPrior, MonthPrior };
struct ExpiryCheck {
  std::string text;  // the trimmed text, rewritten where the rules say so
  ExpiryProblem problem = ExpiryProblem::None;
};
ExpiryCheck CheckExpiryText(const std::string& text, const CivilDateTime& today);

// True when the card is valid in the current month (valid through its expiry month).
bool CardExpiryCurrent(const std::string& text, const CivilDateTime& today);

// True when the birthdate's year (always 19 + its last two characters) is less
// than 18 years before the current year.
bool BirthdateIsUnderage(const std::string& text, const CivilDateTime& today);

// The effective date shown as "mm/dd/yyyy": today when the box is empty, the typed
// date when it reads as one, nothing when it does not.
std::optional<std::string> EffectiveDateText(const std::string& text, const CivilDateTime& today);

// The states US Postal Service delivers to in place of the standard delivery.
bool IsPostalServiceState(const std::string& state);
