/*
 * Saves the customer's order and exports the loaded order form as tab-delimited text.
 * BuildSavedOrder turns the grid's quantity column into saved-order bytes. BuildOrderExport reads
 * the form file record by record and fills in quantities from a saved order through
 * SavedLineMatcher. OrderFiles wraps both with the busy pointer, status text and progress bar, and
 * writes each result with ReplaceFileAtomically. The export reads files rather than the grid, so a
 * changed order is saved before it runs.
 */
#include "orderform/order_files.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "base/file_io.h"
#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/price_text.h"
#include "orderform/saved_order.h"

// Only rows whose quantity rounds to more than zero are written, and empty text counts as zero.
// For example, "2.6" rounds to 3 and is written, while "0.4" rounds to 0 and is skipped. Under the
// default rounding mode nearbyint sends ties to even, so "2.5" becomes 2.
std::string BuildSavedOrder(const SavedOrderHeader& header, const OrderGrid& grid,
                            const std::function<void(int, int)>& progress) {
  std::string bytes = SavedOrderHeaderBytes(header);
  const int rowCount = grid.RowCount();
  for (int row = 1; row <= rowCount; ++row) {
    const std::string_view text = grid.Text(GridColumn::Quantity, row);
    const double quantity = text.empty() ? 0 : std::nearbyint(ParseNumber(text));
    if (quantity > 0) {
      // The saved item holds its quantity as a 16-bit count, so 32768 or more throws, and
      // SaveOrder shows "Overflow" as the error description.
      if (quantity > 32767) throw std::overflow_error("Overflow");
      AppendSavedOrderItem(bytes, static_cast<std::int16_t>(quantity), grid.Text(GridColumn::ProdCode, row));
    }
    // Progress is reported after every row, including rows that were skipped.
    if (progress) progress(row, rowCount);
  }
  return bytes;
}

std::string BuildOrderExport(std::string_view formBytes, SavedOrderReader* saved,
                             const std::function<void(int, int)>& progress) {
  OrderFormReader reader(formBytes);
  const OrderFormHeader header = reader.ReadHeader();
  SavedLineMatcher matcher(saved);
  const Fixed2Formatter fixed2;
  std::string text;
  // A line is about as long as its record.
  text.reserve(formBytes.size() + formBytes.size() / 4);
  text += "ORDER_QNTY\tPRODUCT_CODE\tTITLE\tISSUE\tLIST_PRICE\tCUST_PRICE\r\n";
  OrderFormItem item;
  // Records are counted from 1, and progress is measured against the ItemCount from the form
  // header.
  for (int record = 1; reader.ReadItem(item); ++record) {
    // Saved lines belong to item rows only, as when the form is loaded.
    if (IsItemRow(RowKindFromChar(item.RowKind))) {
      // Text rows and items with no matching saved line leave the quantity field empty. The tab
      // still follows, so every line keeps six fields.
      if (const auto quantity = matcher.Match(item.ProdCode)) text += std::to_string(*quantity);
    }
    text += '\t';
    text += TrimBlanks(item.ProdCode);
    text += '\t';
    text += TrimBlanks(item.Title);
    text += '\t';
    text += TrimBlanks(item.Issue);
    text += '\t';
    // Both prices go through the same two-decimal formatter.
    text += PriceText(fixed2, item.CoverPrice);
    text += '\t';
    text += PriceText(fixed2, item.OurPrice);
    text += "\r\n";
    if (progress) progress(record, header.ItemCount);
  }
  return text;
}

OrderFiles::OrderFiles(AppCore& core, const CurrentForm& current, OrderGrid& grid, LoadedOrderForm& form,
                       OrderFormLoader& loader)
    : core_(core), current_(current), grid_(grid), form_(form), loader_(loader) {}

void OrderFiles::ShowNoOrderFormLoaded() {
  core_.ui().Message("Save Message",
                     "Cannot Save - no order-form is loaded. Please choose File Open/Open Current from the menu "
                     "to load an order-form.",
                     MsgIcon::Information, MsgButtons::Ok);
}

void OrderFiles::ShowSaveError(const std::string& description) {
  core_.ui().Message("File Save Error",
                     "An error occurred while saving the order file. Please contact Quarnwick for technical "
                     "assistance. (Error description: " +
                         description + ")",
                     MsgIcon::Warning, MsgButtons::Ok);
}

