#pragma once
// The topics of the help file that the program opens by their context numbers.

#include <cstdint>

enum class HelpTopic : std::int16_t {
  CommonQuestions = 1,
  TechnicalSupport = 6,
};
