// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/undo/transcriptSteps.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "transcript/timeCode.h"

TranscriptStep::TranscriptStep(TranscriptSession& session, const QString& name, ChangeScope scope)
    : session_(session), scope_(scope) {
  setText(name);
}

void TranscriptStep::undo() {
  session_.announce(apply(false), scope_, true);
}

void TranscriptStep::redo() {
  const int turn = apply(true);
  // apply() marks a step obsolete when its change did nothing; the session then hears nothing and
  // the undo stack drops the step.
  if (isObsolete()) return;
  session_.announce(turn, scope_, std::exchange(done_, true));
}

namespace {
// A turn the step recorded; the dialogue holds it again whenever the step is undone
// or redone in order.
XmlTurn turnAt(const TranscriptDocument& doc, int turn) {
  return turn >= 0 && turn < doc.dialogue().count() ? doc.dialogue().turn(turn) : XmlTurn();
}
}  // namespace

TurnValueStep::TurnValueStep(TranscriptSession& session, const QString& name, Field field, int turn,
                             QString before, QString after, int visit)
    : TranscriptStep(session, name, field == Field::Text ? ChangeScope::Text : ChangeScope::Speaker),
      field_(field),
      turn_(turn),
      before_(std::move(before)),
      after_(std::move(after)),
      visit_(visit) {
  if (field_ != Field::Text) return;
  if (const XmlTurn t = turnAt(doc(), turn_); !t.isNull()) {
    wordsBefore_ = storedWords(t);
    const std::optional<EnergyEnvelope> envelope = session.envelopeFor(t);
    wordsAfter_ = wordsToStore(t, after_, envelope ? &*envelope : nullptr);
  }
}

bool TurnValueStep::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const TurnValueStep*>(other);
  if (!next || visit_ < 0 || next->visit_ != visit_ || next->turn_ != turn_ || next->field_ != field_)
    return false;
  after_ = next->after_;
  wordsAfter_ = next->wordsAfter_;
  // Typed and typed away again: no step.
  setObsolete(after_ == before_);
  return true;
}

int TurnValueStep::apply(bool forward) {
  if (const XmlTurn t = turnAt(doc(), turn_); !t.isNull()) {
    const QString& waarde = forward ? after_ : before_;
    if (field_ == Field::Text) {
      t.transcription().setUtterance(waarde);
      writeTranscriptionWords(t, forward ? wordsAfter_ : wordsBefore_);
    } else
      t.setSpeakerId(waarde);
  }
  return turn_;
}

TurnTimesStep::TurnTimesStep(TranscriptSession& session, const QString& name, int current,
                             std::vector<Times> before, std::vector<Times> after)
    : TranscriptStep(session, name, ChangeScope::Times),
      current_(current),
      before_(std::move(before)),
      after_(std::move(after)) {}

std::vector<TurnTimesStep::Times> TurnTimesStep::timesOf(const TranscriptDocument& doc, int from, int to) {
  std::vector<Times> times;
  const int n = doc.dialogue().isNull() ? 0 : doc.dialogue().count();
  // Both ends are clamped: with 5 turns, -1..7 gives turns 0 to 4. A null dialogue or a reversed
  // range gives an empty list.
  for (int i = std::max(from, 0); i <= std::min(to, n - 1); ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    times.push_back({i, t.startTime(), t.endTime()});
  }
  return times;
}

void TurnTimesStep::shift(TranscriptSession& session, qint64 s, bool start, bool end) {
  const int n = session.turnCount();
  const int t = session.currentTurn();
  if (t < 0 || t >= n) return;
  const XmlTurn turn = session.document().dialogue().turn(t);
  // A boundary moves no further than its neighbour's far side (so the neighbour is left
  // with no time, not less), the first turn not before the recording starts, and a
  // turn's start not past its own end: no time goes negative or backwards.
  const qint64 from = turn.startTime();
  const qint64 to = turn.endTime();
  qint64 lowest = std::numeric_limits<qint32>::min();
  qint64 highest = std::numeric_limits<qint32>::max();
  if (start) {
    lowest = std::max(lowest, (t > 0 ? qint64(session.document().dialogue().turn(t - 1).startTime()) : 0) - from);
    if (!end) highest = std::min(highest, to - from);
  }
  if (end) {
    if (t < n - 1) highest = std::min(highest, qint64(session.document().dialogue().turn(t + 1).endTime()) - to);
    if (!start) lowest = std::max(lowest, from - to);
  }
  s = std::clamp<qint64>(s, std::min<qint64>(lowest, 0), std::max<qint64>(highest, 0));
  // A time the document cannot hold stops before anything moves.
  const qint32 newStart = msTo32(from + (start ? s : 0));
  const qint32 newEnd = msTo32(to + (end ? s : 0));
  if (s == 0) return;
  const auto before = timesOf(session.document(), t - 1, t + 1);
  auto after = before;
  // The neighbours follow: no gap or overlap opens between them.
  for (Times& x : after) {
    if (start && x.turn == t) x.start = newStart;
    if (start && x.turn == t - 1) x.end = newStart;
    if (end && x.turn == t) x.end = newEnd;
    if (end && x.turn == t + 1) x.start = newEnd;
  }
  const QString name = QCoreApplication::translate("TurnShiftPanel", "Turn shift %1%2 ms").arg(s > 0 ? "+" : "").arg(s);
  session.push(std::make_unique<TurnTimesStep>(session, name, t, before, std::move(after)));
}

int TurnTimesStep::apply(bool forward) {
  for (const Times& t : forward ? after_ : before_) {
    if (const XmlTurn turn = turnAt(doc(), t.turn); !turn.isNull()) {
      turn.setStartTime(t.start);
      turn.setEndTime(t.end);
    }
  }
  return current_;
}

RecordingStep::RecordingStep(TranscriptSession& session, const QString& name, Reference before, Reference after)
    : TranscriptStep(session, name, ChangeScope::Recording), before_(std::move(before)), after_(std::move(after)) {}

int RecordingStep::apply(bool forward) {
  const Reference& r = forward ? after_ : before_;
  doc().audioFile().setUri(r.uri);
  doc().audioFile().setFilename(r.filename);
  // No turn belongs to this change, so the view stays where it is.
  return session_.currentTurn();
}

DocumentStep::DocumentStep(TranscriptSession& session, const QString& name,
                           TranscriptSession::DocumentChange change, ChangeScope scope)
    : TranscriptStep(session, name, scope), change_(std::move(change)) {}

int DocumentStep::apply(bool) {
  if (change_) {
    // The first redo: the state before is kept aside while the change runs on the open
    // document. Half a change is no state to go on from: it is put back.
    const TranscriptSession::DocumentChange change = std::exchange(change_, nullptr);
    const XmlConversation before = copyConversation(doc().conversation());
    otherTurn_ = session_.currentTurn();
    int turn = otherTurn_;
    bool changed = false;
    try {
      changed = change(doc(), turn, *this);
    } catch (...) {
      doc().adoptConversation(before);
      throw;
    }
    if (!changed) {
      setObsolete(true);
      return otherTurn_;
    }
    delta_ = DocumentDelta::between(before, doc().conversation());
    return turn;
  }
  const int openTurn = session_.currentTurn();
  const int turn = otherTurn_;
  delta_.swapInto(doc());
  otherTurn_ = openTurn;
  return turn;
}
