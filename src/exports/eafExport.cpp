// SPDX-License-Identifier: GPL-3.0-or-later
#include "exports/eafExport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QUrl>
#include <vector>

#include "exports/speakerTiers.h"
#include "subtitles/lineFile.h"
#include "transcript/transcriptDocument.h"

namespace {
// Element text and attribute values (whose tabs and line breaks would otherwise read back
// as blanks); speakerTiers left only what XML can hold.
const char* elementEscape(char c) {
  return c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : nullptr;
}
const char* attributeEscape(char c) {
  return c == '"' ? "&quot;" : c == '\t' ? "&#9;" : c == '\n' ? "&#10;" : elementEscape(c);
}

void appendAttribute(ByteWriter& out, const char* name, const QString& value) {
  out << ' ';
  out.text(name);
  out << "=\"";
  out.utf8(value, attributeEscape);
  out << '"';
}

// The language as ELAN lists it: its ISO 639-3 code and English name ("nld", "Dutch
// (nld)"); a language Qt does not know keeps what the transcript says.
struct Language {
  QString id;
  QString label;
};

Language languageOf(const QString& stored) {
  const QString code = stored.trimmed();
  if (code.isEmpty()) return {};
  const QLocale::Language language = QLocale::codeToLanguage(code);
  if (language == QLocale::AnyLanguage || language == QLocale::C) return {code, code};
  const QString id = QLocale::languageToCode(language, QLocale::ISO639Part3);
  return {id, QStringLiteral("%1 (%2)").arg(QLocale::languageToString(language), id)};
}

// The transcript's file time: the same transcript gives the same file.
QString documentDate(const TranscriptDocument& transcript) {
  const QFileInfo file(transcript.fileName());
  const QDateTime when = file.exists() ? file.lastModified() : QDateTime::currentDateTime();
  return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate);
}

void appendMediaDescriptor(ByteWriter& out, const TranscriptDocument& transcript, const QString& eafPath) {
  const QString recording = recordingPath(transcript);
  if (recording.isEmpty()) return;
  const QString eafFolder = QFileInfo(eafPath.isEmpty() ? transcript.fileName() : eafPath).absolutePath();
  QString relative = QDir(eafFolder).relativeFilePath(recording);
  out << "        <MEDIA_DESCRIPTOR";
  appendAttribute(out, "MEDIA_URL", QUrl::fromLocalFile(recording).toString(QUrl::FullyEncoded));
  appendAttribute(out, "MIME_TYPE", mediaMimeType(recording));
  // On another drive there is no relative way.
  if (!QDir::isAbsolutePath(relative)) {
    if (!relative.startsWith(QLatin1String("../"))) relative.prepend(QLatin1String("./"));
    QUrl url;
    url.setPath(relative);
    appendAttribute(out, "RELATIVE_MEDIA_URL", url.toString(QUrl::FullyEncoded));
  }
  out << "/>\n";
}

// The time slots of all tiers in time order, each tier's own two per annotation.
struct TimeOrder {
  std::vector<qint64> times;                     // of slot 1, 2, ...
  std::vector<std::vector<qint32>> slotNumbers;  // per tier its annotations' starts and ends, in turn
};

TimeOrder mergeTimeOrder(const std::vector<const QVector<TierSpan>*>& tiers) {
  TimeOrder order;
  order.slotNumbers.resize(tiers.size());
  // Within a tier the boundaries never go back: the tiers are merged by their next one,
  // the earliest first and of equal ones the first tier's.
  const auto boundary = [&](size_t tier, size_t k) {
    const TierSpan& s = (*tiers[tier])[qsizetype(k / 2)];
    return k % 2 == 0 ? s.startMs : s.endMs;
  };
  std::vector<size_t> active;  // tiers with boundaries left, in tier order
  std::vector<qint64> next(tiers.size());
  size_t slotCount = 0;
  for (size_t t = 0; t < tiers.size(); ++t) {
    order.slotNumbers[t].reserve(size_t(tiers[t]->size()) * 2);
    slotCount += size_t(tiers[t]->size()) * 2;
    if (!tiers[t]->isEmpty()) {
      active.push_back(t);
      next[t] = boundary(t, 0);
    }
  }
  order.times.reserve(slotCount);
  // An interview has a few speakers: the next boundary is found by looking at each tier's.
  while (!active.empty()) {
    size_t at = 0;
    for (size_t a = 1; a < active.size(); ++a)
      if (next[active[a]] < next[active[at]]) at = a;
    const size_t t = active[at];
    order.times.push_back(next[t]);
    order.slotNumbers[t].push_back(qint32(order.times.size()));
    if (const size_t k = order.slotNumbers[t].size(); k < size_t(tiers[t]->size()) * 2)
      next[t] = boundary(t, k);
    else
      active.erase(active.begin() + qsizetype(at));
  }
  return order;
}

