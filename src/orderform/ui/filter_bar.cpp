/*
 * Provides the filter bar over the order grid and passes what is typed and checked on to an
 * OrderFilter; the filter writes its state back through ShowFilter. Attach must run before the bar
 * is used: it stores the filter, grid and menu item, registers the bar as the filter's box and
 * watches the grid's events. The event filter makes the bar follow the grid's visibility and
 * enabled state, and turns Down, Return, Enter and Escape in the box into grid moves. Updates made
 * from code block the widgets' signals so they do not feed back into the filter.
 */
#include "orderform/ui/filter_bar.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "base/ui/cp1252.h"
#include "orderform/ui/order_grid_view.h"

FilterBar::FilterBar(QWidget* parent) : QWidget(parent) {
  setObjectName("panFilter");
  // The bar lies over the background picture; its captions need their own ground.
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  auto* caption = new QLabel(QStringLiteral("Filter:"), this);
  txtFilter = new QLineEdit(this);
  txtFilter->setObjectName("txtFilter");
  txtFilter->setPlaceholderText(QStringLiteral("Type words of a title or issue (Ctrl+L)"));
  txtFilter->setClearButtonEnabled(true);
  caption->setBuddy(txtFilter);
  chkOrderedOnly = new QCheckBox(QStringLiteral("Ordered Items Only"), this);
  chkOrderedOnly->setObjectName("chkOrderedOnly");
  chkDescriptions = new QCheckBox(QStringLiteral("Search Descriptions Too"), this);
  chkDescriptions->setObjectName("chkDescriptions");
  layout->addWidget(caption);
  layout->addWidget(txtFilter, 1);
  layout->addWidget(chkOrderedOnly);
  layout->addWidget(chkDescriptions);
  // Focus and keys in the box pass through eventFilter; filter_ and grid_ are set together in
  // Attach, so the filter_ checks there cover grid_ as well.
  txtFilter->installEventFilter(this);
  // The bar stays hidden until the watched grid is shown.
  hide();
}

void FilterBar::Attach(OrderFilter& filter, OrderGridView& grid, QAction* filterItem, QAction* orderedOnlyItem) {
  filter_ = &filter;
  grid_ = &grid;
  orderedOnlyItem_ = orderedOnlyItem;
  filter.SetBox(this);
  // eventFilter returns false for the grid, so the grid still handles its own events.
  grid.installEventFilter(this);
  connect(txtFilter, &QLineEdit::textChanged, this,
          [this](const QString& text) { filter_->SetWords(ToAnsi(text)); });
  connect(chkOrderedOnly, &QCheckBox::toggled, this, [this](bool on) { SetOrderedOnly(on); });
  connect(chkDescriptions, &QCheckBox::toggled, this, [this](bool on) { filter_->SetSearchDescriptionsToo(on); });
  connect(&grid, &OrderGridView::filterKeyPressed, this, &FilterBar::FocusBox);
  // Checked once the command that moved the caret has ended: F4 passes a hidden row
  // on its way to the next ordered one.
  connect(
      &grid, &OrderGridView::hiddenRowActivated, this, [this] { filter_->RevealActiveRow(); },
      Qt::QueuedConnection);
  // Either menu item may be null; the bar then works without it.
  if (filterItem) connect(filterItem, &QAction::triggered, this, &FilterBar::FocusBox);
  if (orderedOnlyItem) {
    // Checkable, so that triggered carries the new checked state.
    orderedOnlyItem->setCheckable(true);
    connect(orderedOnlyItem, &QAction::triggered, this, [this](bool on) { SetOrderedOnly(on); });
  }
}

void FilterBar::SetOrderedOnly(bool on) {
  {
    // Blocking toggled keeps this call from re-entering SetOrderedOnly and telling the filter
    // twice; the blocker ends with the inner braces.
    const QSignalBlocker blockBox(chkOrderedOnly);
    chkOrderedOnly->setChecked(on);
  }
  if (orderedOnlyItem_) orderedOnlyItem_->setChecked(on);
  filter_->SetOrderedItemsOnly(on);
}

void FilterBar::FocusBox() {
  // A hidden or disabled bar ignores the shortcut, so the grid keeps the keyboard.
  if (!isVisible() || !isEnabled()) return;
  txtFilter->setFocus(Qt::ShortcutFocusReason);
  txtFilter->selectAll();
}

void FilterBar::ShowFilter(const std::string& words, bool orderedOnly) {
  // The filter pushes its own state here; without the blockers, setText and setChecked would call
  // SetWords and SetOrderedOnly back into it.
  const QSignalBlocker blockText(txtFilter);
  const QSignalBlocker blockCheck(chkOrderedOnly);
  txtFilter->setText(ToQString(words));
  chkOrderedOnly->setChecked(orderedOnly);
  if (orderedOnlyItem_) orderedOnlyItem_->setChecked(orderedOnly);
}

bool FilterBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_) {
    // The bar belongs to a loaded form: shown, hidden, enabled and disabled with the grid.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
      setVisible(event->type() == QEvent::Show);
    else if (event->type() == QEvent::EnabledChange)
      setEnabled(grid_->isEnabled());
    return false;
  }
  // The titles are made ready while the customer has yet to type the first key.
  if (watched == txtFilter && event->type() == QEvent::FocusIn && filter_) filter_->Prepare();
  if (watched == txtFilter && event->type() == QEvent::KeyPress && filter_) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The key is consumed so the box does not act on it as well.
      grid_->MoveToFirstShownRow();
      return true;
    }
    if (key == Qt::Key_Escape) {
      filter_->ClearFilter();
      // Focus goes back only to a visible grid.
      if (grid_->isVisible()) grid_->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
