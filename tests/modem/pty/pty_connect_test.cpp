// The modem link on QSerialPort over real pseudo-terminals: against the demo
// distributor, and with devices that are missing or already in use.

#include <gtest/gtest.h>

#include "base/app_core.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "modem/modem_link.h"
#include "modem/sample_profile.h"
#include "modem/ui/qt_serial_port.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/ui/demo_distributor_process.h"

namespace {

class PtyLink : public ::testing::Test {
 protected:
  PtyLink() {
    YieldInRealTime(ui);
    core.settings.SetPath(dir.File("QuarNet.INI"));
  }
  // Starts the demo distributor on the test's program directory; the device it prints.
  std::string StartDemo(const QStringList& options) { return demo.Start(dir.dir(), options); }

  ScriptedUi ui;
  SteadyClock clock;
  AppCore core{ui, clock};
  TempDir dir;
  ModemProfile profile = SampleProfile();
  QtSerialPort port;
  ModemLink link{core, port, profile};
  DemoDistributorProcess demo;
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
  demo.WaitForLog("session open");
  EXPECT_NE(demo.Log().find("host: greeting answered, session open"), std::string::npos) << demo.Log();

  link.CloseCommPort(true, false);
  EXPECT_FALSE(link.PortOpen());
  demo.WaitForLog("port closed");
  EXPECT_NE(demo.Log().find("modem: ATH0"), std::string::npos) << demo.Log();
  EXPECT_NE(demo.Log().find("host: call ended"), std::string::npos) << demo.Log();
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
