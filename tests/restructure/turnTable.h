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
inline void bouw(TCXMLfile& cx, const std::vector<Rij>& rijen) {
  cx.maakCXMLfile(QStringLiteral("test.xml"));
  for (const Rij& r : rijen) {
    cx.maakTurn();
    cx.deTurn.setStartTime(r.start);
    cx.deTurn.setEndTime(r.eind);
    cx.deTurn.setSpeakerId(r.spreker);
    cx.deTurn.transcription().setUtterance(r.tekst);
    cx.deTurn.recognition().setUtterance(r.tekst);
  }
  cx.aantalTurns = cx.deDialoog.count();
}

inline std::vector<Rij> rijenVan(const TCXMLfile& cx) {
  std::vector<Rij> uit;
  for (int i = 0; i < cx.deDialoog.count(); ++i) {
    const IXMLTurn t = cx.deDialoog.turn(i);
    uit.push_back({t.startTime(), t.endTime(), t.speakerId(), t.transcription().utterance()});
  }
  return uit;
}
