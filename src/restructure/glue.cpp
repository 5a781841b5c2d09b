#include "restructure/glue.h"

#include "transcript/transcriptDocument.h"

namespace {
struct Woord {
  qint32 startMs, endMs, prob;
  QString prefix, postfix, nonVerbal, text;
};

// Merges turn i + 1 into turn i and removes it.
void plakVolgendeIn(TranscriptDocument& cx, int i) {
  const XmlTurn doel = cx.dialogue().turn(i);
  const XmlTurn weg = cx.dialogue().turn(i + 1);
  // Read all of the absorbed turn first: a word without its numbers stops the glue
  // before either turn has changed.
  const qint32 eind = weg.endTime();
  const QString transcriptie = weg.transcription().utterance();
  const XmlRecognition herkenning = weg.recognition();
  const QString herkend = herkenning.utterance();
  const XmlWordList wegWoorden = herkenning.word();
  std::vector<Woord> woorden;
  woorden.reserve(size_t(wegWoorden.count()));
  for (int k = 0; k < wegWoorden.count(); ++k) {
    const XmlWord w = wegWoorden.item(k);
    woorden.push_back({w.startMs(), w.endMs(), w.prob(), w.prefix(), w.postfix(), w.nonVerbal(), w.text()});
  }

  doel.setEndTime(eind);
  const XmlTranscription doelTranscriptie = doel.transcription();
  doelTranscriptie.setUtterance(doelTranscriptie.utterance() + QLatin1Char(' ') + transcriptie);
  const XmlRecognition doelHerkenning = doel.recognition();
  doelHerkenning.setUtterance(doelHerkenning.utterance() + QLatin1Char(' ') + herkend);
  const XmlWordList doelWoorden = doelHerkenning.word();
  // The words keep the numbers of the block they came from, counted from 0.
  for (size_t k = 0; k < woorden.size(); ++k) {
    const Woord& w = woorden[k];
    const XmlWord nieuw = doelWoorden.add();
    nieuw.setNr(qint32(k));
    nieuw.setStartMs(w.startMs);
    nieuw.setEndMs(w.endMs);
    nieuw.setProb(w.prob);
    nieuw.setPrefix(w.prefix);
    nieuw.setPostfix(w.postfix);
    nieuw.setNonVerbal(w.nonVerbal);
    nieuw.setText(w.text);
  }

  cx.dialogue().remove(i + 1);
}
}  // namespace

int glueWithPrevious(TranscriptDocument& doc, int turn) {
  // A turn outside the list has no neighbour to glue to.
  if (turn <= 0 || turn >= doc.dialogue().count()) return turn;
  plakVolgendeIn(doc, turn - 1);
  return turn - 1;
}

int glueWithNext(TranscriptDocument& doc, int turn) {
  if (turn < 0 || turn >= doc.dialogue().count() - 1) return turn;
  plakVolgendeIn(doc, turn);
  return turn;
}
