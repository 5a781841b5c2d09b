// SPDX-License-Identifier: GPL-3.0-or-later
// velomar: the recognizer script generator's window. Reads no arguments besides --help
// and --version.
#include <QApplication>
#include <QCommandLineParser>

#include "generator/settingsFile.h"
#include "platform/about.h"
#include "platform/credentialStore.h"
#include "platform/dialogs.h"
#include "platform/interfaceLanguage.h"
#include "platform/scriptLauncher.h"
#include "velomar/velomarWindow.h"

namespace {
void describe(QCommandLineParser& args) {
  args.setApplicationDescription(QStringLiteral(
      "Composes the script that runs the Whisper or WhisperX recognizer over a list of recordings."));
  args.addHelpOption();
  args.addVersionOption();
}
}  // namespace

int main(int argc, char** argv) {
  answerHelpAndVersion(argc, argv, QStringLiteral("Velomar"), describe);
  QApplication app(argc, argv);
  // The settings folder is the application-data folder named after the program.
  setProgramName(QStringLiteral("Velomar"));
  installTranslations(app, chosenLanguage(QStringLiteral("Velomar")), translationFolders());
  QtDialogs dialogs;
  KeychainStore credentials{QString::fromLatin1(kTokenService)};
  ScriptLauncher launcher;
  VelomarWindow window(dialogs, credentials, launcher);
  window.show();
  return app.exec();
}
