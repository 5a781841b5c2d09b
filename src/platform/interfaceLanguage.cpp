// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/interfaceLanguage.h"

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace {
// Keeps a program's interface language as a short code in its settings and turns such a code into
// installed Qt translators. installTranslations does not read the setting itself: its caller
// passes the code in. languageRow shows the stored choice but connects nothing to the list, so a
// new choice is kept only once chooseLanguage is called.
const QString languageKey = QStringLiteral("settings/language");
}  // namespace

QString chosenLanguage(const QString& program) {
  const QString language = QSettings(program, program).value(languageKey).toString();
  // Only the languages offered: anything else in the file follows the system.
  return language == QLatin1String("en") || language == QLatin1String("nl") ? language : QString();
}

void chooseLanguage(const QString& program, const QString& language) {
  QSettings(program, program).setValue(languageKey, language);
}

QStringList translationFolders() {
  // applicationDirPath needs the application object, so this must be called after that is
  // constructed.
  return {QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/trelisso/translations"))};
}

namespace {
// The first folder that loads wins. The application owns the translator, so the returned pointer
// is only for looking at; null means no folder had one.
QTranslator* loadCatalogue(QCoreApplication& app, const QLocale& locale, const QStringList& folders) {
  auto* catalogue = new QTranslator(&app);
  for (const QString& folder : folders)
    if (catalogue->load(locale, QStringLiteral("trelisso"), QStringLiteral("_"), folder)) {
      app.installTranslator(catalogue);
      return catalogue;
    }
  delete catalogue;
  return nullptr;
}
}  // namespace

QString installTranslations(QCoreApplication& app, const QString& language, const QStringList& folders) {
  const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
  // A system running in the C locale counts as English too, and so does a code QLocale does not
  // recognise.
  const bool english = locale.language() == QLocale::English || locale.language() == QLocale::C;
  const QTranslator* own = english ? nullptr : loadCatalogue(app, locale, folders);
  if (!own) {
    // The texts themselves are English; their catalogue holds only the plural forms.
    loadCatalogue(app, QLocale(QLocale::English), folders);
    return QStringLiteral("en");
  }
  // Qt's own texts: the standard buttons and the file dialog.
  auto* qt = new QTranslator(&app);
  // Without this catalogue Qt's own texts stay English while the program's remain translated.
  if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(qt);
  else
    delete qt;
  // Read from the loaded catalogue, as load may settle on a more general one than the locale asked
  // for.
  return own->language();
}

QWidget* languageRow(QWidget* parent, const QString& program, QComboBox*& combo) {
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  combo = new QComboBox(row);
  combo->setObjectName(QStringLiteral("cbLanguage"));
  combo->addItem(QCoreApplication::translate("Language", "System"), QString());
  // Each language in its own words, so a user who cannot read the other finds it.
  combo->addItem(QStringLiteral("English"), QStringLiteral("en"));
  combo->addItem(QStringLiteral("Nederlands"), QStringLiteral("nl"));
  // findData gives -1 for no match, which max turns into 0, the System entry; "nl" gives 2.
  combo->setCurrentIndex(std::max(0, combo->findData(chosenLanguage(program))));
  auto* note = new QLabel(QCoreApplication::translate("Language", "applied at the next start"), row);
  note->setObjectName(QStringLiteral("laInterfaceLanguageNote"));
  layout->addWidget(combo);
  layout->addWidget(note);
  layout->addStretch();
  return row;
}
