#pragma once
#include <QString>

class TCXMLfile;

// The recognition imports behind TCXMLfile::maakCXMLfileFromJSON/SRT/CTM, with the
// transcript saved under fnXML (the command line's --output). The document is built
// exactly as the container's own import builds it (its media reference follows the
// source) and replaces doel's document only when it has been saved; on any failure
// doel and every file stay as they were.
void importeerJSON(TCXMLfile& doel, const QString& fnJSON, const QString& fnXML);
void importeerSRT(TCXMLfile& doel, const QString& fnSRT, const QString& fnXML);
void importeerCTM(TCXMLfile& doel, const QString& fnCTM, const QString& fnXML);

// Where an import saves beside its source: the extension replaced by ".xml";
// "talk.word.srt" gives "talk.xml" like "talk.srt".
QString xmlNaamVoorImport(const QString& bron);
