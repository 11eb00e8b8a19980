#pragma once
// The filter box above the grid with its two check boxes. Typing filters the grid at
// once; Down (or Return) goes to the first row shown, Escape shows the whole form
// again and goes back to the grid.

#include <QWidget>

#include "orderform/order_filter.h"

class QAction;
class QCheckBox;
class QLineEdit;
class OrderGridView;

class FilterBar : public QWidget, public FilterBox {
  Q_OBJECT
 public:
  explicit FilterBar(QWidget* parent = nullptr);

  // Wires the box to the filter and the grid, and the Edit menu's "Filter Titles..."
  // and "Ordered Items Only" items; the bar is shown and enabled with the grid.
  void Attach(OrderFilter& filter, OrderGridView& grid, QAction* filterItem, QAction* orderedOnlyItem);
  // Ctrl+L, "/" in the grid, Edit > Filter Titles...: the box takes the keyboard.
  void FocusBox();

  // FilterBox
  void ShowFilter(const std::string& words, bool orderedOnly) override;

  QLineEdit* txtFilter = nullptr;
  QCheckBox* chkOrderedOnly = nullptr;
  QCheckBox* chkDescriptions = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetOrderedOnly(bool on);

  OrderFilter* filter_ = nullptr;
  OrderGridView* grid_ = nullptr;
  QAction* orderedOnlyItem_ = nullptr;
};
