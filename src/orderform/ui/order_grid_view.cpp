#include "orderform/ui/order_grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include "base/ui/twips.h"
#include "orderform/grid_columns.h"
#include "orderform/ui/order_grid_model.h"

namespace {

// Editors honour the cell's longest text; the order form checks the rest. The
// characters typed into an open editor go through the grid's key-press event too,
// so that "y" types a 1 wherever it is typed.
class CellDelegate : public QStyledItemDelegate {
 public:
  CellDelegate(OrderGridView* view) : QStyledItemDelegate(view), view_(view) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(std::max(1, index.data(OrderGridModel::MaxLengthRole).toInt()));
      line->setAlignment(Qt::AlignCenter);
    }
    return editor;
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && view_->keyPressFilter) {
      auto* key = static_cast<QKeyEvent*>(event);
      const QString text = key->text();
      // Control characters (Enter, Escape, Tab) keep their meaning in the editor.
      if (text.size() == 1 && text.at(0).unicode() >= 32) {
        const int character = view_->keyPressFilter(text.at(0).unicode());
        if (character == 0) return true;
        if (character != text.at(0).unicode()) {
          QKeyEvent replaced(key->type(), key->key(), key->modifiers(), QString(QChar(character)));
          QCoreApplication::sendEvent(object, &replaced);
          return true;
        }
      }
    }
    return QStyledItemDelegate::eventFilter(object, event);
  }

 private:
  OrderGridView* view_;
};

int ModifierBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= 1;
  if (modifiers & Qt::ControlModifier) bits |= 2;
  if (modifiers & Qt::AltModifier) bits |= 4;
  return bits;
}

}  // namespace

int WindowsKeyCode(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    default:
      return 0;
  }
}

OrderGridView::OrderGridView(QWidget* parent) : QTableView(parent) {
  setObjectName("grdOrder");
  setItemDelegate(new CellDelegate(this));
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setAlternatingRowColors(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  // The colours and fonts come from the palette and the font, not a style sheet: a
  // style sheet routes every cell's painting through its rules, and the grid is
  // repainted on every key of the filter. Shaping is left out: the form's text is
  // Latin, which reads the same without it, and shaping each cell's text was half the
  // cost of a repaint.
  QPalette colours = palette();
  colours.setColor(QPalette::Mid, QColor(0xc8, 0xc8, 0xc8));  // the grid lines
  colours.setColor(QPalette::Highlight, QColor(0xcf, 0xe3, 0xff));
  colours.setColor(QPalette::HighlightedText, Qt::black);
  setPalette(colours);
  QFont cellFont = font();
  cellFont.setStyleStrategy(QFont::PreferNoShaping);
  setFont(cellFont);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(TwipsToPixels(OrderGrid::kDefaultRowHeight) + 2);
  verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setFixedHeight(TwipsToPixels(500));
  horizontalHeader()->setHighlightSections(false);
  QFont headingFont = cellFont;
  headingFont.setBold(true);
  horizontalHeader()->setFont(headingFont);
  hide();
}

OrderGridView::~OrderGridView() {
  if (grid_) grid_->RemoveObserver(this);
}

void OrderGridView::SetGrid(OrderGrid& grid) {
  if (grid_) grid_->RemoveObserver(this);
  grid_ = &grid;
  model_ = new OrderGridModel(grid, this);
  connect(model_, &OrderGridModel::cellChanged, this, &OrderGridView::cellChanged);
  connect(model_, &OrderGridModel::otherRowsAboutToBeShown, this, &OrderGridView::BeforeOtherRowsShown);
  setModel(model_);
  grid_->AddObserver(this);
  ControlStateChanged();
}

void OrderGridView::ControlStateChanged() {
  if (!grid_) return;
  setEnabled(grid_->Enabled());
  setFocusPolicy(grid_->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  setUpdatesEnabled(grid_->Redraw());
  if (grid_->Visible() != isVisible()) setVisible(grid_->Visible());
}

void OrderGridView::ActiveCellMoved(int col, int row) {
  if (!model_ || row < 1 || col < 1) return;
  if (model_->ModelRow(row) < 0) {
    // A row the filter hides: no cell stays current, so that nothing typed meanwhile
    // lands on another row than the program's.
    movingBack_ = true;
    setCurrentIndex({});
    movingBack_ = false;
    emit hiddenRowActivated();
    return;
  }
  const QModelIndex index = model_->index(model_->ModelRow(row), col - 1);
  if (index.isValid() && index != currentIndex()) {
    movingBack_ = true;  // the program moves the caret: no leave-cell event
    setCurrentIndex(index);
    movingBack_ = false;
  }
}

void OrderGridView::TopRowRequested(int row) {
  if (!model_ || row < 1) return;
  const int modelRow = model_->ModelRow(row);
  if (modelRow >= 0)
    scrollTo(model_->index(modelRow, std::max(0, currentIndex().column())), QAbstractItemView::PositionAtTop);
}

void OrderGridView::FocusRequested() {
  if (!isVisible()) return;
  // A disabled widget cannot take the focus. The program asks for it while a command
  // still holds the grid disabled (a save shows the grid again before the commands
  // come back), so the request waits for the grid to be enabled.
  if (isEnabled())
    setFocus();
  else
    focusPending_ = true;
}

void OrderGridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::EnabledChange && isEnabled() && focusPending_) {
    focusPending_ = false;
    if (isVisible()) setFocus();
  }
}

