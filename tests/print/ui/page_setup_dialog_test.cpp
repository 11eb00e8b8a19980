// frmPageSetup as the customer uses it: keys in the font lists and the sample boxes,
// the report option, OK and Escape, with the settings they leave behind.
#include "print/ui/page_setup_dialog.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "print/print_fixture.h"
#include "support/recording_printer.h"
#include "support/ui/modal.h"

namespace {

QStringList Entries(const QComboBox* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  return entries;
}

}  // namespace

TEST(PageSetupDialog, ListsSamplesAndOptionFollowTheKeysAndOkStoresTheThreeSettings) {
  RecordingPrinter printer;
  // Two fonts the screen has, and two that only the printer knows.
  printer.fonts = {"DejaVu Serif", "Zeta Printer Font", "DejaVu Sans", "Courier Printer"};
  PrintoutFixture f{printer};
  QtPageSetupWindow window;
  PageSetup pageSetup{f.core, printer, window};
  f.core.settings.SetPrintTitleFont("DejaVu Serif");
  f.core.settings.SetPrintItemFont("DejaVu Sans");

  // The window opens in the middle of the screen with room for the samples; Escape
  // closes it and stores nothing.
  WhenModalOpens(QStringLiteral("frmPageSetup"), [](QWidget* widget) {
    auto* dialog = qobject_cast<PageSetupDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    const QPoint middle = dialog->screen()->geometry().center();
    EXPECT_LE((dialog->geometry().center() - middle).manhattanLength(), 4);
    for (QLineEdit* sample : {dialog->txtSample1, dialog->txtSample2})
      EXPECT_LT(QFontMetrics(sample->font()).horizontalAdvance(sample->text()), sample->width() - 8);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  pageSetup.ShowPageSetup();
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintAllItems", "unset"), "unset");

  WhenModalOpens(QStringLiteral("frmPageSetup"), [](QWidget* widget) {
    auto* dialog = qobject_cast<PageSetupDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    const QStringList sorted = {QStringLiteral("Courier Printer"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("DejaVu Serif"), QStringLiteral("Zeta Printer Font")};
    EXPECT_EQ(Entries(dialog->lstFontName1), sorted);
    EXPECT_EQ(Entries(dialog->lstFontName2), sorted);
    EXPECT_EQ(dialog->lstFontName1->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog->lstFontName2->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(dialog->optPrintOption1->isChecked());
    EXPECT_EQ(dialog->txtSample1->text(), QStringLiteral("Type Sample Text Here"));
    EXPECT_EQ(dialog->txtSample1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(dialog->txtSample1->font().pointSize(), 14);

    // A text typed into the item sample goes with it to the next font...
    QLineEdit* sample = dialog->txtSample2;
    sample->setFocus();
    sample->selectAll();
    QTest::keyClicks(sample, QStringLiteral("Weekly order"));
    dialog->lstFontName2->setFocus();
    QTest::keyClick(dialog->lstFontName2, Qt::Key_Down);
    EXPECT_EQ(dialog->lstFontName2->currentText(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(sample->text(), QStringLiteral("Weekly order"));
    EXPECT_EQ(sample->font().family(), QStringLiteral("DejaVu Serif"));
    // ...a printer-only font has no sample on the screen but can still be chosen...
    QTest::keyClick(dialog->lstFontName2, Qt::Key_Down);
    EXPECT_EQ(sample->text(), QStringLiteral("(No Screen Font Available)"));
    // ...and the typed text comes back with a font the screen has.
    QTest::keyClick(dialog->lstFontName2, Qt::Key_Up);
    EXPECT_EQ(sample->text(), QStringLiteral("Weekly order"));
    QTest::keyClick(dialog->lstFontName2, Qt::Key_Down);

    dialog->lstFontName1->setFocus();
    QTest::keyClick(dialog->lstFontName1, Qt::Key_Home);
    QTest::mouseClick(dialog->optPrintOption2, Qt::LeftButton);
    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
  });
  pageSetup.ShowPageSetup();
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintTitleFont", ""), "Courier Printer");
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintItemFont", ""), "Zeta Printer Font");
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintAllItems", ""), "True");
  EXPECT_TRUE(f.ui.messages.empty());

  // The next opening shows the stored choices again.
  WhenModalOpens(QStringLiteral("frmPageSetup"), [](QWidget* widget) {
    auto* dialog = qobject_cast<PageSetupDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->lstFontName1->currentText(), QStringLiteral("Courier Printer"));
    EXPECT_EQ(dialog->lstFontName2->currentText(), QStringLiteral("Zeta Printer Font"));
    EXPECT_EQ(dialog->txtSample2->text(), QStringLiteral("(No Screen Font Available)"));
    EXPECT_TRUE(dialog->optPrintOption2->isChecked());
    dialog->cmdCancel->click();
  });
  pageSetup.ShowPageSetup();
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintAllItems", ""), "True");
}
