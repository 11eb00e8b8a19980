/*
 * Fills the empty quantities of the loaded grid from prior saved orders. AutoFillOrder checks that
 * a form is loaded, shows a one-time notice, asks for .ord files (hiding the form's own saved
 * order), disables the commands and calls Run. Run checks that every order and its .prd form
 * exist, gathers PriorItems through CollectPriorItems, finds the cut-off row, then writes
 * quantities into empty rows whose title matches. Step spaces out yields to the event loop and
 * reports cancellation. EndAutoFill undoes the busy state on every way out.
 */
#include "orderform/autofill.h"

#include <exception>
#include <new>
#include <unordered_map>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/saved_order.h"

namespace {

// The long steps yield to the event loop at least this often (milliseconds).
constexpr std::int64_t kYieldIntervalMs = 15;

// For "forms/a.ord" this gives "a.ord"; a path without '/' comes back whole.
std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Only 'A' to 'Z' change, so bytes outside ASCII keep their case.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The order form beside a saved order: the last three characters of the name become "prd".
std::string PriorFormPath(const std::string& orderPath) {
  // For "dir/X.ORD" this gives "dir/X.prd"; a path shorter than three characters becomes just
  // "prd".
  return orderPath.substr(0, orderPath.size() >= 3 ? orderPath.size() - 3 : 0) + "prd";
}

// Titles that differ only in surrounding blanks or letter case give the same key, which is what
// the map below is built and searched by.
std::string TitleKey(std::string_view title) { return ToUpperAnsi(TrimBlanks(title)); }

}  // namespace

bool IsCutOffTitle(std::string_view title) {
  const std::string upper = ToUpperAnsi(title);
  // Nothing is trimmed here, so " COMIC BAGS" with a leading blank is not a cut-off title.
  return upper == "STORAGE SUPPLIES" || upper == "COMIC BAGS";
}

bool CollectPriorItems(std::string_view formBytes, std::string_view savedBytes, std::vector<PriorItem>& items,
                       const std::function<bool()>& step) {
  SavedOrderReader saved(savedBytes);
  OrderFormReader form(formBytes);
  // The header is read before the first item record.
  form.ReadHeader();
  OrderFormItem record;
  while (const auto line = saved.NextItem()) {
    // Codes are compared as the form and the saved order mean them: the form may
    // store " CM01029" where the saved order, written from the grid, has "CM01029 ".
    const std::string code = TrimBlanks(line->ProdCode);
    bool found = false;
    // `record` and the form's read position carry over from line to line, so the saved lines must
    // come in the form's order to be found.
    while (form.ReadItem(record)) {
      // The step runs before each comparison, so a cancel is seen even in a long search for one
      // code.
      if (step && !step()) return false;
      if (TrimBlanks(record.ProdCode) == code) {
        found = true;
        break;
      }
    }
    // The form is read only forward: a line not found drops the rest of this order.
    if (!found || IsCutOffTitle(record.Title)) break;
    items.push_back(PriorItem{line->Quantity, record.Title});
  }
  // True also when the order stopped early at a missing code or a cut-off title.
  return true;
}

AutoFill::AutoFill(AppCore& core, const CurrentForm& current, OrderGrid& grid, QuantityEntry& quantity)
    : core_(core), current_(current), grid_(grid), quantity_(quantity) {}

bool AutoFill::Step() {
  Feedback& feedback = core_.feedback;
  const std::int64_t now = feedback.clock().TickCount();
  // Yields at most once per kYieldIntervalMs, however often Step is called; the cancel flag is
  // read every time.
  if (now - lastYield_ >= kYieldIntervalMs) {
    lastYield_ = now;
    core_.ui().Yield();
  }
  return !feedback.CancelRequested;
}

void AutoFill::AutoFillOrder() {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  // Cleared so that a cancel from an earlier run does not stop this one.
  feedback.CancelRequested = false;
  if (!grid_.Visible()) {
    ui.Message("Auto-Order Message",
               "No order-form is loaded. Please choose File Open/Open Current from the menu to load an order-form "
               "before making this selection.",
               MsgIcon::Information, MsgButtons::Ok);
    return;
  }
  // The setting is written before the question, so the notice appears only once even when Cancel
  // is chosen.
  if (core_.settings.ReadSetting("Options", "FirstTimeAutoOrder", "YES") == "YES") {
    core_.settings.WriteSetting("Options", "FirstTimeAutoOrder", "NO");
    if (ui.Message("Auto Order Message",
                   "This routine will automatically fill-out your order - based on the prior orders selected. The "
                   "search is based on exact-matches of the titles. For the fastest processing, select no more "
                   "than 2 or 3 prior orders.",
                   MsgIcon::Information, MsgButtons::OkCancel) == MsgAnswer::Cancel)
      return;
  }

  FileDialogRequest request;
  request.title = "Select Prior Order Files";
  request.filter = "Order Files (*.ORD)|*.ord";
  std::string dir = core_.paths.ProgramDir;
  // A trailing slash is dropped, except for the root "/".
  if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  request.initialDirectory = dir;
  request.mustExist = true;
  // The loaded form's own saved order is not a prior order.
  if (FileExists(current_.SavedOrderPath())) request.hiddenFiles.push_back(ResolvePath(current_.SavedOrderPath()));
  const auto chosen = ui.OpenFilesDialog(request);
  // No file chosen or the dialog dismissed; commands have not yet been disabled, so nothing needs
  // undoing.
  if (!chosen || chosen->empty()) return;

  ui.Yield();
  // From here EndAutoFill re-enables the commands on every path: after success below, inside Run
  // on cancel or a missing file, and in the handler on an exception.
  core_.DisableCommands();
  try {
    if (Run(*chosen)) {
      EndAutoFill();
      ui.Message("Auto-Order Complete",
                 "Your order has been filled-out, based on the prior orders selected.\r\n\r\nStorage supplies and "
                 "Quarnwick Online-Exclusive items were excluded.",
                 MsgIcon::Information, MsgButtons::Ok);
      grid_.SetFocus();
    }
  } catch (const std::exception& error) {
    EndAutoFill();
    feedback.SetStatusText(StatusPanel::Message, "ERROR");
    // An allocation failure is reported as "Out of memory"; any other exception by its own what()
    // text.
    const std::string description =
        dynamic_cast<const std::bad_alloc*>(&error) ? std::string("Out of memory") : std::string(error.what());
    ui.Message("Auto-Order Error",
               "An error occurred while auto-ordering items. Please contact Quarnwick for technical assistance. "
               "(Error description: " +
                   description + ")",
               MsgIcon::Warning, MsgButtons::Ok);
    grid_.SetFocus();
  }
}

