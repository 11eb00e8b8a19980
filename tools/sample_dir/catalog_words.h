#pragma once
// Invented names and sentences for the sample catalogue.

#include <string>
#include <vector>

#include "sample_dir.h"

// A comic series title not in `used` (which it extends).
std::string MakeSeriesTitle(SampleRandom& random, std::vector<std::string>& used);
std::string MakeMangaTitle(SampleRandom& random, std::vector<std::string>& used);
// A magazine title for one of the eight magazine groups (0 to 7); `adult` for the adult section.
std::string MakeMagazineTitle(SampleRandom& random, int group, bool adult, std::vector<std::string>& used);
std::string MakeCreatorName(SampleRandom& random);

// Description lines.
std::string ComicDescription(SampleRandom& random, const std::string& title, int issue, bool first, bool mature);
std::string VariantDescription(SampleRandom& random);
std::string CollectionDescription(SampleRandom& random, const std::string& title, int volume, bool hardcover);
std::string MangaDescription(SampleRandom& random, const std::string& title, int volume);
std::string MagazineDescription(SampleRandom& random, int group, bool adult);
std::string SpotlightLine(SampleRandom& random, const std::string& title, int issue);
