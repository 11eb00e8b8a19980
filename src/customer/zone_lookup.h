#pragma once
// What the customer window needs of the postage zone tables: the zone of a zip prefix
// or of a country, and the country names for its lists.

#include <optional>
#include <string>
#include <vector>

class ZoneLookup {
 public:
  virtual ~ZoneLookup() = default;
  // The zone as text (callers trim it); empty when none is found.
  virtual std::string LookupUsZone(int prefix) = 0;
  virtual std::string LookupIntlZone(const std::string& country) = 0;
  // The country names of the international zone file in file order. May throw
  // std::exception when the file cannot be read.
  virtual std::vector<std::string> IntlCountryNames() = 0;
};

// Adapts any tables object with the same three operations (the postage tables of the
// order form, which the program hands in) without the customer folder depending on it.
template <class Tables>
class ZoneLookupOf : public ZoneLookup {
 public:
  explicit ZoneLookupOf(Tables& tables) : tables_(tables) {}
  std::string LookupUsZone(int prefix) override { return tables_.LookupUsZone(prefix); }
  std::string LookupIntlZone(const std::string& country) override { return tables_.LookupIntlZone(country); }
  std::vector<std::string> IntlCountryNames() override { return tables_.IntlCountryNames(); }

 private:
  Tables& tables_;
};

// The zone of a shipping-method letter, trimmed: for "N" and "U" the US zone of the
// zip code's first three digits, for "I" the international zone of a country other
// than the USA; empty when none is found, nothing for any other letter.
std::optional<std::string> ShipZoneOf(ZoneLookup& zones, const std::string& letter, const std::string& zip,
                                      const std::string& country);
