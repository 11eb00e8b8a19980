#pragma once
// The application core every subsystem is handed: paths, settings, feedback and
// the main window's command switches. Each subsystem keeps its own state.

#include <string>

#include "base/feedback.h"
#include "base/paths.h"
#include "base/settings.h"

inline constexpr const char* kRetrySupportSuffix =
    " Please try again or contact Quarnwick at (555) 014-2870 for assistance";
inline constexpr const char* kTechSupportSuffix =
    " Please contact Quarnwick at (555) 014-2870 if you would like technical assistance";

// What the logic needs of the main window frame.
class MainFrame {
 public:
  virtual ~MainFrame() = default;
  virtual void DisableCommands() = 0;
  virtual void EnableCommands() = 0;
};

class AppCore {
 public:
  AppCore(Ui& ui, Clock& clock) : feedback(ui, clock) {}

  ProgramPaths paths;
  Settings settings;
  Feedback feedback;
  MainFrame* frame = nullptr;  // attached once the main window exists

  Ui& ui() { return feedback.ui(); }
  void DisableCommands() {
    if (frame) frame->DisableCommands();
  }
  void EnableCommands() {
    if (frame) frame->EnableCommands();
  }
  // Sets the program directory and everything derived from it (paths, settings file).
  void InitProgramPaths(const std::string& programDir);
};
