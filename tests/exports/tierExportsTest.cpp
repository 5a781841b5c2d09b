// SPDX-License-Identifier: GPL-3.0-or-later
// The ELAN, Praat and tab-delimited exports: the EAF checked against the structure ELAN
// requires and read back, the TextGrid read back by Praat itself, and hostile content.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>

#include <algorithm>
#include <pugixml.hpp>

#include "common/errors.h"
#include "exports/eafExport.h"
#include "exports/tabDelimitedExport.h"
#include "exports/textGridExport.h"
#include "import/importers.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"
#include "transcript/wordTiming.h"

namespace {
// pugixml gives an empty string for an attribute that is not there, so missing and empty look the
// same here. Where the difference matters, as for AUTHOR or LANG_REF in readEaf, the attribute
// itself is tested instead.
QString attr(const pugi::xml_node& n, const char* name) {
  return QString::fromUtf8(n.attribute(name).value());
}

// An EAF as ELAN reads it: what breaks the structure ELAN requires, and every annotation
// as "tier|participant|start-end|text".
struct ReadEaf {
  QStringList faults;
  QStringList annotations;
};

// Faults are collected rather than thrown, so one failing run shows them together; only bytes that
// are not XML end the reading early. Slots, types, constraints and languages are gathered before
// the tiers, because the tiers refer to them by id.
ReadEaf readEaf(const QByteArray& bytes) {
  ReadEaf r;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
  if (!parsed) {
    r.faults << QStringLiteral("not XML: %1 at %2").arg(parsed.description()).arg(parsed.offset);
    return r;
  }
  const pugi::xml_node root = doc.document_element();
  const auto fault = [&](const QString& f) { r.faults << f; };
  if (QLatin1String(root.name()) != QLatin1String("ANNOTATION_DOCUMENT")) fault("root");
  for (const char* a : {"AUTHOR", "DATE", "FORMAT", "VERSION"})
    if (!root.attribute(a)) fault(QStringLiteral("no %1").arg(a));
  if (attr(root, "FORMAT") != "3.0") fault("format");
  // The order the schema gives the document's parts.
  const QStringList order = {"HEADER", "TIME_ORDER", "TIER", "LINGUISTIC_TYPE", "LOCALE", "LANGUAGE", "CONSTRAINT"};
  // The furthest position reached in the order. Equal positions pass, so TIER may repeat, but a
  // TIER (2) after a LINGUISTIC_TYPE (3) is a fault. A name outside the list gets -1 from indexOf
  // and is reported the same way.
  qsizetype rank = 0;
  for (const pugi::xml_node& c : root.children()) {
    const qsizetype at = order.indexOf(QString::fromUtf8(c.name()));
    if (at < rank) fault(QStringLiteral("%1 out of order").arg(c.name()));
    rank = std::max(rank, at);
  }
  if (attr(root.child("HEADER"), "TIME_UNITS") != "milliseconds") fault("time units");

  QSet<QString> ids;
  // Slots, types, tiers and annotations share this one set, so a tier may not carry the id of a
  // linguistic type either. An empty id is a fault the first time it is seen.
  const auto unique = [&](const QString& id) {
    if (id.isEmpty() || ids.contains(id)) fault("id not unique: " + id);
    ids.insert(id);
  };
  QHash<QString, qint64> slotTimes;
  for (const pugi::xml_node& s : root.child("TIME_ORDER").children("TIME_SLOT")) {
    unique(attr(s, "TIME_SLOT_ID"));
    bool ok = false;
    // A slot whose time cannot be read is still stored, as 0, so that annotations pointing to it
    // are not reported as using an undeclared slot as well.
    slotTimes.insert(attr(s, "TIME_SLOT_ID"), attr(s, "TIME_VALUE").toLongLong(&ok));
    if (!ok) fault("slot without a time");
  }
  // An empty value marks a type without a constraint, which is the kind a tier without a parent
  // must have.
  QHash<QString, QString> constraintOfType;
  for (const pugi::xml_node& t : root.children("LINGUISTIC_TYPE")) {
    unique(attr(t, "LINGUISTIC_TYPE_ID"));
    constraintOfType.insert(attr(t, "LINGUISTIC_TYPE_ID"), attr(t, "CONSTRAINTS"));
    if (attr(t, "TIME_ALIGNABLE") != "true") fault("type not time-alignable");
  }
  QSet<QString> stereotypes;
  for (const pugi::xml_node& c : root.children("CONSTRAINT")) stereotypes.insert(attr(c, "STEREOTYPE"));
  for (const QString& c : constraintOfType)
    if (!c.isEmpty() && !stereotypes.contains(c)) fault("stereotype not declared: " + c);
  QSet<QString> languages;
  for (const pugi::xml_node& l : root.children("LANGUAGE")) languages.insert(attr(l, "LANG_ID"));

  // The annotations of each tier as [start, end) pairs, to check the words within their turns.
  QHash<QString, std::vector<std::pair<qint64, qint64>>> spansOf;
  // The highest number seen in an annotation id, compared after the loop with the counter the
  // header declares.
  qint64 highestAnnotation = 0;
  for (const pugi::xml_node& tier : root.children("TIER")) {
    const QString id = attr(tier, "TIER_ID");
    unique(id);
    const QString type = attr(tier, "LINGUISTIC_TYPE_REF");
    if (!constraintOfType.contains(type)) fault("type not declared: " + type);
    const QString parent = attr(tier, "PARENT_REF");
    // Both must be empty or both filled: a constrained type needs a parent tier, and an
    // unconstrained one may not have any.
    if (constraintOfType.value(type).isEmpty() != parent.isEmpty()) fault("parent and type disagree: " + id);
    // A tier gets its entry in spansOf when its turn in this loop comes, so a missing entry means
    // that the parent stands later in the file or nowhere.
    if (!parent.isEmpty() && !spansOf.contains(parent)) fault("parent not declared before: " + parent);
    if (tier.attribute("LANG_REF") && !languages.contains(attr(tier, "LANG_REF"))) fault("language not declared");
    // This makes the entry even for a tier without annotations, so that a words tier below it
    // still finds its parent declared.
    auto& spans = spansOf[id];
    for (const pugi::xml_node& a : tier.children("ANNOTATION")) {
      const pugi::xml_node aa = a.child("ALIGNABLE_ANNOTATION");
      unique(attr(aa, "ANNOTATION_ID"));
      // Drops the letter before the number: "a12" counts as 12. An id of another form does not
      // parse and counts as 0.
      highestAnnotation = std::max(highestAnnotation, attr(aa, "ANNOTATION_ID").mid(1).toLongLong());
      const QString ref1 = attr(aa, "TIME_SLOT_REF1");
      const QString ref2 = attr(aa, "TIME_SLOT_REF2");
      if (!slotTimes.contains(ref1) || !slotTimes.contains(ref2)) {
        fault("slot not declared");
        // Without both times the checks below have nothing to work on. The annotation is then also
        // absent from the returned list, so a comparison of the lists fails too.
        continue;
      }
      const qint64 start = slotTimes[ref1];
      const qint64 end = slotTimes[ref2];
      // Equal times are a fault too: an annotation must last at least 1 ms.
      if (start >= end) fault(QStringLiteral("slots not ordered in %1: %2-%3").arg(id).arg(start).arg(end));
      // Comparing with the previous span is enough, as the annotations are expected in time order.
      // A start equal to the previous end is fine: 1000-2750 followed by 2750-5000 passes, while
      // 2749-5000 would not.
      if (!spans.empty() && start < spans.back().second) fault(QStringLiteral("overlap in %1 at %2").arg(id).arg(start));
      spans.emplace_back(start, end);
      if (!parent.isEmpty()) {
        const auto& turns = spansOf[parent];
        // One single turn has to hold the whole word; a word that runs from one turn into the next
        // is a fault even when the two turns touch.
        if (std::none_of(turns.begin(), turns.end(), [&](auto t) { return t.first <= start && end <= t.second; }))
          fault(QStringLiteral("word outside its turn in %1 at %2").arg(id).arg(start));
      }
      // The text is filled in last, so that a percent sign with a digit in it cannot be taken for
      // a placeholder by a later arg().
      r.annotations << QStringLiteral("%1|%2|%3-%4|%5")
                           .arg(id, attr(tier, "PARTICIPANT"))
                           .arg(start)
                           .arg(end)
                           .arg(QString::fromUtf8(aa.child("ANNOTATION_VALUE").text().get()));
    }
  }
  // When the property is missing, pugixml returns a null node with empty text, which reads as 0
  // and is a fault as soon as one annotation has a number.
  const pugi::xml_node last = root.child("HEADER").find_child_by_attribute("PROPERTY", "NAME", "lastUsedAnnotationId");
  if (QString::fromUtf8(last.text().get()).toLongLong() < highestAnnotation) fault("lastUsedAnnotationId");
  return r;
}

// What Praat reads of a TextGrid (tests/data/read-textgrid.praat): the grid's times, per
// tier its name and number of intervals, and the intervals with text.
QString praatReads(const QByteArray& textGrid, const QTemporaryDir& dir) {
  const QString path = testfiles::write(dir, "read.TextGrid", textGrid);
  QProcess p;
  p.start(QStringLiteral("praat"), {"--run", testfiles::dataPath("read-textgrid.praat"), path});
  // Covers a praat that cannot be started, one still running after 60 seconds, a crash and a
  // script that ends with an error. The failure is returned as text with a fixed start, which
  // callers can look for before they compare anything.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QStringLiteral("praat failed: ") + p.errorString() + QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString seconds(qint64 ms) {
  // Three decimals hold whole milliseconds exactly, with the zeros kept: 2750 gives "2.750" and
  // 6000 gives "6.000".
  return QString::number(double(ms) / 1000.0, 'f', 3);
}

// The transcript's turns and words as both readers give them: per speaker name,
// "tier|participant|start-end|text" and Praat's "start<TAB>end<TAB>text" lines by tier.
struct Expected {
  QStringList annotations;
  // Keyed by tier name, so a speaker has two entries: "Anna" and "Anna - words".
  QHash<QString, QStringList> praatLines;
};

// Copies times and text from the transcript as they are, so it suits only a transcript whose turns
// need no mending. HostileTranscript has overlaps and reversed times and therefore writes its
// expected annotations out by hand.
Expected expectedOf(const TranscriptDocument& doc, const QHash<QString, QString>& nameOf) {
  Expected e;
  for (int i = 0; i < doc.dialogue().count(); ++i) {
    const XmlTurn t = doc.dialogue().turn(i);
    const QString name = nameOf.value(t.speakerId());
    const QString text = t.transcription().utterance().trimmed();
    // The first placeholder stands twice because a turn's tier and its participant have the same
    // name. A words tier adds " - words" to the tier name and keeps the participant bare.
    e.annotations << QStringLiteral("%1|%1|%2-%3|%4").arg(name).arg(t.startTime()).arg(t.endTime()).arg(text);
    e.praatLines[name] << seconds(t.startTime()) + '\t' + seconds(t.endTime()) + '\t' + text;
    for (const TurnWord& w : transcriptionWords(t)) {
      e.annotations << QStringLiteral("%1 - words|%1|%2-%3|%4").arg(name).arg(w.startMs).arg(w.endMs).arg(w.text);
      e.praatLines[name + " - words"] << seconds(w.startMs) + '\t' + seconds(w.endMs) + '\t' + w.text;
    }
  }
  return e;
}

// The Praat lines of one tier: those after its "tier" line up to the next.
QStringList praatTier(const QString& output, const QString& name) {
  QStringList lines;
  // Stays false until the wanted tier is found, which leaves out the "grid" line at the top. A
  // tier without text and a tier that does not exist both give an empty list.
  bool in = false;
  for (const QString& line : output.split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith("tier\t")) {
      in = line.section('\t', 1, 1) == name;
      continue;
    }
    if (in) lines << line;
  }
  return lines;
}

