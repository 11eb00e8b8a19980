/*
 * Computes every rectangle of the main window in twips from the inner width W and height H. The
 * button height b and button width v are fixed fractions of H and W, and 288 twips at the bottom
 * are kept for the status bar. LayoutMainWindow places the title panels, command buttons, grid and
 * description box, picture, column widths and the totals panel with its sub-panels. It places the
 * shipping options last, because PlaceShipFreqOptions reads panShipFreq, which must already be
 * set.
 */
#include "app/layout.h"

#include <algorithm>
#include <cmath>

namespace {

long Round(double value) { return std::lround(value); }

}  // namespace

void PlaceDescriptionBox(const LayoutInput& in, MainLayout& layout) {
  const double W = in.width, H = in.height;
  // This is the same ratio as 41/277 in LayoutMainWindow. Worked example: H=5540 gives b=820,
  // top=410 and available=5540-288-1230-410=3612.
  const long b = Round(0.148014440433213 * H);
  const long top = Round(b / 2.0);
  // The area runs from below the title panels to the top of the totals panel (H-288-1.5b), so the
  // grid and description together fill exactly that gap.
  const long available = Round(H - 288 - 1.5 * b - b / 2.0);
  if (in.descriptionBoxShown) {
    // With 18 percent and available=3612, the grid gets round(2961.84)=2962 and the description
    // gets round(650.16)=650, which sum back to 3612.
    const long gridHeight = Round(available * (100.0 - in.descriptionBoxPercent) / 100.0);
    layout.grid = {0, top, Round(W), gridHeight};
    layout.description = {0, top + gridHeight, Round(W), Round(available * in.descriptionBoxPercent / 100.0)};
    layout.descriptionShown = true;
  } else {
    layout.grid = {0, top, Round(W), available};
    layout.description = {};
    layout.descriptionShown = false;
  }
}

namespace {

// Centred by the width of the widest option, the first at a fifth of the panel's
// height; in a panel too small for that the options keep a small margin and the
// first stays below the panel's caption.
void PlaceShipFreqOptions(const LayoutInput& in, MainLayout& layout) {
  const long panelWidth = layout.panShipFreq.width, panelHeight = layout.panShipFreq.height;
  const long width = in.shipOptionWidth, height = in.shipOptionHeight;
  // A narrow panel keeps a 30-twip margin. A panel 2000 wide with options 1200 wide gives
  // left=400; a panel 1000 wide gives max(30,-100)=30.
  const long left = std::max(30L, (panelWidth - width) / 2);
  // The first option is never higher than one option height from the panel's top.
  const long firstTop = std::max(height, panelHeight / 5);
  for (long i = 0; i < 3; ++i) layout.shipFreqOptions[i] = {left, firstTop + i * height, width, height};
  // The message area starts 20 twips below the third option.
  const long messageTop = firstTop + 3 * height + 20;
  // The width is never negative and the height is at least one option height, even when the
  // options overflow the panel.
  layout.serviceChargeMessage = {30, messageTop, std::max(0L, panelWidth - 60),
                                 std::max(height, panelHeight - messageTop)};
}

}  // namespace

MainLayout LayoutMainWindow(const LayoutInput& in) {
  MainLayout layout;
  const double W = in.width, H = in.height;
  const double b = 41.0 / 277.0 * H;
  const double v = 9.0 / 88.0 * W;

  // Buttons run right to left, cmdExit rightmost, on one row just above the status bar. With
  // W=8800, v=900 and the lefts are 7900, 7000, 6100, 5200 and 4300.
  for (int i = 0; i < 5; ++i)
    layout.commandButtons[i] = {Round(W - v - v * i), Round(H - b - 288), Round(v), Round(b)};
  // The large pictures are used only when both the height and the width of a button exceed 999
  // twips.
  layout.buttonPictureMode = (b > 999 && v > 999) ? 0 : 1;

  layout.panTitleOne = {0, 0, Round(W / 2), Round(b / 2)};
  layout.panTitleTwo = {Round(W / 2), 0, Round(W / 2), Round(b / 2)};

  PlaceDescriptionBox(in, layout);

  // This is the full grid height, ignoring any description box, so the picture does not shrink
  // when the box is shown.
  const double u = H - 288 - 2 * b;
  double pictureWidth = layout.grid.width;
  double pictureLeft = layout.grid.left;
  if (in.houseChosen) {
    // The house picture keeps a 515:387 ratio and is centred on the grid. With u=3612 it is about
    // 4807 twips wide.
    pictureWidth = 515.0 / 387.0 * u;
    pictureLeft = layout.grid.left + (layout.grid.width - pictureWidth) / 2;
  }
  layout.picture = {Round(pictureLeft), layout.grid.top, Round(pictureWidth), Round(u)};

  // The seven fractions sum to the whole width; column 3 gives up 350 twips and column 2 is given
  // no width.
  layout.columnWidths = {Round(0.06 * W),       Round(0.08 * W), 0,
                         Round(0.51 * W - 350), Round(0.12 * W), Round(0.07 * W),
                         Round(0.07 * W),       Round(0.09 * W)};

  const double t = 1.5 * b;
  // The totals panel spans everything left of the five command buttons.
  const double totalsWidth = W - 5 * v;
  layout.panOrderTotals = {0, Round(H - t - 288), Round(totalsWidth), Round(t)};
  // The value column takes a fifth of the width and the caption column the rest, less a 4-twip
  // gap.
  const double r = 0.8 * totalsWidth - 4;
  const double o = 0.2 * totalsWidth;
  // The six rows are each m high with a 4-twip gap, so 6*d equals t and the rows fill the panel
  // exactly.
  const double m = t / 6 - 4;
  const double d = m + 4;
  for (int i = 0; i < 6; ++i) {
    layout.captionPanels[i] = {0, Round(i * d), Round(r), Round(m)};
    layout.valuePanels[i] = {Round(r) + 4, Round(i * d), Round(o), Round(m)};
  }
  // The shipping panel covers the left half of the caption column and is 8 twips shorter than the
  // totals panel.
  layout.panShipFreq = {0, layout.panOrderTotals.top, Round(r / 2), Round(t) - 8};
  // The coupon button fills the rest of the caption width on the second row, the coupon-credit
  // row.
  layout.cmdAddCoupon = {layout.panShipFreq.width, Round(d), Round(r) - layout.panShipFreq.width, Round(m)};
  // This panel is 0.5b high and sits over the five buttons, ending where their row begins.
  layout.panItemMessage = {Round(totalsWidth), Round(H - t - 288), Round(5 * v), Round(t - b)};
  PlaceShipFreqOptions(in, layout);
  return layout;
}
