// The postage table and the two zone tables, written with the program's own writers.

#include <algorithm>
#include <set>

#include "orderform/postage_files.h"
#include "sample_dir.h"

namespace {

// Builds 128 records: first 96 continental and first-class ones (2 letters × 8 zones × 6
// brackets), then 32 international ones (8 zones × 4 brackets). Each name is a letter followed by
// the zone digit, such as "N3" or "I8". Each bracket's upper bound equals the next bracket's lower
// bound.
std::vector<PostageRecord> PostageRecords() {
  std::vector<PostageRecord> records;
  // Continental delivery and first-class mail: charges in cents by subtotal bracket.
  const std::vector<std::pair<std::int16_t, std::int16_t>> brackets = {{0, 25},    {25, 50},   {50, 100},
                                                                       {100, 200}, {200, 500}, {500, 32000}};
  // The loops nest letter, then zone, then bracket, so the records run N1's six brackets through
  // N8's, then U1's through U8's.
  for (const char letter : {'N', 'U'}) {
    for (int zone = 1; zone <= 8; ++zone) {
      // The six charges for this zone, one per bracket, each rising linearly with the zone. For
      // zone 3 they are 500, 630, 825, 1100, 1650 and 2400 cents.
      const int base[] = {350 + 50 * zone,  450 + 60 * zone,   600 + 75 * zone,
                          800 + 100 * zone, 1200 + 150 * zone, 1800 + 200 * zone};
      for (std::size_t b = 0; b < brackets.size(); ++b) {
        // 'U' charges are half again the 'N' ones, and integer division truncates odd products:
        // zone 3's third bracket gives 825 * 3 / 2 = 1237. The largest value, zone 8's top
        // bracket, is 3400 * 3 / 2 = 5100, which fits the 16-bit field.
        const int cents = letter == 'N' ? base[b] : base[b] * 3 / 2;
        // Adding a char to a std::string gives the letter followed by the digits, so 'N' with zone
        // 3 becomes "N3".
        records.push_back({letter + std::to_string(zone), brackets[b].first, brackets[b].second,
                           static_cast<std::int16_t>(cents)});
      }
    }
  }
  // International air mail: whole dollars. The table ends with these records, and
  // above the top bracket the charge grows with the subtotal against its upper bound (400).
  const std::vector<std::pair<std::int16_t, std::int16_t>> intlBrackets = {{0, 50},
                                                                           {50, 100},
                                                                           {100, 200},
                                                                           {200, 400}};
  // These are appended after all the 'N' and 'U' records, which puts them at the end of the table
  // as the comment above requires.
  for (int zone = 1; zone <= 8; ++zone) {
    // The four charges in dollars for this zone: zone 1 gives 15, 22, 34 and 54, and zone 8 gives
    // 36, 50, 76 and 117.
    const int dollars[] = {12 + 3 * zone, 18 + 4 * zone, 28 + 6 * zone, 45 + 9 * zone};
    for (std::size_t b = 0; b < intlBrackets.size(); ++b)
      records.push_back({'I' + std::to_string(zone), intlBrackets[b].first, intlBrackets[b].second,
                         static_cast<std::int16_t>(dollars[b])});
  }
  return records;
}

// Three-digit zip prefixes by state, with the zone as seen from our warehouse in Wisconsin.
struct PrefixRange {
  // An inclusive span of three-digit prefixes, from first to last, all sharing one zone from 1 to
  // 8.
  int first, last, zone;
};

// Expands each range into one record per used prefix. Prefixes that fall outside every range, such
// as 1 to 4 or 90 to 99, get no record at all.
std::vector<ZoneUsaRecord> ZoneUsaRecords() {
  // The ranges are listed in ascending order and never overlap, so the loop below emits the
  // records sorted by prefix, each prefix at most once.
  const std::vector<PrefixRange> ranges = {
      {5, 5, 5},     {6, 9, 8},     {10, 27, 5},   {28, 29, 5},   {30, 38, 5},   {39, 49, 6},   {50, 59, 5},
      {60, 69, 5},   {70, 89, 5},   {100, 149, 5}, {150, 196, 4}, {197, 199, 5}, {200, 205, 5}, {206, 219, 5},
      {220, 246, 5}, {247, 268, 4}, {270, 289, 5}, {290, 299, 5}, {300, 319, 5}, {320, 339, 6}, {341, 349, 6},
      {350, 369, 5}, {370, 385, 4}, {386, 397, 5}, {398, 399, 5}, {400, 427, 4}, {430, 459, 3}, {460, 479, 3},
      {480, 499, 3}, {500, 528, 3}, {530, 539, 1}, {540, 549, 2}, {550, 567, 3}, {570, 577, 4}, {580, 588, 4},
      {590, 599, 6}, {600, 629, 2}, {630, 658, 3}, {660, 679, 4}, {680, 693, 4}, {700, 714, 5}, {716, 729, 4},
      {730, 749, 5}, {750, 769, 5}, {770, 799, 6}, {800, 816, 5}, {820, 831, 5}, {832, 838, 7}, {840, 847, 6},
      {850, 865, 7}, {870, 884, 6}, {889, 898, 7}, {900, 961, 8}, {967, 969, 8}, {970, 979, 8}, {980, 994, 8},
      {995, 999, 8}};
  // Prefixes the postal service does not use.
  const std::set<int> unused = {213, 269, 343, 345, 348, 353, 419, 428, 429, 517, 518, 519, 529, 533,
                                536, 552, 568, 578, 579, 589, 621, 632, 642, 643, 659, 663, 682, 715,
                                732, 742, 771, 817, 818, 819, 839, 848, 849, 854, 858, 861, 862, 866,
                                867, 868, 869, 876, 886, 887, 888, 892, 896, 899, 909, 929, 987};
  std::vector<ZoneUsaRecord> records;
  // Both bounds are included, so {28, 29, 5} yields prefixes 28 and 29, both in zone 5. Unused
  // prefixes are skipped inside a range: {341, 349, 6} yields 341, 342, 344, 346, 347 and 349.
  for (const PrefixRange& range : ranges)
    for (int prefix = range.first; prefix <= range.last; ++prefix)
      if (!unused.count(prefix))
        records.push_back({static_cast<std::int16_t>(prefix), static_cast<std::int16_t>(range.zone)});
  return records;
}

std::vector<ZoneIntlRecord> ZoneIntlRecords() {
  // The 72 countries are grouped by zone rather than by name. Each zone is held as one-digit text,
  // where the USA table holds a number.
  const std::vector<std::pair<const char*, const char*>> countries = {{"Canada", "1"},
                                                                      {"Mexico", "2"},
                                                                      {"Bermuda", "2"},
                                                                      {"United Kingdom", "3"},
                                                                      {"Ireland", "3"},
                                                                      {"France", "3"},
                                                                      {"Germany", "3"},
                                                                      {"Netherlands", "3"},
                                                                      {"Belgium", "3"},
                                                                      {"Luxembourg", "3"},
                                                                      {"Switzerland", "3"},
                                                                      {"Austria", "3"},
                                                                      {"Denmark", "3"},
                                                                      {"Norway", "3"},
                                                                      {"Sweden", "3"},
                                                                      {"Finland", "3"},
                                                                      {"Iceland", "3"},
                                                                      {"Spain", "3"},
                                                                      {"Portugal", "3"},
                                                                      {"Italy", "3"},
                                                                      {"Greece", "3"},
                                                                      {"Poland", "4"},
                                                                      {"Czech Republic", "4"},
                                                                      {"Slovakia", "4"},
                                                                      {"Hungary", "4"},
                                                                      {"Romania", "4"},
                                                                      {"Bulgaria", "4"},
                                                                      {"Croatia", "4"},
                                                                      {"Slovenia", "4"},
                                                                      {"Estonia", "4"},
                                                                      {"Latvia", "4"},
                                                                      {"Lithuania", "4"},
                                                                      {"Turkey", "4"},
                                                                      {"Cyprus", "4"},
                                                                      {"Malta", "4"},
                                                                      {"Japan", "5"},
                                                                      {"South Korea", "5"},
                                                                      {"Taiwan", "5"},
                                                                      {"Hong Kong", "5"},
                                                                      {"China", "5"},
                                                                      {"Singapore", "5"},
                                                                      {"Malaysia", "5"},
                                                                      {"Thailand", "5"},
                                                                      {"Philippines", "5"},
                                                                      {"Indonesia", "5"},
                                                                      {"India", "5"},
                                                                      {"Vietnam", "5"},
                                                                      {"Australia", "6"},
                                                                      {"New Zealand", "6"},
                                                                      {"Brazil", "7"},
                                                                      {"Argentina", "7"},
                                                                      {"Chile", "7"},
                                                                      {"Colombia", "7"},
                                                                      {"Peru", "7"},
                                                                      {"Venezuela", "7"},
                                                                      {"Ecuador", "7"},
                                                                      {"Uruguay", "7"},
                                                                      {"Costa Rica", "7"},
                                                                      {"Panama", "7"},
                                                                      {"Guatemala", "7"},
                                                                      {"Jamaica", "7"},
                                                                      {"Bahamas", "7"},
                                                                      {"Trinidad and Tobago", "7"},
                                                                      {"Dominican Republic", "7"},
                                                                      {"Israel", "8"},
                                                                      {"Saudi Arabia", "8"},
                                                                      {"United Arab Emirates", "8"},
                                                                      {"Egypt", "8"},
                                                                      {"South Africa", "8"},
                                                                      {"Kenya", "8"},
                                                                      {"Nigeria", "8"},
                                                                      {"Morocco", "8"}};
  std::vector<ZoneIntlRecord> records;
  // Each pair's structured binding hands both C strings straight to the record's initializer.
  for (const auto& [name, zone] : countries) records.push_back({name, zone});
  // The customer window lists the countries in file order, so the file is alphabetical.
  std::sort(records.begin(), records.end(),
            [](const ZoneIntlRecord& a, const ZoneIntlRecord& b) { return a.country < b.country; });
  // After the sort, the records are in name order, for example "Iceland" before "Ireland" and
  // "South Africa" before "South Korea". Every name appears once, so the unstable sort leaves no
  // ties to reorder.
  return records;
}

}  // namespace

// The file names are appended to dir directly, so dir must already end with a path separator:
// "sample/" gives "sample/Postage.BIN". Because && short-circuits, a failed postage write stops
// the zone files from being attempted, and the result is true only when all three writes succeed.
bool WriteShippingTables(const std::string& dir) {
  return WritePostageFile(dir + "Postage.BIN", "3", PostageRecords()) &&
         WriteZoneUsaFile(dir + "ZoneUSA.BIN", "2", ZoneUsaRecords()) &&
         WriteZoneIntlFile(dir + "ZoneINTL.BIN", "2", ZoneIntlRecords());
}
