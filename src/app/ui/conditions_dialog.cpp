/*
 * Shows the conditions and the disclaimer in two read-only boxes, each with fallback text. The
 * dialog closes only through its two buttons. Escape is swallowed and reject is overridden to do
 * nothing, so the refusal path calls QDialog::reject directly. The files are read after the dialog
 * is centred; when a read fails, ReadText has already shown its message and the fallback text
 * stays.
 */
#include "app/ui/conditions_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/conditions.h"
#include "base/ui/center.h"
#include "base/ui/cp1252.h"

namespace {

// The dialog's fonts come in fractional point sizes (8.25 and 13.5).
QFont SansSerifBold(double points) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

QLabel* Heading(const QString& text, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(SansSerifBold(13.5));
  return label;
}

QPlainTextEdit* TextBox(const QString& initial, QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(initial, parent);
  box->setObjectName(name);
  box->setReadOnly(true);  // nothing can be typed; the text still scrolls
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setStyleSheet(QStringLiteral("background: white; font-weight: normal;"));
  return box;
}

}  // namespace

ConditionsDialog::ConditionsDialog(ConditionsOfSale& conditions, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), conditions_(conditions) {
  setObjectName("frmDisclaimer");
  setWindowTitle(QStringLiteral("Quarnwick Conditions of Sale"));
  setStyleSheet(QStringLiteral("QDialog { background: #f7dede; }"));
  setFont(SansSerifBold(8.25));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Heading(QStringLiteral("Conditions of Sale"), this, "Label1"));
  txtConditions =
      TextBox(QStringLiteral("The conditions of sale could not be shown. Please ask Quarnwick for a copy."), this,
              "txtConditions");
  // The conditions box and the disclaimer box share the spare height 3:2.
  layout->addWidget(txtConditions, 3);
  layout->addWidget(Heading(QStringLiteral("Order Disclaimer & Information"), this, "Label2"));
  txtDisclaimer =
      TextBox(QStringLiteral("The order disclaimer could not be shown. Please ask Quarnwick for a copy."), this,
              "txtDisclaimer");
  layout->addWidget(txtDisclaimer, 2);
  auto* buttons = new QHBoxLayout;
  auto* cmdAgree = new QPushButton(QStringLiteral("I &AGREE to These Conditions"), this);
  cmdAgree->setObjectName("cmdAgree");
  auto* cmdNotAgree = new QPushButton(QStringLiteral("I DO &NOT Agree to These Conditions"), this);
  cmdNotAgree->setObjectName("cmdNotAgree");
  // Refusal is the default and starts with the focus, so Enter alone never accepts. Without
  // autoDefault, cmdAgree does not become the default button when it gets the focus.
  cmdNotAgree->setDefault(true);
  cmdAgree->setAutoDefault(false);
  buttons->addWidget(cmdAgree);
  buttons->addStretch();
  buttons->addWidget(cmdNotAgree);
  layout->addLayout(buttons);
  resize(620, 560);

  connect(cmdAgree, &QPushButton::clicked, this, [this] {
    conditions_.Agree();
    accept();
  });
  connect(cmdNotAgree, &QPushButton::clicked, this, [this] {
    // QDialog::reject is named explicitly because this class's own reject does nothing. When
    // NotAgree returns false, the dialog stays open.
    if (conditions_.NotAgree()) QDialog::reject();
  });

  CenterFormOnScreen(this);
  if (auto text = conditions_.ReadConditionsText())
    txtConditions->setPlainText(ToQString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  if (auto text = conditions_.ReadDisclaimerText())
    txtDisclaimer->setPlainText(ToQString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  cmdNotAgree->setFocus();
}

void ConditionsDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;  // no way out but the two buttons
  QDialog::keyPressEvent(event);
}
