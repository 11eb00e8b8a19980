/*
 * Narrows the order grid to the item rows that match the filter's words and its ordered-only
 * switch, under their headings, and shows the whole form again when the filter is cleared. Each
 * setter stores its change and calls Apply. Apply repeats ApplyOnce while a change arrives during
 * a description search's yield, and the shared flags applying_ and changed_ make a re-entered
 * Apply only mark the change. ApplyOnce matches the folded titles and issues, reusing the last
 * kept items when the new words narrow the old ones, then may add rows whose descriptions match.
 * As a grid observer it drops its folded texts and last result when the rows or the columns they
 * rest on change.
 */
#include "orderform/order_filter.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/paths.h"
#include "orderform/grid_columns.h"
#include "orderform/row_filter.h"

OrderFilter::OrderFilter(AppCore& core, OrderGrid& grid, const LoadedOrderForm& form,
                         DescriptionPane& descriptions)
    : core_(core), grid_(grid), form_(form), descriptions_(descriptions) {
  // Registered here and removed in the destructor, so the grid never calls a destroyed filter and
  // every row or cell change reaches the caches.
  grid_.AddObserver(this);
}

OrderFilter::~OrderFilter() { grid_.RemoveObserver(this); }

void OrderFilter::SetWords(const std::string& words) {
  // An unchanged value returns at once, so the same text set again does not run the filter again.
  if (words == words_) return;
  words_ = words;
  Apply();
}

void OrderFilter::SetOrderedItemsOnly(bool on) {
  if (on == orderedOnly_) return;
  orderedOnly_ = on;
  Apply();
}

void OrderFilter::SetSearchDescriptionsToo(bool on) {
  if (on == descriptionsToo_) return;
  descriptionsToo_ = on;
  // Descriptions are searched only for words, so with no words the switch changes nothing that is
  // shown and the grid is left alone.
  if (!words_.empty()) Apply();
}

void OrderFilter::ClearFilter() {
  Forget();
  Apply();
}

void OrderFilter::Forget() {
  const bool wasActive = Active();
  words_.clear();
  orderedOnly_ = false;
  // Marks a change, so a description search that is running stops at its next yield and Apply runs
  // again on the cleared filter.
  changed_ = true;
  if (wasActive && box_) box_->ShowFilter(words_, orderedOnly_);
}

void OrderFilter::Apply() {
  // A key typed while the descriptions are searched arrives here from the search's
  // yield: the search sees the change and starts over instead of running twice.
  if (applying_) {
    changed_ = true;
    return;
  }
  applying_ = true;
  // The loop also ends once the grid is hidden by a load, even with a change pending.
  do ApplyOnce();
  while (changed_ && grid_.Visible());
  applying_ = false;
}

void OrderFilter::ApplyOnce() {
  changed_ = false;
  if (!Active()) {
    ShowWholeForm(grid_.ActiveRow());
    return;
  }
  if (!folded_.Built()) folded_.Build(grid_, form_);
  formItems_ = static_cast<int>(folded_.ItemCount());
  const RowFilterRules rules{words_, orderedOnly_};
  // A result is reused only when it is still valid, ordered-only was not turned off (turning it
  // off widens the rows), and the new words narrow the old. Example: last ordered-only on, now
  // off: (false || false) is false, so every item is checked again.
  const bool narrows =
      lastValid_ && (orderedOnly_ || !lastOrderedOnly_) && FilterWords(words_).Narrows(FilterWords(lastWords_));
  std::vector<int> items =
      narrows ? PassingItemRows(folded_, grid_, lastItems_, rules) : PassingItemRows(folded_, grid_, rules);
  // Copied before the description search adds rows to `items`, so a narrowing key later checks
  // only rows that matched by title and issue.
  lastItems_ = items;
  lastWords_ = words_;
  lastOrderedOnly_ = orderedOnly_;
  lastValid_ = true;
  // Title matches show at once; the rows a description search adds are shown only when it ends,
  // because a false return means the filter changed and Apply loops.
  ShowItems(items);
  if (descriptionsToo_ && !FilterWords(words_).Empty() && descriptions_.DescriptionFileExists() &&
      SearchDescriptions(items))
    ShowItems(items);
}

