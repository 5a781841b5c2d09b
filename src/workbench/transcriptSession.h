// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "transcript/diskStamp.h"
#include "transcript/transcriptDocument.h"
#include "transcript/wordTiming.h"

class QUndoCommand;
class UndoHistory;

// What a change touched, so that each view redraws only what it shows of it.
enum class ChangeScope {
  Text,       // the current turn's transcription (typing, a sentence, a speaker mark)
  Speaker,    // the current turn's speaker
  Times,      // the current turn's times and its neighbours'
  Recording,  // the recording the transcript names
  Document,   // turns added, removed or rewritten anywhere
  Speakers,   // the speaker list, and with it any turn
};

// The open transcript as the window works on it: the document, its history of changes,
// the current turn, its file and whether it holds unsaved changes. Every change goes
// through it: the turn editor's text is stored first, the change is pushed as an undo
// step (whose redo applies it), and `changed` tells the views what to redraw.
class TranscriptSession : public QObject {
  Q_OBJECT
 public:
  explicit TranscriptSession(QObject* parent = nullptr);
  ~TranscriptSession() override;

  TranscriptDocument& document() { return *doc_; }
  const TranscriptDocument& document() const { return *doc_; }
  // Where Save writes; empty before a transcript is open.
  const QString& fileName() const { return doc_->fileName(); }
  // True once a transcript has been read; commands that need a document check it.
  bool isOpen() const { return open_; }
  void markOpen() { open_ = true; }

  // The current turn, from 0; -1 when the dialogue has none.
  int currentTurn() const { return current_; }
  // The current turn's node; null when there is none.
  XmlTurn turn() const;
  int turnCount() const;
  // Makes turn t current, kept inside the dialogue.
  void setCurrentTurn(int t);

  // What the transcript's file held when it was read or written here, so that a change
  // by another program is noticed.
  const DiskStamp& diskStamp() const { return diskStamp_; }
  void setDiskStamp(const DiskStamp& stamp) { diskStamp_ = stamp; }
  // Opened while another window or program has it open: Save does not write over it.
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

  // Unsaved: history away from the saved state, typing not yet stored, or corrections
  // restored from a recovery copy.
  bool isModified() const;
  // Typing or a restored copy made the transcript differ from its file.
  void markEdited();
  // The document as its file holds it now (saved, or freshly read).
  void markSaved();

  const UndoHistory& history() const { return *history_; }
  UndoHistory& history() { return *history_; }
  // A new document: no history, and the limits given (steps, and bytes the steps may
  // keep; 0 for none).
  void startHistory(int stepLimit, std::size_t bytesLimit = 0);

  // Called before every change: puts what the editor holds into the current turn.
  void setEditorFlush(std::function<void()> flush) { flushEditor_ = std::move(flush); }
  void flushEditor() const {
    if (flushEditor_) flushEditor_();
  }

  // One change of the whole document as one undo step named `name`. `apply` changes
  // the document, sets `turn` (the current one when called) to the turn current
  // afterwards and returns whether anything changed (no step is kept otherwise); it may
  // rename the step. A change that throws puts the document back and rethrows.
  using DocumentChange = std::function<bool(TranscriptDocument& doc, int& turn, QUndoCommand& step)>;
  void changeDocument(const QString& name, const DocumentChange& apply,
                      ChangeScope scope = ChangeScope::Document);
  // Pushes a step made by the caller; its redo applies it.
  void push(std::unique_ptr<QUndoCommand> step);

  // Undo (back) or redo one step; false when there is none.
  bool stepThroughHistory(bool back);

  // The loudness of the open recording around a turn, which times added words more
  // closely; none while no recording is at hand.
  using EnvelopeSource = std::function<std::optional<EnergyEnvelope>(qint64 fromMs, qint64 toMs)>;
  void setEnvelopeSource(EnvelopeSource source) { envelopeSource_ = std::move(source); }
  std::optional<EnergyEnvelope> envelopeFor(const XmlTurn& turn) const;

  // A step of the history put its state into the document; the views follow.
  void announce(int turn, ChangeScope scope, bool fromHistory);

 signals:
  // The document changed: turn is current now; fromHistory for an undo or redo.
  void changed(int turn, ChangeScope scope, bool fromHistory);
  void modifiedChanged(bool modified);
  // Something in the transcript changed since the last time this was emitted.
  void edited();

 private:
  void emitModified();
  std::unique_ptr<TranscriptDocument> doc_;
  UndoHistory* history_;
  std::function<void()> flushEditor_;
  EnvelopeSource envelopeSource_;
  DiskStamp diskStamp_;
  int current_ = -1;
  bool open_ = false;
  bool readOnly_ = false;
  bool edited_ = false;
  bool lastModified_ = false;
};
