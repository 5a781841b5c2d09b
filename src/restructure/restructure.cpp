// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/restructure.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <vector>

#include "restructure/turnWordMoves.h"
#include "transcript/speakerSplit.h"
#include "transcript/speakerText.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace {
std::vector<XmlTurn> alleTurns(const XmlDialogue& dialoog) {
  const int n = dialoog.count();
  std::vector<XmlTurn> turns;
  turns.reserve(size_t(n));
  for (int i = 0; i < n; ++i) turns.push_back(dialoog.turn(i));
  return turns;
}

// Marks a turn as made by splitting and gives it the piece's times, speaker and text;
// a piece opened by a mark gets the id of the speaker the mark names.
void zetStuk(const XmlTurn& t, const QString& id, const TurnPiece& stuk, const XmlSpeakers& sprekers) {
  t.setId(id);
  t.setSequenceNr(-1);
  t.setStartTime(msTo32(stuk.st));
  t.setEndTime(msTo32(stuk.et));
  t.setSpeakerId(stuk.id > 1 ? speakerIdOf(stuk.Sprk, sprekers) : stuk.Sprk);
  t.transcription().setUtterance(stuk.Tekst);
}

bool isWit(QChar c) {
  return c.unicode() <= 0x20;
}

// tekst := tekst trimmed, a blank and erbij (already trimmed), in place: a run of
// turns of one speaker then costs the length of its text, not its square.
void plakAan(QString& tekst, const QString& erbij) {
  qsizetype eind = tekst.size();
  while (eind > 0 && isWit(tekst.at(eind - 1))) --eind;
  tekst.truncate(eind);
  qsizetype begin = 0;
  while (begin < tekst.size() && isWit(tekst.at(begin))) ++begin;
  if (begin > 0) tekst.remove(0, begin);
  tekst += QLatin1Char(' ');
  tekst += erbij;
}

bool isSprekerMark(const QStringList& lijst, const QString& tekst) {
  return lijst.contains(tekst, Qt::CaseInsensitive);
}

// Runs of blanks become one blank; tabs and other characters stay.
void enkeleSpaties(QString& t) {
  qsizetype uit = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t.at(i) == QLatin1Char(' ') && uit > 0 && t.at(uit - 1) == QLatin1Char(' ')) continue;
    t[uit++] = t.at(i);
  }
  t.truncate(uit);
}

// The pieces of a turn and their words. When the transcription's timed words are split
// among the pieces (piece k takes as many as it has spoken tokens), a turn with heard
// words gives each piece the times of its own words; the first piece keeps the turn's
// start and the last its end, so no time is lost, and times stay in order. Without
// heard words the pieces keep their share of the turn by length, and their words are
// timed again within it.
struct Stukken {
  std::vector<TurnPiece> stukken;
  std::vector<TurnWords> woorden;  // per piece; empty when the words did not divide
};

void verdeelWoorden(Stukken& s, const XmlTurn& t, qint64 begin, qint64 eind) {
  const TurnWords woorden = transcriptionWords(t);
  std::vector<qsizetype> tellingen;
  qsizetype totaal = 0;
  for (const TurnPiece& p : s.stukken) {
    tellingen.push_back(spokenTokens(p.Tekst).size());
    totaal += tellingen.back();
  }
  if (totaal != woorden.size() || woorden.isEmpty()) return;
  qsizetype voor = 0;
  for (qsizetype n : tellingen) {
    s.woorden.push_back(woorden.mid(voor, n));
    voor += n;
  }
  if (t.recognition().word().count() == 0 || begin > eind) {
    s.woorden.clear();
    return;
  }
  qint64 vorigeEind = begin;
  for (size_t k = 0; k < s.stukken.size(); ++k) {
    TurnPiece& p = s.stukken[k];
    const TurnWords& w = s.woorden[k];
    if (w.isEmpty()) {
      p.st = p.et = vorigeEind;  // a piece without words sits where the one before ended
      continue;
    }
    p.st = std::clamp(w.front().startMs, vorigeEind, eind);
    p.et = std::clamp(w.back().endMs, p.st, eind);
    vorigeEind = p.et;
  }
  s.stukken.front().st = begin;
  s.stukken.back().et = eind;
}

