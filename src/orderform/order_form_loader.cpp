#include "orderform/order_form_loader.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/text.h"
#include "orderform/order_form_file.h"
#include "orderform/saved_order.h"

namespace {

constexpr int kColumnCount = 7;
constexpr int kHeaderRowHeight = 500;

// A row kind outside "1" to "8". The distributor's wording is kept: it is what the
// customer reads out to technical support.
class UnknownRowKind : public std::runtime_error {
 public:
  UnknownRowKind() : std::runtime_error("No Item Description Found") {}
};

std::string PriceText(float price) { return price == 0 ? std::string() : FormatFixed2(price); }

// The longest texts of the columns that have their own, for rows first to last.
void SetColumnMaxLengths(OrderGrid& grid, int first, int last) {
  if (first > last) return;
  grid.SetMaxLength(1, first, 1, last, 5);
  grid.SetMaxLength(2, first, 2, last, 15);
  grid.SetMaxLength(5, first, 6, last, 10);
}

}  // namespace

void ShowOrderFormReadError(AppCore& core, const std::exception& error) {
  std::string text;
  if (dynamic_cast<const std::invalid_argument*>(&error)) {
    text =
        "An error occurred while reading the order-form file. The file may be corrupted or it may not be a "
        "valid Quarnwick order-form file. Please contact Quarnwick for technical assistance.";
  } else {
    const std::string description =
        dynamic_cast<const std::bad_alloc*>(&error) ? std::string("Out of memory") : std::string(error.what());
    text = "An error occurred while reading the order-form file. Please contact Quarnwick for technical "
           "assistance. (Error description: " + description + ")";
  }
  core.ui().Message("File Read Error", text, MsgIcon::Warning, MsgButtons::Ok);
}

OrderFormLoader::OrderFormLoader(AppCore& core, OrderGrid& grid, LoadedOrderForm& form, OrderTotals& totals,
                                 QuantityEntry& quantity, OrderFormView& view, const OrderFormHooks& hooks)
    : core_(core), grid_(grid), form_(form), totals_(totals), quantity_(quantity), view_(view), hooks_(hooks) {}

