// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling in the memo: misspelt words underlined, suggestions and one's own words in
// the memo's menu, the dictionary picked by the transcript's language or the Settings tab.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextCursor>

#include "spelling/speller.h"
#include "workbench/workbenchFixture.h"

namespace {
// Works the memo's spelling through the widgets a user would touch. The fixture moves the personal
// word list to Qt's test location and deletes it before and after a test. A test opens a
// transcript and compares the marked words through underlined(); menuOn() then puts the caret in a
// word and has the menu filled, leaving its actions there to be triggered.
class Spelling : public Workbench {
 protected:
  void SetUp() override {
    // Test mode must be on before the path is asked for, since writableLocation() follows it;
    // otherwise the file removed below would be the user's own list.
    QStandardPaths::setTestModeEnabled(true);
    personal = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("personal-words.txt");
    // Removed before the base set-up runs, so that a word left by a run that broke off cannot
    // suppress an underline.
    QFile::remove(personal);
    Workbench::SetUp();
  }
  void TearDown() override {
    QFile::remove(personal);
    QStandardPaths::setTestModeEnabled(false);
  }
  // Other kinds of extra selection are passed over by looking at the underline style.
  QStringList underlined() const {
    QStringList l;
    for (const QTextEdit::ExtraSelection& s : memo()->extraSelections())
      if (s.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) l << s.cursor.selectedText();
    return l;
  }
  // The menu is not popped up: emitting aboutToShow by hand makes it prepare its entries for the
  // word at the caret, which stays at the given position.
  QStringList menuOn(int position) {
    QTextCursor c = memo()->textCursor();
    c.setPosition(position);
    memo()->setTextCursor(c);
    QMenu* menu = get<QMenu>("pmTranscriptie");
    emit menu->aboutToShow();
    QStringList l;
    for (QAction* a : menu->actions())
      if (a->objectName() == "miSpellSuggestion" || a->objectName() == "miAddToDictionary") l << a->text();
    return l;
  }
  QString personal;
};
}  // namespace

TEST_F(Spelling, TheTranscriptsLanguageUnderlinesAndTheMenuMends) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "het weer is mooij vandaag"}, {1000, 2000, "Trelisso werkt"}}));
  EXPECT_EQ(underlined(), QStringList({"mooij"}));
  // Position 14 falls inside "mooij", which takes up 12 to 16, and is still inside the word once
  // it has become "mooi".
  const QStringList entries = menuOn(14);
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_TRUE(entries.contains("mooi"));
  EXPECT_EQ(entries.last(), "Add \"mooij\" to my dictionary");
  for (QAction* a : get<QMenu>("pmTranscriptie")->actions())
    if (a->text() == "mooi") a->trigger();
  EXPECT_EQ(memo()->toPlainText(), "het weer is mooi vandaag");
  EXPECT_TRUE(w->session().isModified());
  EXPECT_TRUE(menuOn(14).isEmpty());  // a word spelt right offers nothing

  // One's own word: kept in the list of the user and no longer underlined.
  trigger("miNextTurn");
  EXPECT_EQ(underlined(), QStringList({"Trelisso"}));
  menuOn(2);
  for (QAction* a : get<QMenu>("pmTranscriptie")->actions())
    if (a->objectName() == "miAddToDictionary") a->trigger();
  EXPECT_TRUE(underlined().isEmpty());
  QFile list(personal);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), "Trelisso\n");
}

TEST_F(Spelling, TheSettingsTabChoosesAnotherDictionaryOrNone) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "thank you for comming"}}));
  EXPECT_EQ(underlined(), QStringList({"thank", "you", "for", "comming"}));  // Dutch: the transcript says "nl"
  QComboBox* language = get<QComboBox>("cbSpellLanguage");
  // Looked up by the item's data, so the label and place in the list do not matter.
  language->setCurrentIndex(language->findData("en_US"));
  EXPECT_EQ(underlined(), QStringList({"comming"}));
  language->setCurrentIndex(language->findData("off"));
  EXPECT_TRUE(underlined().isEmpty());
  EXPECT_TRUE(menuOn(15).isEmpty());
}
