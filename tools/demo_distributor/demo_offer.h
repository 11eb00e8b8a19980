#pragma once
// The order form the demo distributor offers for download, with its descriptions.

#include <string>

struct DemoOffer {
  std::string name;          // the base name of the files, at most 8 characters ("JAN2027")
  std::string label;         // the 6 characters of the form-name answer ("JAN 27")
  std::string form;          // the order form's bytes (.PRD), uncompressed
  std::string descriptions;  // the description file's bytes (.DSC); empty: none offered
};

// A small January form with headings, items of every kind and their descriptions.
DemoOffer DefaultOffer();
// The form of a .PRD file with the .DSC beside it (when there is one); false with
// `error` set when the form cannot be read.
bool OfferFromFile(const std::string& prdPath, DemoOffer& offer, std::string& error);
// The answer's label of a base name: "JAN2027" gives "JAN 27", others their first 6 characters.
std::string OfferLabel(const std::string& name);
