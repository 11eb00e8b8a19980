/*
 * Computes and shows the order's money totals and handles the coupon, balance and
 * shipping-frequency commands that change them. The inputs are Subtotal, the applied coupon, the
 * ship-to state, the postage tables, the account balance and the shipping frequency. ComputeTotals
 * only fills the numeric fields; RecomputeTotals marks the order changed, calls it and writes
 * values and captions to the view's panels. The coupon, stored per form name, and the balance live
 * in the settings and are read back by ReadAppliedCoupon and ShowAccountBalance. RefreshTotals
 * shows new totals while keeping the order's changed flag as it was.
 */
#include "orderform/totals.h"

#include <ctime>

#include "base/text.h"

namespace {

std::string SystemMonthDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Eight bytes hold the five characters of "mm/dd" and the terminating zero.
  char buffer[8];
  std::strftime(buffer, sizeof buffer, "%m/%d", &local);
  return buffer;
}

}  // namespace

// Goes through the display format so that stored amounts equal the shown ones: 3.14159 becomes
// "3.14" and then 3.14.
double RoundMoney(double amount) { return ParseNumber(FormatFixed2(amount)); }

std::string PanelAmount(double amount) { return FormatFixed2(amount) + "  "; }

OrderTotals::OrderTotals(AppCore& core, const CurrentForm& current, const OrderGrid& grid,
                         const CustomerRecord& customer, const PostageTables& postage, LoadedOrderForm& form,
                         OrderFormView& view)
    : TodayMonthDay(SystemMonthDay),
      core_(core),
      current_(current),
      grid_(grid),
      customer_(customer),
      postage_(postage),
      form_(form),
      view_(view) {}

bool OrderTotals::ShipsToWisconsin() const { return ToUpperAscii(customer_.ShipState) == "WI"; }

void OrderTotals::ResetTotals() {
  CouponCredit = 0;
  SalesTax = 0;
  Postage = 0;
  GrandTotal = 0;
}

void OrderTotals::ComputeTotals() {
  ResetTotals();
  // An empty order leaves every total at zero, so neither the balance nor a service charge reaches
  // GrandTotal.
  if (Subtotal == 0) return;
  // A 10 percent coupon on a 40.00 subtotal gives -4.00.
  if (AppliedCouponPercent > 0) CouponCredit = RoundMoney(-Subtotal * AppliedCouponPercent * 0.01);
  // Tax falls on the subtotal after the coupon: 0.05 * (40.00 - 4.00) = 1.80.
  if (ShipsToWisconsin()) SalesTax = RoundMoney(0.05 * (Subtotal + CouponCredit));
  // Postage is charged on the subtotal before the coupon.
  Postage = postage_.ComputePostage(Subtotal, customer_.ShipCode);
  // The balance is subtracted after rounding. Example: 40 - 4 + 1.80 + 6.00 postage = 43.80; with
  // a balance of 2.00 that gives 41.80; twice a month then adds 5.00, for 46.80.
  GrandTotal = RoundMoney(Subtotal + CouponCredit + SalesTax + Postage) - AccountBalance;
  // The charge follows the frequency stored in the form's saved header, not the selected option
  // button.
  if (form_.SavedHeader.ShipFreq == 2) GrandTotal += 5;
  if (form_.SavedHeader.ShipFreq == 4) GrandTotal += 15;
}

std::string OrderTotals::CouponCaption() const {
  // A percent below 1 counts as no coupon, both here and in RecomputeTotals.
  if (AppliedCouponPercent < 1) return "Coupon  ";
  return "Coupon (" + AppliedCouponCode + ") " + FormatDecimal(AppliedCouponPercent) + "%  ";
}

void OrderTotals::RecomputeTotals() {
  form_.MarkOrderChanged();
  ComputeTotals();

  // The labels follow the selected button, which ShipFreqClicked updates even while the grid is
  // hidden and the saved frequency stays unchanged.
  const bool twiceAMonth = selectedOption_ == 2 && Subtotal > 0;
  const bool weekly = !twiceAMonth && selectedOption_ == 4 && Subtotal > 0;
  view_.SetServiceChargeLabels(twiceAMonth, weekly);

  // With a coupon the Add Coupon control is left as AddCoupon or ReadAppliedCoupon set it; only
  // the no-coupon case shows it here.
  if (AppliedCouponPercent < 1) {
    view_.SetTotalsValue(TotalsPanel::BonusCredit, "");
    view_.SetTotalsCaption(TotalsPanel::BonusCredit, CouponCaption());
    view_.SetAddCouponVisible(true);
  } else {
    view_.SetTotalsValue(TotalsPanel::BonusCredit, PanelAmount(CouponCredit));
    view_.SetTotalsCaption(TotalsPanel::BonusCredit, CouponCaption());
  }

  // An empty order blanks every value panel, including the coupon value just written, and leaves
  // the status text as it was.
  if (Subtotal == 0) {
    for (TotalsPanel panel : {TotalsPanel::Subtotal, TotalsPanel::BonusCredit, TotalsPanel::Tax,
                              TotalsPanel::Postage, TotalsPanel::GrandTotal})
      view_.SetTotalsValue(panel, "");
    return;
  }
  view_.SetTotalsValue(TotalsPanel::Subtotal, PanelAmount(Subtotal));
  // Outside "WI" the tax panel stays blank rather than showing 0.00.
  view_.SetTotalsValue(TotalsPanel::Tax, ShipsToWisconsin() ? PanelAmount(SalesTax) : "");
  view_.SetTotalsValue(TotalsPanel::Postage, PanelAmount(Postage));
  view_.SetTotalsValue(TotalsPanel::GrandTotal, PanelAmount(GrandTotal));
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}

