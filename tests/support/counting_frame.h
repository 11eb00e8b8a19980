#pragma once
// The main window's commands, switched off and on as the program does around a call.

#include "base/app_core.h"

struct CountingFrame : MainFrame {
  void DisableCommands() override { enabled = false; }
  void EnableCommands() override { enabled = true; }
  bool enabled = true;
};
