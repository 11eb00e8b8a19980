/*
 * Draws a large, repeatable sample order form and a saved order against it. BuildCatalogue turns
 * one seeded SampleRandom into sections of groups of series, each with prices, flags and draws for
 * the two month indexes 0 and 1. FormBuilder turns a catalogue into FormRow entries for one month,
 * advancing issue and volume numbers by the month and giving every item an eight-character code.
 * MakeOrderForm emits the fixed-seed catalogue and then, through AppendBackIssues, further volumes
 * from other seeds until the requested row count is reached. MakeSavedOrder picks quantities from
 * those rows by a hash of each title.
 */
#include <cmath>
#include <tuple>

#include "catalog_words.h"
#include "sample_dir.h"

namespace {

// Each bit k matches form.messages[k] as set up in MakeOrderForm, so kOversized is the
// ships-separately message and kNoDiscount the last one; a row's flags byte can carry several bits
// at once.
constexpr std::uint8_t kAdult = 1;       // message 1
constexpr std::uint8_t kNewTitle = 2;    // message 2
constexpr std::uint8_t kReturnable = 4;  // message 3
constexpr std::uint8_t kLimited = 8;     // message 4
constexpr std::uint8_t kPriceMayChange = 16;
constexpr std::uint8_t kOversized = 32;
constexpr std::uint8_t kVariant = 64;
constexpr std::uint8_t kNoDiscount = 128;

// Chooses how EmitSeries numbers an offering: issues, volumes, cover dates or the fixed issue text
// of a product.
enum class Cadence { Ongoing, Mini, Collection, Manga, Monthly, Quarterly, Product };

// One title line of the catalogue. The two-entry arrays are drawn once per month index, 0 and 1,
// and FormBuilder reads them through its month.
struct Series {
  std::string title;
  Cadence cadence = Cadence::Ongoing;
  int base = 1;  // issue or volume offered in month 0
  int miniLength = 0;
  double cover = 0;
  std::uint8_t flags = 0;
  int launchMonth = -1;  // a series that starts in that month
  bool skip[2] = {};
  bool variant[2] = {};
  bool incentive[2] = {};
  bool priceChange[2] = {};
  bool numbered = false;  // magazine issues written as numbers
  bool hardcover = false;
  bool priceTba = false;   // no price yet: a row of kind 6
  bool resolicit = false;  // offered again, after the group's resolicitation note
  std::string issueText;   // products
  std::string productDescription;
  int magazineGroup = 0;
};

// When spotlight is set, EmitSection may add one feature row for the group.
struct Group {
  std::string heading;
  std::string note;  // a plain text row under the heading
  bool spotlight = false;
  std::vector<Series> series;
};

struct Section {
  std::string heading;
  std::string warning;  // a red text row
  std::string note;
  double discount = 0.4;
  std::vector<Group> groups;
};

// Walks the entries, subtracting each weight from the roll until the roll falls below one. With
// weights 10, 55, 25, 7 and 3, a roll of 30 passes the first (30 - 10 = 20) and picks the second
// price. The last entry is returned if the roll is never below a weight.
double PickPrice(SampleRandom& random, const std::vector<std::pair<double, int>>& weighted) {
  int total = 0;
  for (const auto& entry : weighted) total += entry.second;
  int roll = random.Below(total);
  for (const auto& entry : weighted) {
    if (roll < entry.second) return entry.first;
    roll -= entry.second;
  }
  return weighted.back().first;
}

// The incentive cover is drawn only for a month that already has a variant.
void DrawMonthly(SampleRandom& random, Series& s, int skipPercent) {
  for (int m = 0; m < 2; ++m) {
    s.skip[m] = random.Percent(skipPercent);
    s.variant[m] = random.Percent(15);
    s.incentive[m] = s.variant[m] && random.Percent(20);
    s.priceChange[m] = random.Percent(2);
  }
}

// The number and order of draws here are part of the catalogue: adding or moving one changes every
// title and price drawn after it. A miniseries starts somewhere within its run. An ongoing series
// starts at issue 2 or later, and a few get a launchMonth that restarts them at issue 1.
Series MakeComic(SampleRandom& random, std::vector<std::string>& used, bool mature) {
  Series s;
  s.title = MakeSeriesTitle(random, used);
  s.cover = mature ? PickPrice(random, {{3.99, 4}, {4.99, 4}, {6.99, 2}})
                   : PickPrice(random, {{2.99, 10}, {3.99, 55}, {4.99, 25}, {5.99, 7}, {7.99, 3}});
  if (random.Percent(20)) {
    s.cadence = Cadence::Mini;
    s.miniLength = random.Pick(std::vector<int>{4, 5, 6, 8, 12});
    s.base = random.Between(1, s.miniLength);
  } else {
    s.base = random.Between(2, 180);
    if (random.Percent(4)) s.launchMonth = random.Below(2);
  }
  if (mature) s.flags |= kAdult;
  if (random.Percent(3)) s.flags |= kLimited;
  DrawMonthly(random, s, 10);
  s.resolicit = random.Percent(2);
  return s;
}

constexpr std::uint32_t kCatalogueSeed = 20261101;

// All draws come from one SampleRandom seeded here, in a fixed sequence. MakeOrderForm uses one
// seed for both months, so the two forms list the same series, with later issues in month 1.
std::vector<Section> BuildCatalogue(std::uint32_t seed) {
  SampleRandom random(seed);
  std::vector<std::string> used;
  std::vector<Section> sections;

  const std::vector<std::string> publishers = {
      "ARGENT COMICS",      "BLUE HERON PRESS",    "NIGHTWATCH COMICS",      "PARALLAX PUBLISHING",
      "RED KESTREL COMICS", "TIDEWATER COMICS",    "IRONCLAD ENTERTAINMENT", "MOONGATE STUDIOS",
      "BRASS MONKEY PRESS", "GRANITE CITY COMICS", "COPPERLINE COMICS",      "WHIRLIGIG PRESS"};

  Section comics{"COMICS", "", "Titles in red are first issues, new series or price changes.", 0.40, {}};
  for (std::size_t p = 0; p < publishers.size(); ++p) {
    Group group{publishers[p], "", true, {}};
    // Every fourth publisher from the second on (indexes 1, 5 and 9) is returnable: all its comics
    // get kReturnable, and its group gets a note.
    const bool returnable = p % 4 == 1;
    if (returnable) group.note = "All periodical titles from this publisher are returnable.";
    // Each publisher gets at least 136 comics. The trading cards, posters and collections below
    // index into that list, up to index 26.
    const int count = random.Between(136, 156);
    for (int i = 0; i < count; ++i) {
      Series s = MakeComic(random, used, false);
      if (returnable) s.flags |= kReturnable;
      group.series.push_back(s);
    }
    comics.groups.push_back(group);
  }

  Section mature{"MATURE READERS",
                 "ADULT MATERIAL - YOU MUST BE 18 OR OLDER TO ORDER FROM THIS SECTION",
                 "",
                 0.40,
                 {}};
  {
    Group group;
    for (int i = 0; i < 60; ++i) group.series.push_back(MakeComic(random, used, true));
    mature.groups.push_back(group);
  }

  // Collected editions reuse the titles of the comics, as a publisher's trade line does.
  Section collections{"GRAPHIC NOVELS & COLLECTED EDITIONS",
                      "",
                      "TP = trade paperback, HC = hardcover.",
                      0.35,
                      {}};
  // Only the first eight publishers have collections. Each takes every second comic title, up to
  // 42, and adds " HC" or " TP", which EmitSeries later strips by its three characters.
  for (std::size_t p = 0; p < 8; ++p) {
    Group group{publishers[p], "", false, {}};
    const auto& source = comics.groups[p].series;
    for (std::size_t i = 0; i < source.size() && group.series.size() < 42; i += 2) {
      Series s;
      s.cadence = Cadence::Collection;
      s.hardcover = random.Percent(25);
      s.title = source[i].title + (s.hardcover ? " HC" : " TP");
      s.base = random.Between(1, 9);
      s.cover = s.hardcover ? PickPrice(random, {{29.99, 3}, {34.99, 3}, {39.99, 2}, {49.99, 1}})
                            : PickPrice(random, {{14.99, 3}, {16.99, 3}, {17.99, 2}, {19.99, 2}, {24.99, 1}});
      if (s.hardcover) s.flags |= kOversized;
      for (int m = 0; m < 2; ++m) s.skip[m] = random.Percent(45);
      group.series.push_back(s);
    }
    collections.groups.push_back(group);
  }

  Section manga{"MANGA", "", "Manga volumes read right to left.", 0.35, {}};
  for (const char* imprint : {"KAZEMORI BOOKS", "DAYBREAK MANGA", "PAPER LANTERN MANGA"}) {
    Group group{imprint, "", false, {}};
    for (int i = 0; i < 58; ++i) {
      Series s;
      s.cadence = Cadence::Manga;
      s.title = MakeMangaTitle(random, used);
      s.base = random.Between(1, 30);
      s.cover = PickPrice(random, {{9.99, 3}, {10.99, 3}, {12.99, 2}, {13.99, 1}});
      for (int m = 0; m < 2; ++m) s.skip[m] = random.Percent(20);
      group.series.push_back(s);
    }
    manga.groups.push_back(group);
  }

  Section magazines{"MAGAZINES", "", "", 0.30, {}};
  const std::vector<std::string> magazineGroups = {"ENTERTAINMENT & FILM",
                                                   "SCIENCE FICTION & FANTASY",
                                                   "GAMING",
                                                   "HOBBY & COLLECTING",
                                                   "MODELS & MINIATURES",
                                                   "SPORTS",
                                                   "ANIME & ANIMATION",
                                                   "MUSIC"};
  for (std::size_t g = 0; g < magazineGroups.size(); ++g) {
    Group group{magazineGroups[g], "", false, {}};
    for (int i = 0; i < 62; ++i) {
      Series s;
      s.magazineGroup = static_cast<int>(g);
      s.title = MakeMagazineTitle(random, s.magazineGroup, false, used);
      const bool quarterly = s.title.find("QUARTERLY") != std::string::npos;
      s.cadence = quarterly ? Cadence::Quarterly : Cadence::Monthly;
      s.numbered = !quarterly && random.Percent(20);
      s.base = random.Between(12, 420);
      s.cover = PickPrice(random, {{5.99, 3}, {6.99, 3}, {7.99, 3}, {8.99, 2}, {9.99, 2}, {12.99, 1}, {14.99, 1}});
      if (random.Percent(8)) s.flags |= kReturnable;
      // A quarterly appears in exactly one of the two months: even positions skip month 0, and odd
      // positions skip month 1.
      for (int m = 0; m < 2; ++m) s.skip[m] = quarterly ? (m == 0) == (i % 2 == 0) : random.Percent(8);
      group.series.push_back(s);
    }
    magazines.groups.push_back(group);
  }

  Section adultMagazines{"ADULT MAGAZINES",
                         "ADULTS ONLY - THESE ITEMS ARE SOLD ONLY TO CUSTOMERS 18 OR OLDER",
                         "",
                         0.25,
                         {}};
  {
    Group group;
    for (int i = 0; i < 64; ++i) {
      Series s;
      s.title = MakeMagazineTitle(random, 0, true, used);
      s.cadence = Cadence::Monthly;
      s.numbered = random.Percent(30);
      s.base = random.Between(20, 300);
      s.cover = PickPrice(random, {{7.99, 2}, {9.99, 3}, {12.99, 2}, {14.99, 1}});
      s.flags = kAdult;
      for (int m = 0; m < 2; ++m) s.skip[m] = random.Percent(8);
      group.series.push_back(s);
    }
    adultMagazines.groups.push_back(group);
  }

  Section games{"TRADING CARDS & GAMES",
                "",
                "Items in green have no price yet; the publisher sets it at shipping.",
                0.30,
                {}};
  // Products leave all other Series fields at their defaults, so games and posters get skips only
  // from the loops below, and supplies and exclusives appear in both months.
  auto product = [](const std::string& title, const std::string& issue, double cover, std::uint8_t flags,
                    const std::string& description) {
    Series s;
    s.cadence = Cadence::Product;
    s.title = title;
    s.issueText = issue;
    s.cover = cover;
    s.flags = flags;
    s.productDescription = description;
    return s;
  };
  {
    Group cards{"TRADING CARDS", "", false, {}};
    for (std::size_t i = 0; i < 12; ++i) {
      const std::string line =
          comics.groups[i].series[3].title + " TRADING CARDS SERIES " + std::to_string(2 + i % 3);
      // Indexes 3, 7 and 11 have no price yet, so both their box and pack become kind '6' rows.
      const bool tba = i % 4 == 3;
      Series box = product(line, "HOBBY BOX", tba ? 0 : PickPrice(random, {{59.99, 1}, {89.99, 2}, {119.99, 1}}),
                           tba ? kPriceMayChange : 0, "24 packs of 8 cards, with one autographed card per box.");
      box.priceTba = tba;
      cards.series.push_back(box);
      Series pack = product(line, "RETAIL PACK", tba ? 0 : 4.99, tba ? kPriceMayChange : 0,
                            "8 cards per pack, including one foil card.");
      pack.priceTba = tba;
      cards.series.push_back(pack);
    }
    games.groups.push_back(cards);

    Group ccg{"COLLECTIBLE CARD GAMES", "", false, {}};
    for (const char* name :
         {"REALMS OF ASH", "STARWAKE", "KAIJU CLASH", "RUNECASTERS", "UNDERVAULT", "SKY CORSAIRS"}) {
      const std::string base = std::string(name) + " CARD GAME";
      ccg.series.push_back(product(base + " BOOSTER BOX", "36 PACKS", 119.99, 0, "36 booster packs of 15 cards."));
      ccg.series.push_back(product(base + " BOOSTER PACK", "PACK", 3.99, 0, "15 random cards, one of them rare."));
      ccg.series.push_back(
          product(base + " STARTER DECK", "DECK", 14.99, 0, "A ready-to-play 60-card deck with rules."));
      Series mat =
          product(base + " DELUXE PLAYMAT", "MAT", 0, kPriceMayChange, "Rubber-backed playmat, 24 by 14 inches.");
      mat.priceTba = true;
      ccg.series.push_back(mat);
    }
    games.groups.push_back(ccg);

    Group rpg{"ROLEPLAYING GAMES", "", false, {}};
    for (const char* world :
         {"IRONWOOD", "THE SHATTERED COAST", "NEON DOMINION", "HOLLOW STARS", "SEVEN LANTERNS"}) {
      const std::string w = world;
      rpg.series.push_back(
          product(w + " CORE RULEBOOK HC", "HC", 49.99, kOversized, "Everything needed to play, in 320 pages."));
      rpg.series.push_back(
          product(w + " GAME MASTER SCREEN", "SCREEN", 19.99, 0, "Four-panel screen with a 32-page booklet."));
      rpg.series.push_back(
          product(w + " BESTIARY HC", "HC", 39.99, kOversized, "Two hundred creatures with full statistics."));
      rpg.series.push_back(product(w + " DICE SET", "SET", 12.99, 0, "Seven polyhedral dice in a tin."));
    }
    games.groups.push_back(rpg);

    Group board{"BOARD GAMES", "", false, {}};
    for (const char* name :
         {"HARBOR MASTERS", "LIGHTHOUSE KEEPERS", "CANALS OF MARS", "THE WYRM'S TREASURY", "CASTLE SIEGE",
          "SPACE FREIGHTER", "MUSEUM HEIST", "HAMLET BUILDERS", "CLOCKWORK CITY", "PIRATES OF THE CLOUD SEA"}) {
      board.series.push_back(product(std::string(name) + " BOARD GAME", "GAME",
                                     PickPrice(random, {{39.99, 2}, {59.99, 2}, {79.99, 1}}), kOversized,
                                     "For 2 to 5 players, ages 10 and up; about 60 minutes a game."));
    }
    games.groups.push_back(board);
  }
  // The skip draws come after all games are built, so adding a product also shifts these draws.
  for (auto& group : games.groups)
    for (auto& s : group.series)
      for (int m = 0; m < 2; ++m) s.skip[m] = random.Percent(10);

  Section posters{"POSTERS, CALENDARS & APPAREL", "", "", 0.35, {}};
  {
    Group prints{"POSTERS & PRINTS", "", false, {}};
    Group calendars{"2027 CALENDARS", "", false, {}};
    Group shirts{"T-SHIRTS", "", false, {}};
    for (std::size_t p = 0; p < publishers.size(); ++p) {
      const auto& source = comics.groups[p].series;
      for (int k = 0; k < 4; ++k)
        prints.series.push_back(product(source[static_cast<std::size_t>(5 + k * 7)].title + " POSTER", "24X36",
                                        PickPrice(random, {{9.99, 2}, {12.99, 2}, {19.99, 1}}), kOversized,
                                        "Full-color poster, shipped rolled in a tube."));
      calendars.series.push_back(product("2027 " + source[11].title + " WALL CALENDAR", "CALENDAR", 16.99,
                                         kOversized, "Twelve months of art from the series, 12 by 12 inches."));
      const std::string shirt = source[2].title + " LOGO T-SHIRT";
      for (const char* size : {"M", "L", "XL"})
        shirts.series.push_back(product(shirt, size, 19.99, 0, "Black cotton T-shirt with the series logo."));
    }
    posters.groups = {prints, calendars, shirts};
    for (auto& group : posters.groups)
      for (auto& s : group.series)
        for (int m = 0; m < 2; ++m) s.skip[m] = random.Percent(10);
  }

  // A zero section discount and kNoDiscount on every item both give cover price.
  Section supplies{"STORAGE SUPPLIES", "", "Supplies are sold at cover price.", 0, {}};
  {
    Group group;
    const std::vector<std::tuple<const char*, const char*, double, std::uint8_t>> items = {
        {"CURRENT COMIC BAGS (PACK OF 100)", "PACK", 6.99, 0},
        {"CURRENT COMIC BOARDS (PACK OF 100)", "PACK", 9.99, 0},
        {"SILVER AGE COMIC BAGS (PACK OF 100)", "PACK", 6.99, 0},
        {"SILVER AGE COMIC BOARDS (PACK OF 100)", "PACK", 9.99, 0},
        {"GOLDEN AGE COMIC BAGS (PACK OF 100)", "PACK", 7.49, 0},
        {"MAGAZINE BAGS (PACK OF 100)", "PACK", 8.99, 0},
        {"MAGAZINE BOARDS (PACK OF 100)", "PACK", 12.99, 0},
        {"TRADE PAPERBACK BAGS (PACK OF 50)", "PACK", 7.99, 0},
        {"POLYESTER COMIC SLEEVES (PACK OF 50)", "PACK", 24.99, 0},
        {"SHORT COMIC STORAGE BOX", "BOX", 5.99, kOversized},
        {"LONG COMIC STORAGE BOX", "BOX", 6.99, kOversized},
        {"MAGAZINE STORAGE BOX", "BOX", 6.99, kOversized},
        {"COMIC DIVIDERS (PACK OF 25)", "PACK", 8.99, 0},
        {"TOPLOADER CARD HOLDERS (PACK OF 25)", "PACK", 4.99, 0},
        {"PENNY CARD SLEEVES (PACK OF 100)", "PACK", 1.49, 0},
        {"9-POCKET BINDER PAGES (PACK OF 100)", "PACK", 19.99, 0},
        {"3-RING CARD ALBUM", "ALBUM", 12.99, 0},
        {"ACID-FREE TISSUE SHEETS (PACK OF 100)", "PACK", 11.99, 0},
        {"COMIC DISPLAY FRAME", "FRAME", 14.99, kOversized}};
    for (const auto& [title, issue, cover, flags] : items)
      group.series.push_back(product(title, issue, cover, static_cast<std::uint8_t>(flags | kNoDiscount),
                                     "Archival quality, acid free."));
    supplies.groups.push_back(group);
  }

  Section exclusives{"QUARNWICK ONLINE EXCLUSIVES",
                     "",
                     "Offered only to customers who order with this program.",
                     0,
                     {}};
  {
    Group group;
    group.series.push_back(product("QUARNWICK 2027 DESK CALENDAR", "CALENDAR", 9.99, kNoDiscount,
                                   "Our own desk calendar with a cover from a different publisher each month."));
    group.series.push_back(product("QUARNWICK LOGO MUG", "MUG", 7.99, kNoDiscount, "Stoneware mug, 12 ounces."));
    // The free catalogue is a kind '6' row with "FREE" in its title, which is what MakeSavedOrder
    // looks for.
    Series catalog = product("QUARNWICK MONTHLY CATALOG (FREE WITH ORDER)", "CATALOG", 0, 0,
                             "Next month's catalogue of everything we offer, free with any order.");
    catalog.priceTba = true;
    group.series.push_back(catalog);
    group.series.push_back(product("QUARNWICK TOTE BAG", "BAG", 12.99, kNoDiscount | kLimited,
                                   "Canvas tote bag; while supplies last."));
    exclusives.groups.push_back(group);
  }

  // The section order here is the order in which they appear on the form.
  return {comics, mature, collections, manga, magazines, adultMagazines, games, posters, supplies, exclusives};
}

// Mixes the text's bytes into a multiply-xor hash, then xors in month * 7919. Month 0 leaves the
// text's hash unchanged, so MakeSavedOrder's choice depends on the title alone.
std::uint32_t Seed(const std::string& text, int month) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash ^ static_cast<std::uint32_t>(month * 7919);
}