// An interview imported with its speakers and word times, the speakers named and a turn
// corrected: a word changed and one added.
class TierExports : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TranscriptDocument doc;
  // Speaker id to the name given in SetUp, from which expectedOf builds the tier names.
  QHash<QString, QString> nameOf;
  void SetUp() override {
    ImportOptions options;
    options.useSpeakers = true;
    options.keepWords = true;
    options.fnXML = dir.filePath("talk.xml");
    importWhisperJson(doc, testfiles::dataPath("import-whisperx-pretty-speakers.json"), options);
    // The tests index turn 0 and the last turn and expect exactly the tiers of Anna and Bram. A
    // fatal failure in SetUp makes googletest skip the test body.
    ASSERT_GE(doc.dialogue().count(), 2);
    ASSERT_EQ(doc.speakers().count(), 2);
    for (int i = 0; i < doc.speakers().count(); ++i) {
      // The speaker object is a handle on the document: setting the name on this const copy
      // changes the transcript itself.
      const XmlSpeaker s = doc.speakers().speaker(i);
      s.setName(i == 0 ? "Anna" : "Bram");
      nameOf.insert(s.id(), s.name());
    }
    // Set after the import, so the text no longer matches the recognized words one for one and the
    // word times have to come from transcriptionWords. The accented letters also test the
    // encoding.
    doc.dialogue().turn(0).transcription().setUtterance("Goedemiddag, welkom hier in café De Ruïne.");
    // The folder and the file name are stored apart. No talk.wav is written, so there is no
    // duration to read from it.
    doc.audioFile().setUri(dir.path() + "/");
    doc.audioFile().setFilename("talk.wav");
  }
};
}  // namespace

