#pragma once
// The application core every subsystem is handed: paths, settings, feedback,
// the program-wide flags, and the main window's command switches.

#include <cstdint>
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

struct AppState {
  std::int16_t CustomerFileStatus = 0;  // 0 end, 1 no usable file, -1 read
  bool FirstRunSetup = false;
  bool CustomerWindowOpen = false;
  bool CustomerInfoComplete = false;
  bool ConditionsAccepted = false;
  bool OrderChanged = false;
  int FindInDescriptionsFlag = 0;
  int DescriptionBoxPercent = 18;
  int ProgramVersionNumber = 0;
};

class AppCore {
 public:
  AppCore(Ui& ui, Clock& clock) : feedback(ui, clock) {}

  ProgramPaths paths;
  Settings settings;
  Feedback feedback;
  AppState state;
  MainFrame* frame = nullptr;  // attached once the main window exists

  Ui& ui() { return feedback.ui(); }
  void DisableCommands() {
    if (frame) frame->DisableCommands();
  }
  void EnableCommands() {
    if (frame) frame->EnableCommands();
  }
  // Back to idle: cancel dialog closed, order unchanged, bar hidden, commands on, "Ready".
  void ReturnToReady() {
    feedback.CloseCancelDialog();
    state.OrderChanged = false;
    feedback.HideProgressBar();
    EnableCommands();
    feedback.SetStatusText(1, "Ready");
  }
  // Sets the program directory and everything derived from it (paths, settings file,
  // the current form).
  void InitProgramPaths(const std::string& programDir);
  // Points the form paths at OrderInfo/OrderFile again.
  void ReadCurrentFormSetting() { paths.SetCurrentForm(settings.OrderFile()); }
  // The settings the core itself keeps (the windows apply their check marks and fonts).
  void LoadSettings(const std::string& programDir);
};
