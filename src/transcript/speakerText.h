// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QHash>
#include <QString>

#include "common/trim.h"
#include "transcript/transcriptXml.h"

// What the exports show for a turn's speakerId. A turn stores its speaker's id
// ("SP_2", or the recognizer's label "SPEAKER_00"); files written before that may hold
// the mark that opened a piece ("[SP_2 - Piet]") or the speaker text ("SP_2 - Piet").
// Stored files keep what they hold; the exports read them alike.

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

// The id a speakerId, mark or speaker text stands for: the id of the document's speaker
// it names ("[SP_2 - Piet]", "SP_2 - Piet" and "sp_2" are "SP_2"), else the text without
// brackets and before " - ". Gluing and the default speaker compare turns by it.
inline QString speakerIdOf(const QString& text, const XmlSpeakers& sprekers) {
  QString t = trimText(text);
  if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) t = trimText(t.mid(1, t.size() - 2));
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  for (int i = 0; i < n; ++i) {
    const XmlSpeaker s = sprekers.speaker(i);
    const QString id = s.id();
    if (id.isEmpty()) continue;
    if (t.compare(id, Qt::CaseInsensitive) == 0 ||
        t.compare(id + QStringLiteral(" - ") + s.name(), Qt::CaseInsensitive) == 0)
      return id;
  }
  const qsizetype streep = t.indexOf(QStringLiteral(" - "));
  return streep > 0 ? trimText(t.left(streep)) : t;
}

// Whether the speakerId names one of the document's speakers.
inline bool isKnownSpeaker(const QString& speakerId, const XmlSpeakers& sprekers) {
  const QString id = speakerIdOf(speakerId, sprekers);
  const int n = sprekers.isNull() ? 0 : sprekers.count();
  for (int i = 0; i < n; ++i)
    if (sprekers.speaker(i).id() == id && !id.isEmpty()) return true;
  return false;
}

// The speaker's name in a speaker text: what follows " - " ("SP_1 - Jan" gives "Jan"), or
// the whole text (a recognizer label, a placeholder).
inline QString speakerNameOf(const QString& speakerText) {
  const qsizetype dash = speakerText.indexOf(QLatin1String(" - "));
  return dash >= 0 ? trimText(speakerText.mid(dash + 3)) : speakerText;
}
