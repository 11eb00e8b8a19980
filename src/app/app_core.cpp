/*
 * Points the core at a program directory: paths first, then the settings file they locate, then
 * the current form and the port, speed and dial settings, each with its fallback.
 */
#include "app/app_core.h"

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
