// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/importSupport.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "common/errors.h"
#include "common/safeWrite.h"
#include "common/utf8Check.h"
#include "import/importers.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"

namespace importSupport {

// Carries an import from the source's bytes to a saved transcript. readWholeFile delivers checked
// UTF-8, readCueTimeLine and subtitleText turn subtitle lines into times and plain text, and
// cuesToTurns strings the cues into turns. An import calls startDocument on a container of its own
// before adding turns, and saveAndHandOver last. The caller's document is touched only in that
// last step, so an exception before it leaves that document as it was.
QByteArray readWholeFile(const QString& pad, qsizetype extra) {
  QFile f(pad);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Cannot open '%1': %2").arg(pad, f.errorString()));
  QByteArray data;
  const qint64 grootte = f.size();
  // A pipe has no usable size and some special files report 0; those go through readAll instead.
  if (grootte > 0 && !f.isSequential()) {
    // One allocation with room for the padding, and no copy after reading.
    data.resize(qsizetype(grootte) + extra);
    qint64 gelezen = 0;
    while (gelezen < grootte) {
      // A read may return fewer bytes than asked for, so it is repeated until the size is reached,
      // the end comes or an error occurs.
      const qint64 n = f.read(data.data() + gelezen, grootte - gelezen);
      if (n <= 0) break;
      gelezen += n;
    }
    // Too few bytes, or more than the size promised, means the content is not the whole file, for
    // instance because it changed during the read.
    if (gelezen != grootte || !f.atEnd())
      throw FileError(QStringLiteral("Cannot read '%1': %2").arg(pad, f.errorString()));
  } else {
    data = f.readAll();
    if (f.error() != QFileDevice::NoError)
      throw FileError(QStringLiteral("Cannot read '%1': %2").arg(pad, f.errorString()));
    data.resize(data.size() + extra);
  }
  // resize leaves added bytes uninitialized, so the padding is zeroed here for both ways of
  // reading.
  std::memset(data.data() + data.size() - extra, 0, size_t(extra));
  data.resize(data.size() - extra);  // keeps the allocation, and so the zeroed bytes
  // Recognizers write UTF-8; other text would reach the transcript as replacement
  // characters, so it is refused with the place to look at.
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF"))
    throw FormatError(QStringLiteral("'%1', line 1: UTF-16 text; save the file as UTF-8").arg(pad));
  // The padding is already cut off, so only the file's own bytes are checked. UTF-16 is tested
  // first because it would fail here too, with a less helpful message.
  const QString nietUtf8 = placeOutsideUtf8(data);
  if (!nietUtf8.isEmpty())
    throw FormatError(QStringLiteral("'%1', %2: not UTF-8 text; save the file as UTF-8").arg(pad, nietUtf8));
  return data;
}

QByteArrayView withoutBom(QByteArrayView tekst) {
  // The result is a view into the caller's bytes, which must outlive it; any padding behind the
  // text still follows it.
  return tekst.startsWith("\xEF\xBB\xBF") ? tekst.sliced(3) : tekst;
}

QString placeOf(const QString& bestand, qsizetype regel) {
  return QStringLiteral("'%1', line %2: ").arg(bestand).arg(regel);
}

void appendWord(QString& tekst, const QString& woord) {
  // tekst is always kept trimmed, so trimming the word is trimming the joined text.
  const QString w = trimText(woord);
  // A blank word adds nothing, not even the separating blank, which keeps the text trimmed.
  if (w.isEmpty()) return;
  if (!tekst.isEmpty()) tekst += QLatin1Char(' ');
  tekst += w;
}

QString nextSpeaker(const QString& spreker) {
  return spreker == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
}

void startDocument(TranscriptDocument& nieuw, const QString& bron, const QString& fnXML) {
  const QFileInfo uit(fnXML);
  // QFileInfo compares the files rather than the spelling of their paths, so a relative and an
  // absolute path to the source match. An output that does not exist yet cannot be the source.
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
  // Stored as a whole percentage: 0.87 becomes 87. Without a confidence nothing is set, which
  // keeps "unknown" apart from 0.
  if (zekerheid) w.setProb(msTo32(roundHalfEven(*zekerheid * 100.0)));
  w.setText(woord);
}

// Labels are not checked for duplicates here; the callers collect each one once.
void addSpeakers(TranscriptDocument& c, const QStringList& labels) {
  for (const QString& label : labels) {
    const XmlSpeaker s = c.speakers().add();
    s.setId(label);
    s.setName(QString());
  }
}

namespace {
// Digits at pos (at most nine, which cannot overflow); none when there are none.
std::optional<qint64> digitsAt(QByteArrayView r, qsizetype& pos, qsizetype* count = nullptr) {
  qint64 v = 0;
  qsizetype n = 0;
  // A tenth digit stays at pos, where the caller expects a colon, fraction or blank, so an
  // overlong number makes the time line fail instead of being split.
  while (pos < r.size() && r[pos] >= '0' && r[pos] <= '9' && n < 9) {
    v = v * 10 + (r[pos++] - '0');
    ++n;
  }
  if (count) *count = n;
  if (n == 0) return std::nullopt;
  return v;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A character that may stand in the transcript: the XML text the document is saved as
// cannot hold the others.
bool mayStandInXml(char32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  // Surrogate halves are no characters on their own; an entity such as &#xD800; therefore stays in
  // the text as written.
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  return c <= 0x10FFFF && c != 0xFFFE && c != 0xFFFF;
}

void appendUtf8(QByteArray& b, char32_t c) {
  const QString s = QString::fromUcs4(&c, 1);
  b += s.toUtf8();
}

// The entity at r[pos] == '&': its character and its length; none when it is no entity
// a subtitle reader decodes.
std::optional<std::pair<char32_t, qsizetype>> entityAt(QByteArrayView r, qsizetype pos) {
  const qsizetype puntkomma = r.indexOf(';', pos);
  // The longest form taken, &#x with eight hex digits, has its semicolon 11 places after the '&'.
  // The limit keeps a loose '&' from pairing with a distant semicolon.
  if (puntkomma < 0 || puntkomma - pos > 12) return std::nullopt;
  const QByteArrayView naam = r.sliced(pos + 1, puntkomma - pos - 1);
  const qsizetype lengte = puntkomma - pos + 1;
  static const struct {
    const char* naam;
    char32_t teken;
  } bekend[] = {{"amp", '&'},       {"lt", '<'},        {"gt", '>'},        {"quot", '"'},
                {"apos", '\''},     {"nbsp", 0x00A0},   {"lrm", 0x200E},    {"rlm", 0x200F}};
  for (const auto& e : bekend)
    if (naam == QByteArrayView(e.naam)) return std::pair{e.teken, lengte};
  if (naam.size() < 2 || naam[0] != '#') return std::nullopt;
  const bool hex = naam[1] == 'x' || naam[1] == 'X';
  const QByteArrayView cijfers = naam.sliced(hex ? 2 : 1);
  // Eight digits fit in 32 bits, hexadecimal or decimal, so v cannot overflow.
  if (cijfers.isEmpty() || cijfers.size() > 8) return std::nullopt;
  quint32 v = 0;
  const auto [eind, fout] = std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), v, hex ? 16 : 10);
  // All digits must be consumed: &#12a; stops at the 'a' and is no entity. &#233; gives character
  // 233 and length 6.
  if (fout != std::errc() || eind != cijfers.data() + cijfers.size() || !mayStandInXml(v)) return std::nullopt;
  return std::pair{char32_t(v), lengte};
}

// The end ('>') of the markup tag at r[pos] == '<', or -1 when none starts there: a
// letter or '/' after '<' opens a tag, and so does a time stamp ("<00:01.500>").
qsizetype tagEnd(QByteArrayView r, qsizetype pos) {
  if (pos + 1 >= r.size()) return -1;
  const char c = r[pos + 1];
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (letter || c == '/') {
    for (qsizetype j = pos + 2; j < r.size(); ++j) {
      if (r[j] == '>') return j;
      // A second '<' before any '>' shows the first was plain text: in "a <b <i>" only <i> is a
      // tag.
      if (r[j] == '<') return -1;
    }
    return -1;
  }
  if (c < '0' || c > '9') return -1;
  for (qsizetype j = pos + 1; j < r.size(); ++j) {
    if (r[j] == '>') return j;
    if (!((r[j] >= '0' && r[j] <= '9') || r[j] == ':' || r[j] == '.')) return -1;
  }
  return -1;
}
}  // namespace

