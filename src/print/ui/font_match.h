#pragma once
// The system's font configuration (fontconfig), asked for the fonts it declares
// metric-compatible with a family: Liberation Serif for Times New Roman, Liberation
// Sans for Arial, and so on.

#include <string>

// The first installed family that the configuration binds to `family` as the same
// (its metric aliases); empty when there is none.
std::string MetricCompatibleFamily(const std::string& family);
