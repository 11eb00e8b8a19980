/*
 * Stands in for the order-form window. Each setter stores its argument in a public field that a
 * test reads afterwards. The few getters answer from those same fields, so a test can also preset
 * what the code under test reads back (viewChecked, boxShown, descriptionText). Totals values and
 * captions are kept per panel in maps, where a later call for the same panel replaces the earlier
 * text.
 */
#pragma once
// The main window's order-form panels as a test reads them back.

#include <map>
#include <string>

#include "orderform/order_form_view.h"

class RecordingView : public OrderFormView {
 public:
  void SetOrderTitle(const std::string& text) override { title = text; }
  void SetOrderTitleFontSize(double points) override { titleFontSize = points; }
  void SetTotalsValue(TotalsPanel panel, const std::string& text) override { values[panel] = text; }
  void SetTotalsCaption(TotalsPanel panel, const std::string& caption) override { captions[panel] = caption; }
  void SetAddCouponVisible(bool visible) override { addCouponVisible = visible; }
  void SetServiceChargeLabels(bool twiceAMonth, bool weekly) override {
    twiceAMonthLabel = twiceAMonth;
    weeklyLabel = weekly;
  }
  void SelectShipFreqOption(int freq) override { selectedOption = freq; }
  void HideDescriptionBox() override { boxShown = false; }
  // Only empties the text; whether the box counts as shown is left to the Show and Hide calls.
  void ClearDescriptionBox() override { descriptionText.clear(); }
  void ShowDescriptionBox() override { boxShown = true; }
  bool DescriptionBoxShown() const override { return boxShown; }
  void SetDescriptionText(const std::string& text) override { descriptionText = text; }
  std::string DescriptionText() const override { return descriptionText; }
  void PlaceGridAndDescriptionBox(bool shown, int percent) override {
    placedShown = shown;
    placedPercent = percent;
    // Counting the calls lets a test tell whether the layout was redone, not only what the last
    // call asked for.
    ++placements;
  }
  bool ViewDescriptionsChecked() const override { return viewChecked; }
  void SetItemMessage(const std::string& text) override { itemMessage = text; }
  // Only counts the dialogs; the commands object is ignored.
  void ShowFindDialog(FindCommands&) override { ++findDialogs; }
  void SetUndoRedoSteps(const std::string& undo, const std::string& redo) override {
    undoStep = undo;
    redoStep = redo;
  }

  std::string title;
  double titleFontSize = 0;
  std::map<TotalsPanel, std::string> values;
  std::map<TotalsPanel, std::string> captions;
  bool addCouponVisible = true;
  bool twiceAMonthLabel = false;
  bool weeklyLabel = false;
  // The code under test sees these starting values until it sets them or the test presets them,
  // e.g. option 1 and a checked View Descriptions.
  int selectedOption = 1;
  bool viewChecked = true;
  bool boxShown = false;
  std::string descriptionText;
  std::string itemMessage;
  bool placedShown = false;
  int placedPercent = 0;
  int placements = 0;
  int findDialogs = 0;
  std::string undoStep;
  std::string redoStep;
};
