/*
 * Builds the named widgets and layouts that the customer window is assembled from, and shows the
 * logic's values in them. The window puts captions and boxes into Field, fields into Row, and rows
 * into a PanelLayout through AddRows, and it joins a header strip and its body with Section.
 */
#include "customer/ui/form_building.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "base/ui/cp1252.h"

QSize ElidedCaption::minimumSizeHint() const {
  // Asks only for the width of the sample "Mailing..." and the label's usual height.
  return {fontMetrics().horizontalAdvance(QStringLiteral("Mailing...")), QLabel::minimumSizeHint().height()};
}

void ElidedCaption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  const QRect area = contentsRect();
  const QFontMetrics metrics = fontMetrics();
  // Breaks between words only when the text is too wide for one line and the wrapped text fits the
  // height given; otherwise the text stays on one line, cut to the width with an ellipsis.
  const bool wrapped = metrics.horizontalAdvance(text()) > area.width() &&
                       metrics.boundingRect(area, Qt::TextWordWrap, text()).height() <= area.height();
  if (wrapped)
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextWordWrap, text());
  else
    painter.drawText(area, static_cast<int>(alignment()) | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, area.width()));
}

QLineEdit* TextBox(QWidget* parent, const QString& name, int limit) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  if (limit > 0) box->setMaxLength(limit);
  return box;
}

QLineEdit* ShortBox(QWidget* parent, const QString& name, int limit, int shownCharacters, QChar sample) {
  QLineEdit* box = TextBox(parent, name, limit);
  // For example, five W's that are 60 pixels wide give a minimum of 76 and a maximum of 152.
  const int width = box->fontMetrics().horizontalAdvance(QString(shownCharacters, sample)) + 16;
  box->setMinimumWidth(width);
  box->setMaximumWidth(width * 2);
  return box;
}

QComboBox* DropDown(QWidget* parent, const QString& name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  // Not editable, and sized by a minimum number of characters rather than by its longest item.
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  list->setMinimumContentsLength(8);
  return list;
}

QLabel* Caption(QWidget* parent, const QString& text, const QString& name) {
  auto* label = new QLabel(text, parent);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QVBoxLayout* Field(QLabel* label, QWidget* box) {
  auto* field = new QVBoxLayout;
  field->setSpacing(2);
  field->addWidget(label);
  field->addWidget(box);
  // The box becomes the label's buddy, so the label's mnemonic puts focus in the box.
  label->setBuddy(box);
  return field;
}

QHBoxLayout* Row(std::initializer_list<Cell> cells) {
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  for (const Cell& cell : cells) {
    if (cell.field)
      row->addLayout(cell.field, cell.stretch);
    else
      row->addStretch(cell.stretch);
  }
  return row;
}

QFrame* HeaderStrip(QWidget* parent, const QString& name, const QString& caption) {
  auto* head = new QFrame(parent);
  head->setObjectName(name);
  head->setProperty("role", QStringLiteral("head"));
  auto* layout = new QHBoxLayout(head);
  layout->setContentsMargins(8, 3, 8, 3);
  auto* title = new ElidedCaption(caption, head);
  title->setObjectName(name + QStringLiteral("Caption"));
  layout->addWidget(title, 1);
  return head;
}

void AddToHeader(QFrame* head, QWidget* widget) {
  static_cast<QHBoxLayout*>(head->layout())->addWidget(widget, 0, Qt::AlignVCenter);
}

QFrame* Panel(QWidget* parent, const QString& name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setProperty("role", QStringLiteral("panel"));
  return panel;
}

QVBoxLayout* PanelLayout(QFrame* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(10, 4, 10, 4);
  layout->setSpacing(0);
  return layout;
}

void AddRows(QVBoxLayout* layout, std::initializer_list<QLayout*> rows) {
  constexpr int kRowGap = 4;
  bool first = true;
  for (QLayout* row : rows) {
    // Gaps go only between rows; each starts at 4 pixels and may grow, as its vertical policy is
    // Expanding.
    if (!first) layout->addSpacerItem(new QSpacerItem(0, kRowGap, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addLayout(row);
    first = false;
  }
  // The closing stretch shares the spare height with the gaps.
  layout->addStretch(1);
}

QWidget* Section(QWidget* parent, QFrame* head, QWidget* body) {
  auto* section = new QWidget(parent);
  auto* layout = new QVBoxLayout(section);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Reparenting moves the head and body into the section even when they were built on another
  // parent, as the payment stack was.
  head->setParent(section);
  body->setParent(section);
  layout->addWidget(head);
  layout->addWidget(body, 1);
  return section;
}

void ShowText(QLineEdit* box, const std::string& text) {
  QString shown = ToQString(text);
  // Cuts the text to the box's maximum length before comparing, so an over-long stored value
  // matches what the box shows and is not set again each time.
  if (box->maxLength() > 0) shown.truncate(box->maxLength());
  if (box->text() != shown) box->setText(shown);
}

void ShowChecked(QCheckBox* box, bool checked) {
  if (box->isChecked() != checked) box->setChecked(checked);
}

void ShowIndex(QComboBox* list, int index) {
  if (index >= list->count()) index = -1;
  if (list->currentIndex() != index) list->setCurrentIndex(index);
}
