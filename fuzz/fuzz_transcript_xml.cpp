// Transcript XML: read, walk every typed member, save, read again. What the corrector
// saves it must be able to open, and a second save of that changes nothing.
#include "fuzzSupport.h"
#include "transcript/errors.h"
#include "transcript/obCXML.h"

namespace {
// Reads what the views and exports read; integer members may be absent or malformed.
void loop(const TCXMLfile& cx) {
  const auto probeer = [](auto&& f) {
    try {
      f();
    } catch (const ConversionError&) {
    }
  };
  for (int i = 0; i < cx.deSprekers.count(); ++i) {
    const IXMLSpeaker s = cx.deSprekers.speaker(i);
    (void)s.id();
    (void)s.name();
  }
  probeer([&] { (void)cx.deAVfile.sampleRate(); });
  probeer([&] { (void)cx.deAVfile.duration(); });
  (void)cx.deAVfile.filename();
  for (int i = 0; i < cx.deDialoog.count(); ++i) {
    const IXMLTurn t = cx.deDialoog.turn(i);
    (void)t.id();
    (void)t.speakerId();
    probeer([&] { (void)t.startTime(); });
    probeer([&] { (void)t.endTime(); });
    (void)t.transcription().utterance();
    const IXMLWordList woorden = t.recognition().word();
    for (int w = 0; w < woorden.count(); ++w) {
      const IXMLWord woord = woorden.item(w);
      probeer([&] { (void)woord.startMs(); });
      probeer([&] { (void)woord.prob(); });
      (void)woord.text();
      for (int a = 0; a < woord.alt().count(); ++a) (void)woord.alt().item(a);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString in = fuzz::schrijf(QStringLiteral("in.xml"), data, size);
  const QString een = fuzz::map() + QStringLiteral("/een.xml");
  const QString twee = fuzz::map() + QStringLiteral("/twee.xml");

  TCXMLfile cx;
  try {
    cx.leesCXMLfile(in);
  } catch (const TrelissoError& e) {
    if (!cx.deConversatie.isNull() || cx.aantalTurns != 0) fuzz::fout("a failed read changed the document", e.message());
    return 0;
  }
  loop(cx);
  try {
    cx.schrijfCXMLfile(een);
    TCXMLfile tweede;
    tweede.leesCXMLfile(een);
    if (tweede.aantalTurns != cx.aantalTurns || tweede.aantalSprekers != cx.aantalSprekers)
      fuzz::fout("the saved transcript reads back with other counts");
    tweede.schrijfCXMLfile(twee);
  } catch (const TrelissoError& e) {
    fuzz::fout("a transcript the corrector read and saved does not read back", e.message());
  }
  // A carriage return in a text is written as it is and read as XML reads every line
  // end, as LF; that is the format's own rule, nothing else may change.
  const auto alsLf = [](QByteArray b) { return b.replace("\r\n", "\n").replace('\r', '\n'); };
  if (alsLf(fuzz::lees(een)) != alsLf(fuzz::lees(twee))) fuzz::fout("saving a saved transcript again changes it");
  return 0;
}
