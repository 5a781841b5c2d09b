#pragma once
#include <QString>
#include <QStringList>

#include <set>

#include "transcript/xmlCorrector.h"

// Owns the open transcript document: creates, reads and writes it, keeps handles on its
// main nodes, the counts and the current turn, and the options the imports and the
// restructuring use. Its import, restructuring, gluing and search operations are
// defined in the folders of those capabilities.
class TCXMLfile {
 public:
  TCXMLfile();
  ~TCXMLfile();
  TCXMLfile(const TCXMLfile&) = delete;
  TCXMLfile& operator=(const TCXMLfile&) = delete;

 private:
  std::set<QString> vind;  // turn keys of the last search and replace (sorted, no duplicates)

 public:
  QString sTinT;
  QString cxmlFilenaam;
  int aantalSprekers = 0;
  int aantalTurns = 0;
  int turnNum = 0;
  int charLengte = 250;
  QStringList lijstSprekers;
  bool verruim = false;
  IXMLConversation deConversatie;
  IXMLSpeakers deSprekers;
  IXMLSpeaker eenSpreker;
  IXMLAudioFile deAVfile;
  IXMLDialogue deDialoog;
  IXMLTurn deTurn;
  IXMLTurn wegTurn;
  IXMLTranscription deTranscriptie;
  IXMLRecognition deHerkenning;
  IXMLWordList deWoorden;
  IXMLWord eenWoord;

  // Transcript document
  void maakCXMLfile(const QString& fn);
  void leesCXMLfile(const QString& fn);
  void schrijfCXMLfile(const QString& fn);
  void maakTurn();
  // Takes over the document of another container (one built aside by an import) with
  // its name, handles, counts and current turn; options and speaker marks stay.
  void neemDocumentOver(TCXMLfile& bron);

  // Recognition import (src/import)
  void maakCXMLfileFromCTM(const QString& fnCTM);
  void maakCXMLfileFromSRT(const QString& fnSRT);
  void maakCXMLfileFromJSON(const QString& fnJSON);

  // Restructuring, gluing, search and replace (src/restructure)
  void verwijderLegeTurns();
  void maakTurnPerSpreker();
  void plakTurnsMetZelfdeSpreker();
  void mooiTurns();
  int schrijfDefaultSpreker(const QString& defSpk);
  void GlueWithPrev();
  void GlueWithNext();
  int ZoekVervang(const QString& wZoek, const QString& wVervang);

 private:
  void voegWoordToe(const QString& woord, const QString& start, const QString& duur, const QString& zekerheid);
  // The CTM import (src/import) adds its words through voegWoordToe.
  friend void importeerCTM(TCXMLfile& doel, const QString& fnCTM, const QString& fnXML);
  void zetHandles();
};

// Media path of a transcript: its extension replaced by ".wav" (or ".wav" appended).
// Both "/" and "\" separate folders, so names written on Windows read the same here.
QString wavNaamBij(const QString& xmlNaam);
// The folder part of a path, with its final separator; empty when it has none.
QString mapDeel(const QString& pad);
// The file-name part of a path.
QString naamDeel(const QString& pad);