bool AutoFill::Run(const std::vector<std::string>& chosen) {
  Feedback& feedback = core_.feedback;
  Ui& ui = core_.ui();
  feedback.ShowCancelDialog("Auto-Order Status", "Checking the prior order files...\rPress Cancel to Abort...", 2);
  feedback.SetStatusText(StatusPanel::Message, "Auto-order processing...");
  ui.Yield();

  // Every file is checked before any is read, so a missing one stops the run before PriorItems
  // changes.
  for (const std::string& order : chosen) {
    const bool orderMissing = !FileExists(order);
    if (orderMissing || !FileExists(PriorFormPath(order))) {
      const std::string text = orderMissing ? "The order file " + BaseName(order)
                                            : "The product file " + BaseName(PriorFormPath(order));
      ui.Message("File Not Found", text + " was not found. Please make your file selection again.",
                 MsgIcon::Information, MsgButtons::Ok);
      EndAutoFill();
      return false;
    }
  }

  // The last chosen file is read first, so that its quantities win.
  PriorItems.clear();
  feedback.ShowProgressBar();
  // Set one interval back, so the first Step yields at once.
  lastYield_ = feedback.clock().TickCount() - kYieldIntervalMs;
  const auto step = [this] { return Step(); };
  for (std::size_t done = 0; done < chosen.size(); ++done) {
    // With chosen {A, B, C}, C is read first, then B, then A.
    const std::string& order = chosen[chosen.size() - 1 - done];
    feedback.SetCancelDialogLine("Reading order file " + LowerAscii(BaseName(order)));
    // A failure to read surfaces as an exception that AutoFillOrder's handler reports.
    const std::string savedBytes = ReadWholeFile(ResolvePath(order)).TakeOrThrow();
    const std::string formBytes = ReadWholeFile(ResolvePath(PriorFormPath(order))).TakeOrThrow();
    if (!CollectPriorItems(formBytes, savedBytes, PriorItems, step)) {
      EndAutoFill();
      return false;
    }
    feedback.SetProgressValue(static_cast<double>(done + 1), static_cast<double>(chosen.size()));
  }

  // Rows from the first storage-supplies heading on are never filled.
  int last = grid_.RowCount();
  // Rows are numbered from 1; with a cut-off title in row 1, last becomes 0 and no row is filled.
  for (int row = 1; row <= grid_.RowCount(); ++row) {
    if (!Step()) {
      EndAutoFill();
      return false;
    }
    if (IsCutOffTitle(grid_.Text(GridColumn::Title, row))) {
      last = row - 1;
      break;
    }
  }

  // Within the list the first occurrence of a title wins. A quantity the grid does not
  // take (a damaged prior order) is passed over.
  std::unordered_map<std::string, std::int16_t> quantities;
  for (const PriorItem& item : PriorItems)
    if (IsAllowedQuantity(item.Quantity)) quantities.emplace(TitleKey(item.Title), item.Quantity);

  feedback.SetCancelDialogLine("Filling-out your current order");
  feedback.ShowProgressBar();
  for (int row = 1; row <= last; ++row) {
    if (!Step()) {
      EndAutoFill();
      return false;
    }
    // Only rows whose quantity parses as zero and that have a product code are filled.
    if (ParseNumber(grid_.Text(GridColumn::Quantity, row)) == 0 &&
        !grid_.Text(GridColumn::ProdCode, row).empty()) {
      const auto found = quantities.find(TitleKey(grid_.Text(GridColumn::Title, row)));
      if (found != quantities.end()) {
        grid_.SetText(GridColumn::Quantity, row, std::to_string(found->second));
        grid_.SetCurrentRow(row);
        quantity_.UpdateRowTotal();
      }
    }
    // When last is 0 this loop does not run, so the progress is never given a zero total.
    feedback.SetProgressValue(row, last);
  }
  return true;
}

void AutoFill::EndAutoFill() {
  Feedback& feedback = core_.feedback;
  // Quantities already written stay; the totals are recomputed over the whole grid, so a cancelled
  // or failed run still leaves them consistent.
  quantity_.RecomputeTotals();
  feedback.CloseCancelDialog();
  feedback.SetStatusText(StatusPanel::Message, "Ready");
  core_.EnableCommands();
  feedback.HideProgressBar();
}
