/*
 * Tests LayoutMainWindow, a pure calculation that turns a window size in twips and a few flags
 * into rectangles for the main window's controls. Also tests BackgroundMenu, which lists the
 * background pictures in the program directory and stores the customer's choice in the settings
 * file. The layout expectations are exact figures, so any change in rounding shows up here. The
 * menu tests use a temporary program directory with its own settings file and write the picture
 * files they need.
 */
#include "app/layout.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/background.h"
#include "support/temp_dir.h"

TEST(MainLayout, FiguresForOneWindowSize) {
  // 12000 x 8310 twips: b = 1230, v = 1227.27.
  const MainLayout layout = LayoutMainWindow({12000, 8310, false, false, 18});
  // Each button is v wide, counted in from the right edge and rounded. Button 0 starts at 12000 -
  // 1227.27 = 10772.73, which rounds to 10773. Button 4 starts at 12000 - 5 * 1227.27 = 5863.6,
  // which rounds to 5864.
  EXPECT_EQ(layout.commandButtons[0], (TwipRect{10773, 6792, 1227, 1230}));  // cmdExit rightmost
  EXPECT_EQ(layout.commandButtons[4], (TwipRect{5864, 6792, 1227, 1230}));
  EXPECT_EQ(layout.buttonPictureMode, 0);
  // The two title panels split the width in half and are half a button tall: 1230 / 2 = 615.
  EXPECT_EQ(layout.panTitleOne, (TwipRect{0, 0, 6000, 615}));
  EXPECT_EQ(layout.panTitleTwo, (TwipRect{6000, 0, 6000, 615}));
  // Grid and picture fill the space from the title panels down to the totals panel: 615 + 5562 =
  // 6177.
  EXPECT_EQ(layout.grid, (TwipRect{0, 615, 12000, 5562}));
  EXPECT_EQ(layout.picture, (TwipRect{0, 615, 12000, 5562}));
  // The third column is hidden by giving it width 0.
  EXPECT_EQ(layout.columnWidths, (std::array<long, 8>{720, 960, 0, 5770, 1440, 840, 840, 1080}));
  // The totals panel fills the width to the left of the buttons and ends at 5864, where button 4
  // begins.
  EXPECT_EQ(layout.panOrderTotals, (TwipRect{0, 6177, 5864, 1845}));
  EXPECT_EQ(layout.captionPanels[1], (TwipRect{0, 308, 4687, 304}));
  // Value panels end at the totals panel's edge: 4691 + 1173 = 5864.
  EXPECT_EQ(layout.valuePanels[5], (TwipRect{4691, 1538, 1173, 304}));
  EXPECT_EQ(layout.panShipFreq, (TwipRect{0, 6177, 2343, 1837}));
  // The coupon button sits beside the ship-frequency panel and ends at 2343 + 2344 = 4687, the
  // width of the caption panels.
  EXPECT_EQ(layout.cmdAddCoupon, (TwipRect{2343, 308, 2344, 304}));
  // The item message panel takes the remaining width, 12000 - 5864 = 6136. It runs from 6177 down
  // to 6792, where the buttons start.
  EXPECT_EQ(layout.panItemMessage, (TwipRect{5864, 6177, 6136, 615}));
}

TEST(MainLayout, DescriptionBoxTakesItsShareAndHouseKeepsItsProportions) {
  const MainLayout layout = LayoutMainWindow({12000, 8310, true, true, 20});
  // With the description box shown, the grid's 5562 twips are split: 4450 for the grid and 1112
  // for the box. The box starts where the grid ends: 615 + 4450 = 5065.
  EXPECT_EQ(layout.grid, (TwipRect{0, 615, 12000, 4450}));
  EXPECT_EQ(layout.description, (TwipRect{0, 5065, 12000, 1112}));
  // The picture keeps the full height of 5562 and is centred: (12000 - 7402) / 2 = 2299.
  EXPECT_EQ(layout.picture.height, 5562);
  EXPECT_EQ(layout.picture.width, 7402);
  EXPECT_EQ(layout.picture.left, 2299);
}

TEST(MainLayout, ShipFrequencyOptionsStackBelowAFifthOfTheirPanel) {
  LayoutInput input{12000, 8310, false, false, 18};
  input.shipOptionWidth = 1500;
  input.shipOptionHeight = 345;
  const MainLayout layout = LayoutMainWindow(input);  // the panel is 2343 x 1837
  // Options are centred across the 2343-wide panel: (2343 - 1500) / 2 = 421.5, which rounds down
  // to 421. They start a fifth of the panel height down (1837 / 5 = 367.4, so 367), and each next
  // option is 345 lower.
  EXPECT_EQ(layout.shipFreqOptions[0], (TwipRect{421, 367, 1500, 345}));
  EXPECT_EQ(layout.shipFreqOptions[1], (TwipRect{421, 712, 1500, 345}));
  // The third option ends at 1057 + 345 = 1402. The message below starts 20 further down at 1422
  // and reaches the panel bottom: 1837 - 1422 = 415.
  EXPECT_EQ(layout.shipFreqOptions[2], (TwipRect{421, 1057, 1500, 345}));
  // One button height and 20 below the last option, 30 in from either side.
  EXPECT_EQ(layout.serviceChargeMessage, (TwipRect{30, 1422, 2283, 415}));
}

