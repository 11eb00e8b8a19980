#include "base/app_core.h"

#include <cmath>

void AppCore::InitProgramPaths(const std::string& programDir) {
  paths.SetProgramDir(programDir);
  settings.SetPath(paths.SettingsFilePath);
  ReadCurrentFormSetting();
  state.ComPort = static_cast<int>(std::lround(ParseNumber(settings.ReadSetting("Communications", "ComPort", "1"))));
  state.BaudRate = std::lround(ParseNumber(settings.ReadSetting("Communications", "BaudRate", "9600")));
  state.DialPrefix = settings.ReadSetting("Communications", "DialPrefix", "1-555");
  state.DialNumber = settings.ReadSetting("Communications", "DialNumber", "014-6633");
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
  state.UseInternetFlag = settings.IsYes("Communications", "UseInternet", "NO");
  state.ShowFtpWindowFlag = state.UseInternetFlag && settings.IsYes("Communications", "ShowFTPForm", "NO");
  std::string percent = settings.ReadSetting("Options", "DescWindowPercent", "18");
  const double value = ParseNumber(percent);
  if (value < 10 || value > 90) {
    percent = "18";
    settings.WriteSetting("Options", "DescWindowPercent", "18");
  }
  state.DescriptionBoxPercent = static_cast<int>(ParseNumber(percent));
}
