#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "subtitles/makeSubtitles.h"
#include "subtitles/turnMaker.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

TEST(SrtWriter, NoCuesGiveOnlyTheByteOrderMark) {
  QTemporaryDir dir;
  TSrtWriter s;
  s.deRegels << "left over";
  s.schrijfSRTResultaat();
  EXPECT_TRUE(s.deRegels.isEmpty());
  s.fileNaam = dir.filePath("leeg.srt");
  s.schrijfBestand();
  EXPECT_EQ(testfiles::readAll(s.fileNaam), "\xEF\xBB\xBF");
}

TEST(SrtWriter, RendersNumbersTimesAndDisplayLines) {
  TSrtWriter s;
  s.Cues = {{9, 1500, 4000, "eerste regel|tweede regel", "<v Jan>"},
            {9, 3800, 5000, "", ""},                  // overlaps by 200 ms
            {9, 5000, 3723004, "a|b||c", ""},         // a typed bar starts a line, empty parts too
            {9, 90000000, 90000001, "  x  ", "<v >"}};  // 25 hours wrap
  s.aantalCues = 4;
  s.schrijfSRTResultaat();
  const QStringList expected = {
      "1", "00:00:01,500 --> 00:00:03,900", "<v Jan>", "eerste regel", "tweede regel", "",
      "2", "00:00:03,900 --> 00:00:05,000", "", "",
      "3", "00:00:05,000 --> 01:02:03,004", "a", "b", "", "c", "",
      "4", "01:00:00,000 --> 01:00:00,001", "<v >", "  x", "",
  };
  EXPECT_EQ(s.deRegels, expected);
  // A second rendering replaces the first.
  s.schrijfSRTResultaat();
  EXPECT_EQ(s.deRegels, expected);
}

TEST(MakeSubtitles, FillsOneCuePerTurnAndKeepsTheCurrentTurn) {
  TCXMLfile c;
  c.maakCXMLfile("/tmp/interview.xml");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan Jansen", "Goedemorgen.\r\n[SP_2 - Piet]\r\nDag Jan.");
  voegTurnToe(c, 4000, 5000, "", "");
  voegTurnToe(c, 5000, 6000, "SP_2", "[lacht] Ja.");

  TSrtWriter s;
  s.deRegels << "old";
  const QStringList zonder = maakSubtitles(s, c, false);
  EXPECT_EQ(zonder, QStringList({"1", "00:00:01,500 --> 00:00:04,000", "Goedemorgen.\r \r Dag Jan.", "",
                                 "2", "00:00:04,000 --> 00:00:05,000", "", "",
                                 "3", "00:00:05,000 --> 00:00:06,000", "Ja.", ""}));

  // The same object again, now with speakers: everything is rebuilt.
  const QStringList met = maakSubtitles(s, c, true);
  EXPECT_EQ(met, QStringList({"1", "00:00:01,500 --> 00:00:04,000", "<v Jan Jansen>",
                              "Goedemorgen.\r <v Piet> \r Dag Jan.", "",
                              "2", "00:00:04,000 --> 00:00:05,000", "<v >", "", "",
                              "3", "00:00:05,000 --> 00:00:06,000", "<v SP_2>", "Ja.", ""}));
  EXPECT_EQ(met, s.deRegels);
}

// Splitting at a mark stores the mark, brackets included, as the piece's speaker.
TEST(MakeSubtitles, ASpeakerStoredAsAMarkIsTaggedByItsName) {
  TCXMLfile c;
  c.maakCXMLfile("/tmp/interview.xml");
  voegTurnToe(c, 0, 1000, "[SP_2 - Piet]", "Ja.");
  TSrtWriter s;
  EXPECT_EQ(maakSubtitles(s, c, true).value(2), "<v Piet>");
}

TEST(MakeSubtitles, EmptyOrMissingTranscript) {
  TSrtWriter s;
  TCXMLfile leeg;
  EXPECT_THROW(maakSubtitles(s, leeg, false), TrelissoError);
  leeg.maakCXMLfile("x.xml");
  EXPECT_TRUE(maakSubtitles(s, leeg, true).isEmpty());
  leeg.maakTurn().node().remove_attribute("endTime");  // a turn without times
  EXPECT_THROW(maakSubtitles(s, leeg, false), ConversionError);
  EXPECT_EQ(srtNameFor("/data/interview.xml"), "/data/interview.srt");
}
