#pragma once
// The order form in use: its name and the three files of that name (order form,
// descriptions, saved order). Only this class points them elsewhere.

#include <string>

#include "base/paths.h"
#include "base/settings.h"

class CurrentForm {
 public:
  CurrentForm(const ProgramPaths& paths, const Settings& settings) : paths_(paths), settings_(settings) {}

  const std::string& CurrentFormName() const { return currentFormName_; }
  const std::string& LoadedFormPath() const { return loadedFormPath_; }
  const std::string& DescriptionFilePath() const { return descriptionFilePath_; }
  const std::string& SavedOrderPath() const { return savedOrderPath_; }

  // Points the form at ProgramDir + name. A name that is not bare leaves no
  // current form: the name and the three paths empty.
  void PointAt(const std::string& formName);
  // Points the form at OrderInfo/OrderFile.
  void ReadCurrentFormSetting() { PointAt(settings_.OrderFile()); }
  // Stores `name` (blanks trimmed) as OrderInfo/OrderFile and points the form at it.
  void MakeCurrent(const std::string& name);
  // Points the three paths at a chosen .PRD file (its last 4 characters replaced);
  // the current form's name stays.
  void SetLoadedForm(const std::string& prdPath);
  // Whether the form loaded is the one OrderInfo/OrderFile names.
  bool IsLoadedFormCurrent() const;
  // Makes the loaded form, by its file name, the current form.
  void MarkLoadedFormCurrent();

 private:
  const ProgramPaths& paths_;
  const Settings& settings_;
  std::string currentFormName_;
  std::string loadedFormPath_;
  std::string descriptionFilePath_;
  std::string savedOrderPath_;
};