// Products are offered new each month; only periodicals and their collections have back issues.
bool HasBackIssues(const Section& section) {
  // In the built catalogue, this keeps comics, mature readers, collections, manga and both
  // magazine sections. It drops games, posters, supplies and exclusives, which hold only products.
  for (const Group& group : section.groups)
    for (const Series& s : group.series)
      if (s.cadence != Cadence::Product) return true;
  return false;
}

// A cover date `monthsBefore` months before January 2027, as magazines print it.
std::string CoverDate(int monthsBefore, bool quarterly) {
  static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  // The index counts months from year zero, minus monthsBefore, and splits into a year and a
  // zero-based month, so a negative monthsBefore gives a later date.
  const int index = 2027 * 12 - monthsBefore;
  const int year = index / 12;
  const int month = index % 12;
  if (!quarterly) return std::string(kMonths[month]) + " " + std::to_string(year);
  // Winter spans the turn of the year and takes the year of its January.
  static const char* const kSeasons[] = {"WINTER", "SPRING", "SUMMER", "FALL"};
  // Month indexes 11, 0 and 1 give winter, 2 to 4 spring, 5 to 7 summer and 8 to 10 fall. Month 11
  // becomes (11 + 1) % 12 / 3 = 0, and only it moves to the next year.
  const int season = (month + 1) % 12 / 3;
  return std::string(kSeasons[season]) + " " + std::to_string(month == 11 ? year + 1 : year);
}

