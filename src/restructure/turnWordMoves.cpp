// SPDX-License-Identifier: GPL-3.0-or-later
#include "restructure/turnWordMoves.h"

#include <QLatin1Char>
#include <QStringList>

// Keeps heard words and timed transcription words with their turns when turns are joined or split.
// Joining gathers the timed words turn by turn while copying heard words into the first turn, and
// writes the merged timed list last. Splitting moves heard words only and leaves the
// transcription's words to the caller.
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

void splitHeardWords(const std::vector<XmlTurn>& pieces, const std::vector<qint64>& starts) {
  const XmlWordList heard = pieces.front().recognition().word();
  const int n = heard.count();
  if (n == 0) return;
  std::vector<XmlWord> words;
  words.reserve(size_t(n));
  // Collected before the loop below removes items from the list, which would shift the indexes.
  for (int i = 0; i < n; ++i) words.push_back(heard.item(i));
  std::vector<QStringList> texts(pieces.size());
  size_t k = 0;
  for (const XmlWord& w : words) {
    // k only moves forward, so the words are expected in time order. With starts 0 and 1000, a
    // word from 900 to 1200 has its middle at 1050 and goes to the second piece.
    const qint64 middle = (qint64(w.startMs()) + w.endMs()) / 2;
    while (k + 1 < pieces.size() && middle >= starts[k + 1]) ++k;
    texts[k] << w.text();
    if (k == 0) continue;
    pieces[k].recognition().word().appendCopy(w);
    heard.removeItem(w);
  }
  for (size_t j = 0; j < pieces.size(); ++j) pieces[j].recognition().setUtterance(texts[j].join(QLatin1Char(' ')));
}
