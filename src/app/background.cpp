#include "app/background.h"

#include "base/text.h"

std::string BackgroundMenu::FileNameOf(int item) const {
  if (item == 0) return "";
  if (item == 1) return "HOUSE.DIB";
  if (item == 2) return "WORLDS.DIB";
  return captions_[item];
}

std::string BackgroundMenu::BuildBackgroundMenu() {
  captions_ = {"&None", "Quarnwick House", "Quarnwick Worlds"};
  for (const char* extension : {"DIB", "BMP", "WMF"}) {
    for (const std::string& name : FilesWithExtension(paths_.ProgramDir, extension)) {
      const std::string upper = ToUpperAscii(name);
      // The caption is stored as the picture's name; only a bare one is read back.
      if (upper != "HOUSE.DIB" && upper != "WORLDS.DIB" && IsBareFileName(upper)) captions_.push_back(upper);
    }
  }
  checked_ = -1;
  picturePath_.clear();
  const std::string stored = TrimBlanks(settings_.BackgroundFile());
  // The stored name comes from the settings file: anything but a bare file name of
  // the program directory is no picture.
  if (!IsBareFileName(stored) || !FileExists(paths_.ProgramDir + stored)) return picturePath_;
  const std::string upper = ToUpperAscii(stored);
  if (upper == "HOUSE.DIB") {
    checked_ = 1;
  } else if (upper == "WORLDS.DIB") {
    checked_ = 2;
  } else {
    for (std::size_t i = 3; i < captions_.size(); ++i)
      if (captions_[i] == stored) checked_ = static_cast<int>(i);
  }
  picturePath_ = paths_.InProgramDir(stored);
  return picturePath_;
}

bool BackgroundMenu::ChooseBackground(int item) {
  if (item < 0 || item >= static_cast<int>(captions_.size()) || item == checked_) return false;
  checked_ = item;
  const std::string name = FileNameOf(item);
  settings_.SetBackgroundFile(name);
  picturePath_ = (!name.empty() && FileExists(paths_.ProgramDir + name)) ? paths_.InProgramDir(name) : "";
  return true;
}
