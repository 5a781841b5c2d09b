#include "workbench/undo/transcriptSteps.h"

#include <algorithm>
#include <utility>

TranscriptStep::TranscriptStep(TCXMLfile& doc, ShowAfterStep show, const QString& name)
    : doc_(doc), show_(std::move(show)) {
  setText(name);
}

void TranscriptStep::undo() {
  const int turn = apply(false);
  if (show_) show_(turn, changesSpeakers());
}

void TranscriptStep::redo() {
  // The change is in the document already when the step is pushed.
  if (!pushed_) {
    pushed_ = true;
    return;
  }
  const int turn = apply(true);
  if (show_) show_(turn, changesSpeakers());
}

namespace {
// A turn the step recorded; the dialogue holds it again whenever the step is undone
// or redone in order.
IXMLTurn turnAt(const TCXMLfile& doc, int turn) {
  return turn >= 0 && turn < doc.deDialoog.count() ? doc.deDialoog.turn(turn) : IXMLTurn();
}
}  // namespace

TurnValueStep::TurnValueStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, Field field, int turn,
                             QString before, QString after, int visit)
    : TranscriptStep(doc, std::move(show), name),
      field_(field),
      turn_(turn),
      before_(std::move(before)),
      after_(std::move(after)),
      visit_(visit) {}

bool TurnValueStep::mergeWith(const QUndoCommand* other) {
  const auto* next = dynamic_cast<const TurnValueStep*>(other);
  if (!next || visit_ < 0 || next->visit_ != visit_ || next->turn_ != turn_ || next->field_ != field_)
    return false;
  after_ = next->after_;
  // Typed and typed away again: no step.
  setObsolete(after_ == before_);
  return true;
}

int TurnValueStep::apply(bool forward) {
  if (const IXMLTurn t = turnAt(doc_, turn_); !t.isNull()) {
    const QString& waarde = forward ? after_ : before_;
    if (field_ == Field::Text)
      t.transcription().setUtterance(waarde);
    else
      t.setSpeakerId(waarde);
  }
  return turn_;
}

TurnTimesStep::TurnTimesStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, int current,
                             std::vector<Times> before, std::vector<Times> after)
    : TranscriptStep(doc, std::move(show), name),
      current_(current),
      before_(std::move(before)),
      after_(std::move(after)) {}

std::vector<TurnTimesStep::Times> TurnTimesStep::timesOf(const TCXMLfile& doc, int from, int to) {
  std::vector<Times> times;
  const int n = doc.deDialoog.isNull() ? 0 : doc.deDialoog.count();
  for (int i = std::max(from, 0); i <= std::min(to, n - 1); ++i) {
    const IXMLTurn t = doc.deDialoog.turn(i);
    times.push_back({i, t.startTime(), t.endTime()});
  }
  return times;
}

int TurnTimesStep::apply(bool forward) {
  for (const Times& t : forward ? after_ : before_) {
    if (const IXMLTurn turn = turnAt(doc_, t.turn); !turn.isNull()) {
      turn.setStartTime(t.start);
      turn.setEndTime(t.end);
    }
  }
  return current_;
}

RecordingStep::RecordingStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, Reference before,
                             Reference after, const int& currentTurn)
    : TranscriptStep(doc, std::move(show), name),
      currentTurn_(currentTurn),
      before_(std::move(before)),
      after_(std::move(after)) {}

int RecordingStep::apply(bool forward) {
  const Reference& r = forward ? after_ : before_;
  doc_.deAVfile.setUri(r.uri);
  doc_.deAVfile.setFilename(r.filename);
  return currentTurn_;
}

DocumentStep::DocumentStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, int& currentTurn,
                           bool speakers)
    : TranscriptStep(doc, std::move(show), name),
      currentTurn_(currentTurn),
      other_(copyConversation(doc.deConversatie)),
      otherTurn_(currentTurn),
      speakers_(speakers) {}

int DocumentStep::apply(bool) {
  IXMLConversation open = doc_.deConversatie;
  const int openTurn = currentTurn_;
  doc_.adoptConversation(other_);
  currentTurn_ = turnInside(doc_, otherTurn_);
  other_ = std::move(open);
  otherTurn_ = openTurn;
  return currentTurn_;
}

void DocumentStep::rollBack() {
  apply(false);
}
