#pragma once
// grdOrder's view: a spreadsheet-like table over OrderGridModel. Typing in an open
// cell starts the edit, Enter commits and moves down, arrows move, Escape cancels;
// the grid's key, double-click and leave-cell events go to the order form.

#include <QTableView>
#include <functional>

#include "orderform/grid.h"

class OrderGridModel;

class OrderGridView : public QTableView, public OrderGridObserver {
  Q_OBJECT
 public:
  explicit OrderGridView(QWidget* parent = nullptr);
  ~OrderGridView() override;
  // Keys the grid does not take (a digit on a row without a quantity) go nowhere: the
  // view's search by the first letters of a cell would move to another row.
  void keyboardSearch(const QString&) override {}

  // Shows the grid model; the view follows its state (visible, enabled, caret).
  void SetGrid(OrderGrid& grid);
  OrderGridModel* gridModel() const { return model_; }

  // The grid's events that the order form may refuse or change. The leave-cell
  // veto returns true to keep the caret in the cell it leaves; the key filters
  // return the key code or character to pass on, 0 to swallow it.
  std::function<bool(int col, int row, int newCol, int newRow)> leaveCellVeto;
  std::function<int(int keyCode, int modifiers)> keyDownFilter;
  std::function<int(int character)> keyPressFilter;

  // The selected cells as text: TAB between cells, CR LF after each row.
  QString SelectedCellsText() const;
  void CopySelection() const;

  // OrderGridObserver
  void ControlStateChanged() override;
  void ActiveCellMoved(int col, int row) override;
  void TopRowRequested(int row) override;
  void FocusRequested() override;
  void CancelEditRequested() override;
  void RowHeightChanged(int row) override;
  void ShownRowsChanged() override;

  // Down from the filter box: the caret on the first row shown that takes a quantity
  // (the first row shown when none does), in the quantity column.
  void MoveToFirstShownRow();

 signals:
  // The customer changed a cell's text (grid column and row, from 1).
  void cellChanged(int col, int row);
  void cellDoubleClicked(int col, int row);
  // "/" pressed in the grid: the customer wants the filter box.
  void filterKeyPressed();
  // The program moved the caret to a row the filter hides.
  void hiddenRowActivated();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BeforeOtherRowsShown();

  OrderGrid* grid_ = nullptr;
  OrderGridModel* model_ = nullptr;
  bool movingBack_ = false;
  bool focusPending_ = false;   // asked for the focus while disabled
  int topRowBeforeFilter_ = 0;  // grid row
};

// The Windows key code of a Qt key (the grid's key-down event speaks them); 0 when none.
int WindowsKeyCode(int qtKey);
