/*
 * Builds random sample catalog text from fixed word lists: titles for comic series, manga and
 * magazines, creator names, product descriptions and a spotlight blurb. Each title maker loops,
 * drawing words through SampleRandom, until Fresh finds a title not yet in the caller's used list,
 * so one list shared across calls keeps titles unique for that catalog. The description builders
 * combine a picked hook, creator names and the upper-case title, passed through TitleCase, into
 * sentences. Magazine helpers take a group number that indexes the parallel subject and feature
 * tables, so both tables must keep the same group order.
 */
#include "catalog_words.h"

#include <algorithm>

namespace {

// Adjectives and nouns are combined by MakeSeriesTitle; every entry is upper case so finished
// titles stay upper case until TitleCase converts them for prose.
const std::vector<std::string> kAdjectives = {
    "IRON",     "CRIMSON", "SILENT", "SHADOW",   "ATOMIC",  "COSMIC",  "BRAZEN",  "HOLLOW",
    "MIDNIGHT", "THUNDER", "STEEL",  "GHOST",    "NEON",    "PHANTOM", "COPPER",  "GOLDEN",
    "OBSIDIAN", "SCARLET", "FROZEN", "ELECTRIC", "BROKEN",  "FERAL",   "VELVET",  "RUSTED",
    "ASTRAL",   "BURNING", "SILVER", "CINDER",   "DISTANT", "STRANGE", "EMERALD", "TWILIGHT"};
const std::vector<std::string> kNouns = {
    "SPARROW", "TINKER",    "HARBOR",   "SENTINEL",     "COMET",   "FERRYMAN", "RANGER",     "PROPHET",
    "TIDE",    "ORCHID",    "WARDEN",   "NOMAD",        "VOYAGER", "CIRCUS",   "ANVIL",      "VANGUARD",
    "DRIFTER", "ORACLE",    "FALCON",   "HUNTRESS",     "ENGINE",  "HALBERD",  "FRONTIER",   "DYNASTY",
    "SIGNAL",  "LABYRINTH", "REVENANT", "CARTOGRAPHER", "MONARCH", "PILGRIM",  "LIGHTHOUSE", "MARAUDER"};
// First and second halves of manga titles.
const std::vector<std::string> kMangaFirst = {"SAKURA", "KITSUNE", "TENGU", "HIKARI", "KAZE",  "YORU",
                                              "MIRAI",  "SORA",    "HOSHI", "RYUU",   "TSUKI", "KUMO"};
const std::vector<std::string> kMangaSecond = {"BLADE",   "ACADEMY", "DIARIES", "PATROL",  "CAF\xC9",
                                               "REQUIEM", "SAGA",    "QUEST",   "EXPRESS", "GARDEN"};

// Eight subject groups, indexed by the group argument of MakeMagazineTitle; group i here must
// match group i of kMagazineFeatures.
const std::vector<std::vector<std::string>> kMagazineSubjects = {
    {"MARQUEE", "FRAME BY FRAME", "REEL TO REEL", "BACKLOT", "PROJECTOR", "MATINEE", "CLOSE-UP", "DOUBLE FEATURE"},
    {"STARSHIP", "NEBULA", "DRAGONFIRE", "ROCKETSHIP", "FAR HORIZON", "WORMHOLE", "MYTHMAKER", "AETHER"},
    {"PIXEL", "JOYSTICK", "HIGH SCORE", "LEVEL UP", "SPEEDRUN", "CARTRIDGE", "BOSS FIGHT", "CHECKPOINT"},
    {"TIN TOY", "VINYL FIGURE", "DIE-CAST", "SHELF & CASE", "MINT IN BOX", "ACTION FIGURE", "PINBALL",
     "TOY ATTIC"},
    {"MODEL KIT", "SCALE & DETAIL", "TERRAIN", "DIORAMA", "BRUSH & PRIMER", "TABLETOP ARMIES", "RAILWAY MODEL",
     "SPRUE"},
    {"SLAPSHOT", "GRIDIRON", "FAIRWAY", "PIT LANE", "TURNBUCKLE", "BULLPEN", "FAST BREAK", "PENALTY BOX"},
    {"OTAKU", "CEL", "SHONEN", "MECHA", "TOON", "SAKUGA", "KAWAII", "ANIME"},
    {"FRETBOARD", "BACKBEAT", "AMPLIFIER", "B-SIDE", "SYNTH", "LINER NOTES", "GROOVE", "WAX & NEEDLE"}};
// Any form word can follow any subject in a non-adult magazine title.
const std::vector<std::string> kMagazineForms = {"MONTHLY",     "GAZETTE",   "REVIEW",  "DIGEST",    "JOURNAL",
                                                 "ILLUSTRATED", "SCENE",     "FANATIC", "UNIVERSE",  "CHRONICLE",
                                                 "HANDBOOK",    "SPOTLIGHT", "UPDATE",  "QUARTERLY", "WEEKLY",
                                                 "COMPANION",   "BULLETIN",  "DISPATCH"};
const std::vector<std::string> kAdultSubjects = {"MOONLIGHT", "VELVET",    "MIDNIGHT", "SCARLET", "BOUDOIR",
                                                 "PIN-UP",    "BURLESQUE", "SILK",     "CABARET", "LACE"};
const std::vector<std::string> kAdultForms = {"REVIEW",  "QUARTERLY", "ILLUSTRATED", "GALLERY",
                                              "MONTHLY", "SPECIAL",   "DIGEST"};

// First and last names are paired freely by MakeCreatorName.
const std::vector<std::string> kFirstNames = {
    "Dana",  "Marcus",  "Ingrid", "Tomas", "Priya", "Owen",    "Lucia",  "Harvey",  "Noor",  "Felix",
    "Greta", "Jonah",   "Mireya", "Colin", "Aiko",  "Bernard", "Sofia",  "Wendell", "Tessa", "Rafael",
    "Maude", "Desmond", "Yusuf",  "Clara", "Emil",  "Ramona",  "Quincy", "Hattie",  "Soren", "Beatriz"};
const std::vector<std::string> kLastNames = {
    "Whitlock",  "Ferreira", "Lindqvist", "Okafor",  "Brannigan", "Castellano", "Moriyama", "Pelletier",
    "Halvorsen", "Quarles",  "Devereaux", "Szabo",   "Ashgrove",  "Okonkwo",    "Trevino",  "Mallory",
    "Kowalczyk", "Renfrew",  "Abernathy", "Vasquez", "Thornbury", "Nakagawa",   "Dunmore",  "Ekwueme",
    "Fairbanks", "Goldfarb", "Hargreave", "Ivanova", "Jessup",    "Kingsley"};

// Every hook starts with a lower-case ASCII letter, which ComicDescription relies on when it
// capitalises the first character by shifting it from 'a' to 'A'.
const std::vector<std::string> kHooks = {"an old enemy returns from the dead",
                                         "the city's last defender makes a terrible bargain",
                                         "a stolen map leads to the edge of the world",
                                         "the team is split in two by a traitor in its ranks",
                                         "the secret of the lighthouse is finally revealed",
                                         "a storm from another dimension swallows the harbor",
                                         "the heir to the throne goes missing on the eve of the coronation",
                                         "nothing is what it seems inside the haunted carnival",
                                         "the rookie takes command for the first time",
                                         "an alien signal wakes the sleeping giants beneath the ice",
                                         "a bank job goes wrong in every possible way",
                                         "two rivals must cross the burning desert together",
                                         "the clockwork army marches on the capital",
                                         "a detective with no memory hunts her own killer",
                                         "the last train out of the city carries a deadly passenger",
                                         "the masks come off at the midnight masquerade",
                                         "a small town hides a very large secret",
                                         "the pirates of the cloud sea strike at dawn",
                                         "an ancient library holds the key to the war",
                                         "the hero's greatest failure comes back to haunt him"};
const std::vector<std::string> kArcs = {"Ashes and Iron",  "The Long Winter", "Glass Crown",    "Dead Reckoning",
                                        "The Ninth Gate",  "Salt and Shadow", "Brass Hearts",   "Low Tide",
                                        "Northern Lights", "Paper Tigers",    "The Hollow Sea", "Red Sky"};
// Feature lines per magazine group, in the same order as kMagazineSubjects; MagazineDescription
// picks two distinct entries, so each group needs at least two.
const std::vector<std::vector<std::string>> kMagazineFeatures = {
    {"a look behind the scenes of the season's biggest films", "interviews with three directors",
     "the critics' picks for the holidays", "a history of the drive-in theater", "twenty pages of reviews"},
    {"new fiction from five authors", "a tour of the year's best starship designs",
     "an interview with a "
     "legendary cover painter",
     "the science behind faster-than-light travel", "a map of an imaginary continent"},
    {"reviews of thirty new games", "a guide to collecting classic cartridges", "tips from a speedrun champion",
     "the making of an indie hit", "a preview of next year's releases"},
    {"a price guide to vintage figures", "a visit to the largest toy show of the year",
     "how to spot "
     "reproductions",
     "caring for old tin toys", "the rarest pinball machines ever built"},
    {"step-by-step painting guides", "a scratch-built harbor diorama", "reviews of new kits in every scale",
     "weathering techniques for beginners", "a club layout tour"},
    {"a preview of the season", "profiles of rising stars", "a collector's guide to rookie cards",
     "the greatest comebacks of all time", "statistics for every team"},
    {"a guide to the winter season's series", "an interview with a veteran voice actor",
     "the art of hand-"
     "painted cels",
     "a history of giant robot shows", "posters and pin-ups"},
    {"gear reviews and lessons", "a tour of a vintage pressing plant", "twenty essential albums",
     "an interview with a session legend", "tablature for five songs"}};

// Returns the candidate and records it in used when it is new, or an empty string when it is
// already present; callers treat the empty result as "draw again", which works because no
// generated title is empty.
std::string Fresh(std::vector<std::string>& used, const std::string& candidate) {
  if (std::find(used.begin(), used.end(), candidate) != used.end()) return {};
  used.push_back(candidate);
  return candidate;
}

}  // namespace

