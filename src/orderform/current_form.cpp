/*
 * Holds the current form's name and its three file paths. PointAt derives them from a bare name in
 * the program directory, SetLoadedForm derives them from a chosen .PRD path and keeps the name,
 * and MakeCurrent stores the name setting and points again.
 */
#include "orderform/current_form.h"

#include <filesystem>

#include "base/text.h"

void CurrentForm::PointAt(const std::string& formName) {
  if (!IsBareName(formName)) {
    currentFormName_.clear();
    loadedFormPath_.clear();
    descriptionFilePath_.clear();
    savedOrderPath_.clear();
    return;
  }
  currentFormName_ = formName;
  loadedFormPath_ = paths_.InProgramDir(formName + ".PRD");
  descriptionFilePath_ = paths_.InProgramDir(formName + ".DSC");
  savedOrderPath_ = paths_.InProgramDir(formName + ".ORD");
}

void CurrentForm::MakeCurrent(const std::string& name) {
  settings_.SetOrderFile(TrimBlanks(name));
  ReadCurrentFormSetting();
}

void CurrentForm::SetLoadedForm(const std::string& prdPath) {
  loadedFormPath_ = prdPath;
  // Any last four characters are dropped: "/forms/ABC.PRD" gives "/forms/ABC".
  const std::string base = prdPath.size() >= 4 ? prdPath.substr(0, prdPath.size() - 4) : prdPath;
  savedOrderPath_ = ResolvePath(base + ".ORD");
  descriptionFilePath_ = ResolvePath(base + ".DSC");
}

bool CurrentForm::IsLoadedFormCurrent() const {
  // The paths are compared as strings, so the same file written another way counts as not current.
  return paths_.InProgramDir(settings_.OrderFile() + ".PRD") == loadedFormPath_;
}

void CurrentForm::MarkLoadedFormCurrent() {
  const std::string fileName = std::filesystem::path(loadedFormPath_).filename().string();
  // "ABC.PRD" makes "ABC" current.
  MakeCurrent(fileName.substr(0, fileName.size() >= 4 ? fileName.size() - 4 : 0));
}
