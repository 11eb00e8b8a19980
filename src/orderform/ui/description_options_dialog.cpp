/*
 * Builds the dialog that sets the description box's share of the window, with a two-digit text box
 * and a vertical scroll bar running from 10 to 90. DescriptionPane holds the value and decides how
 * scroll values and percents map onto each other. A change in either control goes to the pane, and
 * the pane's answer updates the other control.
 */
#include "orderform/ui/description_options_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/ui/center.h"
#include "base/ui/cp1252.h"
#include "orderform/descriptions.h"

DescriptionOptionsDialog::DescriptionOptionsDialog(DescriptionPane& pane, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      pane_(pane) {
  setObjectName("frmOptions");
  setWindowTitle(QStringLiteral("Description Options"));
  auto* label = new QLabel(QStringLiteral("Description Box Size (Percent)"), this);
  txtDescPercent = new QLineEdit(this);
  txtDescPercent->setObjectName("txtDescPercent");
  // Two characters hold any percent that the 10 to 90 range needs.
  txtDescPercent->setMaxLength(2);
  // Room for three digits plus a margin for the frame.
  txtDescPercent->setFixedWidth(txtDescPercent->fontMetrics().horizontalAdvance(QStringLiteral("888")) + 16);
  txtDescPercent->setAlignment(Qt::AlignCenter);
  label->setBuddy(txtDescPercent);
  scrDescSize = new QScrollBar(Qt::Vertical, this);
  scrDescSize->setObjectName("scrDescSize");
  scrDescSize->setRange(10, 90);
  scrDescSize->setFixedHeight(72);
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(txtDescPercent);
  row->addWidget(scrDescSize);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(cmdOK, 0, Qt::AlignCenter);
  // The dialog takes its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The scroll bar runs upside down: moving it up makes the box larger.
  scrDescSize->setValue(pane_.BoxSizeScrollValue());
  txtDescPercent->setText(QString::number(pane_.BoxPercent()));
  connect(scrDescSize, &QScrollBar::valueChanged, this, [this](int value) {
    pane_.BoxSizeScrolled(value);
    const QString percent = QString::number(pane_.BoxPercent());
    // The text is set only when it differs, which ends the loop: typing calls setValue, the scroll
    // handler writes the same percent back, and no second textChanged follows.
    if (txtDescPercent->text() != percent) txtDescPercent->setText(percent);
  });
  connect(txtDescPercent, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Text the pane does not accept leaves the scroll bar where it was.
    if (const auto value = pane_.BoxSizeTyped(ToAnsi(text))) scrDescSize->setValue(*value);
  });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

void DescriptionOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred after the base class has shown the dialog, when its final size is known.
  CenterFormOnScreen(this);
}
