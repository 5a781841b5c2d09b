// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include <optional>

struct RecognizerEngine;

// The spoken languages the recognizer can be told, in display order; "---" means none.
const QStringList& languageList();
// True when the list holds entries (the window fills its selector only then).
bool buildLanguageList();
// The language value to show after the language selection changed to `language`, with
// the engine selector showing the key `engine` and `shownNow` shown; `shownNow` for a
// key no engine has.
QString languageCode(const QString& engine, const QString& language, const QString& shownNow);

// The code the recognizer makes of a language value, or nothing when its --language
// refuses the value. Both take a code ("nl") or a name written as Python's str.title()
// writes it ("Dutch", "Haitian Creole"), nothing else: not "dutch", not "NL".
std::optional<QString> recognizerLanguageCode(const RecognizerEngine& engine, const QString& value);
// The English name of a code, with capitals ("Afrikaans"); the code itself when unknown.
QString languageName(const QString& code);
// Whether the value stands for no language at all: the recognizer then detects it.
bool isNoLanguage(const QString& value);
