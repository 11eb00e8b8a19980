#pragma once
// grdOrder's table model: a thin adapter that shows the OrderGrid model and turns
// its change notifications into exact model signals. Grid column c is model
// column c - 1; model row r is the grid's shown row r (grid row r + 1 while no
// filter is set); grid row 0 is the header.

#include <QAbstractTableModel>

#include "orderform/grid.h"

class OrderGridModel : public QAbstractTableModel, public OrderGridObserver {
  Q_OBJECT
 public:
  // The text as the grid holds it, beside the display text.
  static constexpr int RawTextRole = Qt::UserRole + 1;
  static constexpr int MaxLengthRole = Qt::UserRole + 2;

  explicit OrderGridModel(OrderGrid& grid, QObject* parent = nullptr);
  ~OrderGridModel() override;

  OrderGrid& grid() { return grid_; }
  // The grid row of a model row (0 outside), and the model row of a grid row (-1 when not shown).
  int GridRow(int modelRow) const { return grid_.ShownRowAt(modelRow); }
  int ModelRow(int gridRow) const { return grid_.ShownIndexOf(gridRow); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // What the customer typed: refused in a locked cell, cut to the longest text;
  // then the cell-changed event runs.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  // OrderGridObserver
  void RowCountAboutToChange(int oldCount, int newCount) override;
  void RowCountChanged(int oldCount, int newCount) override;
  void ColumnCountAboutToChange(int oldCount, int newCount) override;
  void ColumnCountChanged(int oldCount, int newCount) override;
  void CellsChanged(int col1, int row1, int col2, int row2) override;
  void ShownRowsAboutToChange() override;
  void ShownRowsChanged() override;

 signals:
  // The grid's cell-changed event: the customer's text changed a cell.
  void cellChanged(int col, int row);
  // The grid is about to show other rows; the model has not yet started afresh.
  void otherRowsAboutToBeShown();

 private:
  OrderGrid& grid_;
};
