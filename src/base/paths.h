#pragma once
// The program directory and every path made from it.

#include <string>
#include <string_view>
#include <vector>

// Finds a file without regard to letter case: the path itself when it exists,
// else the one entry of its directory whose name matches ignoring case, else the
// path unchanged (so that it can be created).
std::string ResolvePath(const std::string& path);
bool FileExists(const std::string& path);  // a plain file, found without regard to case
// Plain files of the directory whose names match "*.EXT" ignoring case, sorted by name.
std::vector<std::string> FilesWithExtension(const std::string& dir, const std::string& extension);

// A name that comes from outside (the settings file, a download header, the FTP
// server) becomes part of a path only when it is a bare name: letters, digits,
// underscore and dash, as the form names are. Nothing else can leave the program
// directory or name a device.
bool IsBareName(std::string_view name);
// A bare name with one extension of letters and digits ("WORLDS.DIB").
bool IsBareFileName(std::string_view name);

struct ProgramPaths {
  // ProgramDir ends with the platform separator.
  std::string ProgramDir;
  std::string SettingsFilePath;
  std::string CustomerFilePath;
  std::string PostageFilePath;
  std::string ZoneUsaFilePath;
  std::string ZoneIntlFilePath;
  std::string MessageFilePath;
  std::string HelpFilePath;

  // Sets ProgramDir (adding the separator unless present) and the fixed paths.
  void SetProgramDir(const std::string& directory);
  // ProgramDir + name, found without regard to letter case.
  std::string InProgramDir(const std::string& name) const;
};
