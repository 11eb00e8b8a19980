#pragma once
// What the order form needs of the main window besides the grid model: the title
// panel, the totals panel with its captions and the service-charge labels, the
// shipping-frequency option buttons and the description box. A window implements
// it by forwarding each call to its widget. The grid's own state (visible, enabled,
// tab stop, focus, caret) lives in the OrderGrid model and reaches the window
// through its observer.

#include <string>

class FindCommands;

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

  // The description box txtDescription below the grid, and panItemMessage.
  virtual void HideDescriptionBox() {}
  virtual void ClearDescriptionBox() {}
  virtual void ShowDescriptionBox() {}
  // Whether the box is shown (it may be shown while the whole window is minimised).
  virtual bool DescriptionBoxShown() const { return false; }
  virtual void SetDescriptionText(const std::string& /*text*/) {}
  virtual std::string DescriptionText() const { return {}; }
  // Lays out the grid and, when `shown`, the description box below it with `percent`
  // of the height; the box's visibility is left to the caller.
  virtual void PlaceGridAndDescriptionBox(bool /*shown*/, int /*percent*/) {}
  // The check mark of mnuOptionsViewDesc.
  virtual bool ViewDescriptionsChecked() const { return false; }
  // The caption of panItemMessage (lines joined by CR).
  virtual void SetItemMessage(const std::string& /*text*/) {}
  // Shows frmFind, not modal, on the find commands that open it.
  virtual void ShowFindDialog(FindCommands& /*find*/) {}
  // Edit > Undo and Redo: the step each would take ("Paste"), empty when there is none.
  virtual void SetUndoRedoSteps(const std::string& /*undo*/, const std::string& /*redo*/) {}
};
