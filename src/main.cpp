// Quarnwick Online: the ordering client.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <memory>
#include <string_view>

#include "app/ui/program.h"
#include "base/program_dir.h"
#include "base/ui/path_text.h"

namespace {

// --help and --version answer in the terminal, also where there is no display.
bool AsksForTextOnly(int argc, char** argv) {
  // Index 0 is the program's own name, so the scan starts at 1; any one of these switches anywhere
  // on the line is enough.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "-?" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
      return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A QCoreApplication needs no display, so these switches can be answered in a terminal without
  // one; every other start gets the QApplication the windows need.
  const std::unique_ptr<QCoreApplication> app = AsksForTextOnly(argc, argv)
                                                    ? std::make_unique<QCoreApplication>(argc, argv)
                                                    : std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnwick Online"));
  QApplication::setOrganizationName(QStringLiteral("Quarnwick Online"));
  // The version built from the three numbers is what --version prints, so it is set before the
  // parser runs; for example 2, 4 and 1 give 2.4.1.
  QApplication::setApplicationVersion(
      QStringLiteral("%1.%2.%3").arg(QUARNET_VERSION_MAJOR).arg(QUARNET_VERSION_MINOR).arg(QUARNET_VERSION_PATCH));
  QApplication::setDesktopFileName(QStringLiteral("com.quarnwick.online"));
  // Closing the last window does not end the event loop by itself.
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Quarnwick Online: order periodicals from The Quarnwick Company.\n\n"
                     "The program directory holds the settings, the customer file, the order forms and\n"
                     "the tables. It is DIR when --program-dir is given; else the directory of the\n"
                     "program itself when the program's files lie there (a portable copy); else\n"
                     "$XDG_DATA_HOME/quarnwick-online (~/.local/share/quarnwick-online), made at the\n"
                     "first start from the files in share/quarnwick-online."));
  parser.addHelpOption();
  parser.addVersionOption();
  QCommandLineOption programDir(QStringLiteral("program-dir"), QStringLiteral("Use DIR as the program directory."),
                                QStringLiteral("DIR"));
  parser.addOption(programDir);
  // Help, version and unknown options are answered here and end the process, so the code below
  // runs only for a normal start.
  parser.process(*app);

  ProgramDirSources sources;
  // A relative DIR is made absolute against the current directory.
  if (parser.isSet(programDir)) sources.commandLine = QStringToPath(QDir(parser.value(programDir)).absolutePath());
  sources.executableDir = QStringToPath(QApplication::applicationDirPath());
  sources.xdgDataHome = qgetenv("XDG_DATA_HOME").toStdString();
  sources.home = QStringToPath(QDir::homePath());
  const ProgramDirChoice choice = ChooseProgramDir(sources);
  if (choice.perUser) {
    // An empty per-user directory means no home was found; that error is raised without trying to
    // seed anything.
    const FileResult<void> seeded =
        choice.dir.empty() ? FileResult<void>(FileError{0, "There is no home directory.", FileError::Step::Open})
                           : SeedProgramDir(choice.dir, SharedDataDir(sources.executableDir));
    if (!seeded) {
      QMessageBox::critical(
          nullptr, QApplication::applicationName(),
          QStringLiteral("The program directory %1 could not be set up: %2")
              .arg(PathToQString(choice.dir), QString::fromLocal8Bit(seeded.error().description)));
      // Exit status 1 before any window opens.
      return 1;
    }
  }

  Program program(choice.dir);
  // When the start is declined, the program ends with status 0 without entering the event loop.
  if (!program.Start()) return 0;
  return QApplication::exec();
}
