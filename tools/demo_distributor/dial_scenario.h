#pragma once
// The outcomes of successive dial commands, chosen on the command line:
// "busy,busy,connect:2400" answers busy twice, then connects at 2400; the last
// outcome repeats.

#include <optional>
#include <string>
#include <vector>

#include "hayes_modem.h"

class DialScenario {
 public:
  // Nothing when a word is not one of the known outcomes.
  static std::optional<DialScenario> Parse(const std::string& text, std::int64_t delayMs);
  DialResult Next();

  static const char* Words();  // for the usage text

 private:
  std::vector<DialResult> results_;
  std::size_t next_ = 0;
};
