/*
 * Builds the non-modal "Find Title" dialog and connects it to FindCommands, which supplies its
 * starting text and check state and runs the search. Open fills the controls from DialogSetup and
 * shows the window. OK hides it, hands the keyboard to the main window, runs FindFromDialog and
 * schedules its deletion. Cancel, Escape and the close button go through rejected to Discard. Both
 * endings set finished_ before deleteLater, so Finished can be asked while the object still
 * exists.
 */
#include "orderform/ui/find_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "base/ui/cp1252.h"
#include "orderform/find.h"

FindDialog::FindDialog(FindCommands& find, QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::CustomizeWindowHint),
      find_(find),
      mainWindow_(mainWindow) {
  setObjectName("frmFind");
  setWindowTitle(QStringLiteral("Find Title"));
  // Closing the window deletes the dialog.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);

  lblFindWhat = new QLabel(QStringLiteral("Find What:"), this);
  lblFindWhat->setObjectName("lblFindWhat");
  txtFindText = new QLineEdit(this);
  txtFindText->setObjectName("txtFindText");
  txtFindText->setMinimumWidth(220);
  lblFindWhat->setBuddy(txtFindText);
  chkFindDescriptions = new QCheckBox(QStringLiteral("Find in &Descriptions"), this);
  chkFindDescriptions->setObjectName("chkFindDescriptions");
  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  Label1 = new QLabel(QStringLiteral("Note: Use F3 to move to the next match."), this);
  Label1->setObjectName("Label1");

  auto* fields = new QGridLayout;
  fields->addWidget(lblFindWhat, 0, 0);
  fields->addWidget(txtFindText, 0, 1);
  fields->addWidget(chkFindDescriptions, 1, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  auto* top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Label1);

  connect(cmdOK, &QPushButton::clicked, this, &FindDialog::OkClicked);
  // Cancel and Escape (QDialog rejects on Escape) close and discard the dialog.
  connect(cmdCancel, &QPushButton::clicked, this, &FindDialog::reject);
  connect(this, &QDialog::rejected, this, &FindDialog::Discard);
  // clicked fires only on a user click, not on setChecked in Open, so filling the box reports
  // nothing.
  connect(chkFindDescriptions, &QCheckBox::clicked, this, [this] {
    // A greyed box is disabled and never clicked; the state is marked or clear here.
    if (chkFindDescriptions->checkState() != Qt::PartiallyChecked)
      find_.FindInDescriptionsClicked(chkFindDescriptions->isChecked());
  });
}

void FindDialog::Open() {
  const FindDialogSetup setup = find_.DialogSetup();
  // A greyed box shows the third state and takes no clicks; otherwise tristate is turned off so
  // that clicks toggle between two states only.
  if (setup.findInDescriptions == FindDialogSetup::Check::Greyed) {
    chkFindDescriptions->setTristate(true);
    chkFindDescriptions->setCheckState(Qt::PartiallyChecked);
    chkFindDescriptions->setEnabled(false);
  } else {
    chkFindDescriptions->setTristate(false);
    chkFindDescriptions->setChecked(setup.findInDescriptions == FindDialogSetup::Check::Marked);
    chkFindDescriptions->setEnabled(true);
  }
  txtFindText->setText(ToQString(setup.text));
  txtFindText->selectAll();
  txtFindText->setFocus();
  // The size is fixed before show, so showEvent places the final frame.
  adjustSize();
  show();
  raise();
  activateWindow();
}

void FindDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // At the right edge of the screen, one dialog height below its top.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = frameGeometry().size();
  // On a 1920-wide screen a 300x150 frame lands at x 1620, y 150.
  move(area.left() + area.width() - size.width(), area.top() + size.height());
}

void FindDialog::OkClicked() {
  // The text is read while the dialog still exists and before hide can change focus.
  const std::string text = ToAnsi(txtFindText->text());
  hide();
  // The keyboard goes back to the main window before the search moves its caret.
  if (mainWindow_ && mainWindow_->isVisible()) mainWindow_->activateWindow();
  // Set before the search, so anything asking Finished while the search runs sees the dialog as
  // ended.
  finished_ = true;
  find_.FindFromDialog(text);
  // Deletion waits for the event loop because this slot runs inside the dialog.
  deleteLater();
}

void FindDialog::Discard() {
  finished_ = true;
  // The main window is activated only if the dialog was active, so closing it does not pull focus
  // from another window.
  if (mainWindow_ && mainWindow_->isVisible() && QApplication::activeWindow() == this)
    mainWindow_->activateWindow();
  deleteLater();
}