TEST_F(TierExports, EafHoldsWhatElanRequiresAndReadsBackAsTheTranscript) {
  // The second argument says where the file will be stored, which decides the relative media path;
  // nothing is written there.
  const QByteArray eaf = makeEaf(doc, dir.filePath("out/talk.eaf"));
  const ReadEaf read = readEaf(eaf);
  EXPECT_TRUE(read.faults.isEmpty()) << read.faults.join('\n').toStdString();
  QStringList expected = expectedOf(doc, nameOf).annotations;
  QStringList got = read.annotations;
  // The EAF lists annotations tier by tier and expectedOf lists each turn followed by its words,
  // so both are sorted before comparing.
  expected.sort();
  got.sort();
  EXPECT_EQ(got, expected);
  // Guards against an empty success: if transcriptionWords gave no words at all, the two lists
  // could still be equal.
  EXPECT_GE(got.filter(" - words|").size(), 10);

  // The recording from the folder the file is written to; the transcript's language in ISO 639-3.
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_buffer(eaf.constData(), size_t(eaf.size())));
  const pugi::xml_node media = parsed.document_element().child("HEADER").child("MEDIA_DESCRIPTOR");
  // The EAF belongs in "out", one folder below the recording, hence the step up.
  EXPECT_EQ(attr(media, "RELATIVE_MEDIA_URL"), "../talk.wav");
  // The absolute path starts with a slash itself, so the URL has three after "file:".
  EXPECT_EQ(attr(media, "MEDIA_URL"), "file://" + QDir(dir.path()).absoluteFilePath("talk.wav"));
  EXPECT_EQ(attr(media, "MIME_TYPE"), "audio/x-wav");
  const pugi::xml_node language = parsed.document_element().child("LANGUAGE");
  EXPECT_EQ(attr(language, "LANG_ID"), "nld");
  EXPECT_EQ(attr(language, "LANG_LABEL"), "Dutch (nld)");
}

