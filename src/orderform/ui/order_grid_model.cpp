/*
 * Adapts OrderGrid to a Qt table model. The grid counts columns from 1 and keeps its headings in
 * row 0, while the model counts from 0, so every access adds one to the column and maps the row
 * through GridRow. The model observes the grid from construction to destruction and turns each
 * pair of grid notifications into Qt's matching begin and end calls. The grid must therefore send
 * each AboutToChange before its Changed. Edits go through TypeText, and cellChanged is emitted
 * only when the stored text really changed.
 */
#include "orderform/ui/order_grid_model.h"

#include <QColor>

#include "base/ui/cp1252.h"

namespace {

// The low byte is red, the next green, the third blue: 0x0000FF gives (255, 0, 0).
QColor ToQColor(std::uint32_t value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Left, and any value the switch does not name, falls through to left alignment.
Qt::Alignment ToQtAlign(CellAlign align) {
  switch (align) {
    case CellAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case CellAlign::Center:
      return Qt::AlignCenter;
    case CellAlign::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

OrderGridModel::OrderGridModel(OrderGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
  grid_.AddObserver(this);
}

OrderGridModel::~OrderGridModel() { grid_.RemoveObserver(this); }

int OrderGridModel::rowCount(const QModelIndex& parent) const {
  // A flat table: a valid parent has no children.
  return parent.isValid() ? 0 : grid_.ShownRowCount();
}

int OrderGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColumnCount();
}

QVariant OrderGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int col = index.column() + 1;
  const int row = GridRow(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return ToQString(grid_.Text(col, row));
    // The cell's bytes as stored, without conversion to a QString.
    case RawTextRole: {
      const std::string_view text = grid_.Text(col, row);
      return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    }
    case Qt::ForegroundRole:
      return ToQColor(grid_.Format(col, row).color);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(ToQtAlign(grid_.Format(col, row).align));
    case MaxLengthRole:
      return grid_.Format(col, row).maxLength;
    default:
      return {};
  }
}

QVariant OrderGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // The row heading is the grid row number, so filtered rows keep their numbers from the form.
    if (role == Qt::DisplayRole) return GridRow(section);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    return {};
  }
  if (role == Qt::DisplayRole) return ToQString(grid_.Text(section + 1, 0));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlign(grid_.Format(section + 1, 0).align));
  return {};
}

Qt::ItemFlags OrderGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // Locked cells can be selected but not edited.
  if (!grid_.Locked(index.column() + 1, GridRow(index.row()))) flags |= Qt::ItemIsEditable;
  return flags;
}

bool OrderGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int col = index.column() + 1;
  const int row = GridRow(index.row());
  // Copied because Text gives a view into the grid, which TypeText may overwrite.
  const std::string before(grid_.Text(col, row));
  // Text the grid refuses makes the edit fail, and the view keeps the old value.
  if (!grid_.TypeText(col, row, ToAnsi(value.toString()))) return false;
  if (grid_.Text(col, row) != before) emit cellChanged(col, row);
  return true;
}

void OrderGridModel::RowCountAboutToChange(int oldCount, int newCount) {
  // Equal counts start nothing, and RowCountChanged then ends nothing, so the pairs stay balanced;
  // 10 to 12 rows inserts model rows 10 and 11.
  if (newCount > oldCount)
    beginInsertRows({}, oldCount, newCount - 1);
  else if (newCount < oldCount)
    beginRemoveRows({}, newCount, oldCount - 1);
}

void OrderGridModel::RowCountChanged(int oldCount, int newCount) {
  if (newCount > oldCount)
    endInsertRows();
  else if (newCount < oldCount)
    endRemoveRows();
}

void OrderGridModel::ColumnCountAboutToChange(int oldCount, int newCount) {
  if (newCount > oldCount)
    beginInsertColumns({}, oldCount, newCount - 1);
  else if (newCount < oldCount)
    beginRemoveColumns({}, newCount, oldCount - 1);
}

void OrderGridModel::ColumnCountChanged(int oldCount, int newCount) {
  if (newCount > oldCount)
    endInsertColumns();
  else if (newCount < oldCount)
    endRemoveColumns();
}

void OrderGridModel::CellsChanged(int col1, int row1, int col2, int row2) {
  if (grid_.ColumnCount() == 0) return;
  // Columns are clamped to the grid: 0 to 99 with 5 columns becomes grid columns 1 to 5, model
  // columns 0 to 4.
  col1 = std::max(col1, 1);
  col2 = std::min(col2, grid_.ColumnCount());
  if (col1 > col2) return;
  // A range that reaches row 0 includes the column headings, which are refreshed separately.
  if (row1 <= 0) {
    emit headerDataChanged(Qt::Horizontal, col1 - 1, col2 - 1);
    row1 = 1;
  }
  // The grid rows become a half-open range of shown model rows; when none of them is shown,
  // nothing is emitted.
  const auto [first, last] = grid_.ShownIndexRange(row1, row2);
  if (first >= last) return;
  emit dataChanged(index(first, col1 - 1), index(last - 1, col2 - 1));
}

// A filter keeps rows anywhere in the form: the view starts afresh, which costs less
// than telling it of every run of rows that came or went.
void OrderGridModel::ShownRowsAboutToChange() {
  // Listeners hear of the change while the old rows are still in the model, before the reset
  // begins.
  emit otherRowsAboutToBeShown();
  beginResetModel();
}

// Ends the reset that ShownRowsAboutToChange began; the two must come in that order.
void OrderGridModel::ShownRowsChanged() { endResetModel(); }
