// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <unordered_map>

#include "transcript/transcriptXml.h"

// The bytes saving writes for a document, in pieces: what comes before the dialogue's
// turns, each turn, and what comes after. A turn's piece is kept and used again while the
// turn holds the same (found by a hash of what it holds), so taking the bytes again after
// some corrections costs a walk over the turns and the writing of those that changed.
// The turns can be taken a slice at a time, so that a window stays responsive between
// slices; the pieces share their bytes (QByteArray), so they can be written out on
// another thread while the document changes on.
class DocumentBytes {
 public:
  // All at once: the document as saveConversation writes it (which declares UTF-8 as
  // that does).
  QList<QByteArray> take(const XmlConversation& conversation);

  // In slices: start, take turns until every one is taken, then finish. The turns are
  // found by their place each time, so a document changed between slices is never read
  // through a stale node; a caller that changes it in between starts again.
  void start();
  // Takes up to `count` more turns; true once every turn is taken.
  bool takeTurns(const XmlConversation& conversation, int count);
  // What comes before and after the turns, with the turns taken: the whole document.
  QList<QByteArray> finish(const XmlConversation& conversation);

  // Turns whose pieces are kept.
  int keptTurns() const { return int(turns_.size()); }
  void clear();

 private:
  struct Kept {
    QByteArray bytes;
    unsigned round;  // the last take that met the turn
  };
  std::unordered_map<std::uint64_t, Kept> turns_;  // by the hash of what the turn holds
  QList<QByteArray> pieces_;
  unsigned round_ = 0;
  int next_ = 0;  // the next turn to take; -1: the document cannot be written in pieces
};

// Writes the pieces one after the other to path through saveAtomically: a failure leaves
// the file as it was. Returns an empty text on success, otherwise the reason.
QString writePieces(const QString& path, const QList<QByteArray>& pieces);
