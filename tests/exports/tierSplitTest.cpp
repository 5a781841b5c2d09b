// SPDX-License-Identifier: GPL-3.0-or-later
// The ELAN, Praat and tab-delimited files are written on two cores, split about in the
// middle: wherever the split falls (among the time slotTimes, in a tier, after a gap, between
// tiers, at empty tiers, with almost nothing to split), every span is written once, in
// tier order, with its times, and the numbers (ELAN's slot and annotation ids, Praat's
// intervals) run 1, 2, ... in order.
#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>
#include <pugixml.hpp>
#include <vector>

#include "exports/eafExport.h"
#include "exports/speakerTiers.h"
#include "exports/tabDelimitedExport.h"
#include "exports/textGridExport.h"
#include "transcript/transcriptDocument.h"

namespace {
struct Turn {
  const char* speaker;
  int start;
  int end;
  const char* text;
  bool words;  // heard words, spread over the turn with a gap between each
};

// The words are stored as recognized words, each kept 10 ms inside its share of the turn, so that
// gaps arise between them for the TextGrid to fill.
void addTurn(TranscriptDocument& doc, const Turn& t) {
  const XmlTurn turn = doc.addTurn();
  turn.setStartTime(t.start);
  turn.setEndTime(t.end);
  turn.setSpeakerId(t.speaker);
  turn.transcription().setUtterance(t.text);
  if (!t.words) return;
  const QStringList tokens = QString::fromUtf8(t.text).split(' ', Qt::SkipEmptyParts);
  // A turn with words needs at least one token, or this divides by zero, and more than 20 ms a
  // word. For "two words" at 100-1000 the step is 450, giving 110-540 and 560-990.
  const int step = (t.end - t.start) / int(tokens.size());
  for (int i = 0; i < tokens.size(); ++i) {
    const XmlWord w = turn.recognition().word().add();
    w.setStartMs(t.start + i * step + 10);
    w.setEndMs(t.start + (i + 1) * step - 10);
    w.setText(tokens[i]);
  }
}

// Per tier of the TextGrid: whether its intervals run 1..size, as "name: ok" or the fault.
QStringList numbering(const QString& grid) {
  QStringList out;
  QString name;
  // A tier without a size line keeps -1, which no count can equal, so it is reported.
  qint64 size = -1;
  qint64 last = 0;
  // Gives the verdict on the tier just read. It runs when the next name appears and once more
  // after the loop for the last tier; before the first tier the name is null and nothing is added.
  const auto close = [&] {
    if (!name.isNull())
      out << name + (last == size ? ": ok" : QStringLiteral(": %1 of %2").arg(last).arg(size));
  };
  for (const QString& raw : grid.split('\n')) {
    const QString line = raw.trimmed();
    if (line.startsWith("name = ")) {
      close();
      // The quotes of the TextGrid stay in the name, which is why the test expects them around
      // each tier name.
      name = line.mid(7);
      size = -1;
      last = 0;
    } else if (line.startsWith("intervals: size = ")) {
      size = line.mid(18).toLongLong();
    } else if (line.startsWith("intervals [")) {
      const qint64 k = line.mid(11, line.indexOf(']') - 11).toLongLong();
      // A jump adds an entry of its own, so the list no longer equals the expected one even if the
      // last number happens to match the size.
      if (k != last + 1) out << QStringLiteral("%1: %2 after %3").arg(name).arg(k).arg(last);
      last = k;
    }
  }
  close();
  return out;
}

// The EAF's annotations as "tier start end text", where its ids run in order.
QStringList eafRows(const QByteArray& eaf, QStringList& faults) {
  pugi::xml_document doc;
  if (!doc.load_buffer(eaf.constData(), size_t(eaf.size()))) {
    faults << "not XML";
    return {};
  }
  const pugi::xml_node root = doc.document_element();
  QHash<QString, QString> slotTimes;
  int slot = 0;
  for (const pugi::xml_node& ts : root.child("TIME_ORDER").children("TIME_SLOT")) {
    const QString id = QString::fromUtf8(ts.attribute("TIME_SLOT_ID").value());
    // The slots must be ts1, ts2 and so on without a gap, also across the point where the two
    // halves meet.
    if (id != QStringLiteral("ts%1").arg(++slot)) faults << "slot " + id;
    slotTimes.insert(id, QString::fromUtf8(ts.attribute("TIME_VALUE").value()));
  }
  QStringList rows;
  int annotation = 0;
  for (const pugi::xml_node& tier : root.children("TIER"))
    for (const pugi::xml_node& a : tier.children("ANNOTATION")) {
      const pugi::xml_node aa = a.child("ALIGNABLE_ANNOTATION");
      const QString id = QString::fromUtf8(aa.attribute("ANNOTATION_ID").value());
      // The count runs on from tier to tier; starting again at 1 in a new tier would be a fault.
      if (id != QStringLiteral("a%1").arg(++annotation)) faults << "annotation " + id;
      rows << QStringLiteral("%1 %2 %3 %4")
                  .arg(QString::fromUtf8(tier.attribute("TIER_ID").value()),
                       slotTimes.value(QString::fromUtf8(aa.attribute("TIME_SLOT_REF1").value()), "?"),
                       slotTimes.value(QString::fromUtf8(aa.attribute("TIME_SLOT_REF2").value()), "?"),
                       QString::fromUtf8(aa.child("ANNOTATION_VALUE").text().get()));
    }
  // Each annotation has two slots of its own, even where one ends at the moment the next begins.
  if (slot != 2 * annotation)
    faults << QStringLiteral("%1 slotTimes for %2 annotations").arg(slot).arg(annotation);
  return rows;
}
}  // namespace