void OrderTotals::ShowAccountBalance() {
  AccountBalance = ParseNumber(core_.settings.AccountBalance());
  view_.SetTotalsCaption(TotalsPanel::AccBal, core_.settings.AccountBalanceDate() + " Acct Balance ");
  view_.SetTotalsValue(TotalsPanel::AccBal, PanelAmount(AccountBalance));
}

void OrderTotals::ClearAppliedCoupon() {
  AppliedCouponCode.clear();
  AppliedCouponPercent = 0;
}

void OrderTotals::ReadAppliedCoupon() {
  const std::string& form = current_.CurrentFormName();
  AppliedCouponCode = ToUpperAscii(TrimBlanks(core_.settings.AppliedCouponCode(form)));
  AppliedCouponPercent = ParseNumber(core_.settings.AppliedCouponPercent(form));
  // Add Coupon is offered only while no positive percent is applied.
  view_.SetAddCouponVisible(!(AppliedCouponPercent > 0));
}

void OrderTotals::AddCoupon() {
  const auto answer = core_.ui().InputBox("Enter the coupon code", "Coupon Code", "");
  // A cancelled or blank answer ends the command without a message.
  if (!answer) return;
  const std::string code = ToUpperAscii(TrimBlanks(*answer));
  if (code.empty()) return;
  const std::string offered = ToUpperAscii(core_.settings.OfferedCouponCode());
  // Both codes are compared in upper case, so "spring" matches an offered "SPRING".
  if (code != offered) {
    core_.ui().Message("Invalid Coupon Code", "The coupon code entered was not valid.", MsgIcon::None,
                       MsgButtons::OkCancel);
    return;
  }
  AppliedCouponPercent = ParseNumber(core_.settings.OfferedCouponPercent());
  AppliedCouponCode = offered;
  const std::string& form = current_.CurrentFormName();
  core_.settings.SetAppliedCouponCode(form, TrimBlanks(offered));
  core_.settings.SetAppliedCouponPercent(form, FormatDecimal(AppliedCouponPercent));
  view_.SetAddCouponVisible(false);
  RecomputeTotals();
}

void OrderTotals::EditAccountBalance() {
  const auto answer = core_.ui().InputBox(
      "Enter your current account balance:\r\n\r\nNOTE: Use a negative sign for negative (debit) account "
      "balances.",
      "Update Account Balance", "");
  // Only an empty answer ends the command; blanks are no number and store 0.
  if (!answer || answer->empty()) return;
  StoreAccountBalance(ParseNumber(*answer));
}

void OrderTotals::StoreAccountBalance(double balance) {
  core_.settings.SetAccountBalance(FormatDecimal(balance));
  // An emptied TodayMonthDay falls back to the system clock.
  core_.settings.SetAccountBalanceDate(TodayMonthDay ? TodayMonthDay() : SystemMonthDay());
  ShowAccountBalance();
  // A new balance changes what is shown, not the order.
  RefreshTotals();
}

void OrderTotals::RefreshTotals() {
  // RecomputeTotals always marks the order changed, so the flag is read first and cleared again if
  // it was clear.
  const bool orderChanged = form_.OrderChanged();
  RecomputeTotals();
  if (!orderChanged) form_.ClearOrderChanged();
}

void OrderTotals::ShipFreqClicked(int freq) {
  selectedOption_ = freq;
  // While the grid is hidden only the selection is remembered: neither the saved header nor the
  // totals change.
  if (!grid_.Visible()) return;
  form_.SavedHeader.ShipFreq = static_cast<std::int16_t>(freq);
  form_.MarkOrderChanged();
  RecomputeTotals();
}

void OrderTotals::SelectShipFreqOption(int freq) {
  // Selecting the option already selected does nothing, so loading a form with the current
  // frequency does not mark the order changed.
  if (freq == selectedOption_) return;
  view_.SelectShipFreqOption(freq);
  ShipFreqClicked(freq);
}