// Volume 1 is the month's own catalogue; later volumes are back issues, with product
// codes, descriptions and cover dates of their own.
class FormBuilder {
 public:
  // Volume 1 has salt 0 and monthsBack 0, so the month's own catalogue is seeded by title and
  // month alone. Each further volume changes its random draws and moves its cover dates one month
  // further back.
  FormBuilder(OrderForm& form, int month, int volume = 1)
      : form_(form),
        month_(month),
        monthsBack_(volume - 1),
        salt_(static_cast<std::uint32_t>(volume - 1) * 104729u),
        codePrefix_(CodePrefix(month, volume)) {}

  // Text rows get eight blanks as their code, the same width as an item code, and no price.
  void Text(char kind, const std::string& title, const std::string& description = {}) {
    FormRow row;
    row.kind = kind;
    row.code = std::string(8, ' ');
    row.title = title;
    row.description = description;
    form_.rows.push_back(row);
  }

  void Item(const Series& s, double discount, const std::string& issue, std::uint8_t extraFlags, bool red,
            const std::string& description, bool asNumber = false) {
    FormRow row;
    // Item numbers run per builder, so each volume's codes start again at 0001 under a prefix of
    // their own.
    row.code = codePrefix_ + Digits(++itemNumber_);
    row.title = s.title;
    row.issue = issue;
    row.issueAsNumber = asNumber;
    row.flags = static_cast<std::uint8_t>(s.flags | extraFlags);
    // A price-to-be-announced row leaves cover and our price at their defaults and is never red.
    if (s.priceTba) {
      row.kind = '6';
    } else {
      row.kind = red ? '4' : '3';
      row.cover = static_cast<float>(s.cover);
      const double rate = (row.flags & kNoDiscount) ? 0 : discount;
      // Our price is rounded to cents: a 3.99 cover at 40 percent off is 399 × 0.6 = 239.4, which
      // rounds to 239, so 2.39.
      row.our = static_cast<float>(std::round(s.cover * 100 * (1 - rate)) / 100);
    }
    row.description = description;
    form_.rows.push_back(row);
  }

