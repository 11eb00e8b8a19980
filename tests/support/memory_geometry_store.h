/*
 * Keeps geometry values in a map rather than the user's settings: Read answers the given default
 * for a key never written, and Write overwrites.
 */
#pragma once
// The per-user geometry store in memory.

#include <map>
#include <string>

#include "base/geometry.h"

class MemoryGeometryStore : public GeometryStore {
 public:
  std::string Read(const std::string& key, const std::string& defaultValue) override {
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
  }
  void Write(const std::string& key, const std::string& value) override { values[key] = value; }

  std::map<std::string, std::string> values;
};
