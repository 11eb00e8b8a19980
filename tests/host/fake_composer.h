#pragma once
// The message window as the customer leaves it: `onShow` stands for what was done
// in it (a message stored with Send, or nothing).

#include <functional>

#include "transfer/message_composer.h"

struct FakeComposer : MessageComposer {
  void ShowMessageWindow() override {
    ++shown;
    if (onShow) onShow();
  }
  int shown = 0;
  std::function<void()> onShow;
};
