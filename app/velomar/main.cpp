#include <QApplication>

#include "generator/settingsFile.h"
#include "platform/credentialStore.h"
#include "platform/dialogs.h"
#include "platform/scriptLauncher.h"
#include "velomar/mainWhisperCMD.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The settings folder is the application-data folder named after the program.
  QApplication::setApplicationName(QStringLiteral("Velomar"));
  QtDialogs dialogs;
  KeychainStore credentials{QString::fromLatin1(kTokenService)};
  ScriptLauncher launcher;
  TformWishper formWishper(dialogs, credentials, launcher);
  formWishper.show();
  return app.exec();
}
