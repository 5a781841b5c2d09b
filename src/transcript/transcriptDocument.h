#pragma once
#include <QString>


#include "transcript/transcriptXml.h"

// The open transcript document: creates, reads and writes it, keeps handles on its main
// nodes and its file name. Which turn is current is the window's business: core
// functions take and return turn numbers. Imports, restructuring, gluing and search and
// replace are free functions over it in the folders of those capabilities.
class TCXMLfile {
 public:
  TCXMLfile();
  ~TCXMLfile();
  TCXMLfile(const TCXMLfile&) = delete;
  TCXMLfile& operator=(const TCXMLfile&) = delete;

  QString cxmlFilenaam;  // the document's file; the one name saving and the window use
  IXMLConversation deConversatie;
  IXMLSpeakers deSprekers;
  IXMLAudioFile deAVfile;
  IXMLDialogue deDialoog;

  void maakCXMLfile(const QString& fn);
  void leesCXMLfile(const QString& fn);
  void schrijfCXMLfile(const QString& fn);
  // Appends a new, empty turn to the dialogue and returns it.
  IXMLTurn maakTurn();
  // The number of turns and of speakers the document holds now.
  int turnCount() const;
  int speakerCount() const;
  // Takes over the document of another container (one built aside by an import) with
  // its name and handles.
  void takeDocumentFrom(TCXMLfile& source);
  // Puts another document (a state kept for undo) in place of the open one; the file
  // name stays.
  void adoptConversation(const IXMLConversation& conversation);

 private:
  void zetHandles();
};

// `turn` when it names a turn of doc, otherwise the nearest one (the first or the last);
// -1 when the dialogue holds no turn.
int turnInside(const TCXMLfile& doc, int turn);

// Media path of a transcript: its extension replaced by ".wav" (or ".wav" appended).
// Both "/" and "\" separate folders, so names written on Windows read the same here.
QString wavNameFor(const QString& xmlNaam);
// The folder part of a path, with its final separator; empty when it has none.
QString folderPart(const QString& pad);
// The file-name part of a path.
QString fileNamePart(const QString& pad);