  void EmitSeries(const Series& s, double discount) {
    // A new generator is seeded per title, product text and month, so a series' descriptions do
    // not depend on how many series come before it, and they are seeded differently in the two
    // months.
    SampleRandom random(Seed(s.title + s.issueText, month_) ^ salt_);
    const bool mature = s.flags & kAdult;
    switch (s.cadence) {
      case Cadence::Ongoing:
      case Cadence::Mini: {
        // An ongoing issue is base plus month, and a launched series restarts at 1 in its launch
        // month. A miniseries cycles through its run: base 4 of 4 in month 1 gives (4 + 1 - 1) % 4
        // + 1 = 1, a new "#1 (OF 4)" that is red and flagged as a new title.
        int issue = s.base + month_;
        if (s.launchMonth >= 0) issue = month_ - s.launchMonth + 1;
        if (s.cadence == Cadence::Mini) issue = (s.base + month_ - 1) % s.miniLength + 1;
        const bool first = issue == 1;
        std::string text = "#" + std::to_string(issue);
        if (s.cadence == Cadence::Mini) text += " (OF " + std::to_string(s.miniLength) + ")";
        const std::string description = ComicDescription(random, s.title, issue, first, mature);
        // Red marks a first issue or a month with a price change, as the comics section's note
        // says.
        const bool red = first || s.priceChange[month_];
        const std::uint8_t newFlag = first ? kNewTitle : 0;
        if (s.variant[month_]) {
          // Cover variants use a fixed 40 percent discount instead of the section's, and the
          // incentive cover is also marked limited.
          Item(s, 0.40, text + " CVR A", newFlag, red, description);
          Item(s, 0.40, text + " CVR B", newFlag | kVariant, red, VariantDescription(random));
          if (s.incentive[month_])
            Item(s, 0.40, text + " 1:25 INCENTIVE CVR", newFlag | kVariant | kLimited, red,
                 VariantDescription(random));
        } else {
          Item(s, discount, text, newFlag, red, description);
        }
        break;
      }
      case Cadence::Collection: {
        const int volume = s.base + month_;
        Item(s, discount, "VOL " + std::to_string(volume), 0, false,
             CollectionDescription(random, s.title.substr(0, s.title.size() - 3), volume, s.hardcover));
        break;
      }
      case Cadence::Manga: {
        const int volume = s.base + month_;
        Item(s, discount, "VOL " + std::to_string(volume), 0, false, MangaDescription(random, s.title, volume));
        break;
      }
      case Cadence::Monthly:
      case Cadence::Quarterly: {
        std::string issue;
        // Numbered magazines count issues from base. The others print a date 1 - month +
        // monthsBack months before the reference month, so month 1 is one month later than month
        // 0, and each back-issue volume is one month earlier.
        if (s.numbered) {
          issue = std::to_string(s.base + month_);
        } else {
          // Magazines carry the next month's cover date.
          issue = CoverDate(1 - month_ + monthsBack_, s.cadence == Cadence::Quarterly);
        }
        // Some magazine rows get no description at all.
        const std::string description =
            random.Percent(92) ? MagazineDescription(random, s.magazineGroup, mature) : "";
        Item(s, discount, issue, 0, false, description, s.numbered);
        break;
      }
      case Cadence::Product:
        Item(s, discount, s.issueText, 0, false, s.productDescription);
        break;
    }
  }

