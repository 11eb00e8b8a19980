#pragma once
// Options > Background Image: the fixed choices, one item per further picture
// file of the program directory, and the stored choice.

#include <string>
#include <vector>

#include "base/paths.h"
#include "base/settings.h"

class BackgroundMenu {
 public:
  BackgroundMenu(const ProgramPaths& paths, const Settings& settings) : paths_(paths), settings_(settings) {}

  // Items 0 "&None", 1 "Quarnwick House", 2 "Quarnwick Worlds", then the further
  // pictures (*.DIB, *.BMP, *.WMF) captioned with their upper-case names; then marks
  // the stored choice. Returns the picture file to show, empty for none.
  std::string BuildBackgroundMenu();
  // The Click of item i; returns true when the choice changed (the caller then shows
  // PicturePath() and lays out the window again).
  bool ChooseBackground(int item);

  const std::vector<std::string>& Captions() const { return captions_; }
  int CheckedItem() const { return checked_; }  // -1 for none
  // The full path of the picture to show, empty for none or when the file is missing.
  const std::string& PicturePath() const { return picturePath_; }
  bool HouseChosen() const { return checked_ == 1; }

 private:
  std::string FileNameOf(int item) const;

  const ProgramPaths& paths_;
  const Settings& settings_;
  std::vector<std::string> captions_;
  int checked_ = -1;
  std::string picturePath_;
};
