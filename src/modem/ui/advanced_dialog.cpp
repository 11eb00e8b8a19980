/*
 * Builds frmAdvanced as a thin view over AdvancedSettings. The modem list, the Econ switch and the
 * text boxes pass each change to logic_, and ShowControls then copies logic_.controls back into
 * the widgets, so the logic object holds the state and the widgets only mirror it. Load runs once
 * the window is built and centred. When it fails, the list stays empty and exec returns Rejected
 * without showing the window. The destructor always calls Unload.
 */
#include "modem/ui/advanced_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/center.h"
#include "base/ui/cp1252.h"

namespace {

// Where a profile text sits in the window: the member it edits, the key that names its box, and
// the label with its mnemonic.
struct BoxPlace {
  std::string ModemProfile::*text;
  const char* key;
  const char* label;
};

// Init runs across the window; the others stand in two columns, row by row.
constexpr BoxPlace kLeftColumn[] = {{&ModemProfile::Prefix, "Prefix", "&Prefix:"},
                                    {&ModemProfile::Tone, "Tone", "Dial &Tone:"},
                                    {&ModemProfile::Reset, "Reset", "&Reset:"},
                                    {&ModemProfile::Escape, "Escape", "&Escape:"},
                                    {&ModemProfile::Success, "Success", "&Connect:"}};
// Paired by index with kLeftColumn: entry i of each shares grid row i + 2.
constexpr BoxPlace kRightColumn[] = {{&ModemProfile::Suffix, "Suffix", "&Suffix:"},
                                     {&ModemProfile::Pulse, "Pulse", "&Dial Pulse:"},
                                     {&ModemProfile::HangUp, "HangUp", "Ha&ng Up:"},
                                     {&ModemProfile::Ack, "Ack", "&Acknowledge:"},
                                     {&ModemProfile::Failure, "Failure", "&Failure:"}};

QLabel* BuddyLabel(const char* text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(QString::fromLatin1(text), parent);
  label->setBuddy(buddy);
  return label;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(name);
  return button;
}

}  // namespace

