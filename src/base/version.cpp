/*
 * Joins the parts as decimal text before parsing, so version 1.10.0 gives 1100.
 */
#include "base/version.h"

#include <string>

#include "base/feedback.h"

int ProgramVersionNumber() {
  return static_cast<int>(ParseNumber(std::to_string(QUARNET_VERSION_MAJOR) +
                                      std::to_string(QUARNET_VERSION_MINOR) +
                                      std::to_string(QUARNET_VERSION_PATCH)));
}
