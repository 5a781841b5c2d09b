#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// Cuts one turn's text into pieces at the known speaker marks typed into it and shares
// the turn's time span over the pieces by their length.

struct TTurnRec {
  qint32 id = 0;    // 1-based number of the piece
  qint64 st = 0;    // start in ms
  qint64 et = 0;    // end in ms
  QString Sprk;     // first piece: the turn's speaker id; later pieces: the mark that opened it
  QString Tekst;    // the piece's words, normalised and trimmed
};

namespace uTussenTurns {
// The pieces of the last split.
extern std::vector<TTurnRec> tussenTurns;
// The known speaker marks, brackets included; owned by the caller, matched ignoring case.
extern const QStringList* sprekerLijst;

void splitsOpSprekers(const QString& sprekerId, const QString& tekst);
int verdeelTijden(qint64 begin, qint64 eind);
int maakTussenTurns(const QString& sprekerId, const QString& tekst, qint64 begin, qint64 eind);
}  // namespace uTussenTurns
