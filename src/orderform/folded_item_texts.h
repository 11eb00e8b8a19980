#pragma once
// The titles and issues of a form's item rows, folded as Find folds them and laid
// side by side in one buffer: the filter box looks for its words in one pass over
// memory instead of folding 100,000 titles scattered over the grid on every key.
// The program never changes a title or an issue after the load; the filter drops
// this copy when the grid says they changed (another load).

#include <cstdint>
#include <string>
#include <vector>

#include "orderform/grid.h"
#include "orderform/order_form_state.h"

class FilterWords;

class FoldedItemTexts {
 public:
  bool Built() const { return built_; }
  std::size_t ItemCount() const { return rows_.size(); }
  void Build(const OrderGrid& grid, const LoadedOrderForm& form);
  void Clear();

  // The item rows (ascending) whose title or issue holds every word: of the whole
  // form, or of `candidates` (item rows, ascending).
  std::vector<int> RowsHolding(const FilterWords& words) const;
  std::vector<int> RowsHolding(const FilterWords& words, const std::vector<int>& candidates) const;

 private:
  // Whether every word lies in the title or the issue of the item at `index`.
  bool Holds(std::size_t index, const std::vector<std::string>& words) const;
  // The first item (from `from`) with a row not below `row`.
  std::size_t IndexOfRow(int row, std::size_t from) const;

  bool built_ = false;
  std::vector<int> rows_;  // the item rows, ascending
  // Item i is text_[starts_[i], starts_[i + 1]): its title, a 0 byte, its issue.
  std::vector<std::uint32_t> starts_;
  std::string text_;
};
