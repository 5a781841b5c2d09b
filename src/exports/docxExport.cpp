// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/docxExport.h"

#include <zip.h>

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/twoCores.h"
#include "exports/deflatePieces.h"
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

// One run of text: line breaks (CR LF, CR or LF) become breaks and tabs tab elements;
// the markup characters are escaped, and the characters XML 1.0 cannot hold at all (a
// recognizer label may carry them) become blanks. One pass over the UTF-8 bytes: an
// export of hours of speech makes hundreds of thousands of runs.
void run(QByteArray& uit, QByteArrayView utf8, bool vet = false, int halvePunten = 0) {
  uit += "<w:r>";
  if (vet || halvePunten) {
    uit += "<w:rPr>";
    if (vet) uit += "<w:b/>";
    if (halvePunten) uit += "<w:sz w:val=\"" + QByteArray::number(halvePunten) + "\"/>";
    uit += "</w:rPr>";
  }
  static constexpr char kOpen[] = "<w:t xml:space=\"preserve\">";
  uit += kOpen;
  const char* p = utf8.data();
  const char* const eind = p + utf8.size();
  const char* stuk = p;  // start of the bytes not yet copied
  const auto tot = [&](const char* q, const char* vervanging) {
    uit.append(stuk, q - stuk);
    uit += vervanging;
  };
  for (; p < eind; ++p) {
    const auto b = static_cast<unsigned char>(*p);
    if (b >= 0x20 && b != '&' && b != '<' && b != '>' && b != '"' && b != 0xEF) continue;
    if (b == '&') {
      tot(p, "&amp;");
    } else if (b == '<') {
      tot(p, "&lt;");
    } else if (b == '>') {
      tot(p, "&gt;");
    } else if (b == '"') {
      tot(p, "&quot;");
    } else if (b == 0xEF) {  // U+FFFE and U+FFFF are not characters XML may hold
      if (eind - p < 3 || static_cast<unsigned char>(p[1]) != 0xBF || (static_cast<unsigned char>(p[2]) & 0xFE) != 0xBE)
        continue;
      tot(p, " ");
      p += 2;
    } else if (b == '\r' || b == '\n') {
      tot(p, "</w:t><w:br/>");
      uit += kOpen;
      if (b == '\r' && p + 1 < eind && p[1] == '\n') ++p;
    } else if (b == '\t') {
      tot(p, "</w:t><w:tab/>");
      uit += kOpen;
    } else {
      tot(p, " ");
    }
    stuk = p + 1;
  }
  uit.append(stuk, eind - stuk);
  uit += "</w:t></w:r>";
}

// Bytes of at most U+0020 trimmed off both ends, as trimText does with characters.
QByteArrayView getrimd(QByteArrayView b) {
  while (!b.isEmpty() && static_cast<unsigned char>(b.front()) <= 0x20) b = b.sliced(1);
  while (!b.isEmpty() && static_cast<unsigned char>(b.back()) <= 0x20) b.chop(1);
  return b;
}

// The start time as the transcript shows it (hh:mm:ss), after a tab, as one run; written
// straight into the output: this runs once per turn.
void tijdRun(QByteArray& uit, qint64 ms) {
  quint64 rest = (ms < 0 ? 0 - static_cast<quint64>(ms) : static_cast<quint64>(ms)) % 86400000ULL / 1000;
  const unsigned ss = rest % 60;
  rest /= 60;
  const unsigned nn = rest % 60;
  const unsigned hh = static_cast<unsigned>(rest / 60);
  char tijd[8] = {char('0' + hh / 10), char('0' + hh % 10), ':',
                  char('0' + nn / 10), char('0' + nn % 10), ':',
                  char('0' + ss / 10), char('0' + ss % 10)};
  uit += "<w:r><w:t xml:space=\"preserve\"></w:t><w:tab/><w:t xml:space=\"preserve\">";
  uit.append(tijd, sizeof tijd);
  uit += "</w:t></w:r>";
}

// The speaker's bold run per stored speakerId: a few speakers carry thousands of turns,
// so the last few are kept and compared as bytes.
class SprekerRuns {
 public:
  explicit SprekerRuns(const QHash<QString, QString>& namen) : namen_(namen) {}
  const QByteArray& voor(const char* id) {
    for (const auto& [bekend, r] : runs_)
      if (std::strcmp(bekend.constData(), id) == 0) return r;
    QByteArray r;
    run(r, speakerNameOf(speakerTextOf(QString::fromUtf8(id), namen_)).toUtf8(), true);
    if (runs_.size() == kBewaard) runs_.pop_back();
    runs_.emplace(runs_.begin(), QByteArray(id), std::move(r));
    return runs_.front().second;
  }

 private:
  static constexpr size_t kBewaard = 16;
  const QHash<QString, QString>& namen_;
  std::vector<std::pair<QByteArray, QByteArray>> runs_;
};

// The paragraphs of turns [van, tot): the speaker in bold with the start time, then the text.
QByteArray turnParagrafen(const std::vector<XmlTurn>& turns, const QHash<QString, QString>& namen,
                          size_t van, size_t tot) {
  SprekerRuns sprekers(namen);
  QByteArray uit;
  uit.reserve(qsizetype(tot - van) * 320);
  for (size_t i = van; i < tot; ++i) {
    const XmlTurn& turn = turns[i];
    // The stored bytes as they are: no round trip through UTF-16 for every turn.
    const QByteArrayView tekst = getrimd(turn.transcription().node().child("utterance").text().get());
    if (tekst.isEmpty()) continue;
    uit += "<w:p>";
    uit += sprekers.voor(turn.node().attribute("speakerId").value());
    tijdRun(uit, turn.startTime());
    uit += "</w:p><w:p>";
    run(uit, tekst);
    uit += "</w:p>";
  }
  return uit;
}

