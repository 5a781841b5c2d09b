#include "transcript/transcriptDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "transcript/timeCode.h"

namespace {
qsizetype laatsteScheiding(const QString& pad) {
  return std::max(pad.lastIndexOf(QLatin1Char('/')), pad.lastIndexOf(QLatin1Char('\\')));
}
}  // namespace

QString folderPart(const QString& pad) {
  return pad.left(laatsteScheiding(pad) + 1);
}
QString fileNamePart(const QString& pad) {
  return pad.mid(laatsteScheiding(pad) + 1);
}

QString wavNameFor(const QString& xmlNaam) {
  const qsizetype punt = xmlNaam.lastIndexOf(QLatin1Char('.'));
  const bool heeftExtensie = punt > laatsteScheiding(xmlNaam);
  return (heeftExtensie ? xmlNaam.left(punt) : xmlNaam) + QStringLiteral(".wav");
}

TCXMLfile::TCXMLfile() = default;
TCXMLfile::~TCXMLfile() = default;

void TCXMLfile::zetHandles() {
  deSprekers = deConversatie.speakers();
  deAVfile = deConversatie.audioFile();
  deDialoog = deConversatie.dialogue();
}

void TCXMLfile::maakCXMLfile(const QString& fn) {
  if (!fn.isEmpty()) cxmlFilenaam = fn;
  deConversatie = nieuweConversatie();
  // A new document has its three parts, in the order every file keeps them.
  ensureFormatMembers(deConversatie);
  zetHandles();
  deDialoog.setLanguage(QStringLiteral("nl"));
  aantalSprekers = deSprekers.count();
  aantalTurns = deDialoog.count();
  turnNum = -1;
  const QString media = wavNameFor(cxmlFilenaam);
  deAVfile.setFilename(fileNamePart(media));
  deAVfile.setUri(folderPart(media));
  deAVfile.setSampleSize(16);
  deAVfile.setSampleRate(16000);
  deAVfile.setDuration(0);
}

void TCXMLfile::leesCXMLfile(const QString& fn) {
  const QString naam = fn.isEmpty() ? cxmlFilenaam : fn;
  if (QFileInfo::exists(naam)) {
    // Parse first: a damaged file leaves the name and the open document as they were,
    // so the next save cannot write the old document over it.
    IXMLConversation nieuw = laadConversatie(naam);
    deConversatie = nieuw;
    zetHandles();
    aantalSprekers = deSprekers.count();
    aantalTurns = deDialoog.count();
  }
  cxmlFilenaam = naam;
  if (aantalTurns <= 0) {
    turnNum = -1;
    deTurn = IXMLTurn();
  } else {
    turnNum = 0;
    deTurn = deDialoog.turn(0);
  }
}

void TCXMLfile::schrijfCXMLfile(const QString& fn) {
  if (fn.isEmpty()) return;
  ensureFormatMembers(deConversatie);
  // Write first: a failed save keeps the name the document had.
  saveConversation(deConversatie, fn);
  cxmlFilenaam = fn;
  aantalTurns = deDialoog.count();
}

void TCXMLfile::maakTurn() {
  deTurn = deDialoog.add();
  const int n = deDialoog.count();
  char id[16];
  std::snprintf(id, sizeof id, "%04d", n);
  // A new turn has no members yet: append them directly, in the order the file keeps.
  pugi::xml_node t = deTurn.node();
  t.append_attribute("id") = id;
  t.append_attribute("sequenceNr") = n;
  t.append_attribute("startTime") = 0;
  t.append_attribute("endTime") = 0;
  t.append_attribute("speakerId") = "";
  for (const char* deel : {"recognition", "transcription"}) {
    pugi::xml_node kind = t.append_child(deel);
    kind.append_attribute("id") = id;
    kind.append_child("utterance");
  }
  turnNum = n - 1;
}

IXMLWord TCXMLfile::voegWoordToe(const QString& woord, const QString& start, const QString& duur,
                                 const QString& zekerheid) {
  const IXMLWordList woorden = deTurn.recognition().word();
  const IXMLWord w = woorden.add();
  w.setNr(woorden.count());
  const qint64 s = secondenNaarMs(start);
  const qint64 d = secondenNaarMs(duur);
  const qint64 p = rondAf(textToDouble(zekerheid) * 100.0);
  w.setStartMs(msTo32(s));
  w.setEndMs(msTo32(s + d));
  w.setProb(msTo32(p));
  w.setText(woord);
  return w;
}

void TCXMLfile::takeDocumentFrom(TCXMLfile& bron) {
  cxmlFilenaam = bron.cxmlFilenaam;
  aantalSprekers = bron.aantalSprekers;
  aantalTurns = bron.aantalTurns;
  turnNum = bron.turnNum;
  deConversatie = bron.deConversatie;
  deSprekers = bron.deSprekers;
  deAVfile = bron.deAVfile;
  deDialoog = bron.deDialoog;
  deTurn = bron.deTurn;
}

void TCXMLfile::keepCurrentTurnInside() {
  const int n = deDialoog.count();
  if (n <= 0) {
    turnNum = -1;
    deTurn = IXMLTurn();
    return;
  }
  turnNum = std::clamp(turnNum, 0, n - 1);
  deTurn = deDialoog.turn(turnNum);
}