QString mooiTekst(const QString& oud, const QStringList& sprekers) {
  QString t = trimText(oud);
  t.replace(QLatin1Char('\n'), QLatin1Char(' '));
  t.replace(QLatin1Char('\r'), QLatin1Char(' '));
  // An ellipsis sticks to the word before it and is followed by one blank.
  t.replace(QLatin1String("... ..."), QLatin1String("... "));
  t.replace(QLatin1String(" ..."), QLatin1String("... "));
  t.replace(QLatin1String("..."), QLatin1String("... "));
  enkeleSpaties(t);
  // Known speaker marks on lines of their own. Positions are 0-based here; the search
  // goes on 4 characters after the "]", which after an insertion is the line feed behind
  // the mark and otherwise skips the three characters after a bracketed text.
  qsizetype b = t.indexOf(QLatin1Char('['));
  qsizetype e = t.indexOf(QLatin1Char(']'));
  while (b >= 0 && e > b) {
    if (isSprekerMark(sprekers, t.mid(b, e - b + 1))) {
      t.insert(e + 1, QLatin1String("\r\n"));
      t.insert(b, QLatin1String("\r\n"));
    }
    b = t.indexOf(QLatin1Char('['), e + 4);
    e = b >= 0 ? t.indexOf(QLatin1Char(']'), b) : -1;
  }
  return trimText(t);
}
}  // namespace

// ---- the operations ----

int removeEmptyTurns(TranscriptDocument& doc, int turn) {
  const std::vector<XmlTurn> turns = alleTurns(doc.dialogue());
  const size_t n = turns.size();
  // First work out every change, so that a turn without its times stops the operation
  // before anything has changed; then apply them and remove the turns in one pass.
  constexpr qint64 kOngewijzigd = std::numeric_limits<qint64>::min();
  std::vector<qint64> nieuwStart(n, kOngewijzigd), nieuwEind(n, kOngewijzigd);
  std::vector<bool> weg(n, false);
  qsizetype vorige = -1;  // the last turn that stays
  for (size_t i = 0; i < n; ++i) {
    if (!trimText(turns[i].transcription().utterance()).isEmpty()) {
      vorige = qsizetype(i);
      continue;
    }
    const qint64 begin = nieuwStart[i] != kOngewijzigd ? nieuwStart[i] : turns[i].startTime();
    const qint64 midden = roundHalfEven((double(begin) + double(turns[i].endTime())) / 2.0);
    if (vorige >= 0) nieuwEind[size_t(vorige)] = midden;
    if (i + 1 < n) nieuwStart[i + 1] = midden;
    weg[i] = true;
  }
  for (size_t i = 0; i < n; ++i) {
    if (weg[i]) continue;
    if (nieuwStart[i] != kOngewijzigd) turns[i].setStartTime(msTo32(nieuwStart[i]));
    if (nieuwEind[i] != kOngewijzigd) turns[i].setEndTime(msTo32(nieuwEind[i]));
  }
  for (size_t i = 0; i < n; ++i)
    if (weg[i]) doc.dialogue().removeItem(turns[i]);
  return turnInside(doc, turn);
}

