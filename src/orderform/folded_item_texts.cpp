#include "orderform/folded_item_texts.h"

#include <algorithm>
#include <string_view>

#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/row_filter.h"

namespace {

// A word with a 0 byte (none can be typed) would be found across a title and its
// issue: it is in no text.
bool InNoText(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& word) { return word.find('\0') != std::string::npos; });
}

}  // namespace

void FoldedItemTexts::Build(const OrderGrid& grid, const LoadedOrderForm& form) {
  Clear();
  const int last = std::min(grid.RowCount(), static_cast<int>(form.Rows.size()) - 1);
  for (int row = 1; row <= last; ++row)
    if (IsItemRow(form.Rows[static_cast<std::size_t>(row)].RowKind)) rows_.push_back(row);
  std::size_t size = 0;
  for (const int row : rows_)
    size += grid.Text(GridColumn::Title, row).size() + grid.Text(GridColumn::Issue, row).size() + 2;
  text_.reserve(size);
  starts_.reserve(rows_.size() + 1);
  for (const int row : rows_) {
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    // A 0 byte after the title and after the issue: no word typed holds one, so none
    // is found across the two, or across two items.
    AppendUpperAnsi(text_, grid.Text(GridColumn::Title, row));
    text_.push_back('\0');
    AppendUpperAnsi(text_, grid.Text(GridColumn::Issue, row));
    text_.push_back('\0');
  }
  starts_.push_back(static_cast<std::uint32_t>(text_.size()));
  built_ = true;
}

void FoldedItemTexts::Clear() {
  built_ = false;
  std::vector<int>().swap(rows_);
  std::vector<std::uint32_t>().swap(starts_);
  std::string().swap(text_);
}

bool FoldedItemTexts::Holds(std::size_t index, const std::vector<std::string>& words) const {
  const std::string_view item(text_.data() + starts_[index], starts_[index + 1] - starts_[index]);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return item.find(word) != std::string_view::npos; });
}

std::size_t FoldedItemTexts::IndexOfRow(int row, std::size_t from) const {
  return static_cast<std::size_t>(
      std::lower_bound(rows_.begin() + static_cast<std::ptrdiff_t>(from), rows_.end(), row) - rows_.begin());
}

std::vector<int> FoldedItemTexts::RowsHolding(const FilterWords& words) const {
  const std::vector<std::string>& list = words.Words();
  if (list.empty()) return rows_;
  std::vector<int> rows;
  if (InNoText(list)) return rows;
  // The longest word finds the fewest items; each it finds is checked for the others.
  const std::string& scout = *std::max_element(
      list.begin(), list.end(), [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  const std::string_view all(text_);
  std::size_t index = 0;
  for (std::size_t at = all.find(scout); at != std::string_view::npos; at = all.find(scout, starts_[index + 1])) {
    while (starts_[index + 1] <= at) ++index;
    if (list.size() == 1 || Holds(index, list)) rows.push_back(rows_[index]);
  }
  return rows;
}

std::vector<int> FoldedItemTexts::RowsHolding(const FilterWords& words, const std::vector<int>& candidates) const {
  const std::vector<std::string>& list = words.Words();
  std::vector<int> rows;
  if (InNoText(list)) return rows;
  std::size_t index = 0;
  for (const int row : candidates) {
    index = IndexOfRow(row, index);
    if (index >= rows_.size()) break;
    if (rows_[index] == row && Holds(index, list)) rows.push_back(row);
  }
  return rows;
}
