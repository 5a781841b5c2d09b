// SPDX-License-Identifier: GPL-3.0-or-later
// Transcript XML: read, walk every typed member, save, read again. What the corrector
// saves it must be able to open with the same turns, and saving is stable.
#include "common/errors.h"
#include "fuzzSupport.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
QString shown(const TurnWords& words) {
  QString out = QStringLiteral("");
  for (const TurnWord& w : words)
    out += QStringLiteral("%1=%2-%3@%4 ").arg(w.text).arg(w.startMs).arg(w.endMs).arg(w.probability);
  return out;
}

// Reads what the views and exports read; integer members may be absent or malformed.
void loop(const TranscriptDocument& cx) {
  const auto probeer = [](auto&& f) {
    try {
      f();
    } catch (const ConversionError&) {
    }
  };
  for (int i = 0; i < cx.speakers().count(); ++i) {
    const XmlSpeaker s = cx.speakers().speaker(i);
    (void)s.id();
    (void)s.name();
  }
  probeer([&] { (void)cx.audioFile().sampleRate(); });
  probeer([&] { (void)cx.audioFile().duration(); });
  (void)cx.audioFile().filename();
  for (int i = 0; i < cx.dialogue().count(); ++i) {
    const XmlTurn t = cx.dialogue().turn(i);
    (void)t.id();
    (void)t.speakerId();
    probeer([&] { (void)t.startTime(); });
    probeer([&] { (void)t.endTime(); });
    (void)t.transcription().utterance();
    const XmlWordList woorden = t.recognition().word();
    for (int w = 0; w < woorden.count(); ++w) {
      const XmlWord woord = woorden.item(w);
      probeer([&] { (void)woord.startMs(); });
      probeer([&] { (void)woord.prob(); });
      (void)woord.text();
      for (int a = 0; a < woord.alt().count(); ++a) (void)woord.alt().item(a);
    }
    // A turn's words read straight from its word elements time as the model times them.
    const QString text = t.transcription().utterance();
    QString model;
    QString read;
    probeer([&] {
      const QVector<TimedWord> reference = referenceWords(t);
      model = reference.isEmpty() && !t.hasTimes() ? shown({}) : shown(timedWords(text, reference, t));
    });
    probeer([&] { read = shown(retimedWords(t, text)); });
    if (!model.isNull() && read != model) fuzz::fout("a turn's words read from the file differ from the model's", read);
    // Stored words read in one walk are what reading them and checking them against the
    // text gives.
    QString stored;
    QString words;
    probeer([&] {
      const TurnWords kept = storedWords(t);
      stored = shown(wordsFitText(kept, text) ? kept : retimedWords(t, text));
    });
    probeer([&] { words = shown(transcriptionWords(t)); });
    if (!stored.isNull() && words != stored) fuzz::fout("a turn's stored words read differ from the stored ones", words);
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString in = fuzz::schrijf(QStringLiteral("in.xml"), data, size);
  const QString een = fuzz::map() + QStringLiteral("/een.xml");
  const QString twee = fuzz::map() + QStringLiteral("/twee.xml");

  TranscriptDocument cx;
  try {
    cx.load(in);
  } catch (const TrelissoError& e) {
    if (!cx.conversation().isNull() || cx.turnCount() != 0) fuzz::fout("a failed read changed the document", e.message());
    return 0;
  }
  loop(cx);
  // What was read must survive a save: the texts of every turn, and a second save of
  // the saved file changes nothing. (The first save may drop whitespace between
  // elements and turns a carriage return into LF, as XML reads every line end.)
  const QString drie = fuzz::map() + QStringLiteral("/drie.xml");
  const auto alsLf = [](QString t) {
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  };
  try {
    cx.save(een);
    TranscriptDocument tweede;
    tweede.load(een);
    if (tweede.turnCount() != cx.turnCount() || tweede.speakerCount() != cx.speakerCount())
      fuzz::fout("the saved transcript reads back with other counts");
    for (int i = 0; i < cx.turnCount(); ++i) {
      const XmlTurn a = cx.dialogue().turn(i);
      const XmlTurn b = tweede.dialogue().turn(i);
      if (alsLf(a.transcription().utterance()) != alsLf(b.transcription().utterance()) ||
          alsLf(a.speakerId()) != alsLf(b.speakerId()))
        fuzz::fout("a turn changed between saving and reading", QString::number(i + 1));
    }
    tweede.save(twee);
    TranscriptDocument derde;
    derde.load(twee);
    derde.save(drie);
  } catch (const TrelissoError& e) {
    fuzz::fout("a transcript the corrector read and saved does not read back", e.message());
  }
  if (fuzz::lees(twee) != fuzz::lees(drie)) fuzz::fout("saving a saved transcript again changes it");
  return 0;
}