TEST_F(TierExports, PraatReadsTheTextGridWithEveryTurnAndWord) {
  const QString praat = praatReads(makeTextGrid(doc), dir);
  ASSERT_FALSE(praat.startsWith("praat failed")) << praat.toStdString();
  EXPECT_FALSE(praat.contains("bad interval")) << praat.toStdString();
  EXPECT_FALSE(praat.contains(" ends at ")) << praat.toStdString();
  const XmlTurn last = doc.dialogue().turn(doc.dialogue().count() - 1);
  // No recording to measure: the grid ends with the last turn.
  EXPECT_TRUE(praat.startsWith("grid\t0\t" + seconds(last.endTime()) + '\n')) << praat.toStdString();
  const Expected expected = expectedOf(doc, nameOf);
  // Compared without sorting, so the intervals of each tier must also come in the order of the
  // transcript.
  for (const QString tier : {"Anna", "Anna - words", "Bram", "Bram - words"})
    EXPECT_EQ(praatTier(praat, tier), expected.praatLines.value(tier)) << tier.toStdString();
}

TEST_F(TierExports, TabDelimitedTextHasEveryAnnotationInBothTimeForms) {
  const QStringList lines = QString::fromUtf8(makeTabDelimited(doc)).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines[0],
            "Tier\tBegin Time - hh:mm:ss.ms\tBegin Time - ss.msec\tEnd Time - hh:mm:ss.ms\tEnd Time - ss.msec\t"
            "Duration - hh:mm:ss.ms\tDuration - ss.msec\tAnnotation");
  QStringList got;
  for (const QString& line : lines.mid(1)) {
    const QStringList f = line.split('\t');
    // Fatal, because the lines below index up to column 7.
    ASSERT_EQ(f.size(), 8) << line.toStdString();
    // Rounded rather than cut off: most decimal fractions have no exact double, so the product can
    // lie just under the whole millisecond.
    const qint64 start = qint64(std::llround(f[2].toDouble() * 1000));
    const qint64 end = qint64(std::llround(f[4].toDouble() * 1000));
    // The clock form is checked against the seconds form of the same row, so the two columns
    // cannot drift apart unnoticed. QTime covers one day, which is ample for these times.
    EXPECT_EQ(f[1], QTime::fromMSecsSinceStartOfDay(int(start)).toString("hh:mm:ss.zzz"));
    EXPECT_EQ(f[5], QTime::fromMSecsSinceStartOfDay(int(end - start)).toString("hh:mm:ss.zzz"));
    EXPECT_EQ(qint64(std::llround(f[6].toDouble() * 1000)), end - start);
    // The format has no participant column, so the participant is taken from the tier name: "Anna
    // - words" gives "Anna". This works as long as no speaker name contains " - ".
    got << QStringLiteral("%1|%2|%3-%4|%5").arg(f[0], f[0].section(" - ", 0, 0)).arg(start).arg(end).arg(f[7]);
  }
  QStringList expected = expectedOf(doc, nameOf).annotations;
  expected.sort();
  got.sort();
  EXPECT_EQ(got, expected);
}

