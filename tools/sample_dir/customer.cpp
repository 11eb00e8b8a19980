// A sample customer, so that the sample directory starts straight into the order
// form; without it the program opens with the first-run customer screens.
#include "base/file_io.h"
#include "customer/customer_file_format.h"
#include "customer/scrambler.h"
#include "sample_dir.h"

bool WriteSampleCustomerFile(const std::string& path) {
  CustomerRecord record;
  record.AccNum = 20451;  // the window takes five digits
  record.FirstName = "Margaret";
  record.MidName = "A.";
  record.LastName = "Holloway";
  record.HomeFone = "(608) 555-0142";
  record.WorkFone = "m.holloway@example.com";
  record.PaymentMode = 2;  // pre-payment by mail: the sample holds no card data
  record.ShipAddress1 = "1417 Willow Creek Road";
  record.ShipCity = "Madison";
  record.ShipState = "WI";
  record.ShipZip = "53704";
  record.ShipCountry = "USA";
  record.ShipStartDate = "01/05/2026";
  // The lists of the customer window show these when nothing else was chosen.
  record.CardType = "MasterCard";
  record.MailCountry = "USA";
  record.MailStartDate = "01/05/2026";
  record.BillCountry = "USA";
  record.ShipMethodIndex = 0;
  record.ShipCode = "N1";
  record.AdultConfirm = "MAH\r04/17/1968";
  return static_cast<bool>(
      ReplaceFileAtomically(path, EncodeCustomerRecord(record, kFixedScrambleStart), /*ownerOnly=*/true));
}
