// The communications settings windows offscreen: their controls, and the rules reached
// through clicks and typing.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "modem/modem_settings_fixture.h"
#include "modem/ui/advanced_dialog.h"
#include "modem/ui/com_settings_dialog.h"
#include "support/ui/modal.h"

namespace {

// Writes BaudRate 14400, ComPort 2 and EconSwitch -1 before LoadModemSettings reads them; with no
// Init key the profile's Init becomes ATZ^M, as the Advanced window shows.
struct SettingsWindows : ::testing::Test, ModemFixture {
  SettingsWindows() {
    dir.Write("QuarNet.INI", "[Communications]\r\nBaudRate=14400\r\nComPort=2\r\nEconSwitch=-1\r\n");
    modem.LoadModemSettings();
  }
};

}  // namespace

TEST_F(SettingsWindows, ComSettingsShowsTheStoredValuesAndOkStoresTheChoice) {
  ComSettingsDialog dialog(modem);
  // Showing the window and making it active lets focus changes and simulated keys reach its boxes.
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modem/Communication Settings"));
  EXPECT_EQ(dialog.fraComPort->title(), QStringLiteral("Com &Port"));
  EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("optCom2"))->isChecked());
  EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("opt19200"))->isChecked());  // 14400 has no button
  EXPECT_EQ(dialog.txtDialPrefix->text(), QStringLiteral("1-555"));
  EXPECT_EQ(dialog.txtDialPrefix->maxLength(), 40);
  EXPECT_TRUE(dialog.txtDialPrefix->alignment() & Qt::AlignRight);
  EXPECT_EQ(dialog.lblDialNumber->text(), QStringLiteral("014-6633"));
  EXPECT_FALSE(dialog.chkShowFTPForm->isEnabled());

  // processEvents delivers the focus-in, and entering the box selects its whole text, so the typed
  // "9,1-555" replaces the prefix instead of being added to it.
  dialog.txtDialPrefix->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(dialog.txtDialPrefix->selectedText(), QStringLiteral("1-555"));  // entering the box selects it
  QTest::keyClicks(dialog.txtDialPrefix, QStringLiteral("9,1-555"));
  // Clicking the Internet box enables the FTP box without reloading the other controls.
  QTest::mouseClick(dialog.chkUseInternet, Qt::LeftButton);
  EXPECT_TRUE(dialog.chkShowFTPForm->isEnabled());
  EXPECT_EQ(dialog.txtDialPrefix->text(), QStringLiteral("9,1-555"));  // the click keeps what was typed
  QTest::mouseClick(dialog.chkShowFTPForm, Qt::LeftButton);
  dialog.findChild<QRadioButton*>(QStringLiteral("optCom4"))->click();
  dialog.findChild<QRadioButton*>(QStringLiteral("opt2400"))->click();
  // OK accepts and hides the window and writes port 4, 2400 baud, the typed prefix and both
  // switches.
  dialog.cmdOK->click();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(core.settings.ComPort(), 4);
  EXPECT_EQ(core.settings.BaudRate(), 2400);
  EXPECT_EQ(core.settings.DialPrefix(), "9,1-555");
  EXPECT_TRUE(core.settings.UseInternet());
  EXPECT_TRUE(core.settings.ShowFtpForm());
}

