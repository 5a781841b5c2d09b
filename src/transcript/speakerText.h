#pragma once
#include <QHash>
#include <QString>

#include "common/trim.h"
#include "transcript/transcriptXml.h"

// What the exports show for a turn's speakerId. Splitting at speaker marks stores the
// mark that opened a piece with its brackets ("[SP_2 - Piet]"), the speaker menus store
// the speaker text ("SP_2 - Piet") and an import stores the recognizer's label
// ("SPEAKER_00"). Stored files keep what they hold; the exports read them alike.

// The names of the document's speakers by id; a speaker without a name is left out.
inline QHash<QString, QString> speakerNamesById(const XmlSpeakers& sprekers) {
  QHash<QString, QString> namen;
  if (sprekers.isNull()) return namen;
  const int n = sprekers.count();
  for (int i = 0; i < n; ++i) {
    const XmlSpeaker s = sprekers.speaker(i);
    const QString naam = s.name();
    if (!naam.isEmpty() && !s.id().isEmpty()) namen.insert(s.id(), naam);
  }
  return namen;
}

// The speaker text "code - name" of a speakerId: a whole bracketed mark loses its
// brackets, and a bare code of a named speaker (a recognizer label named in the
// Speakers tab) gets its name; anything else stays as it is.
inline QString speakerTextOf(const QString& speakerId, const QHash<QString, QString>& namen = {}) {
  const QString id = trimText(speakerId);
  if (id.size() >= 2 && id.startsWith(QLatin1Char('[')) && id.endsWith(QLatin1Char(']')) &&
      id.indexOf(QLatin1Char(']')) == id.size() - 1)
    return trimText(id.mid(1, id.size() - 2));
  if (const auto it = namen.constFind(speakerId); it != namen.constEnd())
    return speakerId + QStringLiteral(" - ") + *it;
  return speakerId;
}

// The speaker's name in a speaker text: what follows " - " ("SP_1 - Jan" gives "Jan"), or
// the whole text (a recognizer label, a placeholder).
inline QString speakerNameOf(const QString& speakerText) {
  const qsizetype dash = speakerText.indexOf(QLatin1String(" - "));
  return dash >= 0 ? trimText(speakerText.mid(dash + 3)) : speakerText;
}
