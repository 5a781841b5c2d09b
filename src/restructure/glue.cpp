#include <memory>

#include "restructure/restructure.h"

namespace {
struct Woord {
  qint32 startMs, endMs, prob;
  QString prefix, postfix, nonVerbal, text;
};

// A copy of the turn in a document of its own: the turn itself is freed when it is
// removed, the copy stays readable.
IXMLTurn losseKopie(const IXMLTurn& turn) {
  auto d = std::make_shared<xmlc::Document>();
  return IXMLTurn(d, d->doc.append_copy(turn.node()));
}

// Merges turn i + 1 into turn i and removes it.
void plakVolgendeIn(TCXMLfile& cx, int i) {
  const IXMLTurn doel = cx.deDialoog.turn(i);
  const IXMLTurn weg = cx.deDialoog.turn(i + 1);
  // Read all of the absorbed turn first: a word without its numbers stops the glue
  // before either turn has changed.
  const qint32 eind = weg.endTime();
  const QString transcriptie = weg.transcription().utterance();
  const IXMLRecognition herkenning = weg.recognition();
  const QString herkend = herkenning.utterance();
  const IXMLWordList wegWoorden = herkenning.word();
  std::vector<Woord> woorden;
  woorden.reserve(size_t(wegWoorden.count()));
  for (int k = 0; k < wegWoorden.count(); ++k) {
    const IXMLWord w = wegWoorden.item(k);
    woorden.push_back({w.startMs(), w.endMs(), w.prob(), w.prefix(), w.postfix(), w.nonVerbal(), w.text()});
  }

  doel.setEndTime(eind);
  const IXMLTranscription doelTranscriptie = doel.transcription();
  doelTranscriptie.setUtterance(doelTranscriptie.utterance() + QLatin1Char(' ') + transcriptie);
  const IXMLRecognition doelHerkenning = doel.recognition();
  doelHerkenning.setUtterance(doelHerkenning.utterance() + QLatin1Char(' ') + herkend);
  const IXMLWordList doelWoorden = doelHerkenning.word();
  // The words keep the numbers of the block they came from, counted from 0.
  for (size_t k = 0; k < woorden.size(); ++k) {
    const Woord& w = woorden[k];
    cx.eenWoord = doelWoorden.add();
    cx.eenWoord.setNr(qint32(k));
    cx.eenWoord.setStartMs(w.startMs);
    cx.eenWoord.setEndMs(w.endMs);
    cx.eenWoord.setProb(w.prob);
    cx.eenWoord.setPrefix(w.prefix);
    cx.eenWoord.setPostfix(w.postfix);
    cx.eenWoord.setNonVerbal(w.nonVerbal);
    cx.eenWoord.setText(w.text);
  }

  cx.wegTurn = losseKopie(weg);
  restructure_detail::HandlesInTurns handles(cx);
  handles.turnGaatWeg(weg.node(), doel);
  cx.deDialoog.remove(i + 1);
  cx.aantalTurns = cx.deDialoog.count();
  cx.deTurn = doel;
}
}  // namespace

void TCXMLfile::GlueWithPrev() {
  // A current turn outside the list has no neighbour to glue to.
  if (turnNum <= 0 || turnNum >= deDialoog.count()) return;
  plakVolgendeIn(*this, turnNum - 1);
  --turnNum;
}

void TCXMLfile::GlueWithNext() {
  if (turnNum < 0 || turnNum >= deDialoog.count() - 1) return;
  plakVolgendeIn(*this, turnNum);
}
