#pragma once
#include <QByteArrayView>
#include <QString>

#include <string>

#include "transcript/transcriptXml.h"

// The open transcript document: creates, reads and writes it, keeps handles on its main
// nodes, its counts, its file name and the current turn the window shows. Imports,
// restructuring, gluing and search and replace are free functions over it in the
// folders of those capabilities.
class TCXMLfile {
 public:
  TCXMLfile();
  ~TCXMLfile();
  TCXMLfile(const TCXMLfile&) = delete;
  TCXMLfile& operator=(const TCXMLfile&) = delete;

  QString cxmlFilenaam;  // the document's file; the one name saving and the window use
  int aantalSprekers = 0;
  int aantalTurns = 0;
  int turnNum = 0;  // the current turn, from 0; -1 when there is none
  IXMLConversation deConversatie;
  IXMLSpeakers deSprekers;
  IXMLAudioFile deAVfile;
  IXMLDialogue deDialoog;
  IXMLTurn deTurn;  // the turn at turnNum

  void maakCXMLfile(const QString& fn);
  void leesCXMLfile(const QString& fn);
  void schrijfCXMLfile(const QString& fn);
  void maakTurn();
  // Appends a recognized word to the current turn's recognition and returns its times;
  // the texts, UTF-8 as the CTM file holds them, are decimal seconds and a confidence
  // from 0 to 1. The words of a turn reach the document together, at the next new
  // turn, word of another turn, save or hand-over.
  struct WordTimes {
    qint32 startMs;
    qint32 endMs;
  };
  WordTimes voegWoordToe(QByteArrayView woord, QByteArrayView start, QByteArrayView duur,
                         QByteArrayView zekerheid);
  // Takes over the document of another container (one built aside by an import) with
  // its name, handles, counts and current turn.
  void takeDocumentFrom(TCXMLfile& source);
  // Puts another document (a state kept for undo) in place of the open one, with turn
  // `turn` current as far as it exists; the file name stays.
  void adoptConversation(const IXMLConversation& conversation, int turn);
  // Puts the current turn back inside the dialogue after turns were removed: turnNum is
  // kept when it still names a turn, otherwise it becomes the last one; deTurn is the
  // turn at turnNum. With no turn left: -1 and none.
  void keepCurrentTurnInside();

 private:
  void zetHandles();
  void schrijfWoordenWeg();
  // The word list voegWoordToe appends to, and its length: looked up once per turn.
  pugi::xml_node woordTurn_;
  IXMLWordList woordLijst_;
  int woordAantal_ = 0;
  std::string woordXml_;  // words of woordTurn_ not yet in the document
};

// Media path of a transcript: its extension replaced by ".wav" (or ".wav" appended).
// Both "/" and "\" separate folders, so names written on Windows read the same here.
QString wavNameFor(const QString& xmlNaam);
// The folder part of a path, with its final separator; empty when it has none.
QString folderPart(const QString& pad);
// The file-name part of a path.
QString fileNamePart(const QString& pad);
