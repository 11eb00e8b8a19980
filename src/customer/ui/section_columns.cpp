/*
 * Arranges six section widgets on a grid, either as three rows of two or as one column of six,
 * depending on the width given to Fit. The constructor places the sections in two columns and
 * measures the one-line header height. Fit then chooses the column count and width, and
 * FitHeaderStrips heightens the strips so that captions wrap to at most three lines.
 * FitHeaderStrips does nothing until Fit has set a column width.
 */
#include "customer/ui/section_columns.h"

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

SectionColumns::SectionColumns(QGridLayout* grid, const std::array<QWidget*, 6>& sections,
                               const std::array<std::array<QFrame*, 2>, 3>& headRows)
    : grid_(grid), sections_(sections), headRows_(headRows) {
  PlaceSections(false);
  // Header strips of one height, whether or not they hold a button.
  for (const auto& row : headRows_)
    for (QFrame* head : row)
      if (head) headHeight_ = std::max(headHeight_, head->sizeHint().height());
  for (const auto& row : headRows_)
    for (QFrame* head : row)
      if (head) head->setFixedHeight(headHeight_);
}

void SectionColumns::PlaceSections(bool oneColumn) {
  oneColumn_ = oneColumn;
  // Removing the widgets first lets them be added at new cells. Row stretches left from the other
  // arrangement are then reset to 0.
  for (QWidget* section : sections_) grid_->removeWidget(section);
  for (int row = 0; row < 6; ++row) grid_->setRowStretch(row, 0);
  // Stretch for each pair of sections. In one column, sections 0 and 1 both get 3, sections 2 and
  // 3 get 4, and sections 4 and 5 get 2.
  const int rowStretch[3] = {3, 4, 2};
  for (int i = 0; i < 6; ++i) {
    if (oneColumn) {
      grid_->addWidget(sections_[i], i, 0);
      grid_->setRowStretch(i, rowStretch[i / 2]);
    } else {
      grid_->addWidget(sections_[i], i / 2, i % 2);
      grid_->setRowStretch(i / 2, rowStretch[i / 2]);
    }
  }
  grid_->setColumnStretch(0, 1);
  grid_->setColumnStretch(1, oneColumn ? 0 : 1);
  grid_->setColumnMinimumWidth(1, 0);
}

void SectionColumns::Fit(int viewportWidth) {
  int needed = 0;
  for (QWidget* section : sections_) needed = std::max(needed, section->minimumSizeHint().width());
  const QMargins margins = grid_->contentsMargins();
  // The width inside the margins, less one column gap. For example, 820 with margins of 10 and
  // spacing of 6 leaves 794.
  const int available = viewportWidth - margins.left() - margins.right() - grid_->horizontalSpacing();
  // Two columns only while half the available width holds the widest section's minimum. Half of
  // 794 is 397, so a section needing 400 forces one column.
  const bool oneColumn = available / 2 < needed;
  if (oneColumn != oneColumn_) PlaceSections(oneColumn);
  // A column is never narrower than the widest section's minimum, so in a narrow viewport the grid
  // grows wider than the viewport.
  const int columnWidth = oneColumn ? std::max(needed, available) : std::max(needed, available / 2);
  grid_->setColumnMinimumWidth(0, columnWidth);
  grid_->setColumnMinimumWidth(1, oneColumn ? 0 : columnWidth);
  columnWidth_ = columnWidth;
  FitHeaderStrips();
}

int SectionColumns::HeaderCaptionLines(QFrame* head) const {
  auto* layout = static_cast<QHBoxLayout*>(head->layout());
  const QMargins margins = layout->contentsMargins();
  QLabel* caption = nullptr;
  int room = columnWidth_ - margins.left() - margins.right();
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* widget = layout->itemAt(i)->widget();
    if (!widget || widget->isHidden()) continue;
    // The first visible label is taken as the caption. Every other visible widget, with one
    // spacing each, is subtracted from the caption's room.
    if (!caption) {
      caption = qobject_cast<QLabel*>(widget);
      if (caption) continue;
    }
    room -= widget->sizeHint().width() + layout->spacing();
  }
  // The layout may hand the caption a few pixels less than this estimate.
  room -= 4;
  if (!caption || room <= 0) return 1;
  caption->ensurePolished();
  const QFontMetrics metrics = caption->fontMetrics();
  if (metrics.horizontalAdvance(caption->text()) <= room) return 1;
  const int height = metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, caption->text()).height();
  // The wrapped height is rounded up to whole lines and clamped to 1 to 3. A height of 40 with a
  // line spacing of 16 gives 3.
  return std::clamp((height + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, 3);
}

void SectionColumns::FitHeaderStrips() {
  if (columnWidth_ <= 0 || headHeight_ <= 0) return;
  // The strips are alike: one strip's line spacing is every strip's.
  const int lineSpacing = headRows_[0][0]->fontMetrics().lineSpacing();
  for (const auto& row : headRows_) {
    int rowLines = 1;
    // In two columns, a row's strips share the larger line count of the two. In one column, each
    // strip fits its own caption.
    if (!oneColumn_)
      for (QFrame* head : row)
        if (head) rowLines = std::max(rowLines, HeaderCaptionLines(head));
    for (QFrame* head : row) {
      if (!head) continue;
      const int lines = oneColumn_ ? HeaderCaptionLines(head) : rowLines;
      // Each extra line adds one line spacing: a one-line height of 24, with 2 lines and a spacing
      // of 16, gives 40.
      const int height = headHeight_ + (lines - 1) * lineSpacing;
      // A new height is set only when it differs from the current one.
      if (head->minimumHeight() != height || head->maximumHeight() != height) head->setFixedHeight(height);
    }
  }
}
