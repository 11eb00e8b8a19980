/*
 * OrderGrid keeps cell texts and format ids in flat arrays, one entry per cell for rows 0 (the
 * header) to rowCount_ and columns 1 to colCount_; SetColumnCount lays cell (col, row) at row *
 * colCount + col - 1. Formats are interned: each cell holds a 16-bit id into formats_, found
 * through the open-addressing table formatSlots_. Every change is reported to the registered
 * observers. Between BeginUpdate and EndUpdate, cell changes are merged into one rectangle and
 * sent once. When filtered_ is set, shown_ lists the visible rows in ascending order, and the
 * index lookups binary-search it.
 */
#include "orderform/grid.h"

#include <algorithm>
#include <stdexcept>

namespace {

const CellFormat kDefaultFormat{};

// Packs color into the low 32 bits, maxLength from bit 32, align from bit 48 and locked at bit 56.
// In the slot table, a key of all ones marks an empty slot.
std::uint64_t FormatKey(const CellFormat& format) {
  return static_cast<std::uint64_t>(format.color) | static_cast<std::uint64_t>(format.maxLength) << 32 |
         static_cast<std::uint64_t>(format.align) << 48 | static_cast<std::uint64_t>(format.locked) << 56;
}

}  // namespace

void OrderGrid::AddObserver(OrderGridObserver* observer) {
  // A null pointer, or an observer already registered, is ignored.
  if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void OrderGrid::RemoveObserver(OrderGridObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

template <typename Notify>
void OrderGrid::NotifyAll(Notify notify) {
  // A copy, so that an observer may detach itself while being told.
  const std::vector<OrderGridObserver*> observers = observers_;
  for (OrderGridObserver* observer : observers) notify(*observer);
}

void OrderGrid::BeginUpdate() { ++updateDepth_; }

void OrderGrid::EndUpdate() {
  // Only the outermost EndUpdate reports anything. An EndUpdate with no matching BeginUpdate does
  // nothing.
  if (updateDepth_ == 0 || --updateDepth_ > 0 || !pending_) return;
  pending_ = false;
  // Rows may have been dropped since the change was noted.
  const int row2 = std::min(pendingRow2_, rowCount_);
  const int col2 = std::min(pendingCol2_, colCount_);
  // Clamping can leave an empty rectangle, and then no observer is told.
  if (pendingRow1_ > row2 || pendingCol1_ > col2) return;
  NotifyAll([&](OrderGridObserver& o) { o.CellsChanged(pendingCol1_, pendingRow1_, col2, row2); });
}

void OrderGrid::Changed(int col1, int row1, int col2, int row2) {
  if (updateDepth_ > 0) {
    if (!pending_) {
      pending_ = true;
      pendingCol1_ = col1, pendingRow1_ = row1, pendingCol2_ = col2, pendingRow2_ = row2;
    } else {
      // Changes merge into their bounding rectangle. For example, (2,5)-(2,5) followed by
      // (1,9)-(3,9) is reported once as (1,5)-(3,9), cells in between included.
      pendingCol1_ = std::min(pendingCol1_, col1);
      pendingRow1_ = std::min(pendingRow1_, row1);
      pendingCol2_ = std::max(pendingCol2_, col2);
      pendingRow2_ = std::max(pendingRow2_, row2);
    }
    return;
  }
  NotifyAll([&](OrderGridObserver& o) { o.CellsChanged(col1, row1, col2, row2); });
}

void OrderGrid::SetRowCount(int count) {
  // A negative count is treated as 0.
  count = std::max(count, 0);
  if (count == rowCount_) return;
  // Rows added or dropped (another form loaded) leave no filter of the old rows behind.
  ShowAllRows();
  const int old = rowCount_;
  NotifyAll([&](OrderGridObserver& o) { o.RowCountAboutToChange(old, count); });
  // count + 1 rows, because row 0 is the header row.
  const std::size_t cells = static_cast<std::size_t>(count + 1) * static_cast<std::size_t>(colCount_);
  texts_.Resize(cells);
  formatIds_.resize(cells);
  // A smaller form gives the memory of the rows it dropped back. Dropping every row
  // keeps it: a load empties the grid first and fills it again, mostly to the same
  // size, and allocating and touching the cells afresh cost it a third of its time.
  if (count > 0 && formatIds_.capacity() > 2 * formatIds_.size() + 4096) ReleaseUnusedRows();
  rowCount_ = count;
  // Emptying the grid rebuilds the format list from the header row's cells only.
  if (count == 0) ForgetUnusedFormats();
  // Heights for rows above the new count are erased; upper_bound keeps the entry for row count
  // itself.
  if (count < old) rowHeights_.erase(rowHeights_.upper_bound(count), rowHeights_.end());
  NotifyAll([&](OrderGridObserver& o) { o.RowCountChanged(old, count); });
}

void OrderGrid::ReleaseUnusedRows() {
  texts_.ShrinkToFit();
  formatIds_.shrink_to_fit();
}

// The table is a power of two in size, starting at 256 and doubling. Linear probing starts from
// bits 40 and up of the key multiplied by a fixed odd constant. The table is kept at most half
// full, so every probe reaches a match or an empty slot.
std::uint16_t OrderGrid::FormatId(const CellFormat& format) {
  const std::uint64_t key = FormatKey(format);
  if (formatSlots_.empty()) formatSlots_.resize(256);
  std::size_t mask = formatSlots_.size() - 1;
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
  for (;; slot = (slot + 1) & mask) {
    if (formatSlots_[slot].key == key) return formatSlots_[slot].id;
    if (formatSlots_[slot].key == ~std::uint64_t{0}) break;
  }
  // Forms use a few dozen formats; far more than a grid's cells could number is a
  // damaged or hostile file, and is refused as one.
  if (formats_.size() > 0xFFFF) throw std::length_error("Too many cell formats");
  const auto id = static_cast<std::uint16_t>(formats_.size());
  formats_.push_back(format);
  formatSlots_[slot] = {key, id};
  // More than half full: all entries are rehashed into a table twice the size.
  if (formats_.size() * 2 > formatSlots_.size()) {
    std::vector<FormatSlot> slots(formatSlots_.size() * 2);
    mask = slots.size() - 1;
    for (const FormatSlot& entry : formatSlots_) {
      if (entry.key == ~std::uint64_t{0}) continue;
      std::size_t to = static_cast<std::size_t>((entry.key * 0x9E3779B97F4A7C15ULL) >> 40) & mask;
      while (slots[to].key != ~std::uint64_t{0}) to = (to + 1) & mask;
      slots[to] = entry;
    }
    formatSlots_ = std::move(slots);
  }
  return id;
}

void OrderGrid::ForgetUnusedFormats() {
  // Each form brings its own formats (titles set their own longest text); without
  // rows, only the header row's are kept.
  std::vector<CellFormat> header;
  // With no rows, formatIds_ holds only the header row's cells, so this copies their formats.
  for (std::size_t i = 0; i < formatIds_.size(); ++i) header.push_back(formats_[formatIds_[i]]);
  // Id 0 becomes the default format again; the zero ids that new cells get from a resize point at
  // it.
  formats_.assign(1, CellFormat{});
  formatSlots_.clear();
  for (std::size_t i = 0; i < header.size(); ++i) formatIds_[i] = FormatId(header[i]);
}

template <typename Change>
void OrderGrid::ChangeFormat(std::size_t index, Change change) {
  // Copy, change, then re-intern. The old format stays in formats_ until ForgetUnusedFormats runs.
  CellFormat format = formats_[formatIds_[index]];
  change(format);
  formatIds_[index] = FormatId(format);
}

void OrderGrid::SetColumnCount(int count) {
  count = std::max(count, 0);
  if (count == colCount_) return;
  const int old = colCount_;
  NotifyAll([&](OrderGridObserver& o) { o.ColumnCountAboutToChange(old, count); });
  const std::size_t cells = static_cast<std::size_t>(rowCount_ + 1) * static_cast<std::size_t>(count);
  // Every cell of the new layout is mapped to its old index, or to kNone for a column that did not
  // exist before. New columns get format id 0.
  std::vector<std::size_t> textFrom(cells, CellTexts::kNone);
  std::vector<std::uint16_t> formatIds(cells);
  const int keep = std::min(old, count);
  for (int row = 0; row <= rowCount_; ++row)
    for (int col = 1; col <= keep; ++col) {
      const std::size_t to = static_cast<std::size_t>(row) * static_cast<std::size_t>(count) + (col - 1);
      textFrom[to] = Index(col, row);
      formatIds[to] = formatIds_[Index(col, row)];
    }
  texts_.Rearrange(textFrom);
  formatIds_ = std::move(formatIds);
  colCount_ = count;
  NotifyAll([&](OrderGridObserver& o) { o.ColumnCountChanged(old, count); });
}

bool OrderGrid::CurrentRect(int& col1, int& row1, int& col2, int& row2) const {
  // In block mode the rectangle spans the current cell and (col2_, row2_) in either order. It is
  // then clamped to the grid, and false means nothing is left.
  col1 = col_, row1 = row_, col2 = col_, row2 = row_;
  if (blockMode_) {
    col1 = std::min(col_, col2_), col2 = std::max(col_, col2_);
    row1 = std::min(row_, row2_), row2 = std::max(row_, row2_);
  }
  col1 = std::max(col1, 1), row1 = std::max(row1, 0);
  col2 = std::min(col2, colCount_), row2 = std::min(row2, rowCount_);
  return col1 <= col2 && row1 <= row2;
}

template <typename Apply>
void OrderGrid::ForRect(int col1, int row1, int col2, int row2, Apply apply) {
  // The rectangle is clamped first; each cell is changed, then one Changed call covers them all.
  col1 = std::max(col1, 1), row1 = std::max(row1, 0);
  col2 = std::min(col2, colCount_), row2 = std::min(row2, rowCount_);
  if (col1 > col2 || row1 > row2) return;
  for (int row = row1; row <= row2; ++row)
    for (int col = col1; col <= col2; ++col) apply(Index(col, row));
  Changed(col1, row1, col2, row2);
}

void OrderGrid::SetCellText(const std::string& text) {
  int col1, row1, col2, row2;
  if (CurrentRect(col1, row1, col2, row2))
    ForRect(col1, row1, col2, row2, [&](std::size_t index) { texts_.Set(index, text); });
}

void OrderGrid::SetCellColor(std::uint32_t color) {
  int col1, row1, col2, row2;
  if (CurrentRect(col1, row1, col2, row2))
    ForRect(col1, row1, col2, row2,
            [&](std::size_t index) { ChangeFormat(index, [&](CellFormat& format) { format.color = color; }); });
}

void OrderGrid::SetText(int col, int row, std::string_view text) {
  if (!Inside(col, row)) return;
  texts_.Set(Index(col, row), text);
  Changed(col, row, col, row);
}

const CellFormat& OrderGrid::Format(int col, int row) const {
  // An out-of-range cell gets a shared default format, not an error.
  return Inside(col, row) ? formats_[formatIds_[Index(col, row)]] : kDefaultFormat;
}

void OrderGrid::SetColor(int col, int row, std::uint32_t color) {
  if (!Inside(col, row)) return;
  ChangeFormat(Index(col, row), [&](CellFormat& format) { format.color = color; });
  Changed(col, row, col, row);
}

void OrderGrid::SetRowTexts(int row, const std::string_view* texts, int count) {
  // Texts beyond the column count are ignored; count points at least to colCount_ entries of texts
  // or fewer.
  count = std::min(count, colCount_);
  if (row < 0 || row > rowCount_ || count < 1) return;
  for (int col = 1; col <= count; ++col) texts_.Set(Index(col, row), texts[col - 1]);
  Changed(1, row, count, row);
}

void OrderGrid::SetRowFormats(int row, const CellFormat* formats, int count) {
  count = std::min(count, colCount_);
  if (row < 0 || row > rowCount_ || count < 1) return;
  for (int col = 1; col <= count; ++col) {
    // Rows of a kind mostly follow one another: the row above often has the format.
    const std::uint16_t above = row > 0 ? formatIds_[Index(col, row - 1)] : 0;
    const CellFormat& format = formats[col - 1];
    const CellFormat& same = formats_[above];
    const bool reuse = same.color == format.color && same.maxLength == format.maxLength &&
                       same.align == format.align && same.locked == format.locked;
    formatIds_[Index(col, row)] = reuse ? above : FormatId(format);
  }
  Changed(1, row, count, row);
}

void OrderGrid::SetAlign(int col, int row, CellAlign align) { SetAlign(col, row, col, row, align); }

void OrderGrid::SetLocked(int col, int row, bool locked) { SetLocked(col, row, col, row, locked); }

void OrderGrid::SetMaxLength(int col, int row, int length) { SetMaxLength(col, row, col, row, length); }

void OrderGrid::SetAlign(int col1, int row1, int col2, int row2, CellAlign align) {
  ForRect(col1, row1, col2, row2,
          [&](std::size_t index) { ChangeFormat(index, [&](CellFormat& format) { format.align = align; }); });
}

void OrderGrid::SetLocked(int col1, int row1, int col2, int row2, bool locked) {
  ForRect(col1, row1, col2, row2,
          [&](std::size_t index) { ChangeFormat(index, [&](CellFormat& format) { format.locked = locked; }); });
}

void OrderGrid::SetMaxLength(int col1, int row1, int col2, int row2, int length) {
  // Lengths are clamped to 0 to 65535 to fit the 16-bit field.
  const auto value = static_cast<std::uint16_t>(std::clamp(length, 0, 65535));
  ForRect(col1, row1, col2, row2,
          [&](std::size_t index) { ChangeFormat(index, [&](CellFormat& format) { format.maxLength = value; }); });
}

bool OrderGrid::TypeText(int col, int row, const std::string& text) {
  // Typing is refused in the header row and in locked cells. The text is cut to maxLength bytes,
  // so a maxLength of 0 stores empty text.
  if (!Inside(col, row) || row == 0 || Format(col, row).locked) return false;
  SetText(col, row, std::string_view(text).substr(0, Format(col, row).maxLength));
  return true;
}

void OrderGrid::SetShownRows(std::vector<int> rows) {
  // Rows out of range are dropped. The lookups below binary-search shown_, so rows must arrive in
  // ascending order.
  std::erase_if(rows, [this](int row) { return row < 1 || row > rowCount_; });
  NotifyAll([](OrderGridObserver& o) { o.ShownRowsAboutToChange(); });
  shown_ = std::move(rows);
  filtered_ = true;
  NotifyAll([](OrderGridObserver& o) { o.ShownRowsChanged(); });
}

void OrderGrid::ShowAllRows() {
  if (!filtered_) return;
  NotifyAll([](OrderGridObserver& o) { o.ShownRowsAboutToChange(); });
  filtered_ = false;
  shown_ = {};
  NotifyAll([](OrderGridObserver& o) { o.ShownRowsChanged(); });
}

int OrderGrid::ShownRowAt(int index) const {
  if (index < 0 || index >= ShownRowCount()) return 0;
  // Unfiltered, index i is row i + 1; an index out of range gives 0.
  return filtered_ ? shown_[static_cast<std::size_t>(index)] : index + 1;
}

int OrderGrid::ShownIndexOf(int row) const {
  if (row < 1 || row > rowCount_) return -1;
  // Returns -1 for a row out of range or hidden by the filter.
  if (!filtered_) return row - 1;
  const auto it = std::lower_bound(shown_.begin(), shown_.end(), row);
  return it != shown_.end() && *it == row ? static_cast<int>(it - shown_.begin()) : -1;
}

std::pair<int, int> OrderGrid::ShownIndexRange(int row1, int row2) const {
  // Returns a half-open range of shown indexes. Unfiltered, rows 3 to 5 give {2, 5}. Filtered to
  // {2, 4, 7, 9}, rows 3 to 8 give {1, 3}.
  row1 = std::max(row1, 1), row2 = std::min(row2, rowCount_);
  if (row1 > row2) return {0, 0};
  if (!filtered_) return {row1 - 1, row2};
  const auto first = std::lower_bound(shown_.begin(), shown_.end(), row1);
  const auto last = std::upper_bound(first, shown_.end(), row2);
  return {static_cast<int>(first - shown_.begin()), static_cast<int>(last - shown_.begin())};
}

int OrderGrid::RowHeight(int row) const {
  const auto it = rowHeights_.find(row);
  return it == rowHeights_.end() ? kDefaultRowHeight : it->second;
}

void OrderGrid::SetRowHeight(int row, int twips) {
  if (row < 0 || row > rowCount_) return;
  // A negative height is stored as 0. Row 0 may have a height too.
  rowHeights_[row] = std::max(twips, 0);
  NotifyAll([&](OrderGridObserver& o) { o.RowHeightChanged(row); });
}

void OrderGrid::SetActiveCell() {
  // The active cell becomes the current cell, and observers are told even when it has not moved.
  activeCol_ = col_, activeRow_ = row_;
  NotifyAll([&](OrderGridObserver& o) { o.ActiveCellMoved(activeCol_, activeRow_); });
}

void OrderGrid::ShowTopRow(int row) {
  NotifyAll([&](OrderGridObserver& o) { o.TopRowRequested(row); });
}

void OrderGrid::NoteSelectedBlock(bool selected, int row1, int row2) {
  blockSelected_ = selected;
  selRow1_ = selected ? row1 : 0;
  selRow2_ = selected ? row2 : 0;
}

void OrderGrid::SetVisible(bool visible) {
  // Observers are told only when the value actually changes, here and in the three setters below.
  if (visible_ == visible) return;
  visible_ = visible;
  NotifyAll([](OrderGridObserver& o) { o.ControlStateChanged(); });
}

void OrderGrid::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  NotifyAll([](OrderGridObserver& o) { o.ControlStateChanged(); });
}

void OrderGrid::SetTabStop(bool tabStop) {
  if (tabStop_ == tabStop) return;
  tabStop_ = tabStop;
  NotifyAll([](OrderGridObserver& o) { o.ControlStateChanged(); });
}

void OrderGrid::SetRedraw(bool redraw) {
  if (redraw_ == redraw) return;
  redraw_ = redraw;
  NotifyAll([](OrderGridObserver& o) { o.ControlStateChanged(); });
}

void OrderGrid::SetFocus() {
  NotifyAll([](OrderGridObserver& o) { o.FocusRequested(); });
}

void OrderGrid::CancelEdit() {
  NotifyAll([](OrderGridObserver& o) { o.CancelEditRequested(); });
}
