/*
 * Declares the OrderFormView implementation that forwards each view call to the attached
 * MainWindow; until Attach is called, every setter does nothing and the queries return false or
 * empty text.
 */
#pragma once
// The main window's side of the order form: title, totals panels, coupon button,
// service-charge labels, shipping-frequency options and the description box.

#include <QPointer>

#include "orderform/order_form_view.h"

class FindCommands;
class FindDialog;
class MainWindow;

class OrderFormPanels : public OrderFormView {
 public:
  // Has to run before the order form uses the view; the window is not owned, so it must outlive
  // the calls made through it.
  void Attach(MainWindow* window) { window_ = window; }

  void SetOrderTitle(const std::string& text) override;
  void SetOrderTitleFontSize(double points) override;
  void SetTotalsValue(TotalsPanel panel, const std::string& text) override;
  void SetTotalsCaption(TotalsPanel panel, const std::string& caption) override;
  void SetAddCouponVisible(bool visible) override;
  void SetServiceChargeLabels(bool twiceAMonthVisible, bool weeklyVisible) override;
  void SelectShipFreqOption(int freq) override;
  void HideDescriptionBox() override;
  void ClearDescriptionBox() override;
  void ShowDescriptionBox() override;
  bool DescriptionBoxShown() const override;
  void SetDescriptionText(const std::string& text) override;
  std::string DescriptionText() const override;
  void PlaceGridAndDescriptionBox(bool shown, int percent) override;
  bool ViewDescriptionsChecked() const override;
  void SetItemMessage(const std::string& text) override;
  void ShowFindDialog(FindCommands& find) override;
  void SetUndoRedoSteps(const std::string& undo, const std::string& redo) override;

 private:
  // Non-owning; null until Attach.
  MainWindow* window_ = nullptr;
  // QPointer clears itself when the dialog is deleted, which is how ShowFindDialog knows to build
  // a new one.
  QPointer<FindDialog> findDialog_;
};
