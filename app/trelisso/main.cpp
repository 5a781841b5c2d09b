// trelisso [FILE]: the corrector's window, opening FILE at start when given.
#include <QApplication>
#include <QCommandLineParser>

#include "platform/dialogs.h"
#include "platform/qtMediaPlayer.h"
#include "workbench/mainTrelisso.h"

namespace {
void zetNamen() {
  QCoreApplication::setApplicationName(QStringLiteral("Trelisso"));
  QCoreApplication::setApplicationVersion(QStringLiteral("1.3.3"));
}

void beschrijf(QCommandLineParser& args) {
  args.setApplicationDescription(QStringLiteral("Corrects the transcripts of the Whisper and WhisperX recognizers."));
  args.addHelpOption();
  args.addVersionOption();
  args.addPositionalArgument(QStringLiteral("FILE"),
                             QStringLiteral("A transcript (.xml) to open, or a recognizer result (.json, .srt, "
                                            ".ctm) to import."),
                             QStringLiteral("[FILE]"));
}

// --help and --version answer without a display.
void beantwoordZonderScherm(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") {
      QCoreApplication kern(argc, argv);
      zetNamen();
      QCommandLineParser args;
      beschrijf(args);
      args.process(kern);  // prints and exits
    }
  }
}
}  // namespace

int main(int argc, char** argv) {
  beantwoordZonderScherm(argc, argv);
  QApplication app(argc, argv);
  zetNamen();
  QCommandLineParser args;
  beschrijf(args);
  args.process(app);

  // The dialogs and the player outlive the window that uses them.
  QtDialogs dialogs;
  QtMediaPlayer player;
  TformTrelisso venster(dialogs, player);
  venster.show();
  if (!args.positionalArguments().isEmpty()) venster.openBestand(args.positionalArguments().constFirst());
  return app.exec();
}
