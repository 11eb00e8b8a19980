#include "base/app_core.h"

#include <cmath>

void AppCore::InitProgramPaths(const std::string& programDir) {
  paths.SetProgramDir(programDir);
  settings.SetPath(paths.SettingsFilePath);
  ReadCurrentFormSetting();
}

void AppCore::LoadSettings(const std::string& programDir) {
  InitProgramPaths(programDir);
  state.ProgramVersionNumber = static_cast<int>(ParseNumber(
      std::to_string(QUARNET_VERSION_MAJOR) + std::to_string(QUARNET_VERSION_MINOR) +
      std::to_string(QUARNET_VERSION_PATCH)));
  state.OrderChanged = false;
  state.FirstRunSetup = false;
  state.CustomerInfoComplete = false;
  state.ConditionsAccepted = settings.Disclaimer();
  state.FindInDescriptionsFlag =
      static_cast<int>(ParseNumber(settings.ReadSetting("Options", "FindInDescriptions", "0")));
  std::string percent = settings.ReadSetting("Options", "DescWindowPercent", "18");
  const double value = ParseNumber(percent);
  if (value < 10 || value > 90) {
    percent = "18";
    settings.WriteSetting("Options", "DescWindowPercent", "18");
  }
  state.DescriptionBoxPercent = static_cast<int>(ParseNumber(percent));
}