std::optional<qint64> readCueTime(QByteArrayView r, qsizetype& pos, bool withHours) {
  // Works on a copy, so pos stays where it was when there is no time code.
  qsizetype p = pos;
  qint64 delen[3] = {0, 0, 0};
  int aantal = 0;
  while (aantal < 3) {
    const std::optional<qint64> v = digitsAt(r, p);
    if (!v) return std::nullopt;
    delen[aantal++] = *v;
    if (aantal == 3 || p >= r.size() || r[p] != ':') break;
    ++p;
  }
  if (aantal < (withHours ? 3 : 2)) return std::nullopt;
  const qint64 uren = aantal == 3 ? delen[0] : 0;
  // Minutes and seconds are counted from the end, since the hours may be missing. Values over 59
  // are accepted: "75:00" is 4500000 ms.
  const qint64 minuten = delen[aantal - 2];
  const qint64 seconden = delen[aantal - 1];
  qint64 ms = 0;
  // A comma or point counts as a fraction only when a digit follows; otherwise pos stops in front
  // of it.
  if (p + 1 < r.size() && (r[p] == ',' || r[p] == '.') && r[p + 1] >= '0' && r[p + 1] <= '9') {
    ++p;
    int cijfers = 0;
    while (p < r.size() && r[p] >= '0' && r[p] <= '9') {
      if (cijfers < 3) ms = ms * 10 + (r[p] - '0');
      ++cijfers;
      ++p;
    }
    // Fills up to three digits: ",5" goes from 5 to 50 to 500. In ",0815" the fourth digit was
    // counted but not added, giving 81.
    for (; cijfers < 3; ++cijfers) ms *= 10;
  }
  pos = p;
  return (uren * 3600 + minuten * 60 + seconden) * 1000 + ms;
}

