// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcript/transcriptDocument.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>

#include "transcript/turnWords.h"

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

TranscriptDocument::TranscriptDocument() = default;
TranscriptDocument::~TranscriptDocument() = default;

void TranscriptDocument::setHandles() {
  speakers_ = conversation_.speakers();
  audioFile_ = conversation_.audioFile();
  dialogue_ = conversation_.dialogue();
}

void TranscriptDocument::create(const QString& fn) {
  if (!fn.isEmpty()) fileName_ = fn;
  conversation_ = newConversation();
  // A new document has its three parts, in the order every file keeps them.
  ensureFormatMembers(conversation_);
  setHandles();
  dialogue_.setLanguage(QStringLiteral("nl"));
  const QString media = wavNameFor(fileName_);
  audioFile_.setFilename(fileNamePart(media));
  audioFile_.setUri(folderPart(media));
  audioFile_.setSampleSize(16);
  audioFile_.setSampleRate(16000);
  audioFile_.setDuration(0);
}

void TranscriptDocument::load(const QString& fn) {
  const QString naam = fn.isEmpty() ? fileName_ : fn;
  if (QFileInfo::exists(naam)) {
    // Parse first: a damaged file leaves the name and the open document as they were,
    // so the next save cannot write the old document over it.
    XmlConversation nieuw = loadConversation(naam);
    conversation_ = nieuw;
    setHandles();
  }
  fileName_ = naam;
}

void TranscriptDocument::save(const QString& fn) {
  if (fn.isEmpty()) return;
  ensureFormatMembers(conversation_);
  // The file holds the corrected words with their times, for other tools and the next
  // opening; only turns whose text changed since their words were timed are timed again,
  // and only turns with words the recognizer heard (or another tool stored) have them.
  for (int i = 0, n = turnCount(); i < n; ++i) refreshTranscriptionWords(dialogue_.turn(i));
  // Write first: a failed save keeps the name the document had.
  saveConversation(conversation_, fn);
  fileName_ = fn;
}

XmlTurn TranscriptDocument::addTurn() {
  const XmlTurn turn = dialogue_.add();
  const int n = dialogue_.count();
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

int TranscriptDocument::turnCount() const {
  return dialogue_.isNull() ? 0 : dialogue_.count();
}

int TranscriptDocument::speakerCount() const {
  return speakers_.isNull() ? 0 : speakers_.count();
}

void TranscriptDocument::takeDocumentFrom(TranscriptDocument& bron) {
  fileName_ = bron.fileName();
  conversation_ = bron.conversation();
  speakers_ = bron.speakers();
  audioFile_ = bron.audioFile();
  dialogue_ = bron.dialogue();
}

void TranscriptDocument::adoptConversation(const XmlConversation& conversation) {
  conversation_ = conversation;
  setHandles();
}

int turnInside(const TranscriptDocument& doc, int turn) {
  const int n = doc.turnCount();
  return n <= 0 ? -1 : std::clamp(turn, 0, n - 1);
}
