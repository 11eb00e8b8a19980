/*
 * Filters the form's item rows by typed words and by ordered quantity, then puts back the heading
 * rows above each kept item. FilterWords folds its words once; Holds folds each character of a
 * text as it compares, through a table built on first use. PassingItemRows asks FoldedItemTexts
 * for the rows holding the words, then drops unordered ones when asked; WithHeadings and
 * CountItemRows work on the resulting row lists.
 */
#include "orderform/row_filter.h"

#include <algorithm>

#include "base/text.h"
#include "orderform/grid_columns.h"

namespace {

// Find's folding as a table the compiler can inline: a filter folds every title of
// the form on each key.
struct FoldTable {
  char upper[256];
  FoldTable() {
    for (int c = 0; c < 256; ++c) upper[c] = ToUpperAnsiChar(static_cast<char>(c));
  }
};

const FoldTable& Fold() {
  // Built once, on the first call.
  static const FoldTable table;
  return table;
}

// Whether the folded word lies in the text, folding the text as it is read: a
// word is mostly found near the start of a title, and the rest is never folded.
bool Holds(std::string_view text, const std::string& word) {
  if (text.size() < word.size()) return false;
  const FoldTable& fold = Fold();
  const std::size_t last = text.size() - word.size();
  for (std::size_t i = 0; i <= last; ++i) {
    // Each start position is first checked against the word's first letter, so most positions cost
    // one table lookup.
    if (fold.upper[static_cast<unsigned char>(text[i])] != word[0]) continue;
    std::size_t k = 1;
    while (k < word.size() && fold.upper[static_cast<unsigned char>(text[i + k])] == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

}  // namespace

FilterWords::FilterWords(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    // Blanks and tabs split the words, and a run of them gives no empty word: "red  box" gives RED
    // and BOX.
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    if (end > start) words_.push_back(ToUpperAnsi(text.substr(start, end - start)));
    start = end + 1;
  }
}

// For each of the other's words some word here contains it: this BOXES narrows BOX, since "BOXES"
// holds "BOX", so the rows matched before can be searched again.
bool FilterWords::Narrows(const FilterWords& other) const {
  for (const std::string& word : other.words_)
    if (std::none_of(words_.begin(), words_.end(),
                     [&](const std::string& mine) { return mine.find(word) != std::string::npos; }))
      return false;
  return true;
}

bool FilterWords::AllFoundIn(std::string_view title, std::string_view issue, std::string_view description) {
  for (const std::string& word : words_)
    if (!Holds(title, word) && !Holds(issue, word) && !Holds(description, word)) return false;
  return true;
}

namespace {

std::vector<int> OrderedOnly(std::vector<int> rows, const OrderGrid& grid, bool orderedOnly) {
  // An empty quantity cell means the item is not ordered.
  if (orderedOnly) std::erase_if(rows, [&grid](int row) { return grid.Text(GridColumn::Quantity, row).empty(); });
  return rows;
}

}  // namespace

std::vector<int> PassingItemRows(const FoldedItemTexts& texts, const OrderGrid& grid,
                                 const RowFilterRules& rules) {
  return OrderedOnly(texts.RowsHolding(FilterWords(rules.words)), grid, rules.orderedOnly);
}

std::vector<int> PassingItemRows(const FoldedItemTexts& texts, const OrderGrid& grid,
                                 const std::vector<int>& candidates, const RowFilterRules& rules) {
  return OrderedOnly(texts.RowsHolding(FilterWords(rules.words), candidates), grid, rules.orderedOnly);
}

std::vector<int> WithHeadings(const std::vector<int>& items, const LoadedOrderForm& form) {
  std::vector<int> rows;
  // Room for the items and about one heading row per four items.
  rows.reserve(items.size() + items.size() / 4 + 2);
  int heading = 0, subHeading = 0;  // the last ones met, 0 once shown or ended
  int next = 1;
  for (const int item : items) {
    // Each row before an item is looked at once in all; a CenteredBlueText row starts a new
    // heading and drops the sub-heading met before it.
    for (; next < item; ++next) {
      const RowKind kind = form.Rows[static_cast<std::size_t>(next)].RowKind;
      if (kind == RowKind::CenteredBlueText)
        heading = next, subHeading = 0;
      else if (kind == RowKind::CenteredText)
        subHeading = next;
    }
    next = item + 1;
    if (heading) rows.push_back(heading);
    if (subHeading) rows.push_back(subHeading);
    // Cleared after each item, so items under one heading get it only once: heading 3, sub-heading
    // 4, items 5 and 6 give 3, 4, 5, 6.
    heading = subHeading = 0;
    rows.push_back(item);
  }
  return rows;
}

int CountItemRows(const std::vector<int>& rows, const LoadedOrderForm& form) {
  int count = 0;
  for (const int row : rows)
    if (const RowInfo* info = form.Row(row); info && IsItemRow(info->RowKind)) ++count;
  return count;
}
