#pragma once
// The filter box above the grid: as the customer types, the grid shows only the item
// rows that hold every word (or, with Ordered Items Only, only the ordered ones),
// under their headings; Escape shows the whole form again on the row the customer
// was on. Quantities typed into the shown rows follow every rule of the whole grid,
// and the totals always cover the whole order.

#include <cstdint>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "orderform/descriptions.h"
#include "orderform/folded_item_texts.h"
#include "orderform/grid.h"
#include "orderform/order_form_state.h"

// The box and its check boxes, told when the program changes the filter itself (a
// form loaded, a search that moved the caret to a row the filter hides).
class FilterBox {
 public:
  virtual ~FilterBox() = default;
  virtual void ShowFilter(const std::string& words, bool orderedOnly) = 0;
};

class OrderFilter : public OrderGridObserver {
 public:
  OrderFilter(AppCore& core, OrderGrid& grid, const LoadedOrderForm& form, DescriptionPane& descriptions);
  ~OrderFilter() override;
  OrderFilter(const OrderFilter&) = delete;
  OrderFilter& operator=(const OrderFilter&) = delete;

  void SetBox(FilterBox* box) { box_ = box; }

  const std::string& Words() const { return words_; }
  bool OrderedItemsOnly() const { return orderedOnly_; }
  bool SearchDescriptionsToo() const { return descriptionsToo_; }
  bool Active() const { return orderedOnly_ || !words_.empty(); }

  // The box's text as typed (Windows-1252), the check boxes and their menu items.
  void SetWords(const std::string& words);
  void SetOrderedItemsOnly(bool on);
  void SetSearchDescriptionsToo(bool on);
  // Escape in the box: no filter, the whole form shown on the row the customer was on.
  void ClearFilter();
  // Find and the ordered-item keys search the whole form. Once such a command has
  // ended on a row the filter hides, the window calls this: the whole form is shown
  // on that row. (A row they only pass on the way, as F4 does, keeps the filter.)
  void RevealActiveRow();
  // The box has the keyboard: the titles and issues are made ready for the first key.
  void Prepare();

  // "N of M items shown" of the last filter.
  int ShownItems() const { return shownItems_; }
  int FormItems() const { return formItems_; }

  // A description search yields to the event loop at least this often, and the rows
  // it found join the grid at most this often (milliseconds).
  static constexpr std::int64_t kYieldIntervalMs = 15;
  static constexpr std::int64_t kStepIntervalMs = 150;

  // OrderGridObserver
  void RowCountChanged(int oldCount, int newCount) override;
  void CellsChanged(int col1, int row1, int col2, int row2) override;

 private:
  // Shows the rows the filter keeps; a change made meanwhile (a key typed while the
  // descriptions are searched) starts it again.
  void Apply();
  void ApplyOnce();
  // Adds the item rows whose descriptions hold the words, in steps. False when the
  // filter changed or the form went meanwhile.
  bool SearchDescriptions(std::vector<int>& items);
  void ShowItems(const std::vector<int>& items);
  // The whole form again, the caret left on `row`.
  void ShowWholeForm(int row);
  void Forget();

  AppCore& core_;
  OrderGrid& grid_;
  const LoadedOrderForm& form_;
  DescriptionPane& descriptions_;
  FilterBox* box_ = nullptr;
  std::string words_;
  bool orderedOnly_ = false;
  bool descriptionsToo_ = false;
  bool applying_ = false;
  bool changed_ = false;  // while applying
  // The items the last filter kept by titles and issues: a key that narrows the
  // words checks only these. Kept while the rows and (for ordered items) the
  // quantities stay as they were.
  std::vector<int> lastItems_;
  std::string lastWords_;
  bool lastOrderedOnly_ = false;
  bool lastValid_ = false;
  int shownItems_ = 0;
  int formItems_ = 0;
  FoldedItemTexts folded_;
};
