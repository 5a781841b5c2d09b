// SPDX-License-Identifier: GPL-3.0-or-later
// Both windows started in Dutch show no English: every label, button, menu, action, tab,
// list entry, column, placeholder and tooltip, the Settings tabs and the dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include "platform/interfaceLanguage.h"
#include "velomar/fakes.h"
#include "velomar/velomarWindow.h"
#include "workbench/dialogs/searchReplaceDialog.h"
#include "workbench/dialogs/speakerDialog.h"
#include "workbench/workbenchFixture.h"

namespace {
QSet<QString> wordsOf(const QString& text) {
  QSet<QString> words;
  static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
  for (const QRegularExpressionMatch& m : word.globalMatch(QString(text).remove(QLatin1Char('&'))))
    words.insert(m.captured().toLower());
  return words;
}

QString withoutKeys(QString text) {
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).section(QLatin1Char('\t'), 0, 0);
}

struct Catalogue {
  QSet<QString> sources;       // the English texts the Dutch differ from, without their & and keys
  QSet<QString> englishWords;  // the words of those texts that none of the Dutch uses
};

// Names, file types and key names stand in both languages and so are not English here.
Catalogue readCatalogue() {
  QFile file(QStringLiteral(TRELISSO_TS_FILE));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  Catalogue c;
  QSet<QString> english, dutch;
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == QLatin1String("source")) {
      source = xml.readElementText();
      english += wordsOf(source);
    } else if (xml.name() == QLatin1String("translation")) {
      const QString translated = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      dutch += wordsOf(translated);
      if (withoutKeys(translated) != withoutKeys(source)) c.sources.insert(withoutKeys(source));
    } else if (xml.name() == QLatin1String("numerusform")) {
      dutch += wordsOf(xml.readElementText());
    }
  }
  // Words of English that texts outside the catalogue would use.
  for (const char* w : {"the", "and", "with", "for", "from", "this", "that", "not", "file", "files", "turn", "turns",
                        "speaker", "speakers", "open", "save", "settings", "recording", "show", "use", "set", "none"})
    english.insert(QLatin1String(w));
  c.englishWords = english - dutch;
  return c;
}

// Controls whose entries are data, not interface text.
bool isData(const QObject* o) {
  static const QSet<QString> names{
      QStringLiteral("pbLanguage"),  // the languages by the names the recognizer's --language takes
      QStringLiteral("pbWhisper"),   // the recognizers' own names
      QStringLiteral("pbModel"),     // model names
      QStringLiteral("laTaal"),      // the language's code
      QStringLiteral("laTitle"),     // the settings file's title and author after their captions
      QStringLiteral("laAuteur"),
  };
  return names.contains(o->objectName());
}

// Every text a person sees in `root` and its children, with where it stands.
QStringList visibleTexts(const QObject& root) {
  QStringList texts;
  auto add = [&texts](const QObject* o, const QString& what, const QString& text) {
    if (!text.trimmed().isEmpty())
      texts << QStringLiteral("%1 %2 (%3): %4").arg(QLatin1String(o->metaObject()->className()), o->objectName(), what, text);
  };
  QList<QObject*> all = root.findChildren<QObject*>();
  all.prepend(const_cast<QObject*>(&root));
  for (const QObject* o : all) {
    if (isData(o)) continue;
    if (const auto* w = qobject_cast<const QWidget*>(o)) {
      add(w, QStringLiteral("tooltip"), w->toolTip());
      if (w->isWindow()) add(w, QStringLiteral("title"), w->windowTitle());
    }
    if (const auto* l = qobject_cast<const QLabel*>(o)) add(o, QStringLiteral("label"), l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(o)) add(o, QStringLiteral("button"), b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(o)) add(o, QStringLiteral("group"), g->title());
    if (const auto* m = qobject_cast<const QMenu*>(o)) add(o, QStringLiteral("menu"), m->title());
    if (const auto* e = qobject_cast<const QLineEdit*>(o)) add(o, QStringLiteral("placeholder"), e->placeholderText());
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(o))
      add(o, QStringLiteral("placeholder"), e->placeholderText());
    if (const auto* a = qobject_cast<const QAction*>(o)) {
      add(o, QStringLiteral("action"), a->text());
      add(o, QStringLiteral("action tooltip"), a->toolTip());
    }
    if (const auto* t = qobject_cast<const QTabWidget*>(o))
      for (int i = 0; i < t->count(); ++i) add(o, QStringLiteral("tab"), t->tabText(i));
    if (const auto* c = qobject_cast<const QComboBox*>(o))
      for (int i = 0; i < c->count(); ++i)
        // Each language of the program is offered in its own words.
        if (!(c->objectName() == QLatin1String("cbLanguage") && c->itemData(i).toString() == QLatin1String("en")))
          add(o, QStringLiteral("entry"), c->itemText(i));
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(o)) add(o, QStringLiteral("special"), s->specialValueText());
    if (const auto* t = qobject_cast<const QTableWidget*>(o))
      for (int i = 0; i < t->columnCount(); ++i)
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(i)) add(o, QStringLiteral("column"), h->text());
  }
  return texts;
}

