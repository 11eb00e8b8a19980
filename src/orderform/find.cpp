/*
 * FindCommands runs the Find dialog, the text search and the steps between ordered rows of
 * OrderGrid. FindTitle first tests the active row's title, or the description shown in the view,
 * and then hands over to FindNextTitle. FindNextTitle visits every other row once, wrapping past
 * the last, and reads descriptions through DescriptionPane under a HeldOpen, so one open file
 * serves the whole pass. MakeRowActive is the path by which a found or stepped-to row becomes
 * current and gets its item messages and description. findInDescriptions_ is shared with the owner
 * and also written to the settings.
 */
#include "orderform/find.h"

#include <algorithm>
#include <optional>

#include "base/paths.h"
#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/quantity.h"

namespace {

// A search that reads descriptions yields at least this often (milliseconds), rather
// than on every row: the window stays as responsive and the search is fast.
constexpr std::int64_t kYieldIntervalMs = 15;

}  // namespace

FindCommands::FindCommands(AppCore& core, OrderGrid& grid, OrderTotals& totals, DescriptionPane& descriptions,
                           OrderFormView& view, int& findInDescriptions, std::function<void()> showLoadedGrid)
    : core_(core),
      grid_(grid),
      totals_(totals),
      descriptions_(descriptions),
      view_(view),
      findInDescriptions_(findInDescriptions),
      showLoadedGrid_(std::move(showLoadedGrid)) {}

// Returns true after telling the user, and callers stop there.
bool FindCommands::RefuseWithoutForm() {
  if (grid_.Visible()) return false;
  core_.ui().Message(
      "Find Message",
      "Cannot use Find - no order-form is loaded. Please choose File Open/Open Current from the menu "
      "to load an order-form.",
      MsgIcon::Information, MsgButtons::Ok);
  return true;
}

bool FindCommands::SearchesDescriptions() const {
  // Without a description file there is nothing to search but the titles.
  return findInDescriptions_ == 1 && descriptions_.DescriptionFileExists();
}

void FindCommands::MakeRowActive(int row, int col, bool search) {
  grid_.SetCurrentCol(col);
  // Only the searches scroll the found row to the top.
  if (search) grid_.ShowTopRow(row);
  grid_.SetCurrentRow(row);
  grid_.SetActiveCell();
  descriptions_.ShowDescription();
  if (search && showLoadedGrid_) showLoadedGrid_();
}

void FindCommands::FindClicked() {
  if (RefuseWithoutForm()) return;
  view_.ShowFindDialog();
}

FindDialogSetup FindCommands::DialogSetup() const {
  FindDialogSetup setup;
  // The box is greyed whenever the file is missing, whatever the stored setting says.
  if (!descriptions_.DescriptionFileExists())
    setup.findInDescriptions = FindDialogSetup::Check::Greyed;
  else
    setup.findInDescriptions =
        findInDescriptions_ == 1 ? FindDialogSetup::Check::Marked : FindDialogSetup::Check::Clear;
  setup.text = FindText;
  return setup;
}

void FindCommands::FindInDescriptionsClicked(bool marked) {
  core_.settings.SetFindInDescriptions(marked ? 1 : 0);
  findInDescriptions_ = marked ? 1 : 0;
}

void FindCommands::FindFromDialog(const std::string& text) {
  FindText = text;
  core_.ui().Yield();
  FindTitle();
}

void FindCommands::FindTitle() {
  if (RefuseWithoutForm() || FindText.empty()) return;
  int row = grid_.ActiveRow();
  // An active row out of range makes the search start at row 1.
  if (row < 1 || row > grid_.RowCount()) row = 1;
  CaseFoldedFinder finder(FindText);
  if (finder.FoundIn(grid_.Text(GridColumn::Title, row)) ||
      (findInDescriptions_ == 1 && finder.FoundIn(view_.DescriptionText()))) {
    MakeRowActive(row, GridColumn::Quantity, true);
    return;
  }
  FindNextTitle();
}

