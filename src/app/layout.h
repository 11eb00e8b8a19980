#pragma once
// The proportional layout of the main window, in twips, for a given inner size.

#include <array>

#include "base/geometry.h"
#include "orderform/grid_columns.h"

struct MainLayout {
  // cmdExit, cmdSave, cmdCustInfo, cmdPlaceOrder, cmdUpdateOrder.
  std::array<TwipRect, 5> commandButtons;
  int buttonPictureMode = 0;  // 0 large buttons, 1 small ones
  TwipRect panTitleOne, panTitleTwo;
  TwipRect grid, description;
  bool descriptionShown = false;
  TwipRect picture;
  // By GridColumn; column 0 holds the row numbers.
  std::array<long, GridColumn::ColumnCount + 1> columnWidths{};
  TwipRect panOrderTotals;
  // Inside the totals panel: caption panels and value panels, top to bottom
  // (sub-total, coupon credit, tax, postage, account balance, grand total).
  std::array<TwipRect, 6> captionPanels, valuePanels;
  TwipRect panShipFreq, cmdAddCoupon;
  // Inside the shipping panel: optShipFreq1, optShipFreq2, optShipFreq4 stacked and
  // centred, and the place the two service-charge messages share below them.
  std::array<TwipRect, 3> shipFreqOptions;
  TwipRect serviceChargeMessage;
  TwipRect panItemMessage;
  long statusBarHeight = 288;
};

struct LayoutInput {
  long width = 0, height = 0;        // inner size in twips
  bool houseChosen = false;          // the house picture keeps its proportions
  bool descriptionBoxShown = false;  // "View" checked and the description file exists
  int descriptionBoxPercent = 18;
  long shipOptionWidth = 0, shipOptionHeight = 0;  // the natural size of an option button
};

MainLayout LayoutMainWindow(const LayoutInput& input);
// The grid and description box alone; the description pane uses it when its share changes.
void PlaceDescriptionBox(const LayoutInput& input, MainLayout& layout);