bool OrderFilter::SearchDescriptions(std::vector<int>& items) {
  Feedback& feedback = core_.feedback;
  Clock& clock = feedback.clock();
  FilterWords words(words_);
  DescriptionPane::HeldOpen held(descriptions_);
  const int rowCount = grid_.RowCount();
  // Bounded by both the grid and form_.Rows, whose index 0 holds no row, so size minus 1 is the
  // last row index.
  const int last = std::min(rowCount, static_cast<int>(form_.Rows.size()) - 1);
  feedback.SetStatusText(StatusPanel::Message, "Searching descriptions... " + std::to_string(items.size()) +
                                                   " of " + std::to_string(formItems_) + " items shown");
  std::vector<int> found;
  // Both lists ascend and a found row is never one already in `items`, so the merge keeps rows in
  // order without duplicates.
  const auto joinFound = [&] {
    std::vector<int> merged;
    merged.reserve(items.size() + found.size());
    std::merge(items.begin(), items.end(), found.begin(), found.end(), std::back_inserter(merged));
    items = std::move(merged);
    found.clear();
  };
  std::int64_t lastYield = clock.TickCount();
  std::int64_t lastStep = lastYield;
  std::size_t kept = 0;  // items[kept] is the next row the titles kept
  for (int row = 1; row <= last; ++row) {
    // `items` ascends like `row`, so one index walking beside the loop skips the rows already
    // kept.
    if (kept < items.size() && items[kept] == row) {
      ++kept;
      continue;
    }
    const RowInfo& info = form_.Rows[static_cast<std::size_t>(row)];
    if (!IsItemRow(info.RowKind) || info.DescriptionOffset < 0) continue;
    if (orderedOnly_ && grid_.Text(GridColumn::Quantity, row).empty()) continue;
    if (words.AllFoundIn(grid_.Text(GridColumn::Title, row), grid_.Text(GridColumn::Issue, row),
                         descriptions_.ReadDescription(row)))
      found.push_back(row);
    // The clock is read only on every 64th row, and a yield happens only once the interval has
    // passed since the last one.
    if ((row & 63) != 0 || clock.TickCount() - lastYield < kYieldIntervalMs) continue;
    core_.ui().Yield();
    lastYield = clock.TickCount();
    // Another filter typed, or the form closed or loaded again, ends this search.
    if (changed_ || !grid_.Visible() || grid_.RowCount() != rowCount) return false;
    if (lastYield - lastStep >= kStepIntervalMs && !found.empty()) {
      // Rows found so far join the grid; `kept` still points past the same rows.
      joinFound();
      // Merged rows shift the indices, so `kept` is found again as the first item above `row`.
      // Example: items {3,10}, found {5,7}, row 8: merged {3,5,7,10}, kept becomes 3, still at row
      // 10.
      kept = static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), row) - items.begin());
      ShowItems(items);
      feedback.SetStatusText(StatusPanel::Message, "Searching descriptions... " + std::to_string(items.size()) +
                                                       " of " + std::to_string(formItems_) + " items shown");
      lastStep = lastYield;
    }
  }
  joinFound();
  return true;
}

void OrderFilter::ShowItems(const std::vector<int>& items) {
  grid_.SetShownRows(WithHeadings(items, form_));
  shownItems_ = static_cast<int>(items.size());
  // The count stays in the status bar while the filter stands, where "Ready" would be.
  core_.feedback.SetReadyText(std::to_string(shownItems_) + " of " + std::to_string(formItems_) + " items shown");
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
}

void OrderFilter::ShowWholeForm(int row) {
  // Cleared first so that "Ready" returns even when no rows were hidden.
  core_.feedback.SetReadyText({});
  if (!grid_.Filtered()) return;
  grid_.ShowAllRows();
  core_.feedback.SetStatusText(StatusPanel::Message, "Ready");
  // The header row or a row beyond the grid leaves the caret where it is.
  if (row < 1 || row > grid_.RowCount()) return;
  // Column 0 is never given the caret.
  grid_.SetCurrent(std::max(grid_.ActiveCol(), 1), row);
  grid_.SetActiveCell();
}

void OrderFilter::Prepare() {
  // Not for a grid hidden by a load: the box may take the keyboard on its way out.
  if (!folded_.Built() && grid_.Visible()) folded_.Build(grid_, form_);
}

void OrderFilter::RowCountChanged(int, int) {
  // Another form loaded (or none): the filter of the old one goes with it.
  lastValid_ = false;
  // The folded texts and the last result belong to the old rows, so both are dropped.
  folded_.Clear();
  core_.feedback.SetReadyText({});
  if (Active()) Forget();
}

void OrderFilter::CellsChanged(int col1, int, int col2, int) {
  // A quantity change matters to the saved result only when that result depended on quantities; a
  // change reaching the span from Title to Issue clears the folded texts, which are rebuilt on the
  // next filter.
  if (lastOrderedOnly_ && col1 <= GridColumn::Quantity && GridColumn::Quantity <= col2) lastValid_ = false;
  if (col1 <= GridColumn::Issue && GridColumn::Title <= col2) folded_.Clear();
}

void OrderFilter::RevealActiveRow() {
  const int row = grid_.ActiveRow();
  // Caret moves made while the filter is applying come from the filter itself and are ignored.
  if (applying_ || !grid_.Filtered() || grid_.RowShown(row)) return;
  Forget();
  ShowWholeForm(row);
}
