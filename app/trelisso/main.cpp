// SPDX-License-Identifier: GPL-3.0-or-later
// trelisso [FILE]: the corrector's window, opening FILE at start when given.
#include <QApplication>
#include <QCommandLineParser>

#include "platform/about.h"
#include "platform/dialogs.h"
#include "platform/interfaceLanguage.h"
#include "platform/mediaPlayerFactory.h"
#include "transcript/readAhead.h"
#include "workbench/correctorWindow.h"

namespace {
void beschrijf(QCommandLineParser& args) {
  args.setApplicationDescription(QStringLiteral("Corrects the transcripts of the Whisper and WhisperX recognizers."));
  args.addHelpOption();
  args.addVersionOption();
  args.addPositionalArgument(QStringLiteral("FILE"),
                             QStringLiteral("A transcript (.xml) to open, or a recognizer result (.json, .srt, "
                                            ".ctm) to import."),
                             QStringLiteral("[FILE]"));
}
}  // namespace

int main(int argc, char** argv) {
  answerHelpAndVersion(argc, argv, QStringLiteral("Trelisso"), beschrijf);
  QApplication app(argc, argv);
  setProgramName(QStringLiteral("Trelisso"));
  installTranslations(app, chosenLanguage(QStringLiteral("Trelisso")), translationFolders());
  QCommandLineParser args;
  beschrijf(args);
  args.process(app);

  const QString bestand = args.positionalArguments().value(0);
  // A transcript named here is read while the window is built.
  auto vooruit = std::make_unique<TranscriptReadAhead>(bestand);
  // The dialogs and the player outlive the window that uses them.
  QtDialogs dialogs;
  const std::unique_ptr<IMediaPlayer> player = makeMediaPlayer();
  CorrectorWindow venster(dialogs, *player);
  venster.show();
  if (!bestand.isEmpty()) venster.openAtStart(bestand, vooruit.get());
  vooruit.reset();  // a read the window did not take is not kept
  return app.exec();
}
