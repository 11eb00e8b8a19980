/*
 * Implements GeometryStore on QSettings. Every key sits under the "FormSize/" group, and values
 * are converted between Windows-1252 and QString on the way in and out.
 */
#pragma once
// The per-user geometry store on QSettings: "Quarnwick Online", section "FormSize".

#include <QSettings>

#include "base/geometry.h"
#include "base/ui/cp1252.h"

class QtGeometryStore : public GeometryStore {
 public:
  QtGeometryStore() : settings_(QStringLiteral("Quarnwick Online"), QStringLiteral("Quarnwick Online")) {}
  std::string Read(const std::string& key, const std::string& defaultValue) override {
    // A missing key returns the default, after a round trip through QString.
    return ToAnsi(settings_.value(Key(key), ToQString(defaultValue)).toString());
  }
  void Write(const std::string& key, const std::string& value) override {
    settings_.setValue(Key(key), ToQString(value));
    // sync writes the value to storage at once, so it survives even if the program is killed soon
    // after.
    settings_.sync();
  }

 private:
  static QString Key(const std::string& key) { return QStringLiteral("FormSize/") + ToQString(key); }

  QSettings settings_;
};