  // Rows go out in a fixed order: section heading, warning and note; then, for each group, its
  // heading, its note, at most one spotlight, the offered series in catalogue order, and last the
  // resolicited ones behind their warning row.
  void EmitSection(const Section& section, SampleRandom& spotlightRandom) {
    Text('1', section.heading);
    if (!section.warning.empty()) Text('5', section.warning);
    if (!section.note.empty()) Text('7', section.note);
    for (const Group& group : section.groups) {
      if (!group.heading.empty()) Text('2', group.heading);
      if (!group.note.empty()) Text('7', group.note);
      if (group.spotlight) {
        for (const Series& s : group.series) {
          // Only the first offered ongoing series without a launch month at issue 50 or higher is
          // spotlighted; a group with none gets no spotlight row.
          if (s.cadence == Cadence::Ongoing && s.launchMonth < 0 && Offered(s) && IssueOf(s) >= 50) {
            Text('8', "SPOTLIGHT: " + s.title + " #" + std::to_string(IssueOf(s)),
                 SpotlightLine(spotlightRandom, s.title, IssueOf(s)));
            break;
          }
        }
      }
      bool anyResolicited = false;
      for (const Series& s : group.series) {
        if (!Offered(s)) continue;
        if (s.resolicit) {
          // Resolicited series are held back here so that they follow the warning row at the end
          // of the group.
          anyResolicited = true;
          continue;
        }
        EmitSeries(s, section.discount);
      }
      if (anyResolicited) {
        Text('5', "RESOLICITED - THE FOLLOWING TITLES HAVE NEW SHIP DATES");
        for (const Series& s : group.series)
          if (Offered(s) && s.resolicit) EmitSeries(s, section.discount);
      }
    }
  }

