/*
 * Builds the two modal password dialogs on a shared base. CreateControls makes the text box and
 * the OK and Cancel buttons, and every OK, Cancel, Escape or Enter ends in the subclass's OnOk or
 * OnCancel, which forward to the logic object. The logic answers with a PasswordDialogStep, which
 * Apply or reject carries out: close, stay with the text selected for retyping, or stay as is.
 * Each subclass constructor must call CreateControls before it uses txtPassword, cmdOK or
 * cmdCancel. An event filter on each text box turns Enter into EnterPressed, which the
 * set-password dialog overrides to step on to its confirm box.
 */
#include "customer/ui/password_dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ui/center.h"
#include "base/ui/cp1252.h"
#include "base/ui/twips.h"
#include "customer/ui/customer_pictures.h"

namespace {

// Scales the primary screen's size by the two fractions, truncating. With no primary screen an 800
// by 600 area is used, so 0.5 and 1/3 give 400 by 200.
QSize ScreenFraction(double width, double height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
  return {static_cast<int>(area.width() * width), static_cast<int>(area.height() * height)};
}

// Enter typed in the text box is swallowed and acts as OK; the box selects its
// whole text whenever it receives the focus.
bool HandlePasswordBox(QLineEdit* box, QEvent* event, const std::function<void()>& ok) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ok();
      // Returning true consumes the key, so neither the box nor the dialog's own Enter handling
      // sees it.
      return true;
    }
  } else if (event->type() == QEvent::FocusIn) {
    // Deferred, so that the mouse press that gave the focus does not undo it.
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  // Every other event, including FocusIn, still goes on to its normal handling.
  return false;
}

// Every box is named txtPassword here, so a second box, such as the confirm box, has to be renamed
// by its caller.
QLineEdit* PasswordBox(QWidget* parent, QLineEdit::EchoMode echo) {
  auto* box = new QLineEdit(parent);
  box->setObjectName("txtPassword");
  box->setMaxLength(kPasswordMaxLength);
  box->setEchoMode(echo);
  box->setMinimumHeight(TwipsToPixels(420) * 3 / 4);
  return box;
}

QPushButton* DialogButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // With auto-default off, focus on a button does not make it the default, so Enter in a text box
  // reaches OK only through the event filter.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

PasswordDialogBase::PasswordDialogBase(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
  setModal(true);
}

void PasswordDialogBase::CreateControls(bool hideTyping) {
  // Until this runs, the three control pointers are null.
  txtPassword = PasswordBox(this, hideTyping ? QLineEdit::Password : QLineEdit::Normal);
  if (hideTyping)
    txtPassword->setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // every character as "*"
  cmdOK = DialogButton(this, "cmdOK", QStringLiteral("&OK"));
  cmdCancel = DialogButton(this, "cmdCancel", QStringLiteral("&Cancel"));
  // Enter and focus for this box go through eventFilter; the set-password dialog installs the same
  // filter on its confirm box.
  txtPassword->installEventFilter(this);
  // The text is converted by ToAnsi before the logic sees it, and the logic's answer decides
  // whether the dialog closes.
  connect(cmdOK, &QPushButton::clicked, this, [this] { Apply(OnOk(ToAnsi(txtPassword->text()))); });
  // Cancel takes the same path as Escape and the close box, so the logic is asked in every case.
  connect(cmdCancel, &QPushButton::clicked, this, &PasswordDialogBase::reject);
}

// By default Enter clicks OK, so Enter and the button share one path.
void PasswordDialogBase::EnterPressed(QLineEdit*) { cmdOK->click(); }

void PasswordDialogBase::reject() {
  // The dialog closes, as rejected, only when the logic answers Close; any other answer leaves it
  // open and does not refocus the text.
  if (OnCancel() == PasswordDialogStep::Close) QDialog::reject();
}

bool PasswordDialogBase::eventFilter(QObject* watched, QEvent* event) {
  // qobject_cast gives null for anything that is not a QLineEdit, so only the text boxes get the
  // Enter and focus handling.
  auto* box = qobject_cast<QLineEdit*>(watched);
  if (box && HandlePasswordBox(box, event, [this, box] { EnterPressed(box); })) return true;
  return QDialog::eventFilter(watched, event);
}

void PasswordDialogBase::Apply(PasswordDialogStep step) {
  switch (step) {
    case PasswordDialogStep::Close:
      // After OK, Close means accepted, whereas Close after Cancel means rejected.
      accept();
      break;
    case PasswordDialogStep::StayAndFocusText:
      txtPassword->setFocus();
      // With the text selected, the next keystroke replaces the rejected password.
      txtPassword->selectAll();
      break;
    case PasswordDialogStep::Stay:
      break;
  }
}

