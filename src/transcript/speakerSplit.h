// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// Cuts one turn's text into pieces at the known speaker marks typed into it and shares
// the turn's time span over the pieces by their length.

struct TurnPiece {
  qint32 id = 0;  // 1-based number of the piece
  qint64 st = 0;  // start in ms
  qint64 et = 0;  // end in ms
  QString Sprk;   // first piece: the turn's speaker id; later pieces: the mark that opened it
  QString Tekst;  // the piece's words, normalised and trimmed
};

// The pieces of tekst, cut at the marks of sprekerMarks (brackets included, matched
// ignoring case); their times are not set yet.
std::vector<TurnPiece> splitAtSpeakers(const QString& sprekerId, const QString& tekst,
                                       const QStringList& sprekerMarks);
// Shares begin .. eind over the pieces by their text length; returns how many there are.
int shareTimes(std::vector<TurnPiece>& stukken, qint64 begin, qint64 eind);
// Both steps: the pieces with their times.
std::vector<TurnPiece> turnPieces(const QString& sprekerId, const QString& tekst, qint64 begin,
                                      qint64 eind, const QStringList& sprekerMarks);