// Draws an adjective and a noun first, then a pattern; Below(8) results 5 and up fall to the plain
// "ADJECTIVE NOUN" form, making it the most likely pattern.
std::string MakeSeriesTitle(SampleRandom& random, std::vector<std::string>& used) {
  for (;;) {
    const std::string& a = random.Pick(kAdjectives);
    const std::string& n = random.Pick(kNouns);
    std::string title;
    switch (random.Below(8)) {
      case 0:
        title = "THE " + a + " " + n;
        break;
      case 1:
        title = a + " " + n + " ADVENTURES";
        break;
      case 2:
        title = "TALES OF THE " + a + " " + n;
        break;
      case 3:
        // This pattern ignores the adjective and draws a second noun, which can repeat the first,
        // giving e.g. "TIDE & TIDE".
        title = n + " & " + random.Pick(kNouns);
        break;
      case 4:
        title = n + (random.Percent(50) ? " UNLIMITED" : " CHRONICLES");
        break;
      default:
        title = a + " " + n;
        break;
    }
    // The unused title is returned already recorded in used; a duplicate sends the loop round for
    // a new draw.
    if (std::string fresh = Fresh(used, title); !fresh.empty()) return fresh;
  }
}

std::string MakeMangaTitle(SampleRandom& random, std::vector<std::string>& used) {
  for (;;) {
    std::string title = random.Pick(kMangaFirst) + " " + random.Pick(kMangaSecond);
    // About a quarter of titles get a format suffix, split evenly between " GN" and " OMNIBUS".
    if (random.Percent(25)) title += random.Percent(50) ? " GN" : " OMNIBUS";
    if (std::string fresh = Fresh(used, title); !fresh.empty()) return fresh;
  }
}