SetPasswordDialog::SetPasswordDialog(SetPasswordLogic& logic, QWidget* parent)
    : PasswordDialogBase(parent, Qt::Dialog), logic_(logic) {
  setObjectName("frmPassword");
  setWindowTitle(QStringLiteral("Set Password"));
  CreateControls(/*hideTyping=*/true);
  txtConfirm = PasswordBox(this, QLineEdit::Password);
  txtConfirm->setObjectName("txtConfirm");
  // The confirm box takes the first box's style sheet, so it shows the same echo character.
  txtConfirm->setStyleSheet(txtPassword->styleSheet());
  txtConfirm->installEventFilter(this);
  lblExplain = new QLabel(
      QStringLiteral(
          "Note: This password will be used to protect your personal information (including your credit card "
          "number). Please remember your password. You will need it to view or change the customer information."),
      this);
  lblExplain->setObjectName("lblExplain");
  lblExplain->setWordWrap(true);
  lblExplain->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // The box and the note on the left, the two buttons standing at the right.
  auto* left = new QVBoxLayout;
  left->addStretch(1);
  left->addWidget(new QLabel(QStringLiteral("New password:"), this));
  left->addWidget(txtPassword);
  left->addWidget(new QLabel(QStringLiteral("Type it again:"), this));
  left->addWidget(txtConfirm);
  left->addStretch(1);
  // The note gets stretch 3 against the 1 above and the 1 between, so it takes most of the spare
  // height.
  left->addWidget(lblExplain, 3);
  auto* right = new QVBoxLayout;
  right->addWidget(cmdOK);
  right->addWidget(cmdCancel);
  right->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  // Of any extra width, the boxes take four parts and the buttons one.
  layout->addLayout(left, 4);
  layout->addLayout(right, 1);

  // Half the screen wide and a third high, but never smaller than the layout needs.
  resize(ScreenFraction(0.5, 1.0 / 3.0).expandedTo(minimumSizeHint()));
  CenterFormOnScreen(this);
  txtPassword->setFocus();
}

void SetPasswordDialog::EnterPressed(QLineEdit* box) {
  // Enter in the first box moves on only while the confirm box is empty and the first box holds
  // more than blanks. Otherwise, and always in the confirm box, it presses OK.
  if (box == txtPassword && txtConfirm->text().isEmpty() && !txtPassword->text().trimmed().isEmpty())
    txtConfirm->setFocus();
  else
    cmdOK->click();
}

PasswordDialogStep SetPasswordDialog::OnOk(const std::string& typed) {
  // The confirm box's text goes along through the same ToAnsi conversion, so the logic gets both
  // entries.
  return logic_.OnOk(typed, ToAnsi(txtConfirm->text()));
}

PasswordCheckDialog::PasswordCheckDialog(PasswordCheckLogic& logic, QWidget* parent)
    : PasswordDialogBase(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), logic_(logic) {
  setObjectName("frmPasswordCheck");
  setWindowTitle(QStringLiteral("Enter Password"));

  // At least 300 by 140. On a 1920 by 1080 screen, 0.38 and 0.25 give 729 by 270.
  const QSize size = ScreenFraction(0.38, 0.25).expandedTo(QSize(300, 140));
  // A third of the height, kept between 32 and 64 pixels. A height of 270 gives 90, which is
  // clamped to 64, and 140 gives 46.
  const int lockSize = std::max(32, std::min(size.height() / 3, 64));
  picLock = new QLabel(this);
  picLock->setObjectName("picLock");
  picLock->setPixmap(LockPicture(lockSize));
  picLock->setFixedSize(lockSize, lockSize);
  CreateControls(/*hideTyping=*/true);

  // The lock and the box on one line at about a third of the height, the two
  // buttons side by side centred at the bottom.
  auto* line = new QHBoxLayout;
  line->addWidget(picLock);
  line->addSpacing(lockSize / 3);
  line->addWidget(txtPassword, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  // At 729 wide, the gap between the buttons is 729 / 22 = 33 pixels.
  buttons->addSpacing(size.width() / 22);
  buttons->addWidget(cmdCancel);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addStretch(1);
  layout->addLayout(line);
  layout->addStretch(2);
  layout->addLayout(buttons);
  // At 729 wide, each button is at least 729 / 4.4, truncated to 165.
  const int buttonWidth = static_cast<int>(size.width() / 4.4);
  cmdOK->setMinimumWidth(buttonWidth);
  cmdCancel->setMinimumWidth(buttonWidth);

  // The size is fixed, so the user cannot resize the dialog. It is larger than the screen fraction
  // only where the layout needs more room.
  setFixedSize(size.expandedTo(minimumSizeHint()));
  CenterFormOnScreen(this);
  txtPassword->setFocus();
}