  // A series is offered when it is not skipped that month and, if it has a launch month, only from
  // that month on.
  bool Offered(const Series& s) const {
    if (s.skip[month_]) return false;
    return s.launchMonth < 0 || s.launchMonth <= month_;
  }

  // Ignores launches and miniseries numbering, which is why the spotlight check uses it only for
  // ongoing series without a launch month.
  int IssueOf(const Series& s) const { return s.base + month_; }

 private:
  // Keeps the last `width` digits and pads with zeros on the left: 7 gives "0007", 12345 gives
  // "2345", and 5 at width 2 gives "05".
  static std::string Digits(int n, std::size_t width = 4) {
    std::string digits = std::to_string(n);
    if (digits.size() > width) digits.erase(0, digits.size() - width);
    return std::string(width - digits.size(), '0') + digits;
  }

  // "DE26" for the month's own items; back issues "DV" and the volume, so that every
  // code of the form stays unique (a volume holds fewer than 10000 items, and a form
  // of 200000 rows fewer than 100 volumes).
  static std::string CodePrefix(int month, int volume) {
    // Every prefix has four characters, so every code has eight: "DE26" plus four digits, or
    // "DV12" plus four digits for volume 12 of month 1.
    if (volume == 1) return month == 0 ? "NO26" : "DE26";
    return std::string(1, month == 0 ? 'N' : 'D') + "V" + Digits(volume, 2);
  }

