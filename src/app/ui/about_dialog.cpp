/*
 * Builds the fixed About box. A picture on the left spans three grid rows, a column of named
 * caption labels sits to its right, and an OK button sits below them. Sizes are given in twips and
 * converted to pixels.
 */
#include "app/ui/about_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/button_pictures.h"
#include "base/ui/center.h"
#include "base/ui/twips.h"

AboutDialog::AboutDialog(const QString& customerName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmHelpAbout");
  setWindowTitle(QStringLiteral("About Quarnwick Online"));
  setStyleSheet(QStringLiteral("QDialog { background: #c0c0c0; }"));
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(8.25);
  font.setBold(true);
  setFont(font);
  auto* grid = new QGridLayout(this);

  auto* picQuarnwick = new QLabel(this);
  picQuarnwick->setObjectName("picQuarnwick");
  picQuarnwick->setFixedSize(TwipsToPixels(1950), TwipsToPixels(1500));
  // The picture shown is the cmdUpdateOrder command-button picture, scaled to 1400 twips within a
  // 1950 by 1500 twip frame.
  picQuarnwick->setPixmap(CommandButtonPicture(QStringLiteral("cmdUpdateOrder"), TwipsToPixels(1400)));
  picQuarnwick->setAlignment(Qt::AlignCenter);
  grid->addWidget(picQuarnwick, 0, 0, 3, 1, Qt::AlignTop | Qt::AlignLeft);

  auto* text = new QVBoxLayout;
  // Each label gets its object name and indent, is appended to the text column, and is returned so
  // the caller can change its font.
  auto add = [this, text](const char* name, const QString& caption, int indent = 0) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    label->setIndent(indent);
    text->addWidget(label);
    return label;
  };
  // Only the heading uses the 11-point font; the other labels inherit the dialog's 8.25-point bold
  // font.
  add("Label1", QStringLiteral("Quarnwick Online Ordering System"))
      ->setFont(QFont(QStringLiteral("MS Sans Serif"), 11, QFont::Bold));
  add("Label2", QStringLiteral("Version 3.7"));
  add("lblProgrammer", QStringLiteral("Written for Quarnwick by its ordering-client team"));
  add("lblCustomer", QStringLiteral("Licensed to: ") + customerName);
  text->addSpacing(8);
  add("Label5", QStringLiteral("If you have questions"));
  add("Label7", QStringLiteral("about Quarnwick, or if"));
  add("Label8", QStringLiteral("you need help with this"));
  add("Label9", QStringLiteral("product, please call:"));
  // The phone line is indented 12 pixels under the four lines above it.
  add("Label6", QStringLiteral("(555) 014-2870."), 12);
  grid->addLayout(text, 0, 1, 3, 1);

  auto* cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);  // Escape rejects, which also closes
  grid->addWidget(cmdOK, 3, 1, Qt::AlignRight);
  resize(TwipsToPixels(7080), TwipsToPixels(3150));
  // Centring comes after the resize, so the final size is used.
  CenterFormOnScreen(this);
}
