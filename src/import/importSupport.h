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

// Saves the finished document under fnXML and hands it to doel.
void saveAndHandOver(TranscriptDocument& doel, TranscriptDocument& nieuw, const QString& fnXML,
                     WhenTranscriptExists whenExists);

}  // namespace importSupport