namespace {
// One speaker's turns that overlap, lie inside each other, last no time or end before they
// start, words without time of their own, another speaker talking at the same time, a turn
// without a speaker, and names and text with what every format must escape or drop.
class HostileTranscript : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  TranscriptDocument doc;
  const QString ann = QStringLiteral("Ann \"<&>\" van Dijk");  // the name as one line
  void SetUp() override {
    doc.create(dir.filePath("hostile.xml"));
    // An empty file name stands for a transcript without a recording.
    doc.audioFile().setFilename("");
    // Only SP_1 is given a name. SP_2 is used by a turn below without one, and its tier is
    // expected under its id.
    const XmlSpeaker s = doc.speakers().add();
    s.setId("SP_1");
    s.setName("Ann \"<&>\"\tvan\nDijk");
    // XML 1.0 allows neither U+0001 nor U+FFFF, not even as a character reference, so escaping is
    // not enough for them.
    const QString text = QString::fromUtf8("Tom's \"café\" <b> & co\ttab\r\nline \x01 bell ") + QChar(0xFFFF);
    const XmlTurn first = turn(1000, 3000, "SP_1", text);
    const QStringList tokens = spokenTokens(text);
    // The seven times below are paired with these tokens by index. The lone "&" and the two
    // forbidden characters do not count as spoken words.
    ASSERT_EQ(tokens.size(), 7) << tokens.join('|').toStdString();
    // The second word lasts no time and is expected to join the one before it. The last two reach
    // past 2750, where the turn is cut, and are expected together as "line bell" at 2600-2750.
    const qint64 times[7][2] = {{1000, 1400}, {1400, 1400}, {1500, 1800}, {1900, 2000},
                                {2000, 2100}, {2600, 2900}, {2900, 3000}};
    TurnWords words;
    for (int i = 0; i < 7; ++i) words.push_back({tokens[i], times[i][0], times[i][1], -1});
    writeTranscriptionWords(first, words);
    // Starts 500 ms before the first turn of the same speaker ends. The cut is expected halfway
    // between 2500 and 3000, at 2750.
    turn(2500, 5000, "SP_1", "overlap");
    // Lies wholly within the previous turn, so no cut can part them; their texts are expected in
    // one annotation, 2750-5000.
    turn(3000, 4000, "SP_1", "inside");
    // Overlaps the first turn but belongs to another speaker, so it must keep its times.
    turn(1500, 2000, "SP_2", "other <voice>");
    // This turn and the reversed one below are expected to last 1 ms from their start, 6000-6001
    // and 7000-7001, since an interval needs a length.
    turn(6000, 6000, "SP_1", "instant");
    turn(7000, 6500, "SP_1", "reversed");
    doc.dialogue().add().transcription().setUtterance("  ");  // empty and without times
    turn(8000, 8500, "", "nobody");
  }
  XmlTurn turn(int start, int end, const QString& speaker, const QString& text) {
    const XmlTurn t = doc.addTurn();
    t.setStartTime(start);
    t.setEndTime(end);
    t.setSpeakerId(speaker);
    t.transcription().setUtterance(text);
    return t;
  }
  // Per tier [name, participant, annotations as "start-end|text"].
  QStringList expectedEaf() const {
    // The line break has become a single newline and the tab is kept. U+0001 has turned into a
    // space, which with its neighbours makes three between "line" and "bell"; the one made from
    // U+FFFF at the end is trimmed off.
    const QString first = QString::fromUtf8("Tom's \"café\" <b> & co\ttab\nline   bell");
    QStringList e = {ann + "|" + ann + "|1000-2750|" + first,
                     ann + "|" + ann + "|2750-5000|overlap inside",
                     ann + "|" + ann + "|6000-6001|instant",
                     ann + "|" + ann + "|7000-7001|reversed",
                     ann + " - words|" + ann + QString::fromUtf8("|1000-1400|Tom's \"café\""),
                     ann + " - words|" + ann + "|1500-1800|<b>",
                     ann + " - words|" + ann + "|1900-2000|co",
                     ann + " - words|" + ann + "|2000-2100|tab",
                     ann + " - words|" + ann + "|2600-2750|line bell",
                     "SP_2|SP_2|1500-2000|other <voice>",
                     "No speaker||8000-8500|nobody"};
    e.sort();
    return e;
  }
};
}  // namespace