// document.xml, deflated piece by piece on two cores as the pieces are made.
DeflatedText documentXml(const TranscriptDocument& transcript) {
  const QHash<QString, QString> namen = speakerNamesById(transcript.speakers());
  // The turns taken out of the list first: the pieces below only read the document.
  const XmlDialogue dialoog = transcript.dialogue();
  const int n = dialoog.count();
  std::vector<XmlTurn> turns;
  turns.reserve(size_t(n));
  for (int i = 0; i < n; ++i) turns.push_back(dialoog.turn(i));

  QByteArray kop =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
  kop += "<w:p>";
  run(kop, (QStringLiteral("Interview ") + fileNamePart(transcript.fileName())).toUtf8(), true, 32);
  kop += "</w:p><w:p>";
  run(kop, (QStringLiteral("Recording: ") + transcript.audioFile().filename()).toUtf8());
  kop += "</w:p>";
  const QByteArray voet = "<w:sectPr/></w:body></w:document>";

  // The head, pieces of turns, and the foot, each made and compressed by whichever of
  // the two cores is free.
  constexpr size_t kStuk = 2000;
  const size_t turnStukken = (turns.size() + kStuk - 1) / kStuk;
  std::vector<DeflatedText> stukken(turnStukken + 2);
  onTwoCores(stukken.size(), [&](size_t i) {
    if (i == 0) {
      stukken[i] = deflatePiece(kop, false);
    } else if (i == stukken.size() - 1) {
      stukken[i] = deflatePiece(voet, true);
    } else {
      const size_t van = (i - 1) * kStuk;
      stukken[i] =
          deflatePiece(turnParagrafen(turns, namen, van, std::min(turns.size(), van + kStuk)), false);
    }
  });
  return joinPieces(stukken);
}

// A ZIP entry whose data is deflated already: libzip copies it as it is.
struct Ingepakt {
  const DeflatedText* tekst;
  time_t tijd;
  zip_uint64_t plek = 0;
  zip_error_t fout{};
};

zip_int64_t ingepaktLezen(void* gebruiker, void* data, zip_uint64_t lengte, zip_source_cmd_t opdracht) {
  auto& b = *static_cast<Ingepakt*>(gebruiker);
  const auto grootte = zip_uint64_t(b.tekst->data.size());
  switch (opdracht) {
    case ZIP_SOURCE_OPEN:
      b.plek = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const zip_uint64_t n = std::min(lengte, grootte - b.plek);
      std::memcpy(data, b.tekst->data.constData() + b.plek, size_t(n));
      b.plek += n;
      return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = static_cast<zip_stat_t*>(data);
      zip_stat_init(st);
      st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME;
      st->size = b.tekst->size;
      st->comp_size = grootte;
      st->comp_method = ZIP_CM_DEFLATE;
      st->crc = b.tekst->crc;
      st->mtime = b.tijd;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&b.fout, data, lengte);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
      zip_error_set(&b.fout, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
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

// The parts zipped in memory, the last one deflated already: the file is written whole
// afterwards, or not at all.
QByteArray zipInGeheugen(const std::vector<std::pair<const char*, QByteArray>>& delen,
                         const char* laatsteNaam, const DeflatedText& laatste, time_t tijd) {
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
    const zip_int64_t index = deel ? zip_file_add(archief.get(), naam, deel, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      if (deel) zip_source_free(deel);
      zipFout(naam, zip_get_error(archief.get()));
    }
    // The fastest deflate: the markup repeats so much that it still shrinks about twentyfold.
    if (zip_set_file_compression(archief.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1) < 0 ||
        zip_file_set_mtime(archief.get(), zip_uint64_t(index), tijd, 0) < 0)
      zipFout(naam, zip_get_error(archief.get()));
  }
  Ingepakt ingepakt{&laatste, tijd};
  zip_error_init(&ingepakt.fout);
  const auto foutWeg = qScopeGuard([&] { zip_error_fini(&ingepakt.fout); });
  zip_source_t* deel = zip_source_function(archief.get(), ingepaktLezen, &ingepakt);
  const zip_int64_t index = deel ? zip_file_add(archief.get(), laatsteNaam, deel, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    if (deel) zip_source_free(deel);
    zipFout(laatsteNaam, zip_get_error(archief.get()));
  }
  if (zip_file_set_mtime(archief.get(), zip_uint64_t(index), tijd, 0) < 0)
    zipFout(laatsteNaam, zip_get_error(archief.get()));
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

QByteArray makeDocx(const TranscriptDocument& transcript) {
  if (transcript.dialogue().isNull()) throw TrelissoError(QStringLiteral("No transcript is open"));
  // The parts carry the time of the saved transcript, so that the same transcript gives
  // the same file.
  const QFileInfo bron(transcript.fileName());
  const time_t tijd = (bron.isFile() ? bron.lastModified() : QDateTime::currentDateTime()).toSecsSinceEpoch();
  return zipInGeheugen(
      {{"[Content_Types].xml", QByteArray(kContentTypes)}, {"_rels/.rels", QByteArray(kRels)}},
      "word/document.xml", documentXml(transcript), tijd);
}

void writeDocx(const TranscriptDocument& transcript, const QString& pad) {
  if (pad.isEmpty()) throw FileError(QStringLiteral("Cannot write a file without a name"));
  const QByteArray bytes = makeDocx(transcript);
  const QString why = saveAtomically(pad, bytes);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot write '%1': %2").arg(pad, why));
}

QString docxNameFor(const QString& xmlNaam) {
  return replaceExtension(xmlNaam, QStringLiteral(".docx"));
}
