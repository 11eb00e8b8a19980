#pragma once
// A fresh sample program directory written by the generator tool, for window tests.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "base/private_profile.h"
#include "base/ui/path_text.h"

class SampleProgramDir {
 public:
  explicit SampleProgramDir(bool withCustomer = true) {
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/make_sample_dir");
    QStringList arguments{dir_.path()};
    if (withCustomer) arguments << QStringLiteral("--with-customer");
    ok_ = QProcess::execute(tool, arguments) == 0;
    // The geometry store of these tests stays out of the user's own settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/.config")));
  }
  bool ok() const { return ok_; }
  std::string path() const { return QStringToPath(dir_.path()) + "/"; }
  void Set(const std::string& section, const std::string& key, const std::string& value) const {
    PrivateProfile(path() + "QuarNet.INI").Write(section, key, value);
  }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};