std::optional<CueTimes> readCueTimeLine(QByteArrayView regel, bool withHours) {
  const QByteArrayView r = trimmed(regel);
  qsizetype p = 0;
  const std::optional<qint64> start = readCueTime(r, p, withHours);
  if (!start) return std::nullopt;
  while (p < r.size() && isBlank(r[p])) ++p;
  if (!r.sliced(p).startsWith("-->")) return std::nullopt;
  p += 3;
  while (p < r.size() && isBlank(r[p])) ++p;
  const std::optional<qint64> eind = readCueTime(r, p, withHours);
  // Cue settings may follow after a blank and are ignored; anything glued to the end time makes
  // this no time line.
  if (!eind || (p < r.size() && !isBlank(r[p]))) return std::nullopt;
  constexpr qint64 kMax = std::numeric_limits<qint32>::max();
  // Turns store 32-bit milliseconds, about 596 hours. An end before its start does pass;
  // cuesToTurns corrects that.
  if (*start > kMax || *eind > kMax) return std::nullopt;
  return CueTimes{*start, *eind};
}

QString subtitleText(QByteArrayView r, QString* voice) {
  QByteArray b;
  b.reserve(r.size());
  qsizetype i = 0;
  while (i < r.size()) {
    const char c = r[i];
    if (c == '<') {
      if (const qsizetype eind = tagEnd(r, i); eind > 0) {
        // <v Name> and <v.class Name>: the voice of the cue.
        const QByteArrayView tag = r.sliced(i + 1, eind - i - 1);
        // Only the first voice tag counts. In <v.loud Ann Lee> the name starts after the first
        // blank: "Ann Lee".
        if (voice && voice->isEmpty() && tag.size() > 2 && tag[0] == 'v' && (tag[1] == ' ' || tag[1] == '.')) {
          const qsizetype spatie = tag.indexOf(' ');
          if (spatie > 0) *voice = QString::fromUtf8(trimmed(tag.sliced(spatie)));
        }
        i = eind + 1;
        continue;
      }
    } else if (c == '{' && i + 1 < r.size() && r[i + 1] == '\\') {
      // A block without its closing brace stays in the text, as do braces not followed by a
      // backslash.
      if (const qsizetype eind = r.indexOf('}', i); eind > 0) {
        i = eind + 1;
        continue;
      }
    } else if (c == '&') {
      // Decoded characters go straight to the output and are not scanned again, so &lt;i&gt; shows
      // as <i> instead of vanishing as a tag.
      if (const auto entity = entityAt(r, i)) {
        appendUtf8(b, entity->first);
        i += entity->second;
        continue;
      }
    }
    // The characters tested above are all ASCII, so the bytes of a longer UTF-8 sequence pass
    // through whole and are decoded together at the end.
    b += c;
    ++i;
  }
  return QString::fromUtf8(b);
}