void OrderGridView::hideEvent(QHideEvent* event) {
  focusPending_ = false;
  QTableView::hideEvent(event);
}

void OrderGridView::CancelEditRequested() {
  if (state() == QAbstractItemView::EditingState) {
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) editor = focusWidget();
    if (editor && editor != this) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
}

void OrderGridView::BeforeOtherRowsShown() {
  // The text typed into an open cell is entered, as leaving the cell does, before the
  // rows it belongs to are shown afresh.
  if (state() == QAbstractItemView::EditingState) {
    if (QWidget* editor = indexWidget(currentIndex())) {
      commitData(editor);
      closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
  }
  const QModelIndex top = indexAt(QPoint(0, 0));
  topRowBeforeFilter_ = top.isValid() ? model_->GridRow(top.row()) : 0;
}

void OrderGridView::ShownRowsChanged() {
  // The caret stays on the customer's row when it is shown; otherwise the view keeps
  // the first row it showed before, so that rows arriving in steps do not move it.
  if (!model_ || !grid_) return;
  const int modelRow = model_->ModelRow(grid_->ActiveRow());
  if (modelRow >= 0) {
    movingBack_ = true;
    setCurrentIndex(model_->index(modelRow, std::max(0, grid_->ActiveCol() - 1)));
    movingBack_ = false;
    scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
  } else if (const int top = model_->ModelRow(topRowBeforeFilter_); top >= 0) {
    scrollTo(model_->index(top, 0), QAbstractItemView::PositionAtTop);
  }
}

void OrderGridView::MoveToFirstShownRow() {
  if (!model_ || model_->rowCount() == 0) return;
  setFocus();
  // The first row that takes a quantity, past the headings shown above it.
  const int rows = model_->rowCount();
  int first = 0;
  while (first < rows && !(model_->flags(model_->index(first, GridColumn::Quantity - 1)) & Qt::ItemIsEditable))
    ++first;
  setCurrentIndex(model_->index(first < rows ? first : 0, GridColumn::Quantity - 1));
}

void OrderGridView::RowHeightChanged(int row) {
  if (grid_ && row == 0) horizontalHeader()->setFixedHeight(TwipsToPixels(grid_->RowHeight(0)));
}

void OrderGridView::keyPressEvent(QKeyEvent* event) {
  int keyCode = WindowsKeyCode(event->key());
  if (state() == QAbstractItemView::EditingState) {
    // Enter, Escape and Tab are the editor's own business: it commits or cancels
    // and closeEditor moves on. Any other key the editor passed up (F4, Ctrl+Down,
    // the arrows) first enters the typed text, as leaving the cell does, and then
    // goes through the key table like a key pressed outside the editor.
    const int key = event->key();
    if (keyCode == 0 || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        key == Qt::Key_Tab)
      return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  if (event->text() == QStringLiteral("/") && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    emit filterKeyPressed();
    return;
  }
  // Shift+Delete (cut) and Ctrl+Insert copy the selected cells before the key table
  // sees the key: a cut then clears the quantities it copied.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if ((event->key() == Qt::Key_Delete && modifiers == Qt::ShiftModifier) ||
      (event->key() == Qt::Key_Insert && modifiers == Qt::ControlModifier))
    CopySelection();
  if (keyCode && keyDownFilter) {
    keyCode = keyDownFilter(keyCode, ModifierBits(event->modifiers()));
    if (keyCode == 0) return;
  }
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    return;
  }
  QString text = event->text();
  if (event->key() == Qt::Key_Escape) text = QString(QChar(27));
  if (text.size() == 1 && keyPressFilter) {
    const int character = keyPressFilter(text.at(0).unicode());
    if (character == 0) return;
    if (character != text.at(0).unicode()) {
      QKeyEvent replaced(event->type(), event->key(), event->modifiers(), QString(QChar(character)));
      QTableView::keyPressEvent(&replaced);
      return;
    }
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
    const QModelIndex below = model()->index(currentIndex().row() + 1, currentIndex().column());
    if (below.isValid()) setCurrentIndex(below);
    return;
  }
  QTableView::keyPressEvent(event);
}

void OrderGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Enter in the editor commits and moves down, as in a spreadsheet.
  const QModelIndex edited = currentIndex();
  QTableView::closeEditor(editor, hint);
  if (hint == QAbstractItemDelegate::SubmitModelCache && edited.isValid()) {
    const QModelIndex below = model()->index(edited.row() + 1, edited.column());
    if (below.isValid()) setCurrentIndex(below);
  }
}

void OrderGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!grid_ || !current.isValid()) return;
  const int currentRow = model_->GridRow(current.row());
  grid_->NoteActiveCell(current.column() + 1, currentRow);
  if (movingBack_ || !leaveCellVeto) return;
  const int col = previous.isValid() ? previous.column() + 1 : 0;
  const int row = previous.isValid() ? model_->GridRow(previous.row()) : 0;
  if (leaveCellVeto(col, row, current.column() + 1, currentRow) && previous.isValid()) {
    movingBack_ = true;
    setCurrentIndex(previous);
    movingBack_ = false;
  }
}

void OrderGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) {
    emit cellDoubleClicked(index.column() + 1, model_->GridRow(index.row()));
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}

void OrderGridView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  if (!grid_) return;
  // Work on the selection's ranges, not its cells: a whole column of a large form
  // is one range but a hundred thousand cells.
  const QItemSelection selection = selectionModel()->selection();
  int first = -1, last = -1, left = -1;
  qsizetype cells = 0;
  for (const QItemSelectionRange& range : selection) {
    first = first < 0 ? range.top() : std::min(first, range.top());
    last = std::max(last, range.bottom());
    if (left < 0) left = range.left();
    cells += static_cast<qsizetype>(range.width()) * range.height();
  }
  if (cells <= 1) {
    grid_->NoteSelectedBlock(false);
    return;
  }
  // A whole column selected counts as every row.
  const bool wholeColumn =
      first == 0 && last == model()->rowCount() - 1 && selectionModel()->isColumnSelected(left, {});
  grid_->NoteSelectedBlock(true, wholeColumn ? -1 : model_->GridRow(first), model_->GridRow(last));
}

QString OrderGridView::SelectedCellsText() const {
  if (!selectionModel() || !selectionModel()->hasSelection()) return {};
  const QItemSelection selection = selectionModel()->selection();
  int top = selection.front().top(), bottom = top, left = selection.front().left(), right = left;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    left = std::min(left, range.left());
    right = std::max(right, range.right());
  }
  QString text;
  for (int row = top; row <= bottom; ++row) {
    QStringList cells;
    for (int column = left; column <= right; ++column) {
      if (isColumnHidden(column)) continue;
      const QModelIndex index = model()->index(row, column);
      cells << (selectionModel()->isSelected(index) ? index.data().toString() : QString());
    }
    text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
  }
  return text;
}

void OrderGridView::CopySelection() const {
  const QString text = SelectedCellsText();
  if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}
