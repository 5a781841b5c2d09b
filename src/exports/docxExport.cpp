#include "exports/docxExport.h"

#include <zip.h>

#include <QRegularExpression>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "subtitles/lineFile.h"
#include "transcript/speakerText.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace {
const char kContentTypes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char kRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

// Text as XML holds it: the markup characters escaped, and the control characters that
// XML 1.0 cannot hold at all (a recognizer label may carry them) made blanks.
void voegTekstToe(QByteArray& uit, const QString& tekst) {
  for (const QChar c : tekst) {
    switch (c.unicode()) {
      case '&':
        uit += "&amp;";
        break;
      case '<':
        uit += "&lt;";
        break;
      case '>':
        uit += "&gt;";
        break;
      case '"':
        uit += "&quot;";
        break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
          uit += ' ';
        else
          uit += QString(c).toUtf8();
    }
  }
}

// One run; a text with line breaks becomes text and breaks.
void run(QByteArray& uit, const QString& tekst, bool vet = false, int halvePunten = 0) {
  uit += "<w:r>";
  if (vet || halvePunten) {
    uit += "<w:rPr>";
    if (vet) uit += "<w:b/>";
    if (halvePunten) uit += "<w:sz w:val=\"" + QByteArray::number(halvePunten) + "\"/>";
    uit += "</w:rPr>";
  }
  const QStringList regels = QString(tekst)
                                 .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                 .split(QRegularExpression(QStringLiteral("[\\r\\n]")));
  for (qsizetype i = 0; i < regels.size(); ++i) {
    if (i > 0) uit += "<w:br/>";
    // A tab is an element of its own; as text it would count as a control character.
    const QStringList stukken = regels[i].split(QLatin1Char('\t'));
    for (qsizetype j = 0; j < stukken.size(); ++j) {
      if (j > 0) uit += "<w:tab/>";
      uit += "<w:t xml:space=\"preserve\">";
      voegTekstToe(uit, stukken[j]);
      uit += "</w:t>";
    }
  }
  uit += "</w:r>";
}

QString naamVan(const QString& sprekerTekst) {
  const qsizetype streep = sprekerTekst.indexOf(QLatin1String(" - "));
  return streep >= 0 ? trimTekst(sprekerTekst.mid(streep + 3)) : sprekerTekst;
}

QByteArray documentXml(const TCXMLfile& transcript) {
  QByteArray uit =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  uit += "<w:p>";
  run(uit, QStringLiteral("Interview ") + fileNamePart(transcript.cxmlFilenaam), true, 32);
  uit += "</w:p><w:p>";
  run(uit, QStringLiteral("Recording: ") + transcript.deAVfile.filename());
  uit += "</w:p>";
  const QHash<QString, QString> namen = speakerNamesById(transcript.deSprekers);
  const IXMLDialogue dialoog = transcript.deDialoog;
  const int n = dialoog.count();
  uit.reserve(uit.size() + qsizetype(n) * 400);
  for (int i = 0; i < n; ++i) {
    const IXMLTurn turn = dialoog.turn(i);
    const QString tekst = trimTekst(turn.transcription().utterance());
    if (tekst.isEmpty()) continue;
    uit += "<w:p>";
    run(uit, naamVan(speakerTextOf(turn.speakerId(), namen)), true);
    run(uit, QLatin1Char('\t') + msNaarTijdcode(turn.startTime()).left(8));
    uit += "</w:p><w:p>";
    run(uit, tekst);
    uit += "</w:p>";
  }
  uit += "<w:sectPr/></w:body></w:document>";
  return uit;
}

struct ZipWeg {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct BronWeg {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};

[[noreturn]] void zipFout(const char* wat, zip_error_t* fout) {
  const QString bericht = QString::fromUtf8(zip_error_strerror(fout));
  zip_error_fini(fout);
  throw TrelissoError(QStringLiteral("Cannot make the DOCX (%1): %2").arg(QLatin1String(wat), bericht));
}

// The parts zipped in memory: the file is written whole afterwards, or not at all.
QByteArray zipInGeheugen(const std::vector<std::pair<const char*, QByteArray>>& delen) {
  zip_error_t fout;
  zip_error_init(&fout);
  std::unique_ptr<zip_source_t, BronWeg> bron(zip_source_buffer_create(nullptr, 0, 0, &fout));
  if (!bron) zipFout("buffer", &fout);
  zip_source_keep(bron.get());  // it outlives the archive, which holds the result in it
  std::unique_ptr<zip_t, ZipWeg> archief(zip_open_from_source(bron.get(), ZIP_TRUNCATE, &fout));
  if (!archief) {
    zip_source_free(bron.get());  // the reference kept for the archive
    zipFout("archive", &fout);
  }
  for (const auto& [naam, inhoud] : delen) {
    zip_source_t* deel = zip_source_buffer(archief.get(), inhoud.constData(), zip_uint64_t(inhoud.size()), 0);
    if (!deel || zip_file_add(archief.get(), naam, deel, ZIP_FL_ENC_UTF_8) < 0) {
      if (deel) zip_source_free(deel);
      zipFout(naam, zip_get_error(archief.get()));
    }
  }
  if (zip_close(archief.get()) < 0) zipFout("close", zip_get_error(archief.get()));
  archief.release();  // closed

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(bron.get(), &stat) < 0 || zip_source_open(bron.get()) < 0)
    zipFout("read", zip_source_error(bron.get()));
  QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
  const zip_int64_t gelezen = zip_source_read(bron.get(), bytes.data(), stat.size);
  zip_source_close(bron.get());
  if (gelezen != zip_int64_t(stat.size)) zipFout("read", zip_source_error(bron.get()));
  return bytes;
}
}  // namespace

QByteArray maakDocx(const TCXMLfile& transcript) {
  if (transcript.deDialoog.isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  return zipInGeheugen({{"[Content_Types].xml", QByteArray(kContentTypes)},
                        {"_rels/.rels", QByteArray(kRels)},
                        {"word/document.xml", documentXml(transcript)}});
}

void writeDocx(const TCXMLfile& transcript, const QString& pad) {
  if (pad.isEmpty()) throw FileError(QStringLiteral("Cannot write a file without a name"));
  const QByteArray bytes = maakDocx(transcript);
  const QString why = saveAtomically(pad, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(pad, why));
}

QString docxNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral(".docx"));
}