void appendAnnotation(ByteWriter& out, qint64 id, qint32 start, qint32 end, const QString& text) {
  out << "        <ANNOTATION><ALIGNABLE_ANNOTATION ANNOTATION_ID=\"a";
  out.number(id);
  out << "\" TIME_SLOT_REF1=\"ts";
  out.number(start);
  out << "\" TIME_SLOT_REF2=\"ts";
  out.number(end);
  out << "\"><ANNOTATION_VALUE>";
  out.utf8(text, elementEscape);
  out << "</ANNOTATION_VALUE></ALIGNABLE_ANNOTATION></ANNOTATION>\n";
}

void appendTierHead(ByteWriter& out, const char* type, const SpeakerTier& speaker, const QString& id,
                    const QString& parent, const Language& language) {
  out << "    <TIER";
  appendAttribute(out, "LINGUISTIC_TYPE_REF", QLatin1String(type));
  if (!parent.isEmpty()) appendAttribute(out, "PARENT_REF", parent);
  appendAttribute(out, "PARTICIPANT", speaker.name);
  appendAttribute(out, "TIER_ID", id);
  if (!language.id.isEmpty()) appendAttribute(out, "LANG_REF", language.id);
  out << ">\n";
}

// The time order and the tiers: the time slots, then the annotations tier after tier, as
// items written in any number of parts.
class EafBody {
 public:
  EafBody(const SpeakerTiers& tiers, const Language& language)
      : language_(language), tiers_(tiersInOrder(tiers)) {
    std::vector<const QVector<TierSpan>*> spans;
    for (const TierInOrder& t : tiers_) {
      spans.push_back(t.spans);
      annotations_ += size_t(t.spans->size());
    }
    order_ = mergeTimeOrder(spans);
  }
  size_t slotCount() const { return order_.times.size(); }
  size_t annotationCount() const { return annotations_; }
  size_t items() const { return slotCount() + annotations_; }

  void append(ByteWriter& w, const ByteWriter::Items& items) const {
    const size_t slotEnd = slotCount();
    if (items.holds(0)) w << "    <TIME_ORDER>\n";
    for (size_t k = items.begin; k < std::min(items.end, slotEnd); ++k) {
      w << "        <TIME_SLOT TIME_SLOT_ID=\"ts";
      w.number(qint64(k) + 1);
      w << "\" TIME_VALUE=\"";
      w.number(order_.times[k]);
      w << "\"/>\n";
    }
    if (items.holds(slotEnd)) w << "    </TIME_ORDER>\n";
    for (size_t t = 0; t < tiers_.size(); ++t) {
      const TierInOrder& tier = tiers_[t];
      const size_t from = slotEnd + tier.first;
      const size_t count = size_t(tier.spans->size());
      if (items.holds(from))
        appendTierHead(w, tier.words ? "word" : "turn", *tier.speaker, *tier.name,
                       tier.words ? tier.speaker->id : QString(), language_);
      const std::vector<qint32>& numbers = order_.slotNumbers[t];
      for (size_t k = std::max(items.begin, from); k < std::min(items.end, from + count); ++k) {
        const size_t i = k - from;
        appendAnnotation(w, qint64(k - slotEnd) + 1, numbers[2 * i], numbers[2 * i + 1],
                         (*tier.spans)[qsizetype(i)].text);
      }
      if (items.holds(from + count)) w << "    </TIER>\n";
    }
  }

 private:
  const Language& language_;
  const std::vector<TierInOrder> tiers_;
  size_t annotations_ = 0;
  TimeOrder order_;
};

