#pragma once
// The order totals: subtotal, coupon credit, "WI" sales tax, postage and handling,
// account balance, service charge and grand total; the applied coupon, the account
// balance and the shipping-frequency buttons.

#include <functional>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "orderform/current_form.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/postage.h"

// Money rounded to cents the way the two-decimal display format rounds it, read back.
double RoundMoney(double amount);
// An amount as a value panel shows it: the fixed format and two blanks.
std::string PanelAmount(double amount);

class OrderTotals {
 public:
  OrderTotals(AppCore& core, const CurrentForm& current, const OrderGrid& grid, const CustomerRecord& customer,
              const PostageTables& postage, LoadedOrderForm& form, OrderFormView& view);

  // The totals state, in dollars.
  double Subtotal = 0;
  double CouponCredit = 0;  // 0 or negative
  double SalesTax = 0;
  double Postage = 0;
  double GrandTotal = 0;
  double AccountBalance = 0;  // positive is a credit in the customer's favour

  std::string AppliedCouponCode;
  double AppliedCouponPercent = 0;
  // The order has used its coupon (or there is none to use): code and percent cleared.
  void ClearAppliedCoupon();

  // The selected shipping-frequency option button (1, 2 or 4); "Once a Month" at first.
  int SelectedShipFreqOption() const { return selectedOption_; }

  // The ship-to state in upper case is "WI": the order carries sales tax.
  bool ShipsToWisconsin() const;
  // The caption of the coupon panel panBonusCredit, which the printout repeats.
  std::string CouponCaption() const;

  void ResetTotals();
  void ComputeTotals();
  // Sets OrderChanged, computes and shows the totals.
  void RecomputeTotals();
  // Computes and shows the totals after a change outside the order (the account
  // balance, the customer's shipping code): OrderChanged stays as it was.
  void RefreshTotals();
  void ShowAccountBalance();
  void ReadAppliedCoupon();
  void AddCoupon();
  void EditAccountBalance();
  // Stores a new balance with today's date, shows it and the totals; the order does
  // not count as changed by it.
  void StoreAccountBalance(double balance);

  // The Click of optShipFreq1, optShipFreq2 or optShipFreq4.
  void ShipFreqClicked(int freq);
  // Selects the option of a frequency from the program; a changed selection runs
  // that button's Click.
  void SelectShipFreqOption(int freq);

  // Today's date as "mm/dd"; replaceable so that tests need not depend on the day.
  std::function<std::string()> TodayMonthDay;

 private:
  AppCore& core_;
  const CurrentForm& current_;
  const OrderGrid& grid_;
  const CustomerRecord& customer_;
  const PostageTables& postage_;
  LoadedOrderForm& form_;
  OrderFormView& view_;
  int selectedOption_ = 1;
};
