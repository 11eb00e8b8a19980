/*
 * Tests for the order totals, run on the order form fixture with a one-entry postage table and a
 * lower-case Wisconsin ship-to. Each test either sets Subtotal and the coupon fields by hand or
 * goes through the form's click handlers. It then checks the computed amounts, the text of each
 * totals panel and the stored settings. Panel amounts have two decimals and two trailing blanks,
 * and an empty string means nothing is shown.
 */
#include <gtest/gtest.h>

#include "order_form_fixture.h"

namespace {

class TotalsTest : public OrderFormTest {
 protected:
  TotalsTest() {
    // N5: 0 to 200 dollars costs 6.00.
    postage.PostageTable = {PostageRecord{"N5", 0, 200, 600}};
    customer.ShipCode = "N5";
    customer.ShipState = "wi";
  }
  OrderTotals& totals() { return form.Totals(); }
};

}  // namespace

TEST_F(TotalsTest, CouponTaxPostageBalanceAndServiceCharge) {
  LoadSample();
  core.settings.WriteSetting("OrderInfo", "AccountBalance", "20");
  totals().ShowAccountBalance();
  totals().AppliedCouponCode = "SPRING";
  totals().AppliedCouponPercent = 10;
  form.ShipFreqClicked(2);
  // The pinned subtotal traces as 100, less the 10 coupon, plus 4.50 tax and 6 postage, less the
  // 20 credit balance, plus 5 for twice-a-month shipping, giving 85.50.
  totals().Subtotal = 100;
  totals().RecomputeTotals();

  EXPECT_DOUBLE_EQ(totals().CouponCredit, -10);
  EXPECT_DOUBLE_EQ(totals().SalesTax, 4.5);
  EXPECT_DOUBLE_EQ(totals().Postage, 6);
  EXPECT_DOUBLE_EQ(totals().GrandTotal, 85.5);
  EXPECT_EQ(view.values[TotalsPanel::Subtotal], "100.00  ");
  EXPECT_EQ(view.values[TotalsPanel::BonusCredit], "-10.00  ");
  EXPECT_EQ(view.values[TotalsPanel::Tax], "4.50  ");
  EXPECT_EQ(view.values[TotalsPanel::Postage], "6.00  ");
  EXPECT_EQ(view.values[TotalsPanel::AccBal], "20.00  ");
  EXPECT_EQ(view.values[TotalsPanel::GrandTotal], "85.50  ");
  EXPECT_EQ(view.captions[TotalsPanel::BonusCredit], "Coupon (SPRING) 10%  ");
  EXPECT_TRUE(view.twiceAMonthLabel);
  EXPECT_FALSE(view.weeklyLabel);
  EXPECT_TRUE(form.OrderChanged());
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
}

TEST_F(TotalsTest, NothingOrderedShowsNoAmountsAndNoServiceCharge) {
  LoadSample();
  form.ShipFreqClicked(4);
  EXPECT_EQ(totals().GrandTotal, 0);
  EXPECT_FALSE(view.weeklyLabel);
  EXPECT_FALSE(view.twiceAMonthLabel);
  for (TotalsPanel panel : {TotalsPanel::Subtotal, TotalsPanel::BonusCredit, TotalsPanel::Tax,
                            TotalsPanel::Postage, TotalsPanel::GrandTotal})
    EXPECT_EQ(view.values[panel], "");
  // With nothing ordered, no amounts and no frequency label show. Once a quantity is typed, the
  // total adds the 6 postage and the 15 weekly service charge to the item's own amounts.
  Type(2, "1");
  EXPECT_TRUE(view.weeklyLabel);
  EXPECT_DOUBLE_EQ(totals().GrandTotal, 3.95 + 0.20 + 6 + 15);
}

TEST_F(TotalsTest, DebitBalanceRaisesTheGrandTotalAndOtherStatesPayNoTax) {
  LoadSample();
  customer.ShipState = "IL";
  // A negative balance is owed, so 10 plus 6 postage plus 12.50 makes 28.50. The IL ship-to shows
  // no tax.
  core.settings.WriteSetting("OrderInfo", "AccountBalance", "-12.50");
  totals().ShowAccountBalance();
  totals().Subtotal = 10;
  totals().RecomputeTotals();
  EXPECT_EQ(view.values[TotalsPanel::Tax], "");
  EXPECT_EQ(view.values[TotalsPanel::Postage], "6.00  ");
  EXPECT_EQ(view.values[TotalsPanel::GrandTotal], "28.50  ");
}

