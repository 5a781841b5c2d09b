// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCommandLineParser>
#include <QIcon>
#include <QList>
#include <QString>

// What a window's "About" entry shows: the program, the version of this build and the
// licences of the project and of the libraries it runs on.
struct UsedLibrary {
  QString name;
  QString licence;
};

QString aboutText(const QString& program, const QString& purpose, const QList<UsedLibrary>& libraries);

// The libraries each window runs on, with their licences.
QList<UsedLibrary> qtLibrary();
inline const UsedLibrary kPugixml{QStringLiteral("pugixml"), QStringLiteral("MIT")};
inline const UsedLibrary kSimdjson{QStringLiteral("simdjson"), QStringLiteral("Apache 2.0")};
inline const UsedLibrary kQtKeychain{QStringLiteral("QtKeychain"), QStringLiteral("BSD 2-clause")};
inline const UsedLibrary kGStreamer{QStringLiteral("GStreamer, through Qt Multimedia"),
                                    QStringLiteral("GNU LGPL 2.1 or later")};

// Names the application (which also names its per-user data folder) with this build's version.
void setProgramName(const QString& name);

// Answers --help and --version before the QApplication, which needs a display, exists:
// names the program, lets describe fill the parser, prints and exits. Returns when
// neither is asked.
void answerHelpAndVersion(int argc, char** argv, const QString& name, void (*describe)(QCommandLineParser&));

// The program's icon (name "trelisso" or "velomar"), built into the program.
QIcon programIcon(const QString& name);
