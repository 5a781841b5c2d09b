#include "import/importSupport.h"

#include <QFile>
#include <QFileInfo>

#include <cstring>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/utf8Check.h"
#include "import/importers.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace importSupport {

QByteArray readWholeFile(const QString& pad, qsizetype extra) {
  QFile f(pad);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open '%1': %2").arg(pad, f.errorString()));
  QByteArray data;
  const qint64 grootte = f.size();
  if (grootte > 0 && !f.isSequential()) {
    // One allocation with room for the padding, and no copy after reading.
    data.resize(qsizetype(grootte) + extra);
    qint64 gelezen = 0;
    while (gelezen < grootte) {
      const qint64 n = f.read(data.data() + gelezen, grootte - gelezen);
      if (n <= 0) break;
      gelezen += n;
    }
    if (gelezen != grootte || !f.atEnd())
      throw FileError(QStringLiteral("Cannot read '%1': %2").arg(pad, f.errorString()));
  } else {
    data = f.readAll();
    if (f.error() != QFileDevice::NoError)
      throw FileError(QStringLiteral("Cannot read '%1': %2").arg(pad, f.errorString()));
    data.resize(data.size() + extra);
  }
  std::memset(data.data() + data.size() - extra, 0, size_t(extra));
  data.resize(data.size() - extra);  // keeps the allocation, and so the zeroed bytes
  // Recognizers write UTF-8; other text would reach the transcript as replacement
  // characters, so it is refused with the place to look at.
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
    throw FormatError(QStringLiteral("'%1', line 1: UTF-16 text; save the file as UTF-8").arg(pad));
  const QString nietUtf8 = placeOutsideUtf8(data);
  if (!nietUtf8.isEmpty())
    throw FormatError(QStringLiteral("'%1', %2: not UTF-8 text; save the file as UTF-8").arg(pad, nietUtf8));
  return data;
}

QByteArrayView withoutBom(QByteArrayView tekst) {
  return tekst.startsWith("\xEF\xBB\xBF") ? tekst.sliced(3) : tekst;
}

QString placeOf(const QString& bestand, qsizetype regel) {
  return QStringLiteral("'%1', line %2: ").arg(bestand).arg(regel);
}

void appendWord(QString& tekst, const QString& woord) {
  // tekst is always kept trimmed, so trimming the word is trimming the joined text.
  const QString w = trimText(woord);
  if (w.isEmpty()) return;
  if (!tekst.isEmpty()) tekst += QLatin1Char(' ');
  tekst += w;
}

QString nextSpeaker(const QString& spreker) {
  return spreker == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
}

void startDocument(TranscriptDocument& nieuw, const QString& bron, const QString& fnXML) {
  const QFileInfo uit(fnXML);
  if (uit.exists() && uit == QFileInfo(bron))
    throw FileError(
        QStringLiteral("'%1' is the file being imported; the transcript would overwrite it").arg(bron));
  nieuw.create(xmlNameForImport(bron));
}

void fillTurn(const XmlTurn& turn, const QString& tekst, qint64 startMs, qint64 eindMs) {
  turn.recognition().setUtterance(tekst);
  turn.transcription().setUtterance(tekst);
  turn.setStartTime(msTo32(startMs));
  turn.setEndTime(msTo32(eindMs));
}

XmlTurn makeFullTurn(TranscriptDocument& c, const QString& spreker, const QString& tekst, qint64 startMs,
                      qint64 eindMs) {
  const XmlTurn turn = c.addTurn();
  turn.setSpeakerId(spreker);
  fillTurn(turn, tekst, startMs, eindMs);
  return turn;
}

void addWord(const XmlTurn& turn, qint32 nr, const QString& woord, qint64 startMs, qint64 eindMs,
             std::optional<double> zekerheid) {
  const XmlWord w = turn.recognition().word().add();
  w.setNr(nr);
  w.setStartMs(msTo32(startMs));
  w.setEndMs(msTo32(eindMs));
  if (zekerheid) w.setProb(msTo32(roundHalfEven(*zekerheid * 100.0)));
  w.setText(woord);
}

void addSpeakers(TranscriptDocument& c, const QStringList& labels) {
  for (const QString& label : labels) {
    const XmlSpeaker s = c.speakers().add();
    s.setId(label);
    s.setName(QString());
  }
}

void saveAndHandOver(TranscriptDocument& doel, TranscriptDocument& nieuw, const QString& fnXML,
                     WhenTranscriptExists whenExists) {
  // Checked only now, with the result in hand: a source that cannot be imported is
  // reported as such, whatever is in the transcript's place.
  if (whenExists != WhenTranscriptExists::Replace && QFileInfo(fnXML).isFile()) {
    if (whenExists == WhenTranscriptExists::Refuse) throw TranscriptExists(fnXML);
    keepBackup(fnXML);
  }
  nieuw.save(fnXML);
  doel.takeDocumentFrom(nieuw);
}

}  // namespace importSupport

QString keepBackup(const QString& path) {
  const QString bak = path + QStringLiteral(".bak");
  const QString why = copyAtomically(path, bak);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot keep a copy as '%1': %2").arg(bak, why));
  return bak;
}

QString xmlNameForImport(const QString& bron) {
  static const QLatin1String woordSrt(".word.srt");
  const QString basis = bron.endsWith(woordSrt, Qt::CaseInsensitive)
                            ? bron.chopped(woordSrt.size()) + QStringLiteral(".srt")
                            : bron;
  // wavNameFor replaces the extension (or appends one) with the container's own rule.
  return wavNameFor(basis).chopped(4) + QStringLiteral(".xml");
}
