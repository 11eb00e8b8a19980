#pragma once
// Find: titles (and, when asked, descriptions) searched for a text from the row after
// the active one, wrapping at the end; and the steps through the rows already ordered.

#include <string>

#include "base/app_core.h"
#include "orderform/descriptions.h"
#include "orderform/grid.h"
#include "orderform/order_form_loader.h"
#include "orderform/order_form_view.h"
#include "orderform/totals.h"

// What frmFind shows when it opens.
struct FindDialogSetup {
  enum class Check { Clear, Marked, Greyed };
  Check findInDescriptions = Check::Clear;  // greyed and disabled without a description file
  std::string text;                         // FindText, shown all selected
};

class FindCommands {
 public:
  FindCommands(AppCore& core, OrderGrid& grid, OrderTotals& totals, DescriptionPane& descriptions,
               OrderFormView& view, int& findInDescriptions, OrderFormLoader& loader);

  // The text last searched for, kept for the life of the program.
  std::string FindText;

  // mnuEditFind: frmFind, once an order form is loaded.
  void FindClicked();
  void FindTitle();
  void FindNextTitle();
  // Key F4 (the caret first moves down one row) or Down; key F5 (up one row first) or Up.
  void FindNextOrderedItem(int key);
  void FindPriorOrderedItem(int key);

  // frmFind.
  FindDialogSetup DialogSetup() const;
  void FindInDescriptionsClicked(bool marked);
  // OK: the text becomes FindText and FindTitle runs (the dialog has hidden itself).
  void FindFromDialog(const std::string& text);

 private:
  bool RefuseWithoutForm();
  // Current column, scrolled to the top for the searches, caret, item messages and
  // description, and for the searches the grid shown again.
  void MakeRowActive(int row, int col, bool search);
  bool SearchesDescriptions() const;

  AppCore& core_;
  OrderGrid& grid_;
  OrderTotals& totals_;
  DescriptionPane& descriptions_;
  OrderFormView& view_;
  int& findInDescriptions_;
  OrderFormLoader& loader_;
  bool searching_ = false;
};