// Returns false when no form is shown or when the save fails, and reports either case to the
// customer itself.
bool OrderFiles::SaveOrder() {
  if (!grid_.Visible()) {
    ShowNoOrderFormLoaded();
    return false;
  }
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  ui.SetBusyPointer(true);
  feedback.SetStatusText(StatusPanel::Message, "Saving the current order...");
  ui.Yield();
  // The caret is read before saving so it can be restored after ShowLoadedGrid. A column or row of
  // 0 falls back to the first Quantity cell.
  const int activeCol = grid_.ActiveCol();
  const int activeRow = grid_.ActiveRow();
  try {
    SavedOrderHeader header = form_.SavedHeader;
    // Only the marker and the form name are set here. The other header fields are copied from the
    // header kept with the loaded form.
    header.OrderMarker = '1';
    header.FormName = form_.Header.FormName;
    feedback.ShowProgressBar();
    const std::string bytes =
        BuildSavedOrder(header, grid_, [&](int row, int rowCount) { feedback.SetProgressValue(row, rowCount); });
    feedback.StepProgressValue(100, 100);
    // The new order replaces the old one only once it is written whole, so a
    // failed save never loses the order saved before.
    const FileResult<void> written = ReplaceFileAtomically(current_.SavedOrderPath(), bytes);
    // A failed write is thrown into the same handler, so it is reported like any other save error.
    if (!written) throw FileFailure(written.error());
  } catch (const std::exception& error) {
    ui.SetBusyPointer(false);
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    ShowSaveError(error.what());
    feedback.HideProgressBar();
    return false;
  }
  if (activeCol == 0 || activeRow == 0)
    grid_.SetCurrent(GridColumn::Quantity, 1);
  else
    grid_.SetCurrent(activeCol, activeRow);
  loader_.ShowLoadedGrid();
  ui.SetBusyPointer(false);
  form_.ClearOrderChanged();
  feedback.SetStatusText(StatusPanel::Message, "Order saved");
  feedback.HideProgressBar();
  return true;
}

void OrderFiles::ExportOrderText() {
  if (!grid_.Visible()) {
    ShowNoOrderFormLoaded();
    return;
  }
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  FileDialogRequest request;
  request.title = "Save Order-Form File As";
  request.filter = "Text (Tab delimited)|*.txt";
  request.fileName = current_.CurrentFormName() + ".txt";
  // The root of the current drive is where this started on the original system; a
  // home directory is the writable counterpart here.
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the root directory.
  request.initialDirectory = home && *home ? home : "/";
  request.defaultExtension = "txt";
  request.confirmOverwrite = true;
  const auto target = ui.SaveFileDialog(request);
  if (!target) return;

  ui.Yield();
  // The export reads the files, not the grid, so a changed order is saved first.
  if (form_.OrderChanged() && !SaveOrder()) return;

  ui.SetBusyPointer(true);
  feedback.SetStatusText(StatusPanel::Message, "Saving tab-delimited text file...");
  ui.Yield();

  std::string text;
  try {
    const std::string formBytes = ReadWholeFile(ResolvePath(current_.LoadedFormPath())).TakeOrThrow();
    // An unreadable saved order only leaves the quantities empty.
    std::string savedBytes;
    std::optional<SavedOrderReader> saved;
    // The saved order is optional. When it is missing or unreadable, the matcher is given nullptr
    // and every quantity stays empty.
    if (FileExists(current_.SavedOrderPath())) {
      if (FileResult<std::string> read = ReadWholeFile(ResolvePath(current_.SavedOrderPath()))) {
        // The bytes are held in savedBytes, which outlives the reader's use in BuildOrderExport.
        savedBytes = std::move(*read);
        saved.emplace(savedBytes);
      }
    }
    feedback.ShowProgressBar();
    text = BuildOrderExport(formBytes, saved ? &*saved : nullptr,
                            [&](int record, int itemCount) { feedback.SetProgressValue(record, itemCount); });
  } catch (const std::exception& error) {
    ui.SetBusyPointer(false);
    feedback.HideProgressBar();
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    ShowOrderFormReadError(core_, error);
    return;
  }
  // The target is written only once the whole text has been built, so a failure part way through
  // leaves any existing file untouched.
  if (const FileResult<void> written = ReplaceFileAtomically(*target, text); !written) {
    ui.SetBusyPointer(false);
    feedback.HideProgressBar();
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    ShowSaveError(written.error().description);
    return;
  }
  feedback.StepProgressValue(100, 100);
  ui.SetBusyPointer(false);
  feedback.SetStatusText(StatusPanel::Message, "Ready");
  feedback.HideProgressBar();
  // Focus returns to the grid only if it is still shown.
  if (grid_.Visible()) grid_.SetFocus();
}

void OrderFiles::SaveClicked() {
  if (!grid_.Visible()) {
    ShowNoOrderFormLoaded();
    return;
  }
  // Commands stay disabled while the save runs. Its result is not needed here because SaveOrder
  // reports its own outcome.
  core_.DisableCommands();
  SaveOrder();
  core_.EnableCommands();
}

void OrderFiles::SaveAsClicked() {
  if (!grid_.Visible()) {
    ShowNoOrderFormLoaded();
    return;
  }
  core_.DisableCommands();
  ExportOrderText();
  core_.EnableCommands();
}
