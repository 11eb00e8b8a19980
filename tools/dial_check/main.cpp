// dial_check --program-dir DIR: calls the distributor's host the way every host
// command begins (the port of the settings file, the modem profile in force, the
// dialling with its cancel dialog and messages), prints the status texts on the
// way, and hangs up. With the demo distributor it shows the whole modem side of
// the program before the host commands exist. Exit code 0 when the host answered.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>

#include "base/app_core.h"
#include "base/ui/path_text.h"
#include "base/ui/qt_ui.h"
#include "modem/modem_link.h"
#include "modem/modem_settings.h"
#include "modem/ui/qt_serial_port.h"

namespace {

// The program's own message boxes and cancel dialog; the status bar is the console.
class ConsoleStatusUi : public QtUi {
 public:
  void ShowStatusPanelText(int panel, const std::string& text) override {
    std::printf(panel == 1 ? "status: %s\n" : "speed:  %s\n", text.c_str());
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Calls the host with the program directory's modem settings, then hangs up."));
  parser.addHelpOption();
  QCommandLineOption programDir(QStringLiteral("program-dir"), QStringLiteral("Use DIR as the program directory."),
                                QStringLiteral("DIR"));
  parser.addOption(programDir);
  parser.process(app);
  const QString dir = parser.isSet(programDir) ? QDir(parser.value(programDir)).absolutePath()
                                               : QApplication::applicationDirPath();

  ConsoleStatusUi ui;
  SteadyClock clock;
  AppCore core(ui, clock);
  core.InitProgramPaths(QStringToPath(dir));
  ModemSettings modem(core);
  modem.LoadModemSettings();
  QtSerialPort port;
  ModemLink link(core, port, modem.profile);

  const bool connected = link.ConnectToHost();
  if (connected) {
    std::printf("connected at %d; the host's greeting was answered\n", static_cast<int>(link.ConnectSpeed));
    link.CloseCommPort(true, false);
  }
  return connected ? 0 : 1;
}
