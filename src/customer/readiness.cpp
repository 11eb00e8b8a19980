/*
 * Checks a customer record against a fixed list of conditions, each with a title, two message
 * texts and the control it concerns. The list is scanned in order. The first failing entry shows
 * one warning and ends the check with false, so later failures surface only on a later call.
 */
#include "customer/readiness.h"

#include "base/text.h"
#include "customer/field_rules.h"

namespace {

// Text made only of blanks counts as blank.
bool Blank(const std::string& text) { return TrimBlanks(text).empty(); }

}  // namespace

bool CheckOrderReadiness(Ui& ui, const CustomerRecord& r, const CivilDateTime& today, ReadinessCaller InWindow,
                         const std::function<void(CustomerControl)>& focus) {
  // Any caller except Elsewhere gets the window texts and focus. Elsewhere gets the screen texts,
  // which point to the customer information screen.
  const bool inWindow = InWindow != ReadinessCaller::Elsewhere;
  // The four card checks apply only when PaymentMode is 0.
  const bool cardGiven = r.PaymentMode == 0;

  struct Check {
    bool fails;
    const char* title;
    const char* windowText;
    CustomerControl control;
    const char* screenText;
  };
  // Order decides which message wins. A blank expiry date also fails CardExpiryCurrent, but the
  // earlier entry reports it as missing rather than expired. The account check fails only when
  // NewAccount and AccNum are both 0. A blank ShipCode is reported as a zip-code problem and
  // focuses txtShipZip.
  const Check checks[] = {
      {r.NewAccount == 0 && r.AccNum == 0, "No Account Number Entered",
       "Please enter your account number or check the 'First Order' check-box.", CustomerControl::txtAccNum,
       "Please enter your account number (on the customer information screen) or check the 'First Order' "
       "check-box before placing your order."},
      {Blank(r.LastName), "No Last Name Entered", "Please enter your last name.", CustomerControl::txtLastName,
       "Please enter your last name (on the customer information screen) before placing your order."},
      {cardGiven && Blank(r.CardNum), "No Credit Card Entered", "Please enter a credit card number.",
       CustomerControl::txtCardNum,
       "Please enter a credit card number (on the customer information screen) before placing your order."},
      {cardGiven && Blank(r.ExpDate), "No Credit Card Expiration Date",
       "Please enter a credit card expiration date.", CustomerControl::txtExpDate,
       "Please enter a credit card expiration date (on the customer information screen) before placing your "
       "order."},
      {cardGiven && !CardExpiryCurrent(r.ExpDate, today), "Credit Card Date Expired",
       "The credit card expiration date is not current. Please enter a new date.", CustomerControl::txtExpDate,
       "Your credit card expiration date (on the customer information screen) is older than the current "
       "month. Please update this information before placing your order."},
      {cardGiven && Blank(r.CSC), "Missing CSC Number",
       "Please enter a credit card CSC code. The CSC code number for VISA, MasterCard and Novus/Discover is "
       "the last three digits of the printed number on the back of your credit card in the signature area.",
       CustomerControl::txtCSC,
       "Please enter a credit card CSC code (on the customer information screen) before placing your order. "
       "The CSC code number for VISA, MasterCard and Novus/Discover is the last three digits of the printed "
       "number on the back of your credit card in the signature area."},
      {Blank(r.ShipCode), "Invalid Shipping Zip-Code", "Please enter a valid shipping address zip-code.",
       CustomerControl::txtShipZip,
       "Please enter a valid shipping address zip-code (on the customer information screen)."},
  };

  for (const Check& check : checks) {
    if (!check.fails) continue;
    ui.Message(check.title, inWindow ? check.windowText : check.screenText, MsgIcon::Warning, MsgButtons::Ok);
    // Focus moves only in the window, and only when a focus callback was given.
    if (inWindow && focus) focus(check.control);
    return false;
  }
  return true;
}
