// ftp_check --program-dir DIR [--send]: starts the program on DIR and runs one
// exchange over the Internet link in it: the order-form download, or with --send
// the submission of the loaded order. The FTP window is shown when the settings ask
// for it (Communications/UseInternet and ShowFTPForm). The outcome is printed and
// the program stays open until its window is closed. Until the Send command takes
// the Internet link, this is how to try the submission against the demo
// distributor's FTP tree.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "app/ui/program.h"
#include "base/ui/path_text.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnwick Online"));
  QApplication::setOrganizationName(QStringLiteral("Quarnwick Online"));
  QApplication::setQuitOnLastWindowClosed(false);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Runs the Internet download or order submission."));
  parser.addHelpOption();
  QCommandLineOption programDir(QStringLiteral("program-dir"), QStringLiteral("Use DIR as the program directory."),
                                QStringLiteral("DIR"));
  QCommandLineOption send(QStringLiteral("send"),
                          QStringLiteral("Submit the loaded order instead of downloading."));
  parser.addOption(programDir);
  parser.addOption(send);
  parser.process(app);
  const QString dir = parser.isSet(programDir) ? QDir(parser.value(programDir)).absolutePath()
                                               : QApplication::applicationDirPath();

  Program program(QStringToPath(dir));
  if (!program.Start()) return 0;
  const std::int16_t job = parser.isSet(send) ? 1 : 0;
  QTimer::singleShot(500, &app, [&program, job] {
    program.DisableCommands();
    const Program::FtpOutcome outcome = program.ProcessFtpExchange(job);
    program.EnableCommands();
    std::printf("FtpStatus %d, ServerFormName \"%s\"\n", outcome.FtpStatus, outcome.ServerFormName.c_str());
    std::fflush(stdout);
  });
  return app.exec();
}
