// SPDX-License-Identifier: GPL-3.0-or-later
#include "spelling/speller.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <string>

#include "common/errors.h"
#include "common/safeWrite.h"

// Finds an installed dictionary, loads it into Hunspell with the user's own words and checks text
// against both. dictionaryFor gives the path that the constructor takes; misspelt cuts a text into
// words and asks isCorrect about the candidates. Words added by addToPersonal go into the Hunspell
// object and the personal list, from which a later Speller reads them.
QString dictionaryFor(const QString& language) {
  const QString code = language.trimmed().replace(QLatin1Char('-'), QLatin1Char('_'));
  if (code.isEmpty()) return {};
  // A bare language picks its usual country.
  QStringList names{code};
  if (code.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0) names << QStringLiteral("en_US") << QStringLiteral("en_GB");
  if (code.compare(QLatin1String("nl"), Qt::CaseInsensitive) == 0) names << QStringLiteral("nl_NL");
  // Folders are the outer loop, so a later name in an earlier folder wins over an earlier name in
  // a later folder: en_GB in the first beats en_US in the second.
  for (const QString& folder : {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
                                QStringLiteral("/usr/share/myspell/dicts")})
    for (const QString& name : names) {
      const QString base = folder + QLatin1Char('/') + name;
      if (QFileInfo::exists(base + QStringLiteral(".aff")) && QFileInfo::exists(base + QStringLiteral(".dic")))
        return base;
    }
  return {};
}

Speller::Speller(const QString& dictionary, const QString& personalList)
    : dictionary_(dictionary), personalList_(personalList) {
  const QByteArray aff = QFile::encodeName(dictionary + QStringLiteral(".aff"));
  const QByteArray dic = QFile::encodeName(dictionary + QStringLiteral(".dic"));
  // Hunspell's constructor does not report missing files, so they are checked here.
  if (!QFileInfo::exists(QString::fromLocal8Bit(aff)) || !QFileInfo::exists(QString::fromLocal8Bit(dic)))
    throw FileError(QStringLiteral("No spelling dictionary at %1 (.aff and .dic)").arg(dictionary));
  hunspell_ = std::make_unique<Hunspell>(aff.constData(), dic.constData());
  // Debian's dictionaries are UTF-8; others are read as they declare too.
  if (QString::fromLatin1(hunspell_->get_dict_encoding().c_str()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
    throw FileError(QStringLiteral("The dictionary %1 is not UTF-8").arg(dictionary));
  // A list that cannot be opened is no error: the speller then starts without own words.
  QFile list(personalList_);
  if (list.open(QIODevice::ReadOnly | QIODevice::Text))
    for (const QByteArray& line : list.readAll().split('\n'))
      if (!line.trimmed().isEmpty()) hunspell_->add(line.trimmed().toStdString());
}

// Defined here, where Hunspell is a complete type, as unique_ptr needs to delete it.
Speller::~Speller() = default;

bool Speller::isCorrect(const QString& word) const { return hunspell_->spell(word.toStdString()); }

QStringList Speller::suggestions(const QString& word) const {
  QStringList out;
  for (const std::string& s : hunspell_->suggest(word.toStdString())) out << QString::fromStdString(s);
  return out;
}

void Speller::addToPersonal(const QString& word) {
  const QString w = word.trimmed();
  if (w.isEmpty()) return;
  hunspell_->add(w.toStdString());
  QByteArray bytes;
  QFile list(personalList_);
  if (list.open(QIODevice::ReadOnly)) bytes = list.readAll();
  list.close();
  // A last line without a newline would otherwise run together with the new word.
  if (!bytes.isEmpty() && !bytes.endsWith('\n')) bytes += '\n';
  bytes += w.toUtf8() + '\n';
  const QString why = saveAtomically(personalList_, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot keep \"%1\" in %2: %3").arg(w, personalList_, why));
}

QVector<SpellingSpan> Speller::misspelt(const QString& text) const {
  QVector<SpellingSpan> out;
  const qsizetype n = text.size();
  qsizetype i = 0;
  int bracket = 0;
  while (i < n) {
    const QChar c = text.at(i);
    // Brackets are counted so that nested marks stay skipped; a stray ] does not take the count
    // below zero.
    if (c == QLatin1Char('[')) ++bracket;
    if (c == QLatin1Char(']') && bracket > 0) --bracket;
    if (!c.isLetterOrNumber()) {
      ++i;
      continue;
    }
    qsizetype end = i;
    bool digits = false;
    while (end < n) {
      const QChar d = text.at(end);
      if (d.isLetterOrNumber()) {
        digits = digits || d.isDigit();
        ++end;
      } else if ((d == QLatin1Char('\'') || d == QLatin1Char('-') || d == QChar(0x2019)) && end + 1 < n &&
                 text.at(end + 1).isLetter()) {
        // Joins only when a letter follows: "don't" is one word, "dogs'" ends before the quote,
        // and "jan-1" is checked as "jan".
        ++end;
      } else {
        break;
      }
    }
    // In "It is teh" the last word, if unknown, gives start 6 and length 3.
    if (bracket == 0 && !digits && end - i > 1 && !isCorrect(text.mid(i, end - i))) out.push_back({i, end - i});
    i = end;
  }
  return out;
}
