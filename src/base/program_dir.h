#pragma once
// Where the program directory is. The one named on the command line wins; else the
// executable's own directory when it holds the program's files (a portable or
// build-tree copy); else, for an installed program, the per-user data directory,
// created owner-only and seeded from the files the package ships.

#include <string>

#include "base/file_io.h"

struct ProgramDirSources {
  std::string commandLine;  // --program-dir; empty when not given
  std::string executableDir;
  std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string home;         // $HOME
};

struct ProgramDirChoice {
  std::string dir;  // empty when no directory can be named (no home directory)
  bool perUser = false;
};

ProgramDirChoice ChooseProgramDir(const ProgramDirSources& sources);

// The first-start files an installed program ships: <prefix>/share/quarnwick-online
// beside <prefix>/bin, so that the package may be installed under any prefix.
std::string SharedDataDir(const std::string& executableDir);

// Creates the directory owner-only when it is missing and copies into it every file
// of `sharedDir` that it lacks (by name, without regard to letter case). A file that
// is there is never replaced: the distributor's updates arrive by download.
FileResult<void> SeedProgramDir(const std::string& dir, const std::string& sharedDir);