// Adult titles use their own subject and form lists and ignore group; otherwise group must be a
// valid index into kMagazineSubjects.
std::string MakeMagazineTitle(SampleRandom& random, int group, bool adult, std::vector<std::string>& used) {
  for (;;) {
    const std::string title = adult ? random.Pick(kAdultSubjects) + " " + random.Pick(kAdultForms)
                                    : random.Pick(kMagazineSubjects[static_cast<std::size_t>(group)]) + " " +
                                          random.Pick(kMagazineForms);
    if (std::string fresh = Fresh(used, title); !fresh.empty()) return fresh;
  }
}

// Names are not checked for uniqueness, so the same creator can be drawn twice in one description.
std::string MakeCreatorName(SampleRandom& random) {
  return random.Pick(kFirstNames) + " " + random.Pick(kLastNames);
}

// Chooses one of three sentence shapes: a launch blurb when first is set, otherwise a 50/50 choice
// between a creator-led line and an issue-number line naming a story arc.
std::string ComicDescription(SampleRandom& random, const std::string& title, int issue, bool first, bool mature) {
  const std::string name = TitleCase(title);
  std::string hook = random.Pick(kHooks);
  std::string text;
  if (first) {
    // The hook opens a sentence here, so its first letter is raised to upper case; in the
    // creator-led branch it stays lower case mid-sentence.
    hook[0] = static_cast<char>(hook[0] - 'a' + 'A');
    text = "A new series starts here! " + hook + " in " + name + ", from writer " + MakeCreatorName(random) +
           " and artist " + MakeCreatorName(random) + ".";
  } else if (random.Percent(50)) {
    text = "Writer " + MakeCreatorName(random) + " and artist " + MakeCreatorName(random) + " continue " + name +
           " as " + hook + ".";
  } else {
    hook[0] = static_cast<char>(hook[0] - 'a' + 'A');
    text = hook + "! Issue #" + std::to_string(issue) + " brings the \"" + random.Pick(kArcs) +
           "\" storyline to a boil. Cover by " + MakeCreatorName(random) + ".";
  }
  // The mature notice is prefixed after the shape is chosen, so it can lead any of the three
  // forms.
  if (mature) text = "For mature readers. " + text;
  // About 15% of descriptions get a page-count note at the end.
  if (random.Percent(15)) text += " 32 pages, full color.";
  return text;
}

