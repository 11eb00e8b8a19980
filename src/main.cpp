// Quarnwick Online: the ordering client. The program directory is the directory of
// the executable unless --program-dir names another.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include "app/ui/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quarnwick Online");
  QApplication::setOrganizationName("Quarnwick Online");
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription("Quarnwick Online ordering client");
  parser.addHelpOption();
  QCommandLineOption programDir("program-dir", "Use DIR as the program directory.", "DIR");
  parser.addOption(programDir);
  parser.process(app);
  const QString dir = parser.isSet(programDir) ? QDir(parser.value(programDir)).absolutePath()
                                               : QApplication::applicationDirPath();

  Program program(dir.toStdString());
  if (!program.Start()) return 0;
  return app.exec();
}
