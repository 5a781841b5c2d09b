// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "subtitles/cueShaping.h"
#include "subtitles/lineFile.h"
#include "subtitles/srtWriter.h"
#include "subtitles/turnMaker.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

TEST(SrtWriter, NoCuesGiveOnlyTheByteOrderMark) {
  QTemporaryDir dir;
  const QStringList lines = srtLines({});
  EXPECT_TRUE(lines.isEmpty());
  writeLines(lines, dir.filePath("leeg.srt"));
  EXPECT_EQ(testfiles::readAll(dir.filePath("leeg.srt")), "\xEF\xBB\xBF");
}

TEST(SrtWriter, RendersNumbersTimesAndDisplayLines) {
  Cues cues = {{9, 1500, 4000, "eerste regel|tweede regel", "<v Jan>"},
            {9, 3800, 5000, "", ""},                  // overlaps by 200 ms
            {9, 5000, 3723004, "a|b||c\rd", ""},      // a typed bar or a return starts a line; none is empty
            {9, 90000000, 90000001, "  x  ", "<v >"}};  // 25 hours wrap
  mendOverlaps(cues);
  const QStringList expected = {
      "1", "00:00:01,500 --> 00:00:03,900", "<v Jan>", "eerste regel", "tweede regel", "",
      "2", "00:00:03,900 --> 00:00:05,000", "",
      "3", "00:00:05,000 --> 01:02:03,004", "a", "b", "c", "d", "",
      "4", "01:00:00,000 --> 01:00:00,001", "<v >", "x", "",
  };
  EXPECT_EQ(srtLines(cues), expected);
  // Rendering leaves the cues as they were.
  EXPECT_EQ(srtLines(cues), expected);
}

TEST(MakeSubtitles, FillsOneCuePerTurnAndKeepsTheCurrentTurn) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan Jansen", "Goedemorgen.\r\n[SP_2 - Piet]\r\nDag Jan.");
  voegTurnToe(c, 4000, 5000, "", "");
  voegTurnToe(c, 5000, 6000, "SP_2", "[lacht] Ja.");

  const QStringList zonder = makeSubtitles(c, false);
  // The empty turn gives no cue; a return in the text starts a line.
  EXPECT_EQ(zonder, QStringList({"1", "00:00:01,500 --> 00:00:04,000", "Goedemorgen.", "Dag Jan.", "",
                                 "2", "00:00:05,000 --> 00:00:06,000", "Ja.", ""}));

  // Now with speakers.
  const QStringList met = makeSubtitles(c, true);
  EXPECT_EQ(met, QStringList({"1", "00:00:01,500 --> 00:00:04,000", "<v Jan Jansen>", "Goedemorgen.", "<v Piet>",
                              "Dag Jan.", "", "2", "00:00:05,000 --> 00:00:06,000", "<v SP_2>", "Ja.", ""}));
}

// Splitting at a mark stores the mark, brackets included, as the piece's speaker.
TEST(MakeSubtitles, ASpeakerStoredAsAMarkIsTaggedByItsName) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 0, 1000, "[SP_2 - Piet]", "Ja.");
  // Index 2 is the speaker tag, after the number and the timing line.
  EXPECT_EQ(makeSubtitles(c, true).value(2), "<v Piet>");
}

TEST(MakeSubtitles, EmptyOrMissingTranscript) {
  TranscriptDocument leeg;
  // A document without create() throws, while a created one without turns gives an empty list.
  EXPECT_THROW(makeSubtitles(leeg, false), TrelissoError);
  leeg.create("x.xml");
  EXPECT_TRUE(makeSubtitles(leeg, true).isEmpty());
  leeg.addTurn().node().remove_attribute("endTime");  // a turn without times
  EXPECT_THROW(makeSubtitles(leeg, false), ConversionError);
  EXPECT_EQ(srtNameFor("/data/interview.xml"), "/data/interview.srt");
}
