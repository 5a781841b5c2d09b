// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/about.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "common/version.h"

// Composes the about text and gives the program its identity: name, version and icon. The about
// text and the application version come from the same constant, so they cannot differ. The early
// command line answer sets that identity before it parses, because the parser prints the version
// from the application object.
QString aboutText(const QString& program, const QString& purpose, const QList<UsedLibrary>& libraries) {
  QString text = QStringLiteral("%1 %2\n%3\n\n").arg(program, QLatin1String(kTrelissoVersion), purpose);
  text += QCoreApplication::translate("About",
                                      "Licence of %1: GNU General Public License, version 3 or any later version "
                                      "(GPL-3.0-or-later). It comes with no warranty.")
              .arg(program);
  text += QStringLiteral("\n\n") + QCoreApplication::translate("About", "Libraries used:") + QLatin1Char('\n');
  for (const UsedLibrary& l : libraries) text += QStringLiteral("- %1 (%2)\n").arg(l.name, l.licence);
  return text;
}

QList<UsedLibrary> qtLibrary() {
  return {
      {QStringLiteral("Qt %1").arg(QLatin1String(qVersion())), QStringLiteral("GNU LGPL 3.0 or GPL 2.0")}};
}

void setProgramName(const QString& name) {
  QCoreApplication::setApplicationName(name);
  QCoreApplication::setApplicationVersion(QLatin1String(kTrelissoVersion));
}

void answerHelpAndVersion(int argc, char** argv, const QString& name, void (*describe)(QCommandLineParser&)) {
  // Starts at 1 to skip the program name. Only whole arguments match, so a combined "-hv" does
  // not.
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a == "-h" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version") {
      QCoreApplication core(argc, argv);
      setProgramName(name);
      QCommandLineParser args;
      // describe has to register the help and version options itself; otherwise process would end
      // with an unknown option error.
      describe(args);
      args.process(core);  // prints and exits
    }
  }
}

QIcon programIcon(const QString& name) {
  QIcon icon;
  // The first arg fills both %1 places, so 16 gives ":/icons/16x16/apps/" and then the name with
  // ".png".
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(name), QSize(size, size));
  return icon;
}
