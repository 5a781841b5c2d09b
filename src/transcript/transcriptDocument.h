// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>


#include "transcript/transcriptXml.h"

// The open transcript document: creates, reads and writes it, keeps handles on its main
// nodes and its file name. Which turn is current is the window's business: core
// functions take and return turn numbers. Imports, restructuring, gluing and search and
// replace are free functions over it in the folders of those capabilities.
class TranscriptDocument {
 public:
  TranscriptDocument();
  ~TranscriptDocument();
  TranscriptDocument(const TranscriptDocument&) = delete;
  TranscriptDocument& operator=(const TranscriptDocument&) = delete;

  // The document's file: the one name saving and the window use.
  const QString& fileName() const { return fileName_; }
  void setFileName(const QString& name) { fileName_ = name; }
  // Handles on the main nodes; writing through one changes the document.
  const XmlConversation& conversation() const { return conversation_; }
  const XmlSpeakers& speakers() const { return speakers_; }
  const XmlAudioFile& audioFile() const { return audioFile_; }
  const XmlDialogue& dialogue() const { return dialogue_; }

  // A new document named fn (kept when empty), with a recording named after it.
  void create(const QString& fn);
  // Reads fn (the document's own file when empty); a file that does not exist leaves
  // the document as it is. Throws on a damaged file, leaving name and document alone.
  void load(const QString& fn);
  // Writes the document to fn, which becomes its name once written.
  void save(const QString& fn);
  // Appends a new, empty turn to the dialogue and returns it.
  XmlTurn addTurn();
  // The number of turns and of speakers the document holds now.
  int turnCount() const;
  int speakerCount() const;
  // Takes over the document of another container (one built aside by an import) with
  // its name and handles.
  void takeDocumentFrom(TranscriptDocument& source);
  // Puts another document (a state kept for undo) in place of the open one; the file
  // name stays.
  void adoptConversation(const XmlConversation& conversation);

 private:
  void setHandles();
  QString fileName_;
  XmlConversation conversation_;
  XmlSpeakers speakers_;
  XmlAudioFile audioFile_;
  XmlDialogue dialogue_;
};

// `turn` when it names a turn of doc, otherwise the nearest one (the first or the last);
// -1 when the dialogue holds no turn.
int turnInside(const TranscriptDocument& doc, int turn);

// Media path of a transcript: its extension replaced by ".wav" (or ".wav" appended).
// Both "/" and "\" separate folders, so names written on Windows read the same here.
QString wavNameFor(const QString& xmlNaam);
// The folder part of a path, with its final separator; empty when it has none.
QString folderPart(const QString& pad);
// The file-name part of a path.
QString fileNamePart(const QString& pad);
