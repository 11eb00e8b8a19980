/*
 * Loads the current order-form file and its saved order into the grid. LoadOrderForm hides and
 * empties the grid and zeroes the totals. Load then reads both files whole, takes the saved
 * header, shows a cancellable dialog and fills the grid row by row, applying each saved quantity
 * through a SavedLineMatcher. FinishLoad places the caret, sets the ship frequency, recomputes the
 * totals and indexes the descriptions. A cancel or any exception drops every row and returns to
 * ready, so no part of a form stays loaded. The load yields to the event loop at intervals, so
 * Cancel can be pressed during it.
 */
#include "orderform/order_form_loader.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <stdexcept>

#include "base/file_io.h"
#include "base/record_error.h"
#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/price_text.h"
#include "orderform/return_to_ready.h"
#include "orderform/saved_order.h"

namespace {

constexpr int kColumnCount = GridColumn::ColumnCount;
constexpr int kHeaderRowHeight = 500;

// A row kind outside "1" to "8". The distributor's wording is kept: it is what the
// customer reads out to technical support.
class UnknownRowKind : public std::runtime_error {
 public:
  UnknownRowKind() : std::runtime_error("No Item Description Found") {}
};

// The formats of a row's seven cells by row kind, as the finished load leaves them:
// quantity and issue centred, prices and total right-aligned, everything but an
// item's quantity locked, the colours of the kind.
std::array<CellFormat, kColumnCount> RowFormats(RowKind kind) {
  // Every cell starts locked and value-initialised; the steps below set only what differs.
  std::array<CellFormat, kColumnCount> formats{};
  const auto cell = [&formats](GridColumn col) -> CellFormat& { return formats[col - 1]; };
  for (CellFormat& format : formats) format.locked = true;
  cell(GridColumn::Quantity).align = CellAlign::Center;
  cell(GridColumn::Quantity).maxLength = 5;
  // Only item rows take a quantity; for example, a heading's quantity cell stays locked.
  cell(GridColumn::Quantity).locked = !IsItemRow(kind);
  cell(GridColumn::ProdCode).maxLength = 15;
  cell(GridColumn::Issue).align = CellAlign::Center;
  for (GridColumn col : {GridColumn::CoverPrice, GridColumn::OurPrice, GridColumn::TotalPrice})
    cell(col).align = CellAlign::Right;
  cell(GridColumn::CoverPrice).maxLength = cell(GridColumn::OurPrice).maxLength = 10;
  switch (kind) {
    case RowKind::CenteredBlueText:
      cell(GridColumn::Title).align = CellAlign::Center;
      cell(GridColumn::Title).color = kColorBlue;
      break;
    case RowKind::CenteredText:
      cell(GridColumn::Title).align = CellAlign::Center;
      break;
    case RowKind::RedItem:
      for (GridColumn col : {GridColumn::Title, GridColumn::Issue, GridColumn::CoverPrice, GridColumn::OurPrice})
        cell(col).color = kColorRed;
      break;
    case RowKind::RedText:
      cell(GridColumn::Title).color = kColorRed;
      break;
    case RowKind::UnpricedItem:
    case RowKind::GreenText:
      cell(GridColumn::Title).color = kColorDarkGreen;
      break;
    default:
      break;
  }
  return formats;
}

}  // namespace

void ShowOrderFormReadError(AppCore& core, const std::exception& error) {
  std::string text;
  // A format error gets the fixed text; otherwise what() is shown, except for bad_alloc, whose
  // text is not fixed by the standard.
  if (dynamic_cast<const RecordError*>(&error)) {
    text =
        "An error occurred while reading the order-form file. The file may be corrupted or it may not be a "
        "valid Quarnwick order-form file. Please contact Quarnwick for technical assistance.";
  } else {
    const std::string description =
        dynamic_cast<const std::bad_alloc*>(&error) ? std::string("Out of memory") : std::string(error.what());
    text =
        "An error occurred while reading the order-form file. Please contact Quarnwick for technical "
        "assistance. (Error description: " +
        description + ")";
  }
  core.ui().Message("File Read Error", text, MsgIcon::Warning, MsgButtons::Ok);
}

OrderFormLoader::OrderFormLoader(AppCore& core, CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form,
                                 OrderTotals& totals, QuantityEntry& quantity, OrderFormView& view,
                                 DescriptionPane& descriptions)
    : core_(core),
      current_(current),
      grid_(grid),
      form_(form),
      totals_(totals),
      quantity_(quantity),
      view_(view),
      descriptions_(descriptions) {}

