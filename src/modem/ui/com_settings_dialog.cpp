/*
 * Builds frmComSettings in fixed steps (frames, buttons, layout, signal wiring), then loads the
 * settings logic and the machine's serial devices and shows them. The logic's controls record
 * holds the state: TakeControls copies the widgets into it before a click is handed to the logic,
 * and ShowControls copies it back afterwards. The Advanced button opens AdvancedDialog modally on
 * the same ModemSettings.
 */
#include "modem/ui/com_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ui/center.h"
#include "base/ui/cp1252.h"
#include "base/ui/path_text.h"
#include "modem/ui/advanced_dialog.h"
#include "modem/ui/serial_devices.h"

namespace {

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(name);
  return button;
}

QGroupBox* Frame(const char* name, const char* caption, QWidget* parent) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  frame->setObjectName(name);
  return frame;
}

}  // namespace

// The logic is built on the application core alone; modem_ is kept for the Advanced dialog.
ComSettingsDialog::ComSettingsDialog(ModemSettings& modem, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      modem_(modem),
      logic_(modem.core()) {
  setObjectName("frmComSettings");
  setWindowTitle(QStringLiteral("Modem/Communication Settings"));
  setModal(true);
  BuildPortFrames();
  BuildDialPrefixFrame();
  BuildInternetFrame();
  BuildButtons();
  LayOutControls();
  WireEvents();
  adjustSize();
  CenterFormOnScreen(this);
  // Load comes before the device scan and ShowControls, since ShowDeviceLists reads both the
  // logic's device paths and serialDevices_.
  logic_.Load();
  serialDevices_ = MachineSerialDevices();
  ShowControls();
}

void ComSettingsDialog::SetSerialDevices(std::vector<SerialDevice> devices) {
  // The lists are rebuilt from logic_.controls.comDevice, so a path that was typed but not yet
  // taken by TakeControls is not kept.
  serialDevices_ = std::move(devices);
  ShowDeviceLists();
}

void ComSettingsDialog::BuildPortFrames() {
  fraComPort = Frame("fraComPort", "Com &Port", this);
  auto* ports = new QGridLayout(fraComPort);
  // One radio button and one device list per port, on row i: for i = 0, the button is named
  // optCom1 and the list cboCom1Device.
  for (std::size_t i = 0; i < optCom.size(); ++i) {
    const QString caption = QString(QStringLiteral("Com%1")).arg(i + 1);
    optCom[i] = new QRadioButton(caption, fraComPort);
    optCom[i]->setObjectName(QStringLiteral("opt") + caption);
    // The list offers the machine's serial devices; a device it does not know (a
    // pseudo-terminal) may be typed.
    cboComDevice[i] = new QComboBox(fraComPort);
    cboComDevice[i]->setObjectName(QStringLiteral("cbo") + caption + QStringLiteral("Device"));
    cboComDevice[i]->setEditable(true);
    // Typed text is never added as an entry; TakeControls reads it as a path.
    cboComDevice[i]->setInsertPolicy(QComboBox::NoInsert);
    cboComDevice[i]->setMinimumContentsLength(28);
    cboComDevice[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboComDevice[i]->setAccessibleName(caption + QStringLiteral(" device"));
    ports->addWidget(optCom[i], static_cast<int>(i), 0);
    ports->addWidget(cboComDevice[i], static_cast<int>(i), 1);
  }
  // The stretch row below the last port keeps the ports packed at the top.
  ports->setRowStretch(static_cast<int>(optCom.size()), 1);

  fraBaudRate = Frame("fraBaudRate", "&Baud Rate", this);
  auto* rates = new QGridLayout(fraBaudRate);
  for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
    const QString caption = QString::number(kBaudRates[i]);
    optBaudRate[i] = new QRadioButton(caption, fraBaudRate);
    optBaudRate[i]->setObjectName(QStringLiteral("opt") + caption);
    // Five rates per column: i % 5 is the row and i / 5 the column, so the eighth rate (i = 7)
    // sits in row 2 of column 1.
    rates->addWidget(optBaudRate[i], static_cast<int>(i % 5), static_cast<int>(i / 5));
  }
}

void ComSettingsDialog::BuildDialPrefixFrame() {
  fraDialPrefix = Frame("fraDialPrefix", "Phone &Number Dialing Prefix", this);
  auto* prefix = new QVBoxLayout(fraDialPrefix);
  auto* number = new QHBoxLayout;
  txtDialPrefix = new QLineEdit(fraDialPrefix);
  txtDialPrefix->setObjectName("txtDialPrefix");
  txtDialPrefix->setAlignment(Qt::AlignRight);
  txtDialPrefix->setMaxLength(40);
  // The dialog watches this box for focus; see eventFilter.
  txtDialPrefix->installEventFilter(this);
  lblDialNumber = new QLabel(fraDialPrefix);
  lblDialNumber->setObjectName("lblDialNumber");
  number->addWidget(txtDialPrefix, 1);
  number->addWidget(lblDialNumber);
  prefix->addLayout(number);
  lblDialPrefixNote = new QLabel(
      QStringLiteral(
          "Note: Use a comma for a pause. (Example:  9,1-555)  If you have call waiting, use *70 to disable it."),
      fraDialPrefix);
  lblDialPrefixNote->setObjectName("lblDialPrefixNote");
  lblDialPrefixNote->setWordWrap(true);
  prefix->addWidget(lblDialPrefixNote);
}

void ComSettingsDialog::BuildInternetFrame() {
  Frame1 = Frame("Frame1", "&Internet Access", this);
  auto* internet = new QVBoxLayout(Frame1);
  chkUseInternet = new QCheckBox(QStringLiteral("&Use Internet PPP/SLIP"), Frame1);
  chkUseInternet->setObjectName("chkUseInternet");
  chkShowFTPForm = new QCheckBox(QStringLiteral("&Show FTP Command Details"), Frame1);
  chkShowFTPForm->setObjectName("chkShowFTPForm");
  // The switches keep their own width, however wide the port lists make the window.
  internet->addWidget(chkUseInternet, 0, Qt::AlignLeft);
  internet->addWidget(chkShowFTPForm, 0, Qt::AlignLeft);
}

void ComSettingsDialog::BuildButtons() {
  cmdOK = Button("cmdOK", "&OK", this);
  cmdOK->setDefault(true);
  cmdCancel = Button("cmdCancel", "&Cancel", this);
  cmdAdvanced = Button("cmdAdvanced", "&Advanced", this);
}

void ComSettingsDialog::LayOutControls() {
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(fraComPort, 0, 0);
  layout->addWidget(fraBaudRate, 0, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  buttons->addWidget(cmdAdvanced);
  buttons->addStretch();
  // The buttons span the three rows of column 2, with a stretch below them.
  layout->addLayout(buttons, 0, 2, 3, 1);
  // The prefix and Internet frames span the two frame columns under the ports and the rates.
  layout->addWidget(fraDialPrefix, 1, 0, 1, 2);
  layout->addWidget(Frame1, 2, 0, 1, 2);
}

void ComSettingsDialog::WireEvents() {
  connect(chkUseInternet, &QCheckBox::clicked, this, [this](bool checked) {
    // The controls are taken first so that the logic sees edits made since they were last shown,
    // and shown afterwards so that whatever the logic changed is redrawn.
    TakeControls();
    logic_.ClickUseInternet(checked);
    ShowControls();
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    TakeControls();
    // accept follows ClickOK whatever ClickOK does, after the controls are taken.
    logic_.ClickOK();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdAdvanced, &QPushButton::clicked, this, [this] {
    // Built on the stack and run modally; it returns at once, without showing, when the modem
    // database cannot be read.
    AdvancedDialog advanced(modem_, this);
    advanced.exec();
    activateWindow();  // the keys come back here, also where no window manager hands them on
  });
}

bool ComSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  // The whole prefix is selected on entering the box, by Tab or by a click (the click
  // would place the caret after the selection was made, hence the later call).
  if (watched == txtDialPrefix && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, txtDialPrefix, &QLineEdit::selectAll);
  return QDialog::eventFilter(watched, event);
}

void ComSettingsDialog::ShowControls() {
  const ComSettingsControls& c = logic_.controls;
  // c.optCom counts from 1, so it must lie between 1 and the number of port buttons.
  optCom[static_cast<std::size_t>(c.optCom - 1)]->setChecked(true);
  // Checking a radio button unchecks its siblings; a rate that matches none leaves the previous
  // choice checked.
  for (std::size_t i = 0; i < kBaudRates.size(); ++i)
    if (kBaudRates[i] == c.optBaudRate) optBaudRate[i]->setChecked(true);
  ShowDeviceLists();
  txtDialPrefix->setText(ToQString(c.txtDialPrefix));
  lblDialNumber->setText(ToQString(c.lblDialNumber));
  chkUseInternet->setChecked(c.chkUseInternet);
  chkShowFTPForm->setChecked(c.chkShowFTPForm);
  chkShowFTPForm->setEnabled(c.chkShowFTPFormEnabled);
}

void ComSettingsDialog::ShowDeviceLists() {
  const ComSettingsControls& c = logic_.controls;
  for (std::size_t i = 0; i < cboComDevice.size(); ++i) {
    QComboBox* list = cboComDevice[i];
    list->clear();
    // ComDeviceChoices is given the port's current device as well as the machine's; each entry
    // shows its caption and carries its path as data.
    for (const SerialDevice& device : ComDeviceChoices(serialDevices_, c.comDevice[i]))
      list->addItem(ToQString(ComDeviceCaption(device)), PathToQString(device.path));
    // findData gives -1 when no entry carries the path, and then no entry is selected.
    list->setCurrentIndex(list->findData(PathToQString(c.comDevice[i])));
  }
}

void ComSettingsDialog::TakeControls() {
  ComSettingsControls& c = logic_.controls;
  for (std::size_t i = 0; i < optCom.size(); ++i) {
    // The last checked button wins; with none checked, c.optCom keeps its value.
    if (optCom[i]->isChecked()) c.optCom = static_cast<int>(i) + 1;
    // An entry of the list stands for its device; anything else is a typed path.
    const QString text = cboComDevice[i]->currentText();
    // Text equal to an entry's caption stores that entry's path rather than the caption; any other
    // text is stored as typed.
    const int entry = cboComDevice[i]->findText(text, Qt::MatchExactly);
    c.comDevice[i] = QStringToPath(entry >= 0 ? cboComDevice[i]->itemData(entry).toString() : text);
  }
  for (std::size_t i = 0; i < kBaudRates.size(); ++i)
    if (optBaudRate[i]->isChecked()) c.optBaudRate = kBaudRates[i];
  // The prefix is converted with ToAnsi before the logic sees it.
  c.txtDialPrefix = ToAnsi(txtDialPrefix->text());
  c.chkUseInternet = chkUseInternet->isChecked();
  c.chkShowFTPForm = chkShowFTPForm->isChecked();
}