AdvancedDialog::AdvancedDialog(ModemSettings& modem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      logic_(modem) {
  setObjectName("frmAdvanced");
  setWindowTitle(QStringLiteral("Advanced Modem Settings"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  auto* lblNote = new QLabel(
      QStringLiteral(
          "IMPORTANT NOTE: These settings should not be changed unless you are having trouble connecting or "
          "transferring files. To correct a problem, first try setting the baud rate (on the prior screen) to a "
          "slower speed before making any changes here."),
      this);
  lblNote->setObjectName("lblNote");
  lblNote->setAlignment(Qt::AlignCenter);
  lblNote->setWordWrap(true);
  lblNote->setFixedWidth(520);
  layout->addWidget(lblNote);

  auto* grid = new QGridLayout;
  lstModem = new QComboBox(this);
  lstModem->setObjectName("lstModem");
  lstModem->setEditable(false);
  // Row 0 holds the modem list and row 1 holds Init, each box spanning columns 1 to 4.
  grid->addWidget(BuddyLabel("&Modem:", lstModem, this), 0, 0);
  grid->addWidget(lstModem, 0, 1, 1, 4);
  QLineEdit* txtInit = AddBox(&ModemProfile::Init, QStringLiteral("Init"));
  grid->addWidget(BuddyLabel("&Initialization:", txtInit, this), 1, 0);
  grid->addWidget(txtInit, 1, 1, 1, 4);
  for (int row = 0; row < 5; ++row) {
    // Left entries take label column 0 and box column 1, right ones columns 3 and 4. For row 0,
    // Prefix lands on grid row 2 in columns 0 and 1, and Suffix on the same row in columns 3 and
    // 4.
    for (const auto& [place, column] : {std::pair{kLeftColumn[row], 0}, std::pair{kRightColumn[row], 3}}) {
      QLineEdit* box = AddBox(place.text, QLatin1String(place.key));
      grid->addWidget(BuddyLabel(place.label, box, this), row + 2, column);
      grid->addWidget(box, row + 2, column + 1);
    }
  }
  chkEcon = new QCheckBox(QStringLiteral("Error Correction:"), this);
  chkEcon->setObjectName("chkEcon");
  QLineEdit* txtEcon = AddBox(&ModemProfile::Econ, QStringLiteral("Econ"));
  chkDcon = new QCheckBox(QStringLiteral("Data Compression:"), this);
  chkDcon->setObjectName("chkDcon");
  QLineEdit* txtDcon = AddBox(&ModemProfile::Dcon, QStringLiteral("Dcon"));
  grid->addWidget(chkEcon, 7, 0);
  grid->addWidget(txtEcon, 7, 1);
  grid->addWidget(chkDcon, 7, 3);
  grid->addWidget(txtDcon, 7, 4);
  // Column 2 stays empty and keeps the two columns apart.
  grid->setColumnMinimumWidth(2, 16);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  cmdOK = Button("cmdOK", "&OK", this);
  cmdOK->setDefault(true);
  cmdCancel = Button("cmdCancel", "&Cancel", this);
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addStretch();
  layout->addLayout(buttons);

  // activated fires only on the customer's choice, not on setCurrentIndex in ShowControls, so
  // showing the controls does not loop back into ClickModem.
  connect(lstModem, &QComboBox::activated, this, [this](int index) {
    logic_.ClickModem(index);
    ShowControls();
  });
  connect(chkEcon, &QCheckBox::clicked, this, [this](bool checked) {
    logic_.ClickEcon(checked);
    ShowControls();
  });
  connect(chkDcon, &QCheckBox::clicked, this, [this](bool checked) { logic_.ClickDcon(checked); });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // The window stays open when ClickOK returns false.
    if (logic_.ClickOK()) accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  adjustSize();
  CenterFormOnScreen(this);
  loaded_ = logic_.Load();
  if (loaded_) {
    // The list entries are added once, here; ShowControls afterwards only moves the selection by
    // lstModemIndex.
    for (const std::string& entry : logic_.controls.lstModem) lstModem->addItem(ToQString(entry));
    ShowControls();
  }
}

AdvancedDialog::~AdvancedDialog() { logic_.Unload(); }

// A window whose Load failed is never shown and counts as cancelled.
int AdvancedDialog::exec() { return loaded_ ? QDialog::exec() : QDialog::Rejected; }

QLineEdit* AdvancedDialog::AddBox(std::string ModemProfile::*text, const QString& key) {
  auto* box = new QLineEdit(this);
  box->setObjectName(QStringLiteral("txt") + key);
  // ShowControls finds the box by this key, so every key of ModemProfileKeys needs a box added
  // under it.
  boxes_.insert(key, box);
  // What the customer types runs the box's rule; what the program fills in is shown by ShowControls.
  connect(box, &QLineEdit::textEdited, this, [this, text](const QString& typed) {
    // The member pointer tells the logic which profile text changed.
    logic_.ChangeText(text, ToAnsi(typed));
    ShowControls();
  });
  return box;
}

void AdvancedDialog::ShowControls() {
  const AdvancedControls& c = logic_.controls;
  lstModem->setCurrentIndex(c.lstModemIndex);
  for (const ModemProfileKey& key : ModemProfileKeys) {
    // The key is a string_view, so its length is passed and no terminating zero is needed.
    QLineEdit* edit = box(QString::fromLatin1(key.key.data(), static_cast<int>(key.key.size())));
    const QString text = ToQString(c.txt.*key.text);
    if (edit->text() != text) edit->setText(text);  // leaves the caret alone while typing
  }
  // The check boxes take both their state and whether they are enabled from the logic.
  chkEcon->setChecked(c.chkEcon.checked);
  chkEcon->setEnabled(c.chkEcon.enabled);
  chkDcon->setChecked(c.chkDcon.checked);
  chkDcon->setEnabled(c.chkDcon.enabled);
}
