// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QString>

#include <ostream>
#include <vector>

#include "transcript/transcriptDocument.h"

// A turn as the tests describe it: times, speaker and transcription text.
struct Rij {
  qint32 start = 0;
  qint32 eind = 0;
  QString spreker;
  QString tekst;
  bool operator==(const Rij&) const = default;
};

inline void PrintTo(const Rij& r, std::ostream* os) {
  *os << "{" << r.start << "-" << r.eind << " '" << r.spreker.toStdString() << "' \"" << r.tekst.toStdString()
      << "\"}";
}

// A new document in cx holding the given turns (made as an import makes them).
inline void bouw(TranscriptDocument& cx, const std::vector<Rij>& rijen) {
  cx.create(QStringLiteral("test.xml"));
  for (const Rij& r : rijen) {
    const XmlTurn t = cx.addTurn();
    t.setStartTime(r.start);
    t.setEndTime(r.eind);
    t.setSpeakerId(r.spreker);
    t.transcription().setUtterance(r.tekst);
    t.recognition().setUtterance(r.tekst);
  }
}

inline std::vector<Rij> rijenVan(const TranscriptDocument& cx) {
  std::vector<Rij> uit;
  for (int i = 0; i < cx.dialogue().count(); ++i) {
    const XmlTurn t = cx.dialogue().turn(i);
    uit.push_back({t.startTime(), t.endTime(), t.speakerId(), t.transcription().utterance()});
  }
  return uit;
}
