// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/errors.h"
#include "spelling/speller.h"

namespace {
// Checks the speller against dictionaries installed on the system, so Dutch and American English
// ones must be present for these tests to pass. This helper turns the spans that misspelt returns
// back into the words they cover. Each test keeps its personal word list in a temporary folder,
// and the list need not exist when a speller is made.
QStringList words(const QString& text, const QVector<SpellingSpan>& spans) {
  QStringList l;
  for (const SpellingSpan& s : spans) l << text.mid(s.start, s.length);
  return l;
}
}  // namespace

TEST(Speller, LanguagesFindTheSystemsDictionaries) {
  EXPECT_TRUE(dictionaryFor("nl").endsWith("/nl")) << dictionaryFor("nl").toStdString();
  EXPECT_TRUE(dictionaryFor("en").endsWith("/en_US"));
  EXPECT_TRUE(dictionaryFor("en-US").endsWith("/en_US"));
  // An unknown language gives an empty path instead of an error; it is the constructor that throws
  // when there is no dictionary at the path it gets.
  EXPECT_TRUE(dictionaryFor("xx").isEmpty());
  EXPECT_TRUE(dictionaryFor("").isEmpty());
  QTemporaryDir dir;
  EXPECT_THROW(Speller(dir.filePath("none"), dir.filePath("words.txt")), FileError);
}

TEST(Speller, MarksMisspeltWordsButNotMarksNumbersOrSingleLetters) {
  QTemporaryDir dir;
  const Speller nl(dictionaryFor("nl"), dir.filePath("words.txt"));
  // The name in the mark, the number with letters "12e", the single "x" and "zo'n" with its
  // apostrophe must all pass unreported.
  const QString text = QStringLiteral("[SP_1 - Jan] Goedemorgen, het weer is mooij vandaag; 12e x zo'n wandelinkje.");
  EXPECT_EQ(words(text, nl.misspelt(text)), QStringList({"mooij", "wandelinkje"}));
  EXPECT_TRUE(nl.suggestions("mooij").contains("mooi"));
  const Speller en(dictionaryFor("en"), dir.filePath("words.txt"));
  // "grate" is a correct word in the wrong place, so only "comming" is reported: words are checked
  // one by one, not for sense.
  const QString english = QStringLiteral("Thank you for comming, it's grate.");
  EXPECT_EQ(words(english, en.misspelt(english)), QStringList({"comming"}));
}

TEST(Speller, MyOwnWordsCountFromNowOnAndInLaterRuns) {
  QTemporaryDir dir;
  const QString list = dir.filePath("words.txt");
  {
    // The inner block ends this speller before the next one is made, so the words can reach that
    // one only through the file.
    Speller nl(dictionaryFor("nl"), list);
    EXPECT_FALSE(nl.isCorrect("Trelisso"));
    nl.addToPersonal("Trelisso");
    nl.addToPersonal("Velomar");
    EXPECT_TRUE(nl.isCorrect("Trelisso"));
  }
  const Speller later(dictionaryFor("nl"), list);
  EXPECT_TRUE(later.isCorrect("Trelisso"));
  EXPECT_TRUE(later.isCorrect("Velomar"));
  // A list in a missing folder does not stop the speller from being made; the error comes when a
  // word is to be saved. The word still counts for this speller, as the last check shows.
  Speller unwritable(dictionaryFor("nl"), dir.filePath("missing/folder/words.txt"));
  EXPECT_THROW(unwritable.addToPersonal("Woord"), FileError);
  EXPECT_TRUE(unwritable.isCorrect("Woord"));
}
