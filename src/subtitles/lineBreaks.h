// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

// The display lines of a cue's words (each may carry the punctuation standing after it):
// as few lines as the words need at maxChars a line (a word alone may be longer), and of
// the ways to break into that many the most even, the upper line not longer than the
// lower where it can be, a line ending at punctuation preferred and no line ending on an
// article, a preposition or a conjunction of the language (Dutch and English; other
// languages are broken by balance alone).
QStringList balancedLines(const QStringList& words, int maxChars, QStringView language);

// "nl" or "en" for a transcript's language given as a code ("nl-NL") or a name ("Dutch");
// empty for other languages.
QString lineBreakLanguage(QStringView language);
// Whether a word ends a sentence (".", "!", "?", "…") or a clause (",", ";", ":", a dash),
// closing quotes and brackets aside.
bool endsSentence(QStringView word);
bool endsClause(QStringView word);
// Whether word (any letter case, punctuation aside) is one a line should not end on.
bool bindsToNext(QStringView word, QStringView language);
