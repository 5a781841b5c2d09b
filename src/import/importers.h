#pragma once
#include <QString>

class TCXMLfile;

// What an import takes besides its source.
struct ImportOptions {
  int charLengte = 250;  // turn length threshold in characters (JSON, SRT)
  bool verruim = false;  // SRT: gather cues until a turn holds charLengte characters
  QString fnXML;         // where the transcript goes; empty: beside the source
};

// The recognition imports. Each builds the document aside, saves it (beside the source
// with extension ".xml", or as options.fnXML) and only then hands it to doel; on any
// failure doel and every file stay as they were.
void maakCXMLfileFromJSON(TCXMLfile& doel, const QString& fnJSON, const ImportOptions& options = {});
void maakCXMLfileFromSRT(TCXMLfile& doel, const QString& fnSRT, const ImportOptions& options = {});
void maakCXMLfileFromCTM(TCXMLfile& doel, const QString& fnCTM, const ImportOptions& options = {});

// Where an import saves beside its source: the extension replaced by ".xml";
// "talk.word.srt" gives "talk.xml" like "talk.srt".
QString xmlNameForImport(const QString& bron);
