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

// No main window: no commands to switch.
class NoMainFrame : public MainFrame {
 public:
  void DisableCommands() override {}
  void EnableCommands() override {}
};

class AppCore {
 public:
  AppCore(Ui& ui, Clock& clock, MainFrame& frame, StepLog& stepLog)
      : feedback(ui, clock, stepLog), frame_(frame) {}
  // Skipped steps go to the error stream.
  AppCore(Ui& ui, Clock& clock, MainFrame& frame) : feedback(ui, clock), frame_(frame) {}
  // A core without a main window (a subsystem on its own) has no commands to switch.
  AppCore(Ui& ui, Clock& clock) : feedback(ui, clock), frame_(noFrame_) {}
  AppCore(const AppCore&) = delete;
  AppCore& operator=(const AppCore&) = delete;

  ProgramPaths paths;
  Settings settings;
  Feedback feedback;

  Ui& ui() { return feedback.ui(); }
  void DisableCommands() { frame_.DisableCommands(); }
  void EnableCommands() { frame_.EnableCommands(); }
  // Sets the program directory and everything derived from it (paths, settings file).
  void InitProgramPaths(const std::string& programDir);

 private:
  NoMainFrame noFrame_;
  MainFrame& frame_;
};
