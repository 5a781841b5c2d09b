// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

// The language of a window program: chosen on its Settings tab ("" follows the system,
// "en" English, "nl" Dutch), kept in the program's QSettings, applied at start.
QString chosenLanguage(const QString& program);
void chooseLanguage(const QString& program, const QString& language);

// Where the compiled catalogues are: <the program's folder>/../share/trelisso/translations,
// which holds for the installed programs and for those in the build tree.
QStringList translationFolders();

// Installs the catalogue of `language` ("" the system's) from the first of `folders`
// holding it, and Qt's own for the standard buttons. Returns the language now shown:
// "en" when it is English or no catalogue of it was found, with the English plural
// forms ("1 turn", "2 turns") installed.
QString installTranslations(QCoreApplication& app, const QString& language, const QStringList& folders);

// The Settings control: System / English / Nederlands, the chosen one current, with a
// note that it takes effect at the next start; `combo` is its list (object name cbLanguage).
QWidget* languageRow(QWidget* parent, const QString& program, QComboBox*& combo);
