#include "restructure/restructure.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <vector>

#include "transcript/speakerSplit.h"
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

// Marks a turn as made by splitting and gives it the piece's times, speaker and text.
void zetStuk(const XmlTurn& t, const QString& id, const TurnPiece& stuk) {
  t.setId(id);
  t.setSequenceNr(-1);
  t.setStartTime(msTo32(stuk.st));
  t.setEndTime(msTo32(stuk.et));
  t.setSpeakerId(stuk.Sprk);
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

qsizetype aantalWoorden(const QString& tekst) {
  qsizetype n = 0;
  bool inWoord = false;
  for (const QChar c : tekst) {
    const bool wit = isWit(c);
    if (!wit && !inWoord) ++n;
    inWoord = !wit;
  }
  return n;
}

// The pieces of a turn whose recognition holds timed words get the times of their own
// words instead of a share by length: piece k takes the words that follow those of the
// pieces before it, counted in the transcription. When the user has joined or split
// words, the counts are scaled to the recognized words. The first piece keeps the turn's
// start and the last its end, so the pieces still cover the turn and no time is lost;
// times stay in order.
void tijdenUitWoorden(std::vector<TurnPiece>& stukken, const XmlWordList& woorden, qint64 begin,
                      qint64 eind) {
  const int n = woorden.count();
  if (n == 0 || begin > eind) return;
  std::vector<qint64> starts(static_cast<size_t>(n));
  std::vector<qint64> eindes(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const XmlWord w = woorden.item(i);
    starts[size_t(i)] = w.startMs();
    eindes[size_t(i)] = w.endMs();
  }
  std::vector<qsizetype> tellingen;
  qsizetype totaal = 0;
  for (const TurnPiece& s : stukken) {
    tellingen.push_back(aantalWoorden(s.Tekst));
    totaal += tellingen.back();
  }
  if (totaal == 0) return;
  qsizetype voor = 0;  // transcription words before the piece
  qint64 vorigeEind = begin;
  for (size_t k = 0; k < stukken.size(); ++k) {
    const auto index = [&](qsizetype woord) {
      return totaal == n ? woord : qsizetype(roundHalfEven(double(woord) * n / double(totaal)));
    };
    const qsizetype eerste = index(voor);
    const qsizetype laatste = index(voor + tellingen[k]) - 1;
    voor += tellingen[k];
    TurnPiece& s = stukken[k];
    if (tellingen[k] == 0 || eerste > laatste || eerste >= n) {
      s.st = s.et = vorigeEind;  // a piece without words sits where the one before ended
      continue;
    }
    s.st = std::clamp(starts[size_t(eerste)], vorigeEind, eind);
    s.et = std::clamp(eindes[size_t(std::min<qsizetype>(laatste, n - 1))], s.st, eind);
    vorigeEind = s.et;
  }
  stukken.front().st = begin;
  stukken.back().et = eind;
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
    std::vector<TurnPiece> stukken;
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
    std::vector<TurnPiece> stukken = turnPieces(spreker, tekst, begin, eind, sprekerMarks);
    if (stukken.size() < 2) continue;
    tijdenUitWoorden(stukken, t.recognition().word(), begin, eind);
    splitsingen.push_back({i, std::move(stukken)});
  }
  for (const Splitsing& s : splitsingen) {
    // The turn itself becomes the first piece; the others follow it as new turns.
    XmlTurn vorige = turns[s.turn];
    zetStuk(vorige, QStringLiteral("aangepast"), s.stukken.front());
    for (size_t j = 1; j < s.stukken.size(); ++j) {
      vorige = doc.dialogue().insertAfter(vorige);
      zetStuk(vorige, QStringLiteral("ingevoegd"), s.stukken[j]);
    }
  }
}

int glueTurnsOfOneSpeaker(TranscriptDocument& doc, int turn) {
  const std::vector<XmlTurn> turns = alleTurns(doc.dialogue());
  const size_t n = turns.size();
  std::vector<QString> sprekers;
  sprekers.reserve(n);
  for (const XmlTurn& t : turns) sprekers.push_back(t.speakerId());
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
    if (isSprekerMark(sprekerMarks, t.speakerId())) continue;
    t.setSpeakerId(defSpk);
    ++aantal;
  }
  return aantal;
}