std::string VariantDescription(SampleRandom& random) {
  return "Variant cover by " + MakeCreatorName(random) + ". Same interior as the regular edition.";
}

// Volumes are assumed to hold six issues each: volume 3 gives first = 13 and the text "Collects
// issues #13-18".
std::string CollectionDescription(SampleRandom& random, const std::string& title, int volume, bool hardcover) {
  const int first = (volume - 1) * 6 + 1;
  std::string hook = random.Pick(kHooks);
  // The page count is Between(12, 30) times 8, always a multiple of 8, e.g. 12 gives 96 pages.
  return "Collects issues #" + std::to_string(first) + "-" + std::to_string(first + 5) + " of " +
         TitleCase(title) + " by " + MakeCreatorName(random) + " and " + MakeCreatorName(random) + ", in which " +
         hook + ". " + (hardcover ? "Hardcover, " : "Softcover, ") + std::to_string(random.Between(12, 30) * 8) +
         " pages.";
}

std::string MangaDescription(SampleRandom& random, const std::string& title, int volume) {
  std::string hook = random.Pick(kHooks);
  return "Volume " + std::to_string(volume) + " of " + TitleCase(title) + ": " + hook +
         ". Rated T for teens. Reads right to left.";
}

// Adult magazines get a fixed notice and draw nothing from random; otherwise group indexes
// kMagazineFeatures.
std::string MagazineDescription(SampleRandom& random, int group, bool adult) {
  if (adult) return "Adults only. Sealed in a polybag; the customer must be 18 or older.";
  const auto& features = kMagazineFeatures[static_cast<std::size_t>(group)];
  const int a = random.Below(static_cast<int>(features.size()));
  // b is drawn from one fewer slot and shifted past a, so the two features differ: with five
  // features and a = 2, a draw of 2 or 3 becomes 3 or 4, while 0 or 1 stays put.
  int b = random.Below(static_cast<int>(features.size()) - 1);
  if (b >= a) ++b;
  return "This issue: " + features[static_cast<std::size_t>(a)] + ", " + features[static_cast<std::size_t>(b)] +
         " and the regular columns and letters pages.";
}

// Only the hook is random; the title is title-cased and the issue number is inserted as given.
std::string SpotlightLine(SampleRandom& random, const std::string& title, int issue) {
  return "Spotlight on " + TitleCase(title) + ": the series reaches issue #" + std::to_string(issue) +
         " this month, and the creators promise that " + random.Pick(kHooks) +
         ". Retailers tell us that readers who try one issue come back for the next, so consider ordering a "
         "few extra copies for your shelf. Earlier issues remain available through the back-issue service; "
         "ask your Quarnwick representative for the list.";
}

// Lowers every letter that does not start a word, turning "TALES OF THE IRON SPARROW" into "Tales
// Of The Iron Sparrow"; letters already lower case are left alone.
std::string TitleCase(const std::string& upper) {
  std::string out = upper;
  bool startOfWord = true;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // Besides ASCII letters, bytes from 0xC0 upward count as letters, except 0xD7 and 0xF7.
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                        (byte >= 0xC0 && byte != 0xD7 && byte != 0xF7);
    if (letter && !startOfWord) {
      // Upper-case ASCII letters and the bytes 0xC0 to 0xDE are lowered by adding 32, the distance
      // between their upper- and lower-case forms.
      if (byte >= 'A' && byte <= 'Z')
        c = static_cast<char>(byte + 32);
      else if (byte >= 0xC0 && byte <= 0xDE)
        c = static_cast<char>(byte + 32);
    }
    // Any non-letter except an apostrophe starts a new word, so "PIN-UP" becomes "Pin-Up" while
    // "CITY'S" becomes "City's" rather than "City'S".
    startOfWord = !letter && c != '\'';
  }
  return out;
}
