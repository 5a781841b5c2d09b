#pragma once
#include <QString>
#include <QStringList>

// The spoken languages the recognizer can be told, in display order; "---" means none.
// Builds the list anew; true when it holds entries.
bool buildLanguageList();
// The list built last (empty before the first build).
const QStringList& languageList();
// The language value to show after the language selection changed to `language`, with
// the engine selector showing `engine` ("Whisper" or "Whisperx") and `shownNow` shown.
QString languageCode(const QString& engine, const QString& language, const QString& shownNow);
