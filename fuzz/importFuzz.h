// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one check every import fuzz program makes: an import either fails with the
// program's own error, leaving no transcript and the container untouched, or saves a
// transcript that reads back with the same turns and their integer times.
#include "common/errors.h"
#include "fuzzSupport.h"
#include "import/importers.h"
#include "transcript/transcriptDocument.h"

namespace fuzz {

inline QString alsLf(QString s) {
  return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

using Importer = QString (*)(TranscriptDocument&, const QString&, const ImportOptions&);

// extra: the options besides the turn length, gathering and the output name.
inline void importeer(Importer importer, const QString& bronNaam, const uint8_t* data, size_t size,
                      int charLengte, bool verruim, ImportOptions extra = {}) {
  const QString bron = schrijf(bronNaam, data, size);
  const QString xml = map() + QStringLiteral("/uit.xml");
  weg(xml);
  TranscriptDocument doel;
  try {
    extra.charLengte = charLengte;
    extra.verruim = verruim;
    extra.fnXML = xml;
    importer(doel, bron, extra);
  } catch (const TrelissoError& e) {
    if (bestaat(xml)) fout("a failed import wrote its transcript", e.message());
    if (!doel.conversation().isNull()) fout("a failed import changed the open document", e.message());
    return;
  }
  TranscriptDocument terug;
  try {
    terug.load(xml);
    if (terug.turnCount() != doel.turnCount())
      fout("the saved transcript has another number of turns",
           QStringLiteral("%1 != %2").arg(terug.turnCount()).arg(doel.turnCount()));
    for (int i = 0; i < terug.turnCount(); ++i) {
      const XmlTurn t = terug.dialogue().turn(i);
      (void)t.startTime();
      (void)t.endTime();
      // XML reads every line end as LF; that is the format, not a loss.
      if (alsLf(t.transcription().utterance()) != alsLf(doel.dialogue().turn(i).transcription().utterance()))
        fout("a turn text changed between saving and reading", QString::number(i));
    }
  } catch (const TrelissoError& e) {
    fout("an imported transcript does not read back", e.message());
  }
}

// Options that vary with the input, so the fuzzer reaches every way of forming turns.
inline int charLengteVoor(size_t size) { return 20 + int(size * 7919 % 981); }

// The recognizer's speakers and words, on or off with the input's size.
inline ImportOptions sprekersEnWoordenVoor(size_t size) {
  ImportOptions o;
  o.useSpeakers = size % 8 >= 4;
  o.keepWords = size % 16 >= 8;
  return o;
}

}  // namespace fuzz
