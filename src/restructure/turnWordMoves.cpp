#include "restructure/turnWordMoves.h"

#include <QLatin1Char>

void joinTurnWords(const XmlTurn& into, const std::vector<XmlTurn>& absorbed) {
  // Timed before any text changes, so each turn's words are those of its own text.
  TurnWords words = transcriptionWords(into);
  const XmlRecognition recognition = into.recognition();
  QString heardText = recognition.utterance().trimmed();
  const XmlWordList heard = recognition.word();
  for (const XmlTurn& t : absorbed) {
    words += transcriptionWords(t);
    const XmlRecognition from = t.recognition();
    const QString more = from.utterance().trimmed();
    if (!heardText.isEmpty() && !more.isEmpty()) heardText += QLatin1Char(' ');
    heardText += more;
    // The words keep the numbers of the block they came from, counted from 0.
    const XmlWordList list = from.word();
    for (int k = 0, n = list.count(); k < n; ++k) heard.appendCopy(list.item(k)).setNr(k);
  }
  recognition.setUtterance(heardText);
  writeTranscriptionWords(into, words);
}