TEST(MainLayout, ShipFrequencyOptionsInACrampedPanelKeepAMarginAndClearTheCaption) {
  LayoutInput input{6000, 4000, false, false, 18};
  input.shipOptionWidth = 1500;
  input.shipOptionHeight = 345;
  const MainLayout layout = LayoutMainWindow(input);
  // These asserts make sure the cramped case really applies: the panel is narrower than an option,
  // and a fifth of its height is less than one option's height.
  ASSERT_LT(layout.panShipFreq.width, 1500);
  ASSERT_LT(layout.panShipFreq.height / 5, 345);
  // Here the options sit 30 in from the left instead of centred. They start one option height down
  // (345) and step by 345, so the third starts at 1035.
  EXPECT_EQ(layout.shipFreqOptions[0].left, 30);
  EXPECT_EQ(layout.shipFreqOptions[0].top, 345);
  EXPECT_EQ(layout.shipFreqOptions[2].top, 1035);
  // The message starts 20 below the third option: 1035 + 345 + 20 = 1400.
  EXPECT_EQ(layout.serviceChargeMessage.top, 1400);
  EXPECT_EQ(layout.serviceChargeMessage.height, 345);  // never shorter than one line
}

TEST(MainLayout, SmallButtonsSwitchPictureMode) {
  EXPECT_EQ(LayoutMainWindow({9700, 9000, false, false, 18}).buttonPictureMode, 1);   // v < 1000
  EXPECT_EQ(LayoutMainWindow({12000, 6700, false, false, 18}).buttonPictureMode, 1);  // b < 1000
}

TEST(BackgroundMenu, FurtherPicturesAreListedAndTheChoiceIsStored) {
  TempDir dir;
  ProgramPaths paths;
  paths.SetProgramDir(dir.dir());
  Settings settings(paths.SettingsFilePath);
  dir.Write("HOUSE.DIB", "x");
  dir.Write("worlds.dib", "x");
  dir.Write("sunset.bmp", "x");
  dir.Write("notes.txt", "x");

  BackgroundMenu menu(paths, settings);
  EXPECT_EQ(menu.BuildBackgroundMenu(), dir.dir() + "worlds.dib");  // default choice, found ignoring case
  // Beside None and the two named pictures, the other picture file is listed by its upper-cased
  // name. The text file is not listed.
  EXPECT_EQ(menu.Captions(),
            (std::vector<std::string>{"&None", "Quarnwick House", "Quarnwick Worlds", "SUNSET.BMP"}));
  // Item 2, the worlds picture, is checked by default, counting None as item 0.
  EXPECT_EQ(menu.CheckedItem(), 2);

  // ChooseBackground returns true only when the mark changes. The stored name is the upper-cased
  // caption, while PicturePath gives the file as it is spelt on disk.
  EXPECT_TRUE(menu.ChooseBackground(3));
  EXPECT_FALSE(menu.ChooseBackground(3));  // already marked
  EXPECT_EQ(settings.BackgroundFile(), "SUNSET.BMP");
  EXPECT_EQ(menu.PicturePath(), dir.dir() + "sunset.bmp");
  // A new menu built from the same settings finds the stored choice again.
  BackgroundMenu restarted(paths, settings);
  restarted.BuildBackgroundMenu();
  EXPECT_EQ(restarted.CheckedItem(), 3);

  // Choosing None stores an empty name, not the "unset" default, so the key exists. A later build
  // then gives no picture and checks nothing.
  EXPECT_TRUE(menu.ChooseBackground(0));
  EXPECT_EQ(settings.ReadSetting("Options", "BackgroundFile", "unset"), "");
  EXPECT_EQ(menu.PicturePath(), "");
  BackgroundMenu none(paths, settings);
  EXPECT_EQ(none.BuildBackgroundMenu(), "");
  EXPECT_EQ(none.CheckedItem(), -1);
}

// A stored name whose file is gone gives no picture at all; it does not fall back to the default.
TEST(BackgroundMenu, ADeletedPictureGivesNoPictureAndNoMark) {
  TempDir dir;
  ProgramPaths paths;
  paths.SetProgramDir(dir.dir());
  Settings settings(paths.SettingsFilePath);
  settings.SetBackgroundFile("HOUSE.DIB");
  BackgroundMenu menu(paths, settings);
  EXPECT_EQ(menu.BuildBackgroundMenu(), "");
  EXPECT_EQ(menu.CheckedItem(), -1);
}

// The stored name comes from the settings file: one that is not a bare file name of
// the program directory gives no picture, even where such a file exists.
TEST(BackgroundMenu, AStoredNameThatIsNotBareGivesNoPicture) {
  TempDir dir;
  ProgramPaths paths;
  // The program directory is a subdirectory, so that ".." leads to a real file outside it.
  std::filesystem::create_directories(dir.dir() + "prog");
  paths.SetProgramDir(dir.dir() + "prog");
  Settings settings(paths.SettingsFilePath);
  dir.Write("outside.bmp", "x");
  dir.Write("prog/HOUSE.DIB", "x");
  dir.Write("prog/odd name.bmp", "x");
  settings.SetBackgroundFile("../outside.bmp");
  BackgroundMenu menu(paths, settings);
  EXPECT_EQ(menu.BuildBackgroundMenu(), "");
  EXPECT_EQ(menu.CheckedItem(), -1);
  // A picture whose name could not be read back is not offered.
  EXPECT_EQ(menu.Captions(), (std::vector<std::string>{"&None", "Quarnwick House", "Quarnwick Worlds"}));
}
