#pragma once
// Postage and handling: the postage table read at start-up, the zone lookups of
// the ship-to address, and the charge for a subtotal.

#include <string>
#include <vector>

#include "orderform/postage_files.h"

class AppCore;

class PostageTables {
 public:
  explicit PostageTables(AppCore& core) : core_(core) {}

  // Reads PostageFilePath into PostageTable. False only when the file is missing
  // (after its message): the program must end. A read error is reported and
  // start-up goes on with the records read.
  bool ReadPostageTable();
  // Checks that both zone files exist and reads their version characters. False
  // when one is missing (after its message): the program must end.
  bool CheckZoneFiles();

  // The zone of a three-digit zip prefix, as a decimal number with one leading
  // blank (callers trim it); empty when none matches, the file is missing or
  // could not be read (reported).
  std::string LookupUsZone(int prefix);
  // The one-character zone of the country, compared exactly (letter case counts);
  // empty when none matches, the file is missing or could not be read (reported).
  std::string LookupIntlZone(const std::string& country);
  // The country names of ZoneINTL.BIN in file order, for the customer window's
  // country lists; refreshes ZoneIntlVersion. Empty when the file is missing. Shows
  // no message: a read error throws FileFailure and a malformed record RecordError
  // (both std::runtime_error with the description), and the customer window reports
  // it in its own words.
  std::vector<std::string> IntlCountryNames();

  // Postage and handling in dollars for the subtotal (before the coupon credit)
  // and the customer's ShipCode; not rounded.
  double ComputePostage(double subtotal, const std::string& shipCode) const;

  std::vector<PostageRecord> PostageTable;
  std::string PostageTableVersion;
  std::string ZoneUsaVersion;
  std::string ZoneIntlVersion;

 private:
  AppCore& core_;
};
