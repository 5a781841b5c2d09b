// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <memory>

class Hunspell;

// A misspelt word in a text.
struct SpellingSpan {
  qsizetype start = 0;  // from 0
  qsizetype length = 0;
};

// The Hunspell dictionary (.aff and .dic) for a language: "nl", "en", "en_US", "nl_BE"
// ...; the transcript's language or the Settings tab's choice. Looked for in the folders
// Debian installs them in; empty when there is none.
QString dictionaryFor(const QString& language);

// Checks words against one dictionary and the user's own words (one a line in
// personalList, read at start and added to by addToPersonal).
class Speller {
 public:
  // dictionary: the path without ".aff"/".dic". Throws FileError when it cannot be read.
  Speller(const QString& dictionary, const QString& personalList);
  ~Speller();
  Speller(const Speller&) = delete;
  Speller& operator=(const Speller&) = delete;

  QString dictionary() const { return dictionary_; }
  bool isCorrect(const QString& word) const;
  QStringList suggestions(const QString& word) const;
  // The word is correct from now on, here and in later runs; a list that cannot be
  // written throws FileError (the word still counts for this run).
  void addToPersonal(const QString& word);
  // The misspelt words of text: runs of letters (with ' or - inside); words with digits,
  // bracketed marks ("[SP_1 - Jan]") and single letters are left alone.
  QVector<SpellingSpan> misspelt(const QString& text) const;

 private:
  QString dictionary_;
  QString personalList_;
  std::unique_ptr<Hunspell> hunspell_;
};
