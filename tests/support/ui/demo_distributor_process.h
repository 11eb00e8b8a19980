#pragma once
// The demo distributor as a child process of a pseudo-terminal test: started on the
// test's program directory (it points COM1 of the settings file at its line), its log
// read as it grows, stopped with the test. The tests that use it define
// DEMO_DISTRIBUTOR as the path of the tool.

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <string>

#include "base/ui/path_text.h"
#include "support/scripted_ui.h"

// Waits in real time: every yield of `ui` is a pass of the event loop and a breath,
// so that a wait does not spin.
inline void YieldInRealTime(ScriptedUi& ui) {
  ui.onYield = [] {
    QCoreApplication::processEvents();
    QThread::usleep(500);
  };
}

class DemoDistributorProcess {
 public:
  DemoDistributorProcess() = default;
  DemoDistributorProcess(const DemoDistributorProcess&) = delete;
  DemoDistributorProcess& operator=(const DemoDistributorProcess&) = delete;
  ~DemoDistributorProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(5000);
  }

  // Starts the demo on `programDir` with `options`; the device of its line, or ""
  // when it did not start.
  std::string Start(const std::string& programDir, const QStringList& options) {
    process_.start(QStringLiteral(DEMO_DISTRIBUTOR),
                   QStringList{QStringLiteral("--program-dir"), PathToQString(programDir)} + options);
    if (!process_.waitForStarted(5000)) return "";
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    return process_.readLine().trimmed().toStdString();
  }

  // Its log so far.
  const std::string& Log() {
    process_.waitForReadyRead(200);
    log_ += process_.readAllStandardError().toStdString();
    return log_;
  }

  // Reads its log until `text` stands in it, for a few seconds at most.
  bool WaitForLog(const std::string& text) {
    for (int i = 0; i < 20; ++i)
      if (Log().find(text) != std::string::npos) return true;
    return false;
  }

 private:
  QProcess process_;
  std::string log_;
};
