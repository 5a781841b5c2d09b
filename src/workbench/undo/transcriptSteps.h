#pragma once
#include <QString>
#include <QUndoCommand>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "transcript/transcriptDocument.h"

// What the window does after a step was undone or redone: show turn `turn` (from 0),
// and rebuild its speaker views when `speakers` is set.
using ShowAfterStep = std::function<void(int turn, bool speakers)>;

// One undo step on the open transcript. A step is made after its change was applied
// to the document, so the first redo (the one QUndoStack::push runs) does nothing;
// later undo and redo put the state back and show the turn the step concerned.
class TranscriptStep : public QUndoCommand {
 public:
  void undo() final;
  void redo() final;

 protected:
  TranscriptStep(TCXMLfile& doc, ShowAfterStep show, const QString& name);
  // Puts the state before (forward false) or after the change into the document and
  // returns the turn to show.
  virtual int apply(bool forward) = 0;
  virtual bool changesSpeakers() const { return false; }
  TCXMLfile& doc_;

 private:
  ShowAfterStep show_;
  bool pushed_ = false;
};

// The transcription (typing, a made sentence, a speaker mark) or the speaker of one
// turn. Typing steps of one visit to a turn merge into one; `visit` is -1 for a step
// that never merges.
class TurnValueStep : public TranscriptStep {
 public:
  enum class Field { Text, Speaker };
  TurnValueStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, Field field, int turn,
                QString before, QString after, int visit = -1);
  int id() const override { return visit_ >= 0 ? 1 : -1; }
  bool mergeWith(const QUndoCommand* other) override;

 protected:
  int apply(bool forward) override;

 private:
  Field field_;
  int turn_;
  QString before_;
  QString after_;
  int visit_;
};

// The times of a few neighbouring turns (a turn shift).
class TurnTimesStep : public TranscriptStep {
 public:
  struct Times {
    int turn;
    qint32 start;
    qint32 end;
  };
  TurnTimesStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, int current,
                std::vector<Times> before, std::vector<Times> after);
  // The start and end times of the turns from..to (inside the dialogue).
  static std::vector<Times> timesOf(const TCXMLfile& doc, int from, int to);

 protected:
  int apply(bool forward) override;

 private:
  int current_;
  std::vector<Times> before_;
  std::vector<Times> after_;
};

// The recording the transcript names.
class RecordingStep : public TranscriptStep {
 public:
  struct Reference {
    QString uri;
    QString filename;
  };
  // currentTurn: the window's current turn, shown again after undo and redo.
  RecordingStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, Reference before, Reference after,
                const int& currentTurn);

 protected:
  int apply(bool forward) override;

 private:
  const int& currentTurn_;
  Reference before_;
  Reference after_;
};

// A change of the whole document (restructuring, gluing, search and replace, the
// speaker table). Made before the change: it keeps a copy of the document as it was;
// undo and redo swap that copy with the open document, so each state exists once.
class DocumentStep : public TranscriptStep {
 public:
  // currentTurn: the window's current turn, which the swap sets to the turn the other
  // state had current, as far as that exists.
  DocumentStep(TCXMLfile& doc, ShowAfterStep show, const QString& name, int& currentTurn, bool speakers = false);
  // The change failed half-way: the document as it was comes back, without showing.
  void rollBack();

 protected:
  int apply(bool forward) override;
  bool changesSpeakers() const override { return speakers_; }

 private:
  int& currentTurn_;
  IXMLConversation other_;
  int otherTurn_;
  bool speakers_;
};
