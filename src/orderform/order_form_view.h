#pragma once
// What the order form needs of the main window besides the grid model: the title
// panel, the totals panel with its captions and the service-charge labels, the
// shipping-frequency option buttons and the description box. A window implements
// it by forwarding each call to its widget. The grid's own state (visible, enabled,
// tab stop, focus, caret) lives in the OrderGrid model and reaches the window
// through its observer.

#include <functional>
#include <string>

// The value panels of panOrderTotals and their caption panels.
enum class TotalsPanel {
  Subtotal,     // txtSubtotal, panSubTotal
  BonusCredit,  // txtBonusCredit, panBonusCredit
  Tax,          // txtTax, panTax
  Postage,      // txtPostage, panPostage
  AccBal,       // txtAccBal, panAccBal
  GrandTotal,   // txtGrandTotal, panGrandTotal
};

class OrderFormView {
 public:
  virtual ~OrderFormView() = default;

  // panTitleTwo.
  virtual void SetOrderTitle(const std::string& text) = 0;
  virtual void SetOrderTitleFontSize(double points) = 0;

  virtual void SetTotalsValue(TotalsPanel panel, const std::string& text) = 0;
  virtual void SetTotalsCaption(TotalsPanel panel, const std::string& caption) = 0;
  // cmdAddCoupon.
  virtual void SetAddCouponVisible(bool visible) = 0;
  // txtServiceChargeMsg and txtServiceChargeMsg4.
  virtual void SetServiceChargeLabels(bool twiceAMonthVisible, bool weeklyVisible) = 0;
  // Selects optShipFreq1, optShipFreq2 or optShipFreq4 without running its Click.
  virtual void SelectShipFreqOption(int freq) = 0;

  // The description box txtDescription, laid out and filled by the description
  // pane; until that exists these do nothing.
  virtual void HideDescriptionBox() {}
  virtual void ClearDescriptionBox() {}
  virtual void ShowDescriptionBox() {}
  virtual void PlaceDescriptionBox() {}
  // The check mark of mnuOptionsViewDesc.
  virtual bool ViewDescriptionsChecked() const { return false; }
};

// Steps that belong to the description pane, find, ordered-item navigation and the
// quantity clipboard. The order form calls them where they take part; an unset hook
// does nothing.
struct OrderFormHooks {
  std::function<void()> IndexDescriptionFile;
  std::function<void()> ShowDescription;
  std::function<void()> FindNextTitle;
  std::function<void()> FindNextOrderedItem;
  std::function<void()> FindPriorOrderedItem;
  std::function<void()> PasteQuantities;
  std::function<void()> ClearQuantities;
  std::function<void()> RunDescriptionCheck;
};

inline void RunHook(const std::function<void()>& hook) {
  if (hook) hook();
}
