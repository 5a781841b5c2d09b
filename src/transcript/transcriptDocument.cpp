#include "transcript/transcriptDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "transcript/timeCode.h"

namespace {
// Decimal text as recognizers write it, read from its bytes; anything else takes the
// road of textToDouble, with its error.
double getalUit(QByteArrayView b) {
  double v = 0;
  const char* const eind = b.data() + b.size();
  const auto r = std::from_chars(b.data(), eind, v);
  if (!b.isEmpty() && r.ec == std::errc() && r.ptr == eind && std::isfinite(v)) return v;
  return textToDouble(QString::fromUtf8(b));
}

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
  woordTurn_ = {};
  woordLijst_ = {};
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
  woordTurn_ = {};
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

TCXMLfile::WordTimes TCXMLfile::voegWoordToe(QByteArrayView woord, QByteArrayView start, QByteArrayView duur,
                                             QByteArrayView zekerheid) {
  if (!woordTurn_ || deTurn.node() != woordTurn_) {
    woordLijst_ = deTurn.recognition().word();
    woordAantal_ = woordLijst_.count();
    woordTurn_ = deTurn.node();
  }
  const qint64 s = rondAf(getalUit(start) * 1000.0);
  const qint64 d = rondAf(getalUit(duur) * 1000.0);
  const qint64 p = rondAf(getalUit(zekerheid) * 100.0);
  const WordTimes tijden{msTo32(s), msTo32(s + d)};
  const qint32 prob = msTo32(p);
  // A new word has no members yet: append them directly, straight from the bytes.
  pugi::xml_node n = woordLijst_.appendLastUnindexed();
  n.append_attribute("nr") = ++woordAantal_;
  n.append_attribute("startMs") = tijden.startMs;
  n.append_attribute("endMs") = tijden.endMs;
  n.append_attribute("prob") = prob;
  n.append_child("text").text().set(woord.data(), size_t(woord.size()));
  return tijden;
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

void TCXMLfile::adoptConversation(const IXMLConversation& conversation, int turn) {
  deConversatie = conversation;
  zetHandles();
  aantalSprekers = deSprekers.count();
  aantalTurns = deDialoog.count();
  turnNum = turn;
  keepCurrentTurnInside();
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
