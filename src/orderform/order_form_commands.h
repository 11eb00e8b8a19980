#pragma once
// The steps of the description pane, find, ordered-item navigation and the quantity
// clipboard that the grid's keys and events reach; the order form runs them on its
// parts.

class OrderFormCommands {
 public:
  virtual ~OrderFormCommands() = default;
  virtual void IndexDescriptionFile() = 0;
  virtual void ShowDescription() = 0;
  virtual void FindNextTitle() = 0;
  // Given the key that asked: F4 or Down, F5 or Up (GridKey codes).
  virtual void FindNextOrderedItem(int key) = 0;
  virtual void FindPriorOrderedItem(int key) = 0;
  virtual void PasteQuantities() = 0;
  virtual void ClearQuantities() = 0;
  virtual void RunDescriptionCheck() = 0;
};
