/*
 * Builds the offer the demo host serves. It is either a small order form assembled in code from a
 * table of rows, each paired with its description text, or a .PRD form read from disk with the
 * .DSC of the same stem beside it. OfferLabel gives both the six-character label of the form-name
 * answer.
 */
#include "demo_offer.h"

#include <filesystem>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/tagged_value.h"
#include "orderform/order_form_file.h"

namespace {

OrderFormItem Row(char kind, const std::string& code, const std::string& title, const std::string& issue = "",
                  float cover = 0, float our = 0, std::uint8_t flags = 0) {
  OrderFormItem item;
  item.RowKind = kind;
  // An item without a product code gets eight blanks in its place.
  item.ProdCode = code.empty() ? std::string(8, ' ') : code;
  item.Title = title;
  item.Issue = issue;
  item.CoverPrice = cover;
  item.OurPrice = our;
  item.ItemFlags = flags;
  return item;
}

// Only rows of these kinds add a description line; the texts of other rows are ignored.
bool HasDescription(char kind) { return kind == '3' || kind == '4' || kind == '8'; }

}  // namespace

std::string OfferLabel(const std::string& name) {
  // Example: "JAN2027" gives "JAN" + " " + "27" = "JAN 27", dropping the fourth and fifth
  // characters; other names keep at most their first six, and a shorter name stays whole.
  if (name.size() == 7) return name.substr(0, 3) + " " + name.substr(5, 2);
  return name.substr(0, 6);
}

DemoOffer DefaultOffer() {
  OrderFormFile file;
  file.header.FormMarker = '1';
  file.header.FormName = TaggedText("January 2027");
  file.header.DueDate = "12/18/2026";
  file.header.ItemMessages = {"ADULT MATERIAL - You must be 18 or older to order this item.",
                              "NEW TITLE - The first issue of a new series.",
                              "",
                              "",
                              "",
                              "",
                              "",
                              ""};
  const std::vector<std::pair<OrderFormItem, std::string>> rows = {
      {Row('1', "", "QUARNWICK JANUARY 2027 ORDER FORM"), ""},
      {Row('5', "", "ORDERS ARE DUE BY 12/18/2026 - LATE ORDERS SHIP WITH THE FEBRUARY ORDER"), ""},
      {Row('8', "", "WINTER HOURS: OUR WAREHOUSE CLOSES AT NOON ON FRIDAYS"),
       "From January to March our warehouse closes at noon on Fridays; orders sent by modem are received as "
       "usual."},
      {Row('1', "", "COMICS"), ""},
      {Row('2', "", "Ongoing series"), ""},
      {Row('3', "JA270001", "NIGHT HARBOR", "#61", 3.99f, 2.39f),
       "The harbour patrol finds a ship that left port forty years ago."},
      {Row('3', "JA270002", "THE GLASS ORCHARD", "#12", 3.99f, 2.39f),
       "Wren's orchard yields its strangest crop yet."},
      {Row('4', "JA270003", "STARLINE EXPRESS", "#1", 4.99f, 2.99f, 2),
       "NEW SERIES! A freight train that runs between the stars, and the crew who keep it on time."},
      {Row('3', "JA270004", "MIDNIGHT CABARET", "#7", 4.99f, 2.99f, 1),
       "For mature readers. The cabaret's new act is not what it seems."},
      {Row('1', "", "MAGAZINES"), ""},
      {Row('3', "JA270005", "MODEL RAILWAY MONTHLY", "FEB 2027", 6.99f, 4.19f),
       "Building a winter layout, and a visit to the largest garden railway of the north."},
      {Row('3', "JA270006", "KITCHEN QUARTERLY", "SPRING 2027", 8.95f, 5.37f),
       "Forty recipes for the first vegetables of the year."},
      {Row('1', "", "SUPPLIES"), ""},
      {Row('6', "JA270007", "COMIC STORAGE BOX (LONG)"), ""},
      {Row('7', "", "Storage boxes ship flat; prices follow with the February form."), ""},
  };
  DemoOffer offer;
  offer.name = "JAN2027";
  offer.label = OfferLabel(offer.name);
  offer.descriptions = "Quarnwick January 2027 item descriptions\r\n";
  // Descriptions follow the row order, one CRLF-ended line each after the heading line.
  for (const auto& [item, description] : rows) {
    file.items.push_back(item);
    if (HasDescription(item.RowKind)) offer.descriptions += description + "\r\n";
  }
  // Set once all rows are in, so the count matches the item list the encoder writes.
  file.header.ItemCount = static_cast<std::int16_t>(file.items.size());
  offer.form = EncodeOrderForm(file);
  return offer;
}

bool OfferFromFile(const std::string& prdPath, DemoOffer& offer, std::string& error) {
  FileResult<std::string> form = ReadWholeFile(prdPath);
  if (!form) {
    error = form.error().description;
    return false;
  }
  const std::filesystem::path path(prdPath);
  // The name is the stem cut to 8 characters, while the .DSC is looked for with the full stem
  // before ResolvePath resolves it.
  offer.name = path.stem().string().substr(0, 8);
  offer.label = OfferLabel(offer.name);
  offer.form = std::move(*form);
  const std::string dsc = ResolvePath((path.parent_path() / (path.stem().string() + ".DSC")).string());
  FileResult<std::string> descriptions = ReadWholeFile(dsc);
  // A missing or unreadable .DSC is not an error: the offer then has no descriptions.
  offer.descriptions = descriptions ? std::move(*descriptions) : std::string();
  return true;
}
