// The modem link on QSerialPort over real pseudo-terminals: against the demo
// distributor, and with devices that are missing or already in use.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include "base/app_core.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "modem/modem_link.h"
#include "modem/sample_profile.h"
#include "modem/ui/qt_serial_port.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

class PtyLink : public ::testing::Test {
 protected:
  PtyLink() {
    // Real time: a pass of the event loop, and a breath so the wait does not spin.
    ui.onYield = [] {
      QCoreApplication::processEvents();
      QThread::usleep(500);
    };
    core.settings.SetPath(dir.File("QuarNet.INI"));
  }
  ~PtyLink() override {
    if (demo.state() != QProcess::NotRunning) {
      demo.terminate();
      demo.waitForFinished(5000);
    }
  }

  // Starts the demo distributor on the test's program directory; the device it prints.
  std::string StartDemo(const QStringList& options) {
    demo.start(QStringLiteral(DEMO_DISTRIBUTOR),
               QStringList{QStringLiteral("--program-dir"), PathToQString(dir.dir())} + options);
    if (!demo.waitForStarted(5000)) return "";
    while (!demo.canReadLine() && demo.waitForReadyRead(5000)) {
    }
    return demo.readLine().trimmed().toStdString();
  }
  std::string DemoLog() {
    demo.waitForReadyRead(200);
    log += demo.readAllStandardError().toStdString();
    return log;
  }

  ScriptedUi ui;
  SteadyClock clock;
  AppCore core{ui, clock};
  TempDir dir;
  ModemProfile profile = SampleProfile();
  QtSerialPort port;
  ModemLink link{core, port, profile};
  QProcess demo;
  std::string log;
};

TEST_F(PtyLink, ConnectsToTheDemoDistributorAndAnswersItsGreeting) {
  const std::string device = StartDemo({QStringLiteral("--scenario"), QStringLiteral("connect:19200/ARQ"),
                                        QStringLiteral("--dial-delay"), QStringLiteral("300")});
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  // The demo pointed COM1 of the settings file at its line.
  EXPECT_EQ(core.settings.ComDevice(1), device);

  ASSERT_TRUE(link.ConnectToHost());
  EXPECT_EQ(link.ConnectSpeed, 19200);
  EXPECT_EQ(ui.statusTexts[3].back(), "Connect 19200/ARQ");
  EXPECT_NE(link.ReceiveBuffer.find("to continue..."), std::string::npos);
  EXPECT_TRUE(ui.messages.empty());
  // The host saw the greeting answered once the bytes crossed the line.
  for (int i = 0; i < 20 && DemoLog().find("session open") == std::string::npos; ++i) {
  }
  EXPECT_NE(DemoLog().find("host: greeting answered, session open"), std::string::npos) << log;

  link.CloseCommPort(true, false);
  EXPECT_FALSE(link.PortOpen());
  for (int i = 0; i < 20 && DemoLog().find("port closed") == std::string::npos; ++i) {
  }
  EXPECT_NE(DemoLog().find("modem: ATH0"), std::string::npos) << log;
  EXPECT_NE(DemoLog().find("host: call ended"), std::string::npos) << log;
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(PtyLink, AMissingOrBusyDeviceGivesTheCommunicationsError) {
  core.settings.SetComDevice(2, dir.File("no-such-device"));
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.OpenCommPort(2, 9600));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Communications Error");
  EXPECT_EQ(ui.messages[0].text.rfind("An error occurred while opening the communications port. (Error: ", 0), 0u)
      << ui.messages[0].text;

  const std::string device = StartDemo({});
  ASSERT_FALSE(device.empty());
  QtSerialPort first;
  SerialLineSettings settings;
  settings.device = device;
  first.Open(settings);
  ui.messages.clear();
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(link.OpenCommPort(1, 9600));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Communications Error");
  EXPECT_FALSE(link.PortOpen());
}

}  // namespace