// ELAN declares every stereotype it knows in every file.
const char kTypesAndConstraints[] =
    "    <LINGUISTIC_TYPE GRAPHIC_REFERENCES=\"false\" LINGUISTIC_TYPE_ID=\"turn\" "
    "TIME_ALIGNABLE=\"true\"/>\n"
    "    <LINGUISTIC_TYPE CONSTRAINTS=\"Included_In\" GRAPHIC_REFERENCES=\"false\" "
    "LINGUISTIC_TYPE_ID=\"word\" "
    "TIME_ALIGNABLE=\"true\"/>\n";
const char kConstraints[] =
    "    <CONSTRAINT DESCRIPTION=\"Time subdivision of parent annotation's time interval, no time gaps "
    "allowed "
    "within this interval\" STEREOTYPE=\"Time_Subdivision\"/>\n"
    "    <CONSTRAINT DESCRIPTION=\"Symbolic subdivision of a parent annotation. Annotations refering to the "
    "same "
    "parent are ordered\" STEREOTYPE=\"Symbolic_Subdivision\"/>\n"
    "    <CONSTRAINT DESCRIPTION=\"1-1 association with a parent annotation\" "
    "STEREOTYPE=\"Symbolic_Association\"/>\n"
    "    <CONSTRAINT DESCRIPTION=\"Time alignable annotations within the parent annotation's time interval, "
    "gaps "
    "are allowed\" STEREOTYPE=\"Included_In\"/>\n";
}  // namespace

QByteArray makeEaf(const TranscriptDocument& transcript, const QString& eafPath) {
  const SpeakerTiers tiers = speakerTiers(transcript);
  const Language language = languageOf(transcript.dialogue().language());
  qint64 annotations = 0;
  qsizetype textUnits = 0;
  for (const SpeakerTier& s : tiers.speakers) {
    annotations += s.turns.size() + s.words.size();
    for (const QVector<TierSpan>* tier : {&s.turns, &s.words})
      for (const TierSpan& a : *tier) textUnits += a.text.size();
  }

  QByteArray bytes;
  {
    // Two time slots and the annotation's markup come to at most about 330 bytes: room
    // made once, not grown (a copy of hundreds of MB) near the end.
    ByteWriter out(bytes, qsizetype(annotations) * 330 + textUnits * 3 + 4096);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ANNOTATION_DOCUMENT AUTHOR=\"\"";
    appendAttribute(out, "DATE", documentDate(transcript));
    out << " FORMAT=\"3.0\" VERSION=\"3.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:noNamespaceSchemaLocation=\"http://www.mpi.nl/tools/elan/EAFv3.0.xsd\">\n"
           "    <HEADER MEDIA_FILE=\"\" TIME_UNITS=\"milliseconds\">\n";
    appendMediaDescriptor(out, transcript, eafPath);
    out << "        <PROPERTY NAME=\"lastUsedAnnotationId\">";
    out.number(annotations);
    out << "</PROPERTY>\n    </HEADER>\n";
    const EafBody body(tiers, language);
    // Two parts of about the same size (a slot is about a third of an annotation), each in
    // order, on two cores.
    const size_t half = (body.slotCount() + 3 * body.annotationCount()) / 2;
    const size_t split = half <= body.slotCount() ? half : body.slotCount() + (half - body.slotCount()) / 3;
    out.inOrderOnTwoCores(body.items(), split, qsizetype(annotations) * 165 + textUnits * 2,
                          [&](ByteWriter& w, const ByteWriter::Items& items) { body.append(w, items); });
    out << kTypesAndConstraints;
    if (!language.id.isEmpty()) {
      out << "    <LANGUAGE";
      appendAttribute(out, "LANG_ID", language.id);
      appendAttribute(out, "LANG_LABEL", language.label);
      out << "/>\n";
    }
    out << kConstraints;
    out << "</ANNOTATION_DOCUMENT>\n";
  }
  return bytes;
}

QString eafNameFor(const QString& xmlName) {
  return replaceExtension(xmlName, QStringLiteral(".eaf"));
}

QString mediaMimeType(const QString& path) {
  const QString type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
  // ELAN draws a waveform only for the type it knows WAV by.
  static const QStringList kWav = {QStringLiteral("audio/x-wav"), QStringLiteral("audio/vnd.wave"),
                                   QStringLiteral("audio/wav")};
  return kWav.contains(type) ? QStringLiteral("audio/x-wav") : type;
}