TEST_F(HostileTranscript, EafEscapesTextAndMendsOverlapsWithinASpeaker) {
  const ReadEaf read = readEaf(makeEaf(doc));
  EXPECT_TRUE(read.faults.isEmpty()) << read.faults.join('\n').toStdString();
  QStringList got = read.annotations;
  got.sort();
  EXPECT_EQ(got, expectedEaf());
  // No recording named: no media descriptor, and no language: none declared.
  EXPECT_FALSE(makeEaf(doc).contains("MEDIA_DESCRIPTOR"));
}

TEST_F(HostileTranscript, PraatReadsTheSameTiersCoveringTheTranscript) {
  const QString praat = praatReads(makeTextGrid(doc), dir);
  ASSERT_FALSE(praat.startsWith("praat failed")) << praat.toStdString();
  EXPECT_FALSE(praat.contains("bad interval")) << praat.toStdString();
  EXPECT_FALSE(praat.contains(" ends at ")) << praat.toStdString();
  // Without a recording the grid ends with the last turn.
  EXPECT_TRUE(praat.startsWith("grid\t0\t8.500\n")) << praat.toStdString();
  // A tab or newline within a text is expected as a backslash and a letter in the script's output,
  // so that one interval stays on one line.
  EXPECT_EQ(praatTier(praat, ann),
            QStringList({QString::fromUtf8("1.000\t2.750\tTom's \"café\" <b> & co\\ttab\\nline   bell"),
                         "2.750\t5.000\toverlap inside", "6.000\t6.001\tinstant", "7.000\t7.001\treversed"}));
  EXPECT_EQ(praatTier(praat, ann + " - words"),
            QStringList({QString::fromUtf8("1.000\t1.400\tTom's \"café\""), "1.500\t1.800\t<b>", "1.900\t2.000\tco",
                         "2.000\t2.100\ttab", "2.600\t2.750\tline bell"}));
  EXPECT_EQ(praatTier(praat, "SP_2"), QStringList({"1.500\t2.000\tother <voice>"}));
  EXPECT_EQ(praatTier(praat, "No speaker"), QStringList({"8.000\t8.500\tnobody"}));
  // Nobody's turn has no words, yet its words tier must exist with one interval, as a TextGrid
  // tier covers the whole grid. praatTier would show nothing here, so the raw output is searched.
  EXPECT_TRUE(praat.contains("tier\tNo speaker - words\t1\n"));
}