  OrderForm& form_;
  int month_;
  int monthsBack_;
  std::uint32_t salt_;
  std::string codePrefix_;
  int itemNumber_ = 0;
};

// Back-issue volumes after the month's catalogue, until the form holds `rows` rows:
// each volume draws a catalogue of its own and offers its periodicals.
void AppendBackIssues(OrderForm& form, int month, std::size_t rows) {
  // The row count is checked only before a volume starts, so the last volume may go past `rows`,
  // and a target at or below the current size adds no volume.
  for (int volume = 2; form.rows.size() < rows; ++volume) {
    FormBuilder builder(form, month, volume);
    builder.Text('1', "BACK ISSUES - VOLUME " + std::to_string(volume));
    builder.Text('7', "Back issues ship from our warehouse stock while it lasts.");
    // Each volume's catalogue is drawn afresh from a seed of its own, not from the month's
    // catalogue seed.
    SampleRandom spotlightRandom(Seed("spotlight", month) ^ Seed("volume", volume));
    for (const Section& section : BuildCatalogue(Seed("back issues", volume)))
      if (HasBackIssues(section)) builder.EmitSection(section, spotlightRandom);
  }
}

}  // namespace

// Months 0 and 1 choose the fixed names, due date and headings. A minRows of zero or less gives
// the month's catalogue alone, without back-issue volumes.
OrderForm MakeOrderForm(int month, int minRows) {
  OrderForm form;
  form.baseName = month == 0 ? "NOV2026" : "DEC2026";
  form.formName = month == 0 ? "November 2026" : "December 2026";
  form.dueDate = month == 0 ? "10/23/2026" : "11/20/2026";
  // The eight messages, in order, match the flag bits kAdult through kNoDiscount.
  form.messages = {"ADULT MATERIAL - You must be 18 or older to order this item.",
                   "NEW TITLE - The first issue of a new series.",
                   "RETURNABLE - Unsold copies may be returned for credit within 90 days.",
                   "LIMITED QUANTITY - Orders are filled in the order received.",
                   "PRICE MAY CHANGE - The publisher sets the final price at shipping.",
                   "SHIPS SEPARATELY - Oversized item, packed on its own.",
                   "VARIANT COVER - Limit one per ten copies of the regular cover ordered.",
                   "NO DISCOUNT - Sold at cover price."};

  const std::string monthWord = month == 0 ? "NOVEMBER" : "DECEMBER";
  const std::string nextMonth = month == 0 ? "DECEMBER" : "JANUARY";
  FormBuilder builder(form, month);
  builder.Text('1', "QUARNWICK " + monthWord + " 2026 ORDER FORM");
  builder.Text('5', "ORDERS ARE DUE BY " + form.dueDate + " - LATE ORDERS SHIP WITH THE " + nextMonth + " ORDER");
  builder.Text('7', "Our Price is your price after the discount; Cover Price is the publisher's suggested price.");
  builder.Text('7', "Press F4 to go to the next item you ordered and F5 to go back to the previous one.");
  builder.Text('8', "HOLIDAY HOURS: OUR WAREHOUSE IS CLOSED ON THANKSGIVING DAY",
               "Our warehouse and telephone lines are closed on Thanksgiving Day; orders sent by modem or over "
               "the Internet are received as usual and processed the next business day.");

  SampleRandom spotlightRandom(Seed("spotlight", month));
  // Both months draw the same kCatalogueSeed catalogue, while the spotlight texts use a seed that
  // depends on the month.
  for (const Section& section : BuildCatalogue(kCatalogueSeed)) builder.EmitSection(section, spotlightRandom);
  // The closing row counts towards the rows asked for.
  AppendBackIssues(form, month, minRows > 0 ? static_cast<std::size_t>(minRows) - 1 : 0);
  // The builder still refers to the same form, so this closing row lands after any back-issue
  // volumes.
  builder.Text('7', "Thank you for your order!");
  return form;
}