void cuesToTurns(TranscriptDocument& nieuw, const std::vector<Cue>& cues, bool gather, const ImportOptions& options) {
  QString spreker = QStringLiteral("A");
  // With useSpeakers: the labels in order of appearance, whether there was one yet, and
  // the turns made before the first (they belong to the first speaker).
  QStringList labels;
  bool heeftSpreker = false;
  int ongelabeld = 0;
  // A cue without a label continues the current speaker. The first label always counts, even when
  // it equals the made-up "A".
  const auto anderLabel = [&](const Cue& cue) {
    return options.useSpeakers && !cue.label.isEmpty() && (!heeftSpreker || cue.label != spreker);
  };
  size_t i = 0;
  while (i < cues.size()) {
    if (anderLabel(cues[i])) {
      // The document started empty, so the turns made before the first label are exactly those
      // numbered from 0 to ongelabeld - 1.
      if (!heeftSpreker)
        for (int t = 0; t < ongelabeld; ++t) nieuw.dialogue().turn(t).setSpeakerId(cues[i].label);
      spreker = cues[i].label;
      heeftSpreker = true;
      if (!labels.contains(spreker)) labels.append(spreker);
    }
    QString tekst;
    const qint64 start = cues[i].startMs;
    qint64 eind = start;
    // The body runs at least once, so i always advances. With gather and a charLengte of 250, cues
    // of 100 characters give lengths 100, 201 and 302, and the turn closes after the third.
    do {
      appendWord(tekst, cues[i].text);
      eind = cues[i].endMs;
      ++i;
      if (!gather) break;
    } while (tekst.size() < options.charLengte && i < cues.size() && !anderLabel(cues[i]));
    // A turn never ends before it starts, whatever a cue says.
    makeFullTurn(nieuw, spreker, tekst, start, std::max(eind, start));
    // The made-up speakers alternate per turn, and only until the first label appears.
    if (!heeftSpreker) {
      spreker = nextSpeaker(spreker);
      ++ongelabeld;
    }
  }
  if (heeftSpreker) addSpeakers(nieuw, labels);
}

void saveCues(TranscriptDocument& doel, const QString& bron, const QString& fnXML, const CueList& cues, bool gather,
              const ImportOptions& options) {
  TranscriptDocument nieuw;
  startDocument(nieuw, bron, fnXML);
  cuesToTurns(nieuw, cues.cues, gather, options);
  saveAndHandOver(doel, nieuw, fnXML, options.whenExists);
}

QString skippedCues(qsizetype count, const char* what) {
  if (count == 0) return QString();
  return QStringLiteral("; %1 %2%3 without text skipped")
      .arg(count)
      .arg(QLatin1String(what), count == 1 ? QString() : QStringLiteral("s"));
}

void saveAndHandOver(TranscriptDocument& doel, TranscriptDocument& nieuw, const QString& fnXML,
                     WhenTranscriptExists whenExists) {
  // Checked only now, with the result in hand: a source that cannot be imported is
  // reported as such, whatever is in the transcript's place.
  if (whenExists != WhenTranscriptExists::Replace && QFileInfo(fnXML).isFile()) {
    if (whenExists == WhenTranscriptExists::Refuse) throw TranscriptExists(fnXML);
    // The copy comes before the save, and a failed copy throws, so the old transcript is not
    // overwritten without its backup.
    keepBackup(fnXML);
  }
  // Saving comes first: if it throws, doel still holds its own document.
  nieuw.save(fnXML);
  doel.takeDocumentFrom(nieuw);
}

}  // namespace importSupport

QString keepBackup(const QString& path) {
  const QString bak = path + QStringLiteral(".bak");
  // An empty result means the copy succeeded; otherwise it is the reason for the message.
  const QString why = copyAtomically(path, bak);
  if (!why.isEmpty()) throw FileError(QStringLiteral("Cannot keep a copy as '%1': %2").arg(bak, why));
  return bak;
}

QString xmlNameForImport(const QString& bron) {
  static const QLatin1String woordSrt(".word.srt");
  // "talk.word.srt" first becomes "talk.srt", or only its last extension would be replaced. The
  // chopped(4) below relies on wavNameFor ending its result in a four-character extension.
  const QString basis = bron.endsWith(woordSrt, Qt::CaseInsensitive)
                            ? bron.chopped(woordSrt.size()) + QStringLiteral(".srt")
                            : bron;
  // wavNameFor replaces the extension (or appends one) with the container's own rule.
  return wavNameFor(basis).chopped(4) + QStringLiteral(".xml");
}
