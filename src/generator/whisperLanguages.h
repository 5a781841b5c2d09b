#pragma once
#include <QString>
#include <QStringList>

// The spoken languages the recognizer can be told, in display order; "---" means none.
const QStringList& languageList();
// True when the list holds entries (the window fills its selector only then).
bool buildLanguageList();
// The language value to show after the language selection changed to `language`, with
// the engine selector showing the key `engine` and `shownNow` shown; `shownNow` for a
// key no engine has.
QString languageCode(const QString& engine, const QString& language, const QString& shownNow);
