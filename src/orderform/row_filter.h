#pragma once
// What the filter box keeps of a form: the item rows whose title, issue (and, when
// asked, description) hold every word typed, or only the ordered ones, each under
// its heading and sub-heading rows.

#include <string>
#include <string_view>
#include <vector>

#include "orderform/folded_item_texts.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"

// The words of a filter text, matched as Find matches its text: letter case and the
// case of accented letters do not count, and a word may lie anywhere in a text.
class FilterWords {
 public:
  explicit FilterWords(std::string_view text);

  bool Empty() const { return words_.empty(); }
  // Every text holding these words holds the other's too: each of its words lies in
  // one of these (typing on narrows a filter).
  bool Narrows(const FilterWords& other) const;
  const std::vector<std::string>& Words() const { return words_; }
  // Every word lies in one of the texts.
  bool AllFoundIn(std::string_view title, std::string_view issue, std::string_view description = {});

 private:
  std::vector<std::string> words_;  // folded
};

struct RowFilterRules {
  std::string words;
  bool orderedOnly = false;
};

// Adds to the item rows kept (ascending) the heading and sub-heading each stands
// under, as the printout prints them: a heading (kind 1) ends the sub-heading
// (kind 2) before it. Headings without a kept item are left out.
std::vector<int> WithHeadings(const std::vector<int>& items, const LoadedOrderForm& form);

// The item rows of the form that pass, without headings: their titles and issues as
// `texts` holds them (built for the form), their quantities in the grid.
std::vector<int> PassingItemRows(const FoldedItemTexts& texts, const OrderGrid& grid, const RowFilterRules& rules);

// The rows of `candidates` (item rows, ascending) that pass.
std::vector<int> PassingItemRows(const FoldedItemTexts& texts, const OrderGrid& grid,
                                 const std::vector<int>& candidates, const RowFilterRules& rules);

// How many rows of the list are item rows.
int CountItemRows(const std::vector<int>& rows, const LoadedOrderForm& form);
