// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/errors.h"
#include "subtitles/vttWriter.h"
#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"
#include "turnMaker.h"

namespace {
// The WebVTT file format, line by line, as a strict reader checks it: the header, then
// blocks of an identifier, a timing line and payload lines that hold no "-->", no
// empty line, no "<" that opens anything but a voice tag and no "&" that is not a
// character reference.
::testing::AssertionResult isWebVtt(const QStringList& regels) {
  static const QRegularExpression tijd(
      QStringLiteral(R"(^\d{2,}:[0-5]\d:[0-5]\d\.\d{3} --> \d{2,}:[0-5]\d:[0-5]\d\.\d{3}$)"));
  static const QRegularExpression tag(QStringLiteral("<v [^<>\\r\\n]*[^<>\\r\\n ][^<>\\r\\n]*>|</v>"));
  static const QRegularExpression ref(QStringLiteral("&(amp|lt|gt);"));
  if (regels.value(0) != "WEBVTT" || !regels.value(1).isEmpty())
    return ::testing::AssertionFailure() << "header";
  qsizetype i = 2;
  while (i < regels.size()) {
    if (regels[i].isEmpty() || regels[i].contains("-->"))
      return ::testing::AssertionFailure() << "id at " << i;
    if (!tijd.match(regels.value(i + 1)).hasMatch())
      return ::testing::AssertionFailure() << "timing " << regels.value(i + 1).toStdString();
    for (i += 2; i < regels.size() && !regels[i].isEmpty(); ++i) {
      QString r = regels[i];
      r.remove(tag).remove(ref);
      if (r.contains("-->") || r.contains('<') || r.contains('>') || r.contains('&') || r.contains('\r'))
        return ::testing::AssertionFailure() << "payload " << regels[i].toStdString();
    }
    ++i;
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Vtt, SameCuesAsTheSrtInWebVttForm) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan Jansen", "Goedemorgen.\r\n[SP_2 - Piet]\r\nDag Jan.");
  voegTurnToe(c, 4000, 5000, "", "");
  voegTurnToe(c, 90000000, 90001000, "[SP_2 - Piet]", "a < b && c > d --> e");
  // The empty turn gives no cue; a voice closes before the next opens.
  EXPECT_EQ(makeVtt(c, true),
            QStringList({"WEBVTT", "", "1", "00:00:01.500 --> 00:00:04.000", "<v Jan Jansen>", "Goedemorgen.",
                         "</v><v Piet>", "Dag Jan.", "", "2", "25:00:00.000 --> 25:00:01.000", "<v Piet>",
                         "a &lt; b &amp;&amp; c &gt; d --&gt; e", ""}));
  EXPECT_EQ(makeVtt(c, false),
            QStringList({"WEBVTT", "", "1", "00:00:01.500 --> 00:00:04.000", "Goedemorgen.", "Dag Jan.", "",
                         "2", "25:00:00.000 --> 25:00:01.000", "a &lt; b &amp;&amp; c &gt; d --&gt; e", ""}));
  TranscriptDocument leeg;
  EXPECT_THROW(makeVtt(leeg, false), TrelissoError);
}

// Speaker labels of any text keep the file readable and stay inside their tag.
TEST(Vtt, AnySpeakerLabelKeepsTheFileWellFormed) {
  const QString labels[] = {"",
                            "SPEAKER_00",
                            "SP_1 - a>b",
                            "SP_1 - <i>&amp;\"quoted\"",
                            "[SP_9 - x] ]",
                            "x\r\n\r\ny",
                            "SP_1 - --> 00:00:00.000 --> 1",
                            QString(5000, 'l'),
                            QString::fromUtf8("SP_1 - \x01\x1f\xC3\xA9"),
                            "<v a <b> c"};
  for (const QString& label : labels) {
    TranscriptDocument c;
    c.create("/tmp/interview.xml");
    voegTurnToe(c, 0, 1000, label, "ja [" + label + "] nee");
    voegTurnToe(c, 1000, 2000, "A", label);  // as typed text too
    const QStringList regels = makeVtt(c, true);
    EXPECT_TRUE(isWebVtt(regels)) << label.toStdString();
  }
}

namespace {
qint64 msOf(const QString& t) {
  const QStringList p = t.split(QRegularExpression("[:.]"));
  return ((p[0].toLongLong() * 60 + p[1].toLongLong()) * 60 + p[2].toLongLong()) * 1000 + p[3].toLongLong();
}

// Timestamps in a cue's payload: each one a valid time, strictly after the cue's start and
// the timestamp before it, and strictly before the cue's end.
::testing::AssertionResult timestampsInsideCues(const QStringList& lines) {
  static const QRegularExpression stamp(QStringLiteral(R"(<(\d{2,}:[0-5]\d:[0-5]\d\.\d{3})>)"));
  qint64 start = 0, end = 0, last = 0;
  for (const QString& line : lines) {
    if (line.contains(" --> ")) {
      start = last = msOf(line.section(" --> ", 0, 0));
      end = msOf(line.section(" --> ", 1, 1));
      continue;
    }
    for (const QRegularExpressionMatch& m : stamp.globalMatch(line)) {
      const qint64 t = msOf(m.captured(1));
      if (t <= last || t >= end) return ::testing::AssertionFailure() << line.toStdString() << " in " << start << "-" << end;
      last = t;
    }
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Vtt, WordTimesBeforeEachWordInsideItsCue) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 1000, 3000, "SP_1 - Jan", "Goed [SP_2 - Piet] zo, a<b");
  writeTranscriptionWords(c.dialogue().turn(0), {{"Goed", 1000, 1400}, {"zo,", 1500, 2000}, {"a<b", 2100, 2900}});
  // A long turn is divided where its words start.
  QStringList lang;
  TurnWords woorden;
  for (int i = 0; i < 30; ++i) {
    lang << QStringLiteral("woord%1").arg(i);
    woorden.push_back({lang.back(), 4000 + 200 * i, 4000 + 200 * i + 150});
  }
  voegTurnToe(c, 4000, 10000, "", lang.join(' '));
  writeTranscriptionWords(c.dialogue().turn(1), woorden);
  // Words timed at the cue's start or out of order get no timestamp.
  voegTurnToe(c, 10000, 11000, "", "x y z");
  writeTranscriptionWords(c.dialogue().turn(2), {{"x", 10000, 10100}, {"y", 10500, 10600}, {"z", 10400, 10900}});

  const QStringList lines = makeVtt(c, true, true);
  EXPECT_TRUE(isWebVtt(QStringList(lines).replaceInStrings(QRegularExpression("<\\d[^>]*>"), QString())));
  EXPECT_TRUE(timestampsInsideCues(lines));
  EXPECT_EQ(lines.mid(2, 4), QStringList({"1", "00:00:01.000 --> 00:00:03.000", "<v Jan>",
                                           "Goed </v><v Piet> <00:00:01.500>zo, <00:00:02.100>a&lt;b"}));
  int pieces = 0;
  for (const QString& line : lines) {
    if (!line.contains(" --> ")) continue;
    const qint64 start = msOf(line.section(" --> ", 0, 0));
    if (start < 4000 || start >= 10000) continue;
    ++pieces;
    EXPECT_EQ((start - 4000) % 200, 0) << line.toStdString();
  }
  EXPECT_GE(pieces, 2);
  EXPECT_TRUE(lines.contains("x <00:00:10.500>y z"));
  // Without the choice, the file is as before.
  EXPECT_EQ(makeVtt(c, true, false), makeVtt(c, true));
  EXPECT_FALSE(makeVtt(c, true, false).join('\n').contains("<00:"));
}