TEST_F(HostileTranscript, TabDelimitedRowsKeepTheirColumns) {
  const QStringList lines = QString::fromUtf8(makeTabDelimited(doc)).split('\n', Qt::SkipEmptyParts);
  // The heading and one row for each of the 11 annotations in expectedEaf.
  EXPECT_EQ(lines.size(), 1 + 11);
  // Seven tabs make eight columns. A tab left in a name or text would add one, and a newline would
  // break the row in two.
  for (const QString& line : lines) EXPECT_EQ(line.count('\t'), 7) << line.toStdString();
  // Here both the tab and the line break within the text become spaces, unlike in the other two
  // formats. The duration is 2.750 - 1.000 = 1.750.
  EXPECT_TRUE(lines.contains(ann + QString::fromUtf8("\t00:00:01.000\t1.000\t00:00:02.750\t2.750\t00:00:01.750\t1.750\t"
                                                     "Tom's \"café\" <b> & co tab line   bell")))
      << lines.join('\n').toStdString();
}

TEST_F(HostileTranscript, ATurnWithTextAndWithoutTimesIsRefusedByName) {
  // Unlike the blank turn of SetUp, which may be skipped, this one has text that would be lost
  // without a word.
  doc.dialogue().add().transcription().setUtterance("when was this?");
  // Turns are numbered from 1 and the new one is last, so its number equals the count. The blank
  // turn counts as well: eight from SetUp make this turn 9.
  const int number = doc.dialogue().count();
  // The list needs one function pointer type. makeEaf also takes a path, so a lambda hides that
  // parameter, and the plus sign turns the lambda into a pointer.
  for (auto render : {+[](const TranscriptDocument& d) { return makeEaf(d); }, &makeTextGrid, &makeTabDelimited}) {
    try {
      render(doc);
      ADD_FAILURE() << "rendered a turn without times";
    } catch (const ConversionError& e) {
      EXPECT_TRUE(e.message().startsWith(QStringLiteral("Turn %1 has no start or end time").arg(number)))
          << e.what();
    }
  }
  // Never given a file with create(), so there is no transcript to render.
  TranscriptDocument none;
  EXPECT_THROW(makeEaf(none), TrelissoError);
}