void splitTurnsAtSpeakers(TranscriptDocument& doc, const QStringList& sprekerMarks) {
  const std::vector<XmlTurn> turns = alleTurns(doc.dialogue());
  struct Splitsing {
    size_t turn;
    Stukken stukken;
  };
  std::vector<Splitsing> splitsingen;
  for (size_t i = 0; i < turns.size(); ++i) {
    const XmlTurn& t = turns[i];
    const QString spreker = t.speakerId();
    const QString tekst = trimText(t.transcription().utterance());
    const qint64 begin = t.startTime();
    const qint64 eind = t.endTime();
    // Without a "[" there is no mark to split at; most turns end here.
    if (!tekst.contains(QLatin1Char('['))) continue;
    Stukken stukken{turnPieces(spreker, tekst, begin, eind, sprekerMarks), {}};
    if (stukken.stukken.size() < 2) continue;
    verdeelWoorden(stukken, t, begin, eind);
    splitsingen.push_back({i, std::move(stukken)});
  }
  for (const Splitsing& s : splitsingen) {
    // The turn itself becomes the first piece; the others follow it as new turns.
    const std::vector<TurnPiece>& stukken = s.stukken.stukken;
    std::vector<XmlTurn> stukTurns{turns[s.turn]};
    zetStuk(stukTurns.back(), QStringLiteral("aangepast"), stukken.front(), doc.speakers());
    for (size_t j = 1; j < stukken.size(); ++j) {
      stukTurns.push_back(doc.dialogue().insertAfter(stukTurns.back()));
      zetStuk(stukTurns.back(), QStringLiteral("ingevoegd"), stukken[j], doc.speakers());
    }
    std::vector<qint64> starts;
    for (const TurnPiece& p : stukken) starts.push_back(p.st);
    splitHeardWords(stukTurns, starts);
    for (size_t j = 0; j < stukken.size(); ++j) {
      if (!s.stukken.woorden.empty())
        writeTranscriptionWords(stukTurns[j], s.stukken.woorden[j]);
      else if (stukTurns[j].transcription().word().count() > 0) {
        writeTranscriptionWords(stukTurns[j], {});
        refreshTranscriptionWords(stukTurns[j]);
      }
    }
  }
}

int glueTurnsOfOneSpeaker(TranscriptDocument& doc, int turn) {
  const std::vector<XmlTurn> turns = alleTurns(doc.dialogue());
  const size_t n = turns.size();
  std::vector<QString> sprekers;
  sprekers.reserve(n);
  // By the speaker's id: "SP_1", "SP_1 - Jan" and "[SP_1 - Jan]" are one speaker.
  const XmlSpeakers bekend = doc.speakers();
  for (const XmlTurn& t : turns) sprekers.push_back(speakerIdOf(t.speakerId(), bekend));
  // Work out every run of one speaker first (reading all it needs), then apply.
  struct Run {
    size_t eerste;
    size_t laatste;
    qint32 eind;
    QString tekst;
  };
  std::vector<Run> runs;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    if (j < n && sprekers[j] == sprekers[i]) {
      Run r{i, i, 0, turns[i].transcription().utterance()};
      for (; j < n && sprekers[j] == sprekers[i]; ++j) {
        r.eind = turns[j].endTime();
        plakAan(r.tekst, trimText(turns[j].transcription().utterance()));
        r.laatste = j;
      }
      runs.push_back(std::move(r));
    }
    i = j;
  }
  for (const Run& r : runs) {
    const XmlTurn& doel = turns[r.eerste];
    joinTurnWords(doel, std::vector<XmlTurn>(turns.begin() + qsizetype(r.eerste) + 1,
                                             turns.begin() + qsizetype(r.laatste) + 1));
    doel.setEndTime(r.eind);
    doel.transcription().setUtterance(r.tekst);
    for (size_t k = r.eerste + 1; k <= r.laatste; ++k) doc.dialogue().removeItem(turns[k]);
  }
  return turnInside(doc, turn);
}

void tidyTurns(TranscriptDocument& doc, const QStringList& sprekerMarks) {
  const int n = doc.dialogue().count();
  for (int i = 0; i < n; ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    t.setId(QString::number(i + 1));
    t.setSequenceNr(i + 1);
    const XmlTranscription transcriptie = t.transcription();
    const QString oud = transcriptie.utterance();
    const QString nieuw = mooiTekst(oud, sprekerMarks);
    if (nieuw != oud) transcriptie.setUtterance(nieuw);
  }
}

int setDefaultSpeaker(TranscriptDocument& doc, const QStringList& sprekerMarks, const QString& defSpk) {
  int aantal = 0;
  const int n = doc.dialogue().count();
  for (int i = 0; i < n; ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    if (isSprekerMark(sprekerMarks, t.speakerId()) || isKnownSpeaker(t.speakerId(), doc.speakers())) continue;
    t.setSpeakerId(defSpk);
    ++aantal;
  }
  return aantal;
}
