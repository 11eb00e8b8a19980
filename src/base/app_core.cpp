/*
 * Derives the program paths, then points the settings at their settings file.
 */
#include "base/app_core.h"

void AppCore::InitProgramPaths(const std::string& programDir) {
  paths.SetProgramDir(programDir);
  settings.SetPath(paths.SettingsFilePath);
}