void OrderFormLoader::LoadOrderForm() {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  if (!FileExists(core_.paths.LoadedFormPath)) {
    ui.Message("No Current Title File",
               "A current order-form file was not found. Please use the \"Download New Titles\" button to "
               "retrieve the latest order-form file from Quarnwick.",
               MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  core_.DisableCommands();
  feedback.SetStatusText(1, "Loading Quarnwick order-form...");
  ui.Yield();
  feedback.CancelRequested = false;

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
    if (Load()) return;
    core_.ReturnToReady();
    view_.SetOrderTitle("(No Order-Form Loaded)");
  } catch (const std::exception& error) {
    feedback.CloseCancelDialog();
    feedback.SetStatusText(1, "ERROR");
    ShowOrderFormReadError(core_, error);
    core_.ReturnToReady();
  }
}

bool OrderFormLoader::YieldDue(std::int64_t& lastYield) {
  const std::int64_t now = core_.feedback.clock().TickCount();
  if (now - lastYield < kYieldIntervalMs) return false;
  core_.ui().Yield();
  lastYield = core_.feedback.clock().TickCount();
  return true;
}

bool OrderFormLoader::Load() {
  Feedback& feedback = core_.feedback;
  const ProgramPaths& paths = core_.paths;

  const std::string formBytes = ReadFileBytes(ResolvePath(paths.LoadedFormPath));
  std::string savedBytes;
  const bool haveSaved = FileExists(paths.SavedOrderPath);
  if (haveSaved) savedBytes = ReadFileBytes(ResolvePath(paths.SavedOrderPath));

  OrderFormReader reader(formBytes);
  form_.Header = reader.ReadHeader();
  std::optional<SavedOrderReader> saved;
  if (haveSaved) saved.emplace(savedBytes);
  if (saved && saved->Header()) {
    form_.SavedHeader.ShipFreq = saved->Header()->ShipFreq;
    form_.SavedHeader.OrderSent = saved->Header()->OrderSent;
  } else {
    const std::string lastFreq = core_.settings.LastShipFreq();
    form_.SavedHeader.ShipFreq = lastFreq == "2" ? 2 : lastFreq == "4" ? 4 : 1;
    form_.SavedHeader.OrderSent = 0;
  }
  form_.SavedHeader.FormName = form_.Header.FormName;

  UpdateOrderTitle();

  feedback.ShowCancelDialog(
      "Load Order Status",
      "Loading the Quarnwick " + TrimBlanks(form_.Header.FormName.Text()) + " order-form\rPress Cancel to Abort...",
      2);
  core_.ui().Yield();
  if (feedback.CancelRequested) return false;

  const int itemCount = form_.Header.ItemCount;
  int itemsRead = 0;
  {
    // Cell changes reach the view as one notification when the rows are filled.
    OrderGrid::UpdateGuard update(grid_);
    grid_.SetColumnCount(kColumnCount);
    grid_.SetRowCount(itemCount + 2);
    SetColumnMaxLengths(grid_, 1, grid_.RowCount());
    static const char* const kHeaders[kColumnCount] = {"Quantity",    "ProdCode",  "Title",      "Issue",
                                                       "Cover Price", "Our Price", "Total Price"};
    for (int col = 1; col <= kColumnCount; ++col) {
      grid_.SetText(col, 0, kHeaders[col - 1]);
      if (col == 1 || col >= 4) grid_.SetAlign(col, 0, CellAlign::Center);
    }
    grid_.SetRowHeight(0, kHeaderRowHeight);

    SavedLineMatcher matcher(saved ? &*saved : nullptr);
    feedback.ShowProgressBar();
    form_.Rows.assign(1, RowInfo{});
    std::int64_t lastYield = feedback.clock().TickCount() - kYieldIntervalMs;
    OrderFormItem item;
    int row = 1;
    for (;; ++row) {
      if (YieldDue(lastYield) && feedback.CancelRequested) return false;
      if (grid_.RowCount() < row) {
        const int old = grid_.RowCount();
        grid_.SetRowCount(row + 10);
        SetColumnMaxLengths(grid_, old + 1, grid_.RowCount());
      }
      if (!reader.ReadItem(item)) break;

      const int kind = RowKindNumber(item.RowKind);
      form_.Rows.push_back(RowInfo{static_cast<std::int16_t>(kind), item.ItemFlags, -1});
      if (kind == 0) throw UnknownRowKind();

      grid_.SetMaxLength(3, row, static_cast<int>(std::min<std::size_t>(item.Title.size(), 65535)));
      grid_.SetText(3, row, std::move(item.Title));
      const bool isItem = kind == 3 || kind == 4 || kind == 6;
      switch (kind) {
        case 1:
          grid_.SetAlign(3, row, CellAlign::Center);
          grid_.SetColor(3, row, kColorBlue);
          break;
        case 2:
          grid_.SetAlign(3, row, CellAlign::Center);
          break;
        case 4:
          for (int col = 3; col <= 6; ++col) grid_.SetColor(col, row, kColorRed);
          break;
        case 5:
          grid_.SetColor(3, row, kColorRed);
          break;
        case 6:
        case 8:
          grid_.SetColor(3, row, kColorDarkGreen);
          break;
        default:
          break;
      }
      grid_.SetLocked(1, row, !isItem);
      if (isItem) grid_.SetText(2, row, TrimBlanks(item.ProdCode));
      if (kind == 3 || kind == 4) {
        grid_.SetText(4, row, std::move(item.Issue));
        grid_.SetText(5, row, PriceText(item.CoverPrice));
        grid_.SetText(6, row, PriceText(item.OurPrice));
      }
      if (isItem) {
        if (const auto quantity = matcher.Match(item.ProdCode)) {
          grid_.SetText(1, row, std::to_string(*quantity));
          if (kind != 6) {
            grid_.SetCurrentRow(row);
            quantity_.UpdateRowTotal();
          }
        }
      }
      feedback.StepProgressValue(row, itemCount);
    }
    itemsRead = row - 1;
    feedback.StepProgressValue(100, 100);
    grid_.SetRowCount(itemsRead);
    if (itemsRead > 0) {
      grid_.SetAlign(1, 1, 1, itemsRead, CellAlign::Center);
      grid_.SetAlign(4, 1, 4, itemsRead, CellAlign::Center);
      grid_.SetAlign(5, 1, 7, itemsRead, CellAlign::Right);
      grid_.SetLocked(2, 1, 7, itemsRead, true);
    }
  }

  grid_.SetCurrent(1, 1);
  grid_.SetActiveCell();
  ShowLoadedGrid();

  const int freq = form_.SavedHeader.ShipFreq;
  if (freq != 2 && freq != 4) form_.SavedHeader.ShipFreq = 1;
  totals_.SelectShipFreqOption(form_.SavedHeader.ShipFreq);

  totals_.RecomputeTotals();
  RunHook(hooks_.IndexDescriptionFile);
  core_.ReturnToReady();
  if (grid_.Visible()) grid_.SetFocus();
  return true;
}

void OrderFormLoader::UpdateOrderTitle() {
  const std::string text = TrimBlanks(form_.Header.FormName.Text()) + " Order Form - Due Date " +
                           TrimBlanks(form_.Header.DueDate);
  if (form_.SavedHeader.OrderSent <= 0) {
    view_.SetOrderTitleFontSize(13.5);
    view_.SetOrderTitle(text);
  } else {
    view_.SetOrderTitleFontSize(9.75);
    view_.SetOrderTitle(text + "\r(Order Sent to Quarnwick)");
  }
}

void OrderFormLoader::ShowLoadedGrid() {
  grid_.SetEnabled(true);
  view_.PlaceDescriptionBox();
  grid_.SetVisible(true);
  if (view_.ViewDescriptionsChecked() && FileExists(core_.paths.DescriptionFilePath)) view_.ShowDescriptionBox();
  grid_.SetFocus();
  grid_.SetTabStop(true);
}

void OrderFormLoader::OpenOrderFormDialog() {
  FileDialogRequest request;
  request.title = "Select Order-Form File";
  request.filter = "Order Files (*.prd)|*.prd";
  std::string dir = core_.paths.ProgramDir;
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  request.initialDirectory = dir;
  request.mustExist = true;
  const auto path = core_.ui().OpenFileDialog(request);
  if (!path) return;
  core_.paths.SetLoadedForm(*path);
  core_.ui().Yield();
  LoadOrderForm();
}
