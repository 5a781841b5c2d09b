// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QUndoCommand>
#include <QtGlobal>
#include <vector>

#include "transcript/documentDelta.h"
#include "transcript/turnWords.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/undoHistory.h"

// One undo step on the open transcript. redo() applies the change (UndoHistory::push runs
// it), undo() restores what was before; both tell the session which turn to show. The
// first redo tells it as the change's own scope, later ones as a step of the history.
class TranscriptStep : public QUndoCommand {
 public:
  void undo() final;
  void redo() final;

 protected:
  TranscriptStep(TranscriptSession& session, const QString& name, ChangeScope scope);
  // Puts the state after (forward) or before the change into the document and returns
  // the turn to show.
  virtual int apply(bool forward) = 0;
  TranscriptDocument& doc() { return session_.document(); }
  TranscriptSession& session_;

 private:
  ChangeScope scope_;
  bool done_ = false;
};

// The transcription (typing, a made sentence, a speaker mark) or the speaker of one
// turn. Typing steps of one visit to a turn merge into one; `visit` is -1 for a step
// that never merges. A text step keeps the transcription's timed words of both states:
// the words after are timed when the step is made, those before are restored as stored.
class TurnValueStep : public TranscriptStep {
 public:
  enum class Field { Text, Speaker };
  TurnValueStep(TranscriptSession& session, const QString& name, Field field, int turn, QString before,
                QString after, int visit = -1);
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
  TurnWords wordsBefore_;
  TurnWords wordsAfter_;
};

// The times of a few neighbouring turns (a turn shift).
class TurnTimesStep : public TranscriptStep {
 public:
  struct Times {
    int turn;
    qint32 start;
    qint32 end;
  };
  TurnTimesStep(TranscriptSession& session, const QString& name, int current, std::vector<Times> before,
                std::vector<Times> after);
  // The start and end times of the turns from..to (inside the dialogue).
  static std::vector<Times> timesOf(const TranscriptDocument& doc, int from, int to);
  // Moves the current turn's start, end or both by ms (negative: earlier) as one step,
  // the neighbours' adjacent times following. A boundary stops at the neighbour's far
  // side, the first turn's start at 0, and a start at its own end. Nothing is pushed
  // when nothing would move.
  static void shift(TranscriptSession& session, qint64 ms, bool start, bool end);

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
  RecordingStep(TranscriptSession& session, const QString& name, Reference before, Reference after);

 protected:
  int apply(bool forward) override;

 private:
  Reference before_;
  Reference after_;
};

// A change of the whole document (restructuring, gluing, search and replace, the
// speaker table). Its first redo runs the change on the open document and keeps what
// it changed (a DocumentDelta: the turns it replaced, the speakers when they changed);
// later undo and redo swap that with the open document, so a step costs what it
// changed, not a copy of the document.
class DocumentStep : public TranscriptStep, public SizedStep {
 public:
  DocumentStep(TranscriptSession& session, const QString& name, TranscriptSession::DocumentChange change,
               ChangeScope scope);
  std::size_t memoryBytes() const override { return delta_.memoryBytes(); }
  const DocumentDelta& delta() const { return delta_; }

 protected:
  int apply(bool forward) override;

 private:
  TranscriptSession::DocumentChange change_;
  DocumentDelta delta_;
  int otherTurn_ = -1;
};