TEST_F(SettingsWindows, EachPortListsTheSerialDevicesAndStoresTheChosenOne) {
  core.settings.SetComDevice(2, "/dev/pts/4");
  ComSettingsDialog dialog(modem);
  // The list is set before show, so each port's box is filled from it; port 2's stored /dev/pts/4
  // is not listed, so it comes first, and port 1 shows /dev/ttyS0.
  dialog.SetSerialDevices({{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "USB-Serial Controller"}});
  dialog.show();
  const auto entries = [&dialog](int port) {
    QStringList texts;
    QComboBox* list = dialog.findChild<QComboBox*>(QStringLiteral("cboCom%1Device").arg(port));
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
  };
  EXPECT_EQ(entries(1),
            (QStringList{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0 (USB-Serial Controller)")}));
  EXPECT_EQ(entries(2), (QStringList{QStringLiteral("/dev/pts/4"), QStringLiteral("/dev/ttyS0"),
                                     QStringLiteral("/dev/ttyUSB0 (USB-Serial Controller)")}));
  EXPECT_EQ(dialog.cboComDevice[0]->currentText(), QStringLiteral("/dev/ttyS0"));
  EXPECT_EQ(dialog.cboComDevice[1]->currentText(), QStringLiteral("/dev/pts/4"));

  // Index 1 shows the USB device with its description, but only its path is stored.
  dialog.cboComDevice[0]->setCurrentIndex(1);
  // The combo box is editable: selecting its text and typing replaces it with a path the machine
  // list lacks.
  dialog.cboComDevice[2]->lineEdit()->selectAll();
  QTest::keyClicks(dialog.cboComDevice[2], QStringLiteral("/dev/pts/9"));
  dialog.cmdOK->click();

  EXPECT_EQ(core.settings.ComDevice(1), "/dev/ttyUSB0");
  EXPECT_EQ(core.settings.ComDevice(2), "/dev/pts/4");
  EXPECT_EQ(core.settings.ComDevice(3), "/dev/pts/9");
  // Port 4 was not touched, so no key is written for it.
  EXPECT_EQ(core.settings.ReadSetting("Communications", "Com4Device", "unset"), "unset");
}

TEST_F(SettingsWindows, CancelAndEscapeLeaveEverythingAsItWas) {
  // The file is read first so that, after Cancel on one window and Escape on another, it can be
  // compared byte for byte.
  const std::string before = dir.Read("QuarNet.INI");
  ComSettingsDialog dialog(modem);
  dialog.show();
  dialog.findChild<QRadioButton*>(QStringLiteral("optCom1"))->click();
  dialog.cmdCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  ComSettingsDialog again(modem);
  again.show();
  QApplication::setActiveWindow(&again);
  again.findChild<QRadioButton*>(QStringLiteral("opt300"))->click();
  // Escape hides the window as Cancel does, and the 300 choice is dropped.
  QTest::keyClick(&again, Qt::Key_Escape);
  EXPECT_FALSE(again.isVisible());
  EXPECT_EQ(dir.Read("QuarNet.INI"), before);
}

TEST_F(SettingsWindows, AdvancedOpensFromTheSettingsAndStoresAChosenModem) {
  ComSettingsDialog dialog(modem);
  dialog.show();
  bool seen = false;
  // The callback runs when the modal window named frmAdvanced opens, so its checks take place
  // during cmdAdvanced->click below, which seen confirms afterwards.
  WhenModalOpens(QStringLiteral("frmAdvanced"), [&](QWidget* window) {
    seen = true;
    // The cast relies on the window named frmAdvanced being an AdvancedDialog.
    auto& advanced = *static_cast<AdvancedDialog*>(window);
    EXPECT_EQ(advanced.windowTitle(), QStringLiteral("Advanced Modem Settings"));
    ASSERT_EQ(advanced.lstModem->count(), 3);
    EXPECT_EQ(advanced.lstModem->itemText(0), QStringLiteral("Current Settings (Hayes)"));
    EXPECT_EQ(advanced.box(QStringLiteral("Init"))->text(), QStringLiteral("ATZ^M"));
    EXPECT_TRUE(advanced.chkEcon->isChecked());
    EXPECT_FALSE(advanced.chkDcon->isChecked());
    EXPECT_TRUE(advanced.chkDcon->isEnabled());

    advanced.lstModem->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, which Qt raises only on user interaction, so
    // the signal is emitted here by hand.
    emit advanced.lstModem->activated(2);  // as the customer's choice does
    EXPECT_EQ(advanced.box(QStringLiteral("Init"))->text(), QStringLiteral("AT&F^M"));
    // The chosen entry's Dcon command is empty, so its box is disabled.
    EXPECT_FALSE(advanced.chkDcon->isEnabled());

    QLineEdit* txtEcon = advanced.box(QStringLiteral("Econ"));
    // Select-all plus Backspace empties Econ, which unchecks and disables its box; typing a
    // command then checks it again.
    txtEcon->selectAll();
    QTest::keyClick(txtEcon, Qt::Key_Backspace);
    EXPECT_FALSE(advanced.chkEcon->isChecked());
    EXPECT_FALSE(advanced.chkEcon->isEnabled());
    QTest::keyClicks(txtEcon, QStringLiteral("&Q6"));
    EXPECT_TRUE(advanced.chkEcon->isChecked());
    // Typing a Dcon command enables its box unchecked, and the click checks it before OK.
    QTest::keyClicks(advanced.box(QStringLiteral("Dcon")), QStringLiteral("&Q6%C1"));
    EXPECT_TRUE(advanced.chkDcon->isEnabled());
    EXPECT_FALSE(advanced.chkDcon->isChecked());
    QTest::mouseClick(advanced.chkDcon, Qt::LeftButton);
    advanced.cmdOK->click();
  });
  dialog.cmdAdvanced->click();
  EXPECT_TRUE(seen);
  // The settings window stays open after the Advanced window closes, and the profile and the
  // settings file already hold the new modem, its commands and DconSwitch -1.
  EXPECT_TRUE(dialog.isVisible());  // back on the settings window
  EXPECT_EQ(modem.profile.Init, "AT&F^M");
  EXPECT_EQ(modem.profile.Econ, "&Q6");
  EXPECT_EQ(modem.profile.DconSwitch, -1);
  EXPECT_EQ(core.settings.ModemName(), "Fast 56K");
  EXPECT_EQ(core.settings.ModemText("Dcon", ""), "&Q6%C1");
  EXPECT_EQ(core.settings.DconSwitch(), "-1");
  // Cancel closes the settings window at the end of the test.
  dialog.cmdCancel->click();
}

// The window tries to load as soon as it is built; without a database, loaded() is false after one
// message, and exec returns Rejected at once instead of waiting.
TEST(SettingsWindowsNoDatabase, AdvancedClosesAtOnceAfterItsMessage) {
  ModemFixture f(/*withDatabase=*/false);
  f.ui.Answer(MsgAnswer::Ok);
  AdvancedDialog advanced(f.modem);
  EXPECT_FALSE(advanced.loaded());
  EXPECT_EQ(advanced.exec(), QDialog::Rejected);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Read Error");
}