void OrderFormLoader::LoadOrderForm() {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  // With no file nothing is cleared, and the grid keeps whatever it showed.
  if (!FileExists(current_.LoadedFormPath())) {
    ui.Message("No Current Title File",
               "A current order-form file was not found. Please use the \"Download New Titles\" button to "
               "retrieve the latest order-form file from Quarnwick.",
               MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // Every path from here ends in ReturnToReady, which a successful Load reaches through
  // FinishLoad.
  core_.DisableCommands();
  feedback.SetStatusText(StatusPanel::Message, "Loading Quarnwick order-form...");
  ui.Yield();
  // Cleared after the yield, so a cancel left from before this load cannot stop it.
  feedback.CancelRequested = false;

  // The old rows are hidden and dropped before reading, so a failed load never shows them under
  // the new form's title.
  grid_.SetVisible(false);
  view_.HideDescriptionBox();
  view_.ClearDescriptionBox();
  grid_.SetRowCount(0);
  ui.Yield();

  totals_.Subtotal = 0;
  totals_.ResetTotals();
  totals_.RecomputeTotals();
  ui.Yield();

  try {
    // True means FinishLoad ran; false means the customer cancelled.
    if (Load()) return;
    DropRows();
    ReturnToReady(core_, form_);
    view_.SetOrderTitle("(No Order-Form Loaded)");
  } catch (const std::exception& error) {
    DropRows();
    feedback.CloseCancelDialog();
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    ShowOrderFormReadError(core_, error);
    ReturnToReady(core_, form_);
  }
}

void OrderFormLoader::DropRows() {
  // A failed or cancelled load keeps no rows: no form is loaded, and the memory of a
  // large or damaged file goes back at once.
  grid_.SetRowCount(0);
  grid_.ReleaseUnusedRows();
  // One empty entry remains at index 0, so grid row numbers still index Rows directly.
  form_.Rows = std::vector<RowInfo>(1);
}

bool OrderFormLoader::YieldDue(std::int64_t& lastYield) {
  const std::int64_t now = core_.feedback.clock().TickCount();
  // Returns true only when it yielded, the only time a Cancel can have arrived.
  if (now - lastYield < kYieldIntervalMs) return false;
  core_.ui().Yield();
  lastYield = core_.feedback.clock().TickCount();
  return true;
}

struct OrderFormLoader::RowFiller {
  // The formats of kinds 1 to 8 are built once per load; entry 0 stays unused.
  explicit RowFiller(SavedOrderReader* saved) : matcher(saved) {
    for (int kind = 1; kind <= 8; ++kind) formatsByKind[kind] = RowFormats(static_cast<RowKind>(kind));
  }
  std::array<std::array<CellFormat, kColumnCount>, 9> formatsByKind{};  // by row kind 1 to 8
  Fixed2Formatter fixed2;
  PriceColumnTexts coverPrices{fixed2};
  PriceColumnTexts ourPrices{fixed2};
  SavedLineMatcher matcher;
};

bool OrderFormLoader::Load() {
  // TakeOrThrow throws on a read failure, which LoadOrderForm catches; without a saved order no
  // quantities are filled.
  const std::string formBytes = ReadWholeFile(ResolvePath(current_.LoadedFormPath())).TakeOrThrow();
  std::string savedBytes;
  const bool haveSaved = FileExists(current_.SavedOrderPath());
  if (haveSaved) savedBytes = ReadWholeFile(ResolvePath(current_.SavedOrderPath())).TakeOrThrow();

  OrderFormReader reader(formBytes);
  form_.Header = reader.ReadHeader();
  std::optional<SavedOrderReader> saved;
  // The reader views savedBytes, which lives until Load returns.
  if (haveSaved) saved.emplace(savedBytes);
  // Taken before the title is set, because UpdateOrderTitle reads whether the order was sent.
  TakeSavedHeader(saved ? &*saved : nullptr);
  UpdateOrderTitle();

  if (!ShowLoadingDialog()) return false;
  bool cutShort = false;
  if (!FillGrid(reader, saved ? &*saved : nullptr, cutShort)) return false;
  FinishLoad(cutShort);
  return true;
}

void OrderFormLoader::TakeSavedHeader(SavedOrderReader* saved) {
  if (saved && saved->Header()) {
    form_.SavedHeader.ShipFreq = saved->Header()->ShipFreq;
    form_.SavedHeader.OrderSent = saved->Header()->OrderSent;
  } else {
    const std::string lastFreq = core_.settings.LastShipFreq();
    // Any other setting becomes 1; for example "3" or an empty text.
    form_.SavedHeader.ShipFreq = static_cast<std::int16_t>(lastFreq == "2" ? 2 : lastFreq == "4" ? 4 : 1);
    form_.SavedHeader.OrderSent = OrderSentMarker::NotSent;
  }
  // The saved order written later carries the name of this form.
  form_.SavedHeader.FormName = form_.Header.FormName;
}

bool OrderFormLoader::ShowLoadingDialog() {
  Feedback& feedback = core_.feedback;
  feedback.ShowCancelDialog("Load Order Status",
                            "Loading the Quarnwick " + TrimBlanks(form_.Header.FormName.Text()) +
                                " order-form\rPress Cancel to Abort...",
                            2, /*nearTopLeft=*/true);
  core_.ui().Yield();
  // True unless Cancel was pressed while the dialog came up.
  return !feedback.CancelRequested;
}

void OrderFormLoader::FillHeaderRow() {
  for (int col = 1; col <= kColumnCount; ++col) {
    grid_.SetText(col, 0, kGridColumnHeaders[col]);
    // Row 0 holds the headers; ProdCode and Title keep the default alignment.
    if (col != GridColumn::ProdCode && col != GridColumn::Title) grid_.SetAlign(col, 0, CellAlign::Center);
  }
  grid_.SetRowHeight(0, kHeaderRowHeight);
}

bool OrderFormLoader::FillGrid(OrderFormReader& reader, SavedOrderReader* saved, bool& cutShort) {
  Feedback& feedback = core_.feedback;
  const int itemCount = form_.Header.ItemCount;
  // Cell changes reach the view as one notification when the rows are filled.
  OrderGrid::UpdateGuard update(grid_);
  grid_.SetColumnCount(kColumnCount);
  // ItemCount cannot describe forms of more than 32767 rows. Sizing the grid for the
  // records actually there spares the view thousands of steps of 10 rows; the count
  // is cut to the records read at the end either way.
  const int rows = LoadGridRows(form_.Header.ItemCount, reader.CountItems());
  grid_.SetRowCount(rows);
  // Example: ItemCount 100 with 30 records gives 102 rows and a total of 100; 150 records give 150
  // rows and a total of 148.
  const int progressTotal = std::max(itemCount, rows - 2);
  FillHeaderRow();

  RowFiller filler(saved);
  feedback.ShowProgressBar();
  // Reset to the single placeholder, so Rows[row] stays in step with grid row `row`.
  form_.Rows.assign(1, RowInfo{});
  form_.Rows.reserve(static_cast<std::size_t>(rows) + 1);
  // Set back by one interval, so the check on row 1 yields at once and a Cancel pressed at the
  // dialog is seen.
  std::int64_t lastYield = feedback.clock().TickCount() - kYieldIntervalMs;
  OrderFormRecord item;
  int row = 1;
  for (;; ++row) {
    // The clock is read only on rows 1, 17, 33 and so on.
    if ((row & 15) == 1 && YieldDue(lastYield) && feedback.CancelRequested) return false;
    if (!reader.ReadRecord(item)) break;
    // Grown only for a record actually read: a grid sized exactly for the form would
    // otherwise grow past its last row, and its cells' vector double, at the end.
    if (grid_.RowCount() < row) grid_.SetRowCount(row + 10);
    FillRow(row, item, filler);
    feedback.StepProgressValue(row, progressTotal);
  }
  // The loop ends on the first record it could not read, so `row - 1` records were filled.
  const int itemsRead = row - 1;
  // Bytes left over mean the file ends inside a record.
  cutShort = !reader.AtEnd();
  feedback.StepProgressValue(100, 100);
  // Trims the spare rows of ItemCount + 2 or of the growth by 10.
  grid_.SetRowCount(itemsRead);
  return true;
}

void OrderFormLoader::FillRow(int row, const OrderFormRecord& item, RowFiller& filler) {
  const RowKind kind = RowKindFromChar(item.RowKind);
  form_.Rows.push_back(RowInfo{kind, item.ItemFlags, -1});
  // An unknown kind ends the whole load; LoadOrderForm catches it, drops the rows and shows its
  // text.
  if (kind == RowKind::Unknown) throw UnknownRowKind();

  std::array<CellFormat, kColumnCount> formats = filler.formatsByKind[static_cast<int>(kind)];
  // The title's maximum length is its own length, capped at 65535 to fit 16 bits.
  formats[GridColumn::Title - 1].maxLength =
      static_cast<std::uint16_t>(std::min<std::size_t>(item.Title.size(), 65535));
  grid_.SetRowFormats(row, formats.data(), kColumnCount);
  std::array<std::string_view, kColumnCount> texts{};
  const auto text = [&texts](GridColumn col) -> std::string_view& { return texts[col - 1]; };
  text(GridColumn::Title) = item.Title;
  // Only item rows show a product code, trimmed of blanks; other rows show their title alone.
  if (IsItemRow(kind)) text(GridColumn::ProdCode) = TrimmedBlanks(item.ProdCode);
  if (HasPrices(kind)) {
    text(GridColumn::Issue) = item.Issue;
    text(GridColumn::CoverPrice) = filler.coverPrices(item.CoverPrice);
    text(GridColumn::OurPrice) = filler.ourPrices(item.OurPrice);
  }
  grid_.SetRowTexts(row, texts.data(), GridColumn::OurPrice);
  if (!IsItemRow(kind)) return;
  // A saved quantity outside what the grid takes (a damaged or foreign file) is not
  // applied; its line still counts as matched.
  const auto quantity = filler.matcher.Match(item.ProdCode);
  if (!quantity || !IsAllowedQuantity(*quantity)) return;
  grid_.SetText(GridColumn::Quantity, row, std::to_string(*quantity));
  if (HasPrices(kind)) {
    // UpdateRowTotal works on the current row, so the row is made current first; kinds without
    // prices get no total.
    grid_.SetCurrentRow(row);
    quantity_.UpdateRowTotal();
  }
}

void OrderFormLoader::FinishLoad(bool cutShort) {
  // The caret starts on the first row's quantity.
  grid_.SetCurrent(GridColumn::Quantity, 1);
  grid_.SetActiveCell();
  ShowLoadedGrid();

  const int freq = form_.SavedHeader.ShipFreq;
  // A saved frequency other than 1, 2 or 4 becomes 1; for example 3 becomes 1.
  if (freq != 2 && freq != 4) form_.SavedHeader.ShipFreq = 1;
  totals_.SelectShipFreqOption(form_.SavedHeader.ShipFreq);

  totals_.RecomputeTotals();
  // Indexed only once the rows are filled.
  descriptions_.IndexDescriptionFile();
  ReturnToReady(core_, form_);
  // The complete records are loaded, but the customer must know that the form is not
  // whole before ordering from it.
  if (cutShort)
    ShowOrderFormReadError(core_,
                           RecordError(RecordErrorCode::CutShort, "The order-form file ends inside a record"));
  // Focus is given only to a grid that is shown.
  if (grid_.Visible()) grid_.SetFocus();
}

void OrderFormLoader::UpdateOrderTitle() {
  const std::string text =
      TrimBlanks(form_.Header.FormName.Text()) + " Order Form - Due Date " + TrimBlanks(form_.Header.DueDate);
  // A sent order gets a smaller font, so the second line fits.
  if (!form_.SavedHeader.IsSent()) {
    view_.SetOrderTitleFontSize(13.5);
    view_.SetOrderTitle(text);
  } else {
    view_.SetOrderTitleFontSize(9.75);
    view_.SetOrderTitle(text + "\r(Order Sent to Quarnwick)");
  }
}

void OrderFormLoader::ShowLoadedGrid() {
  grid_.SetEnabled(true);
  descriptions_.PlaceDescriptionBox();
  grid_.SetVisible(true);
  if (view_.ViewDescriptionsChecked() && descriptions_.DescriptionFileExists()) view_.ShowDescriptionBox();
  grid_.SetFocus();
  grid_.SetTabStop(true);
}

void OrderFormLoader::OpenOrderFormDialog() {
  FileDialogRequest request;
  request.title = "Select Order-Form File";
  request.filter = "Order Files (*.prd)|*.prd";
  std::string dir = core_.paths.ProgramDir;
  // A trailing slash is removed unless the directory is "/" alone; for example "C:/Prog/" becomes
  // "C:/Prog".
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  request.initialDirectory = dir;
  request.mustExist = true;
  const auto path = core_.ui().OpenFileDialog(request);
  // A cancelled dialog leaves the current form unchanged.
  if (!path) return;
  // Stored before LoadOrderForm, which reads the form's path from the current form.
  current_.SetLoadedForm(*path);
  core_.ui().Yield();
  LoadOrderForm();
}