TEST_F(TotalsTest, OfferedCouponIsAcceptedInAnyLetterCase) {
  core.settings.WriteSetting("OrderInfo", "CCode", "Spring");
  core.settings.WriteSetting("OrderInfo", "CCodePct", "12.5");
  LoadSample();
  // The answer is trimmed and upper-cased before it is matched against CCode without regard to
  // case. The code and percent are stored under keys ending in the form name.
  ui.AnswerInput(" spring ");
  form.AddCouponClicked();
  EXPECT_EQ(totals().AppliedCouponCode, "SPRING");
  EXPECT_EQ(totals().AppliedCouponPercent, 12.5);
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "CCode_MAY2026", ""), "SPRING");
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "CCodePct_MAY2026", ""), "12.5");
  EXPECT_FALSE(view.addCouponVisible);
  EXPECT_EQ(view.captions[TotalsPanel::BonusCredit], "Coupon (SPRING) 12.5%  ");

  // The applied coupon belongs to the form and is read back from its keys.
  totals().AppliedCouponPercent = 0;
  totals().ReadAppliedCoupon();
  EXPECT_EQ(totals().AppliedCouponPercent, 12.5);

  ui.AnswerInput("WINTER");
  ui.Answer(MsgAnswer::Ok);
  // A code that does not match shows an OK/Cancel message and keeps the coupon already applied.
  form.AddCouponClicked();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Invalid Coupon Code");
  EXPECT_EQ(ui.messages[0].text, "The coupon code entered was not valid.");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::None);
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::OkCancel);
  EXPECT_EQ(totals().AppliedCouponCode, "SPRING");
}

TEST_F(TotalsTest, CouponBelowOnePercentIsComputedButNotShown) {
  LoadSample();
  totals().AppliedCouponCode = "TINY";
  // Below one percent the credit is still taken, 0.50 of 100. The panel shows no amount and only
  // the bare caption, and the add-coupon button comes back.
  totals().AppliedCouponPercent = 0.5;
  totals().Subtotal = 100;
  view.addCouponVisible = false;
  totals().RecomputeTotals();
  EXPECT_DOUBLE_EQ(totals().CouponCredit, -0.5);
  EXPECT_EQ(view.values[TotalsPanel::BonusCredit], "");
  EXPECT_EQ(view.captions[TotalsPanel::BonusCredit], "Coupon  ");
  EXPECT_TRUE(view.addCouponVisible);
}

TEST_F(TotalsTest, TypedBalanceIsStoredWithTodaysDateWithoutChangingTheOrder) {
  LoadSample();
  totals().TodayMonthDay = [] { return std::string("04/15"); };
  // "-12,5" is stored as -12.5 and dated by the TodayMonthDay hook. A balance change does not mark
  // the order changed.
  ui.AnswerInput("-12,5");
  form.AccountBalanceClicked();
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "AccountBalance", ""), "-12.5");
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "AccountBalanceDate", ""), "04/15");
  EXPECT_EQ(view.captions[TotalsPanel::AccBal], "04/15 Acct Balance ");
  EXPECT_EQ(view.values[TotalsPanel::AccBal], "-12.50  ");
  EXPECT_FALSE(form.OrderChanged());

  // A cancelled prompt and an empty answer both keep the stored balance.
  ui.AnswerInput(std::nullopt);
  form.AccountBalanceClicked();
  ui.AnswerInput("");
  form.AccountBalanceClicked();
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "AccountBalance", ""), "-12.5");

  // An answer that is not a number, blanks included, is stored as 0.
  for (const char* answer : {"  ", "abc"}) {
    core.settings.SetAccountBalance("-12.5");
    ui.AnswerInput(answer);
    form.AccountBalanceClicked();
    EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "AccountBalance", ""), "0") << '"' << answer << '"';
    EXPECT_EQ(view.values[TotalsPanel::AccBal], "0.00  ");
  }
}

TEST_F(TotalsTest, ANewShippingCodeChangesTheTotalsButNotTheOrder) {
  postage.PostageTable.push_back(PostageRecord{"N8", 0, 200, 900});
  LoadSample();
  Type(2, "1");
  for (const bool changed : {false, true}) {
    // RefreshTotals reprices postage for the new ship code, 9.00 for N8 and 6.00 for N5. It leaves
    // the order-changed flag as each pass set it.
    changed ? form.Form().MarkOrderChanged() : form.Form().ClearOrderChanged();
    customer.ShipCode = changed ? "N5" : "N8";
    totals().RefreshTotals();
    EXPECT_EQ(view.values[TotalsPanel::Postage], changed ? "6.00  " : "9.00  ");
    EXPECT_EQ(form.OrderChanged(), changed);
  }
}

TEST_F(TotalsTest, FrequencyButtonsWithoutAFormOnlyMoveTheSelection) {
  // With no form loaded, only the selection moves, and the saved header keeps frequency 1.
  form.ShipFreqClicked(4);
  EXPECT_EQ(totals().SelectedShipFreqOption(), 4);
  EXPECT_EQ(form.Form().SavedHeader.ShipFreq, 1);
  EXPECT_FALSE(form.OrderChanged());
}
