/*
 * Tests ShowPageSetup through a PrintoutFixture on a RecordingPrinter, where the scripted window
 * records every set of choices it is shown. The tests cover how a stored font is chosen: an exact
 * match that counts letter case, then the printer's metric-compatible font, and otherwise the
 * first entry of the sorted list. They also check that OK writes the choices back to the settings,
 * and that a printer with no fonts shows an error instead of the window.
 */
#include <gtest/gtest.h>

#include "print_fixture.h"
#include "support/recording_printer.h"

namespace {

class PageSetupTest : public ::testing::Test {
 protected:
  // The list is unsorted and mixes letter case, so the tests can see how the window sorts it and
  // how strictly a stored name must match.
  PageSetupTest() { printer.fonts = {"Times New Roman", "courier", "Arial", "Zapf"}; }
  RecordingPrinter printer;
  PrintoutFixture f{printer};
};

}  // namespace

TEST_F(PageSetupTest, DefaultsSelectTheStoredFontsAndOrderedItemsOnly) {
  f.core.settings.WriteSetting("Options", "PrintTitleFont", "Times New Roman");
  f.core.settings.WriteSetting("Options", "PrintItemFont", "Arial");
  f.pageSetup.ShowPageSetup();
  ASSERT_EQ(f.window.shown.size(), 1u);
  const PageSetupChoices& shown = f.window.shown[0];
  // The sort ignores case: lowercase "courier" lands between "Arial" and "Times New Roman", where
  // a byte-wise sort would put it after "Zapf".
  EXPECT_EQ(shown.Fonts, (std::vector<std::string>{"Arial", "courier", "Times New Roman", "Zapf"}));
  EXPECT_EQ(shown.TitleFont, "Times New Roman");
  EXPECT_EQ(shown.ItemFont, "Arial");
  // With no PrintAllItems setting written, the option starts false.
  EXPECT_FALSE(shown.PrintAllItems);
  // Status panel 1 ends on "Ready" once the page setup returns.
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
}

TEST_F(PageSetupTest, MissingFontSelectsTheFirstAndOkStoresTheChoices) {
  f.core.settings.SetPrintTitleFont("arial");  // the check counts letter case
  f.pageSetup.ShowPageSetup();
  // "arial" does not match "Arial", so the first sorted entry is chosen, and that entry happens to
  // be "Arial".
  EXPECT_EQ(f.window.shown[0].TitleFont, "Arial");

  // Setting answer makes the window press OK after applying these edits.
  f.window.answer = [](PageSetupChoices& c) {
    c.TitleFont = "Zapf";
    c.PrintAllItems = true;
  };
  f.pageSetup.ShowPageSetup();
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintTitleFont", ""), "Zapf");
  EXPECT_EQ(f.core.settings.ReadSetting("Options", "PrintAllItems", ""), "True");
  f.pageSetup.ShowPageSetup();
  // shown[2] is the third opening, which reads back the stored "True".
  EXPECT_TRUE(f.window.shown[2].PrintAllItems);

  // The reader treats each of these spellings as true.
  for (const char* stored : {"-1", "true", "TRUE"}) {
    f.core.settings.WriteSetting("Options", "PrintAllItems", stored);
    EXPECT_TRUE(f.core.settings.PrintAllItems()) << stored;
  }
  f.core.settings.WriteSetting("Options", "PrintAllItems", "False");
  EXPECT_FALSE(f.core.settings.PrintAllItems());
}

TEST_F(PageSetupTest, MissingFontSelectsItsMetricCompatibleOne) {
  f.core.settings.SetPrintTitleFont("Times New Roman");
  f.core.settings.SetPrintItemFont("Arial");
  // The font list is replaced after the fixture is built, so neither stored name is offered.
  printer.fonts = {"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
  printer.metricCompatible = {{"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}};
  f.pageSetup.ShowPageSetup();
  EXPECT_EQ(f.window.shown[0].TitleFont, "Liberation Serif");
  EXPECT_EQ(f.window.shown[0].ItemFont, "Liberation Sans");
}

TEST_F(PageSetupTest, PrinterWithoutFontsShowsTheErrorAndNoWindow) {
  printer.fonts.clear();
  // The error box is answered with Ok in advance so ShowPageSetup can continue.
  f.ui.Answer(MsgAnswer::Ok);
  f.pageSetup.ShowPageSetup();
  EXPECT_TRUE(f.window.shown.empty());
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Program Error");
  EXPECT_EQ(
      f.ui.messages[0].text,
      "An error occurred while loading the printer fonts. Please contact Quarnwick for technical assistance. "
      "(Error description: The printer offers no fonts)");
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
}
