// Quarnwick Online: the ordering client. The program directory is the directory of
// the executable unless --program-dir names another.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "app/ui/program.h"
#include "base/ui/path_text.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnwick Online"));
  QApplication::setOrganizationName(QStringLiteral("Quarnwick Online"));
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Quarnwick Online ordering client"));
  parser.addHelpOption();
  QCommandLineOption programDir(QStringLiteral("program-dir"), QStringLiteral("Use DIR as the program directory."),
                                QStringLiteral("DIR"));
  parser.addOption(programDir);
  parser.process(app);
  const QString dir = parser.isSet(programDir) ? QDir(parser.value(programDir)).absolutePath()
                                               : QApplication::applicationDirPath();

  Program program(QStringToPath(dir));
  if (!program.Start()) return 0;
  return app.exec();
}