QStringList englishIn(const QObject& root) {
  static const Catalogue catalogue = readCatalogue();
  QStringList left;
  for (const QString& text : visibleTexts(root)) {
    const QString shown = text.section(QStringLiteral("): "), 1);
    const QSet<QString> found = wordsOf(shown) & catalogue.englishWords;
    if (!found.isEmpty())
      left << text + QStringLiteral("   <- ") + QStringList(found.values()).join(QLatin1Char(' '));
    else if (catalogue.sources.contains(withoutKeys(shown)))
      left << text + QStringLiteral("   <- as in the catalogue's English");
  }
  return left;
}

class Dutch : public Workbench {
 public:
  static void SetUpTestSuite() {
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), QStringLiteral("nl"),
                                    {QStringLiteral(TRELISSO_QM_DIR)})
                    .startsWith(QLatin1String("nl")));
  }
  static void TearDownTestSuite() {
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }
};

TEST_F(Dutch, TrelissoShowsNoEnglish) {
  openXml(writeTranscript(QStringLiteral("gesprek.xml"), {{0, 1500, QStringLiteral("goedemorgen allemaal")},
                                                          {1500, 3000, QStringLiteral("dag")}}));
  ASSERT_TRUE(noErrors());
  trigger("miShortcuts");  // the key list is a dialog of the window's own
  get<QCheckBox>("cbExpertmode")->setChecked(true);  // its commands' texts change with it
  EXPECT_EQ(englishIn(*w), QStringList());
  EXPECT_EQ(get<QAction>("miSaveAs")->text(), QStringLiteral("XML opslaan als …"));
  // Qt's own buttons speak Dutch too.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuleren"));
}

TEST_F(Dutch, EnglishLeftIsFound) {
  QLabel english(QStringLiteral("Open the transcript"));
  english.setToolTip(QStringLiteral("Klik om de beurt af te spelen"));
  EXPECT_EQ(englishIn(english).size(), 1);
  QLabel untranslated(QStringLiteral("Import JSON"));  // only words Dutch uses too
  EXPECT_EQ(englishIn(untranslated).size(), 1);
}

TEST_F(Dutch, TrelissoDialogsShowNoEnglish) {
  SpeakerDialog speaker;
  EXPECT_EQ(englishIn(speaker), QStringList());
  SearchReplaceDialog replace;
  EXPECT_EQ(englishIn(replace), QStringList());
}

TEST_F(Dutch, MenuKeysAreUniquePerMenu) {
  QList<QWidget*> menus{w->menuBar()};
  for (QMenu* menu : w->findChildren<QMenu*>()) menus << menu;
  for (const QWidget* menu : menus) {
    QStringList keys;
    for (const QAction* a : menu->actions()) {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("&([^&])")).match(a->text());
      if (m.hasMatch()) keys << m.captured(1).toLower();
    }
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size()) << menu->objectName().toStdString() << ": "
                                                                          << keys.join(' ').toStdString();
  }
}

TEST_F(Dutch, VelomarShowsNoEnglish) {
  QStandardPaths::setTestModeEnabled(true);
  FakeCredentialStore store;
  FakeLauncher launcher;
  VelomarWindow velomar(dialogs, store, launcher, dir.filePath(QStringLiteral("Velomar")));
  EXPECT_EQ(englishIn(velomar), QStringList());
}
}  // namespace

namespace {
// The choice on each Settings tab is kept where the program reads it at its next start.
TEST_F(Dutch, LanguageChoiceIsKeptForTheNextStart) {
  QComboBox* trelisso = get<QComboBox>("cbLanguage");
  EXPECT_EQ(trelisso->currentData().toString(), QString());  // System until chosen
  trelisso->setCurrentIndex(trelisso->findData(QStringLiteral("en")));
  EXPECT_EQ(chosenLanguage(QStringLiteral("Trelisso")), QStringLiteral("en"));
  EXPECT_EQ(std::make_unique<CorrectorWindow>(dialogs, player)->findChild<QComboBox*>("cbLanguage")->currentData(),
            QStringLiteral("en"));

  FakeCredentialStore store;
  FakeLauncher launcher;
  VelomarWindow velomar(dialogs, store, launcher, dir.filePath(QStringLiteral("Velomar")));
  auto* choice = velomar.findChild<QComboBox*>("cbLanguage");
  choice->setCurrentIndex(choice->findData(QStringLiteral("nl")));
  EXPECT_EQ(chosenLanguage(QStringLiteral("Velomar")), QStringLiteral("nl"));
  EXPECT_EQ(chosenLanguage(QStringLiteral("Trelisso")), QStringLiteral("en"));  // each program its own

  // A value no Settings tab offers follows the system.
  QSettings(QStringLiteral("Velomar"), QStringLiteral("Velomar")).setValue("settings/language", "xx");
  EXPECT_EQ(chosenLanguage(QStringLiteral("Velomar")), QString());
}
}  // namespace