void FindCommands::FindNextTitle() {
  if (RefuseWithoutForm()) return;
  if (FindText.empty()) {
    view_.ShowFindDialog();
    return;
  }
  // The search yields to the event loop; F3 pressed meanwhile does not start a
  // second one inside it.
  if (searching_) return;
  // The guard clears searching_ on every return from here on.
  struct Searching {
    bool& flag;
    explicit Searching(bool& f) : flag(f) { flag = true; }
    ~Searching() { flag = false; }
  } searching(searching_);
  Feedback& feedback = core_.feedback;
  feedback.CancelRequested = false;
  const int rowCount = grid_.RowCount();
  int active = grid_.ActiveRow();
  if (active < 1 || active > rowCount) active = 1;
  // For example, with rowCount 10 and active row 10 the search starts at 1 and ends after row 9.
  const int start = active + 1 > rowCount ? 1 : active + 1;
  const bool descriptions = SearchesDescriptions();
  feedback.SetStatusText(StatusPanel::Message, descriptions ? "Searching... (escape to cancel)" : "Searching...");
  feedback.ShowProgressBar();

  // The reader is optional so that it can be closed before the found row is shown; ShowDescription
  // then opens the file by itself.
  std::optional<DescriptionPane::HeldOpen> held;
  if (descriptions) held.emplace(descriptions_);
  CaseFoldedFinder finder(FindText);
  // Starting one interval back makes the first row that reads a description yield at once.
  std::int64_t lastYield = feedback.clock().TickCount() - kYieldIntervalMs;
  bool cancelled = false;
  int searched = 0;
  // Every row but the active one, from the one after it, wrapping from the last to the first.
  for (int row = start; row != active && rowCount > 1; row = row == rowCount ? 1 : row + 1) {
    if (finder.FoundIn(grid_.Text(GridColumn::Title, row)) ||
        (descriptions && finder.FoundIn(descriptions_.ReadDescription(row)))) {
      held.reset();
      MakeRowActive(row, GridColumn::Quantity, true);
      feedback.HideProgressBar();
      feedback.SetStatusText(StatusPanel::Message, "Ready");
      return;
    }
    // Only a search that reads descriptions yields, at most once every 15 ms, so a title-only
    // search runs without yielding and cannot be cancelled.
    if (descriptions && feedback.clock().TickCount() - lastYield >= kYieldIntervalMs) {
      lastYield = feedback.clock().TickCount();
      core_.ui().Yield();
      // A form loaded or closed meanwhile ends the search too.
      if (feedback.CancelRequested || !grid_.Visible() || grid_.RowCount() != rowCount) {
        cancelled = true;
        break;
      }
    }
    // The progress bar counts the rows searched out of rowCount.
    feedback.SetProgressValue(++searched, rowCount);
  }
  held.reset();

  grid_.SetCurrentRow(active);
  if (!cancelled) {
    // The message says whether the active row's own title holds the text; the active row's
    // description is not checked here. A cancelled search shows no message.
    const bool inActiveRow = finder.FoundIn(grid_.Text(GridColumn::Title, active));
    core_.ui().Message("Find Message",
                       "The string \"" + FindText + "\"" +
                           (inActiveRow ? " was not found in any other rows." : " was not found."),
                       MsgIcon::Information, MsgButtons::Ok);
  }
  grid_.SetFocus();
  grid_.SetCurrentCol(GridColumn::Quantity);
  feedback.HideProgressBar();
  feedback.SetStatusText(StatusPanel::Message, "Ready");
}

void FindCommands::FindNextOrderedItem(int key) {
  if (!grid_.Visible()) return;
  const int last = grid_.RowCount();
  if (last < 1) return;
  if (key == GridKey::kF4 && grid_.ActiveRow() < last) {
    grid_.SetCurrent(GridColumn::Quantity, grid_.ActiveRow() + 1);
    grid_.SetActiveCell();
  }
  const int active = grid_.ActiveRow();
  // With a subtotal above 0 and the caret in the quantity column, the scan looks for the first
  // row, from the active one itself, whose quantity parses above 0. If none is found before the
  // last row, the last row is used.
  if (totals_.Subtotal > 0 && grid_.ActiveCol() == GridColumn::Quantity && active < last) {
    int target = last;
    // Clamping to 1 keeps the header row, row 0, out of the scan.
    for (int row = std::max(active, 1); row < last; ++row) {
      if (ParseNumber(grid_.Text(GridColumn::Quantity, row)) > 0) {
        target = row;
        break;
      }
    }
    MakeRowActive(target, GridColumn::Quantity, false);
  } else {
    // Otherwise the caret jumps to the last row and keeps its column.
    MakeRowActive(last, grid_.ActiveCol(), false);
  }
}

void FindCommands::FindPriorOrderedItem(int key) {
  if (!grid_.Visible() || grid_.RowCount() < 1) return;
  if (key == GridKey::kF5 && grid_.ActiveRow() > 1) {
    grid_.SetCurrent(GridColumn::Quantity, grid_.ActiveRow() - 1);
    grid_.SetActiveCell();
  }
  // The active row is clamped to the row count before the scan downward, which stops at row 2 and
  // falls back to row 1.
  const int active = std::min(grid_.ActiveRow(), grid_.RowCount());
  if (totals_.Subtotal > 0 && grid_.ActiveCol() == GridColumn::Quantity && active > 1) {
    int target = 1;
    for (int row = active; row >= 2; --row) {
      if (ParseNumber(grid_.Text(GridColumn::Quantity, row)) > 0) {
        target = row;
        break;
      }
    }
    MakeRowActive(target, GridColumn::Quantity, false);
  } else {
    MakeRowActive(1, grid_.ActiveCol(), false);
  }
}
