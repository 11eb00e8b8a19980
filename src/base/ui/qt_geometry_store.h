#pragma once
// The per-user geometry store on QSettings: "Quarnwick Online", section "FormSize".

#include <QSettings>

#include "base/geometry.h"

class QtGeometryStore : public GeometryStore {
 public:
  QtGeometryStore() : settings_("Quarnwick Online", "Quarnwick Online") {}
  std::string Read(const std::string& key, const std::string& defaultValue) override {
    return settings_.value("FormSize/" + QString::fromStdString(key), QString::fromStdString(defaultValue))
        .toString()
        .toStdString();
  }
  void Write(const std::string& key, const std::string& value) override {
    settings_.setValue("FormSize/" + QString::fromStdString(key), QString::fromStdString(value));
    settings_.sync();
  }

 private:
  QSettings settings_;
};
