#include "transcript/transcriptDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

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
  }
  cxmlFilenaam = naam;
}

void TCXMLfile::schrijfCXMLfile(const QString& fn) {
  if (fn.isEmpty()) return;
  ensureFormatMembers(deConversatie);
  // Write first: a failed save keeps the name the document had.
  saveConversation(deConversatie, fn);
  cxmlFilenaam = fn;
}

IXMLTurn TCXMLfile::maakTurn() {
  const IXMLTurn turn = deDialoog.add();
  const int n = deDialoog.count();
  char id[16];
  std::snprintf(id, sizeof id, "%04d", n);
  // A new turn has no members yet: append them directly, in the order the file keeps.
  pugi::xml_node t = turn.node();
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
  return turn;
}

int TCXMLfile::turnCount() const {
  return deDialoog.isNull() ? 0 : deDialoog.count();
}

int TCXMLfile::speakerCount() const {
  return deSprekers.isNull() ? 0 : deSprekers.count();
}

void TCXMLfile::takeDocumentFrom(TCXMLfile& bron) {
  cxmlFilenaam = bron.cxmlFilenaam;
  deConversatie = bron.deConversatie;
  deSprekers = bron.deSprekers;
  deAVfile = bron.deAVfile;
  deDialoog = bron.deDialoog;
}

void TCXMLfile::adoptConversation(const IXMLConversation& conversation) {
  deConversatie = conversation;
  zetHandles();
}

int turnInside(const TCXMLfile& doc, int turn) {
  const int n = doc.turnCount();
  return n <= 0 ? -1 : std::clamp(turn, 0, n - 1);
}
