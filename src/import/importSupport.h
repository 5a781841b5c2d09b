// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>
#include <vector>

#include "common/trim.h"
#include "import/importers.h"
#include "transcript/transcriptXml.h"

class TranscriptDocument;

// Helpers the three importers share.
namespace importSupport {

// Whole content of a file, followed by `extra` allocated zero bytes that are not part
// of it (simdjson reads ahead). Throws FileError naming the file, and FormatError with
// the place when it is not UTF-8 text.
QByteArray readWholeFile(const QString& pad, qsizetype extra = 0);

// The text without a leading UTF-8 byte-order mark.
QByteArrayView withoutBom(QByteArrayView tekst);

// The lines of a text: LF, CR LF or a lone CR ends a line, and a break at the very end
// opens no further line. Calls f(line) for each line in order.
template <class F>
void forEachLine(QByteArrayView tekst, F&& f) {
  const char* p = tekst.data();
  const char* const eind = p + tekst.size();
  while (p < eind) {
    const char* q = p;
    while (q < eind && *q != '\n' && *q != '\r') ++q;
    f(QByteArrayView(p, q - p));
    if (q < eind && *q == '\r' && q + 1 < eind && q[1] == '\n') ++q;
    p = q + 1;
  }
}

// The message prefix that places a fault: "'talk.srt', line 12: ".
QString placeOf(const QString& bestand, qsizetype regel);

// Appends a word or text line to a turn text: a blank between, the result trimmed.
void appendWord(QString& tekst, const QString& woord);

// "A" becomes "B", anything else "A": the labels the JSON and SRT imports alternate.
QString nextSpeaker(const QString& spreker);

// Starts the document of an import in a fresh container `nieuw`: create under the
// name beside the source. Refuses an output name that is the source
// itself, which the save would overwrite.
void startDocument(TranscriptDocument& nieuw, const QString& bron, const QString& fnXML);

// Gives a turn its texts and times.
void fillTurn(const XmlTurn& turn, const QString& tekst, qint64 startMs, qint64 eindMs);

// addTurn, then speaker, texts and times; returns the new turn.
XmlTurn makeFullTurn(TranscriptDocument& c, const QString& spreker, const QString& tekst, qint64 startMs,
                      qint64 eindMs);

// Appends a recognized word with its times (and the recognizer's confidence from 0 to 1,
// stored in percent, when the format gives one) to the turn's recognition.
void addWord(const XmlTurn& turn, qint32 nr, const QString& woord, qint64 startMs, qint64 eindMs,
             std::optional<double> zekerheid);

// One speaker per recognizer label, in the order given: id the label, name empty, so
// the Speakers tab can name them.
void addSpeakers(TranscriptDocument& c, const QStringList& labels);

// A time code of a subtitle file at pos: "hh:mm:ss,zzz" or "mm:ss.zzz" (hours of any
// number of digits, a fraction of one to three digits: ",08" is 80 ms, ",5" 500 ms;
// further digits are below a millisecond and dropped). pos moves past it; none when
// there is no time code there. SRT writes the hours always (withHours), so a time line
// cut short is no time.
std::optional<qint64> readCueTime(QByteArrayView line, qsizetype& pos, bool withHours = false);

// The start and end of a cue time line "START --> END [settings]"; none when the line
// is not one.
struct CueTimes {
  qint64 startMs;
  qint64 endMs;
};
std::optional<CueTimes> readCueTimeLine(QByteArrayView line, bool withHours = false);

// The text of a subtitle line as a reader shows it: markup tags (<i>, <font ...>,
// <v Name>, <00:01.000>) and {\an8}-style blocks removed, entities (&amp;, &nbsp;,
// &#233; ...) decoded, everything else as it stands. voice, when given, receives the
// name of a <v Name> tag.
QString subtitleText(QByteArrayView line, QString* voice = nullptr);

// One cue of a subtitle or segment file, as the turns take it.
struct Cue {
  qint64 startMs;
  qint64 endMs;
  QString text;   // its lines joined with blanks
  QString label;  // the recognizer's speaker, empty when none
};

// The cues of a file, and how many had no text (they make no turn).
struct CueList {
  std::vector<Cue> cues;
  qsizetype withoutText = 0;
  void add(Cue&& cue) {
    if (cue.text.isEmpty())
      ++withoutText;
    else
      cues.push_back(std::move(cue));
  }
};

// Makes the turns of a list of cues: one turn per cue, or with gather cues gathered until
// a turn holds charLengte characters; with useSpeakers a new turn at every change of
// label, named by it (turns before the first label take it), else "A" and "B" in turn.
void cuesToTurns(TranscriptDocument& nieuw, const std::vector<Cue>& cues, bool gather,
                 const ImportOptions& options);

// The end of a cue file's import: its document made from the cues (cuesToTurns), saved
// under fnXML and handed to doel.
void saveCues(TranscriptDocument& doel, const QString& bron, const QString& fnXML, const CueList& cues, bool gather,
              const ImportOptions& options);

// "; 2 cues without text skipped" (empty for none), for an import's report; what names
// the kind ("cue", "segment").
QString skippedCues(qsizetype count, const char* what = "cue");

// Saves the finished document under fnXML and hands it to doel.
void saveAndHandOver(TranscriptDocument& doel, TranscriptDocument& nieuw, const QString& fnXML,
                     WhenTranscriptExists whenExists);

}  // namespace importSupport