TEST(TierSplit, EveryTierWholeWhereverTheSplitFalls) {
  struct Case {
    const char* name;
    std::vector<Turn> turns;
  };
  // The cases move the middle of the output to different places: between tiers, into a tier
  // without spans, or among words that follow a gap. The small ones leave a half with little or
  // nothing to write.
  const Case cases[] = {
      {"nothing to write", {{"A", 0, 1000, "  ", false}}},
      {"one span", {{"A", 0, 1000, "one", false}}},
      {"a turn and its two words", {{"A", 100, 1000, "two words", true}}},
      {"empty word tiers around the split", {{"A", 0, 1000, "a", false}, {"B", 2000, 3000, "b", false}}},
      {"an empty tier last", {{"A", 0, 1000, "a b c", true}, {"B", 2000, 3000, "b", false}}},
      {"within words, after a gap",
       {{"A", 0, 1000, "one two three", true},
        {"B", 1500, 2500, "four five", true},
        {"A", 3000, 4000, "six seven eight nine", true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TranscriptDocument doc;
    doc.create("/tmp/split.xml");
    for (const Turn& t : c.turns) addTurn(doc, t);
    // The expected rows are built from these tiers, so this test covers how spans are written, not
    // how turns are mended into spans.
    const SpeakerTiers tiers = speakerTiers(doc);

    QStringList tierNames;
    QStringList rows;
    for (const SpeakerTier& s : tiers.speakers)
      for (const auto& [name, spans] : {std::pair(s.id, &s.turns), std::pair(s.wordsId, &s.words)}) {
        // Tiers without spans are listed too: the TextGrid must contain them, correctly numbered,
        // in this same order.
        tierNames << QStringLiteral("\"%1\": ok").arg(name);
        for (const TierSpan& span : *spans)
          rows << QStringLiteral("%1 %2 %3 %4").arg(name).arg(span.startMs).arg(span.endMs).arg(span.text);
      }
    EXPECT_EQ(numbering(QString::fromUtf8(makeTextGrid(doc))), tierNames);

    QStringList faults;
    // Compared unsorted, as the order of the spans is part of what is tested. The call also fills
    // the faults that the next line checks.
    EXPECT_EQ(eafRows(makeEaf(doc), faults), rows);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(", ").toStdString();

    QStringList written;
    const QStringList lines = QString::fromUtf8(makeTabDelimited(doc)).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(1)) {
      const QStringList f = line.split('\t');
      ASSERT_EQ(f.size(), 8);
      // Back to whole milliseconds, rounded because the decimal seconds may have no exact double.
      written << QStringLiteral("%1 %2 %3 %4")
                     .arg(f[0])
                     .arg(qint64(std::llround(f[2].toDouble() * 1000)))
                     .arg(qint64(std::llround(f[4].toDouble() * 1000)))
                     .arg(f[7]);
    }
    EXPECT_EQ(written, rows);
  }
}
