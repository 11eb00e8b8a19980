// The conditions of sale and the order disclaimer, as plain text with CR LF lines.

#include "base/file_io.h"
#include "sample_dir.h"

namespace {

// Each entry becomes one line of CONDITNS.TXT. An empty string becomes a blank line, and no entry
// carries its own line ending.
const char* const kConditions[] = {
    "QUARNWICK COMPANY - CONDITIONS OF SALE",
    "",
    "1. ORDERS. Orders are placed for the monthly order form in force on the date",
    "   the order is received. An order received after the form's due date is",
    "   filled from the following month's shipment where stock allows.",
    "",
    "2. PRICES. Cover prices are the publishers' suggested retail prices. Your",
    "   price (\"Our Price\") is the cover price less your account discount.",
    "   Publishers may change prices, page counts and ship dates without notice;",
    "   items marked \"price may change\" are invoiced at the price in force when",
    "   they ship.",
    "",
    "3. PAYMENT. Orders are charged to the credit card on file when they ship.",
    "   Accounts with an outstanding balance over 30 days may be placed on hold.",
    "   A service charge applies to twice-a-month and weekly shipping.",
    "",
    "4. SHIPPING. Postage and handling are charged by shipping method, zone and",
    "   order subtotal as shown on your order screen. Orders to Wisconsin",
    "   addresses are subject to Wisconsin sales tax.",
    "",
    "5. SHORTAGES AND DAMAGE. Report missing or damaged items within 7 days of",
    "   receipt. Please keep all packing materials until the claim is settled.",
    "",
    "6. RETURNS. Only items marked \"returnable\" may be returned, within 90 days",
    "   of the invoice date, for credit against future orders. All other sales",
    "   are final.",
    "",
    "7. CANCELLATIONS. Items cancelled by a publisher are removed from your",
    "   order and not charged. An order that has been transferred to Quarnwick",
    "   cannot be changed; call us as soon as possible if you need a correction.",
    "",
    "8. ADULT MATERIAL. Items marked for adults are sold only to customers who",
    "   have confirmed that they are 18 years of age or older.",
};

// Has the same shape as kConditions and is written to DISCLAIM.TXT the same way, one entry per
// line.
const char* const kDisclaimer[] = {
    "ORDER DISCLAIMER & INFORMATION",
    "",
    "The order form lists the items that publishers have announced for release.",
    "Quarnwick cannot guarantee that every item will be published, or that it",
    "will ship in the month shown. Late items are shipped when they arrive and",
    "are charged at that time.",
    "",
    "Descriptions, cover art and page counts are supplied by the publishers and",
    "may change before publication. Quantities of limited items are allocated",
    "in the order in which orders are received; an allocation may be smaller",
    "than the quantity ordered.",
    "",
    "Your customer information is kept on this computer in a scrambled file and",
    "is sent to Quarnwick only with your order. Please keep your password to",
    "yourself.",
    "",
    "If you have questions about an order, please call Quarnwick at",
    "(555) 014-2870, Monday to Friday, 8 a.m. to 5 p.m. Central Time.",
};

// N is deduced from the array, so a line can be added to either table without changing any count.
template <std::size_t N>
std::string Lines(const char* const (&lines)[N]) {
  std::string out;
  // Every entry, including blank ones and the last, is followed by CR LF. A table of N entries
  // therefore gives exactly N line endings, and the file ends with CR LF.
  for (const char* line : lines) out += std::string(line) + "\r\n";
  return out;
}

}  // namespace

// The file names are appended straight to dir, so dir must already end with a separator. main adds
// the '/' before calling this.
bool WriteConditionTexts(const std::string& dir) {
  // The && stops at the first failure: if CONDITNS.TXT cannot be replaced, DISCLAIM.TXT is not
  // attempted and the result is false.
  return ReplaceFileAtomically(dir + "CONDITNS.TXT", Lines(kConditions)) &&
         ReplaceFileAtomically(dir + "DISCLAIM.TXT", Lines(kDisclaimer));
}