// Month 0's order is marked as sent, and month 1's as still open.
SavedOrder MakeSavedOrder(const OrderForm& form, int month) {
  SavedOrder order;
  order.shipFreq = 1;
  order.orderSent = month == 0 ? 1 : 0;
  // The customer's standing list: the same titles every month. In the current month
  // the customer has only worked through the first part of the form so far.
  const std::size_t reached = month == 0 ? form.rows.size() : form.rows.size() * 55 / 100;
  bool freeItemTaken = false;
  for (std::size_t i = 0; i < form.rows.size(); ++i) {
    const FormRow& row = form.rows[i];
    if (row.kind != '3' && row.kind != '4' && row.kind != '6') continue;
    // Only item rows ('3', '4' and '6') are considered, and never an adult title.
    if (row.flags & kAdult) continue;
    const std::uint32_t hash = Seed(row.title, 0);
    std::int16_t quantity = 0;
    // Selection depends only on the title's hash: 45 of the 1000 remainders qualify, and the
    // quantity of 1 to 3 comes from the same hash, so every row of a chosen title is ordered
    // alike; variant covers are left out.
    if (i < reached && hash % 1000 < 45 && !(row.flags & kVariant))
      quantity = static_cast<std::int16_t>(1 + hash % 3);
    // The first no-price row with "FREE" in its title is taken once, even beyond the part of the
    // form reached.
    if (row.kind == '6' && !freeItemTaken && row.title.find("FREE") != std::string::npos) {
      quantity = 1;
      freeItemTaken = true;
    }
    // Current bags and boards are always ordered, two packs each, wherever they stand on the form.
    if (row.title == "CURRENT COMIC BAGS (PACK OF 100)" || row.title == "CURRENT COMIC BOARDS (PACK OF 100)")
      quantity = 2;
    if (quantity > 0) order.lines.push_back({quantity, row.code});
  }
  return order;
}
