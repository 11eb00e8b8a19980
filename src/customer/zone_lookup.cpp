/*
 * Maps a shipping-method letter to a trimmed zone through ZoneLookup: the zip prefix for N and U,
 * the country for I.
 */
#include "customer/zone_lookup.h"

#include <cmath>

#include "base/feedback.h"
#include "base/text.h"

std::optional<std::string> ShipZoneOf(ZoneLookup& zones, const std::string& letter, const std::string& zip,
                                      const std::string& country) {
  if (letter == "N" || letter == "U") {
    // A zip shorter than three characters gives an empty zone, not nullopt.
    if (zip.size() < 3) return std::string();
    // The zone file keeps prefixes as 16-bit numbers; anything outside finds no zone.
    const double prefix = std::round(ParseNumber(zip.substr(0, 3)));
    if (prefix < -32768 || prefix > 32767) return std::string();
    return TrimBlanks(zones.LookupUsZone(static_cast<int>(prefix)));
  }
  // The USA gives an empty zone without a lookup.
  if (letter == "I") return country == "USA" ? std::string() : TrimBlanks(zones.LookupIntlZone(country));
  return std::nullopt;
}