TEST(TierExportsRecording, TheRecordingIsNamedRelativeAndAbsoluteAndItsWavDurationEndsTheGrid) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("media files"));
  // A WAV of 12.5 s: 8 kHz mono 16-bit.
  const quint32 dataBytes = 8000 * 2 * 25 / 2;
  // The data takes 8000 * 2 * 25 / 2 = 200,000 bytes, which at 16,000 bytes a second is 12.5
  // seconds.
  QByteArray wav("RIFF");
  // WAV numbers are little-endian, lowest byte first: 16000 (0x3E80) in two bytes becomes 80 3E.
  const auto le = [&](quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += char((v >> (8 * i)) & 0xFF);
  };
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
  // for the head of the data chunk, and the data.
  le(36 + dataBytes, 4);
  wav += "WAVEfmt ";
  for (const auto& [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {8000u, 4}, {16000u, 4}, {2u, 2}, {16u, 2}})
    le(value, bytes);  // PCM, mono, 8 kHz, 16,000 bytes a second, 2 bytes a frame, 16 bits
  wav += "data";
  le(dataBytes, 4);
  wav += QByteArray(int(dataBytes), '\0');
  // The space and the "#" must be percent-encoded in a URL; a bare "#" would start a fragment and
  // cut off the file name.
  testfiles::write(dir, "media files/talk #1.wav", wav);

  TranscriptDocument doc;
  doc.create(dir.filePath("talk.xml"));
  // A relative folder, to be resolved against the folder of the transcript, as the expected
  // MEDIA_URL below shows.
  doc.audioFile().setUri("media files/");
  doc.audioFile().setFilename("talk #1.wav");
  doc.dialogue().setLanguage("en");
  const XmlTurn t = doc.addTurn();
  t.setStartTime(500);
  t.setEndTime(2000);
  t.setSpeakerId("A");
  t.transcription().setUtterance("Hello.");

  const QByteArray eaf = makeEaf(doc, dir.filePath("talk.eaf"));
  EXPECT_TRUE(readEaf(eaf).faults.isEmpty());
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_buffer(eaf.constData(), size_t(eaf.size())));
  const pugi::xml_node media = parsed.document_element().child("HEADER").child("MEDIA_DESCRIPTOR");
  EXPECT_EQ(attr(media, "RELATIVE_MEDIA_URL"), "./media%20files/talk%20%231.wav");
  EXPECT_EQ(attr(media, "MEDIA_URL"),
            QUrl::fromLocalFile(dir.filePath("media files/talk #1.wav")).toString(QUrl::FullyEncoded));
  EXPECT_EQ(attr(parsed.document_element().child("LANGUAGE"), "LANG_ID"), "eng");

  EXPECT_EQ(recordingDurationMs(doc), 12500);
  // The only turn ends at 2 seconds, so a grid of 12.5 seconds can only come from the length of
  // the recording.
  const QString praat = praatReads(makeTextGrid(doc), dir);
  EXPECT_TRUE(praat.startsWith("grid\t0\t12.500\n")) << praat.toStdString();

  struct Case {
    const char* file;
    const char* type;
  };
  // No files with these names are made: the type follows from the extension, in capitals too.
  for (const Case c : {Case{"a.wav", "audio/x-wav"}, Case{"a.WAV", "audio/x-wav"}, Case{"a.mp3", "audio/mpeg"},
                       Case{"a.mp4", "video/mp4"}, Case{"a.mpg", "video/mpeg"}})
    EXPECT_EQ(mediaMimeType(c.file), c.type) << c.file;
}
