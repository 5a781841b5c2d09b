// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "exports/faExport.h"
#include "subtitles/turnMaker.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

namespace {
// Checks the forced path from turns to export lines: speaker marks inside a text get a label, each
// turn with text becomes four entries, and the entries are written to a file and read back as
// lines. The tests build small documents in memory, mostly one turn per case, and compare the
// exact strings. These two marks serve as the known speakers, and the last test checks that the
// sample interview yields the same list.
const QStringList kMarks = {"[SP_1 - Jan]", "[SP_2 - Piet]"};
}  // namespace

TEST(FaExport, LabelsKnownSpeakerMarks) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A mark is labelled only if it is in kMarks, and it keeps the letter case it was typed in.
  // Other bracketed text passes unchanged, and so does a mark that is never closed, though blanks
  // around the whole text are trimmed.
  const Case cases[] = {
      {"Ja.\r\n[SP_2 - Piet]\r\nNee.", "Ja.\r\n[Speaker: SP_2 - Piet]\r\nNee."},
      {"[sp_1 - JAN] hoi", "[Speaker: sp_1 - JAN] hoi"},  // letter case ignored
      {"[lacht] ja [SP_1 - Jan][SP_2 - Piet]", "[lacht] ja [Speaker: SP_1 - Jan][Speaker: SP_2 - Piet]"},
      {"[SP_3 - Kees] ja", "[SP_3 - Kees] ja"},
      {"[a [SP_1 - Jan] b", "[a [SP_1 - Jan] b"},  // the part runs from the first "["
      {"  x [SP_1 - Jan\r\n", "x [SP_1 - Jan"},
  };
  for (const Case& c : cases) EXPECT_EQ(labelSpeakerMarks(c.in, kMarks), c.out) << c.in;
}

TEST(FaExport, FourLinesPerTurnWithText) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan", " Goede morgen.\r\n[SP_2 - Piet]\r\n Dag. ");
  voegTurnToe(c, 4000, 4100, "SP_2 - Piet", " \r\n ");
  voegTurnToe(c, 4100, 9000, "[SP_2 - Piet]", "Ja.");
  // Two turns with text give eight entries, and the blank one at 4000 ms gives none. A text stays
  // one entry even with line breaks in it, but each of its lines is trimmed.
  EXPECT_EQ(makeFaExport(c, kMarks),
            QStringList({"[StartTime: 1500ms]", "[Speaker: SP_1 - Jan]",
                         "Goede morgen.\r\n[Speaker: SP_2 - Piet]\r\nDag.", "[EndTime: 4000ms]",
                         "[StartTime: 4100ms]", "[Speaker: SP_2 - Piet]", "Ja.", "[EndTime: 9000ms]"}));

  TranscriptDocument leeg;
  EXPECT_THROW(makeFaExport(leeg, kMarks), TrelissoError);
}

// A turn split at a mark stores the mark as its speaker; a recognizer label is named by
// the document's speakers once the user has named it.
TEST(FaExport, SpeakerLineNamesTheSpeakerWhateverFormTheTurnStoresItIn) {
  struct Case {
    const char* speakerId;
    const char* line;
  };
  const Case cases[] = {
      {"[SP_2 - Piet]", "[Speaker: SP_2 - Piet]"},
      {" [SP_2 - Piet] ", "[Speaker: SP_2 - Piet]"},
      {"SP_2 - Piet", "[Speaker: SP_2 - Piet]"},
      {"SPEAKER_00", "[Speaker: SPEAKER_00 - Jan]"},  // named in the speaker list
      {"SPEAKER_01", "[Speaker: SPEAKER_01]"},        // in the list without a name
      {"[a] [b]", "[Speaker: [a] [b]]"},              // not one mark
      {"A", "[Speaker: A]"},
  };
  for (const Case& c : cases) {
    TranscriptDocument doc;
    doc.create("x.xml");
    for (auto [id, naam] : {std::pair{"SPEAKER_00", "Jan"}, std::pair{"SPEAKER_01", ""}}) {
      const XmlSpeaker s = doc.speakers().add();
      s.setId(id);
      s.setName(naam);
    }
    voegTurnToe(doc, 0, 1, c.speakerId, "Ja.");
    // Entry 1 is the speaker line, after the start time. The list of marks is empty, so this line
    // cannot depend on it.
    EXPECT_EQ(makeFaExport(doc, {}).value(1), c.line) << c.speakerId;
  }
}

TEST(FaExport, TidiesEveryEntry) {
  struct Case {
    const char* utterance;
    const char* entry;
  };
  // A run of small m's is cut to two: "Hmmmm" gives "Hmm" and "mmm" gives "mm".
  const Case cases[] = {
      {"Nou\xE2\x80\xA6 .", "Nou\xE2\x80\xA6"},                    // ellipsis, blank, full stop
      {"Ja\xE2\x80\xA6" "dus", "Ja\xE2\x80\xA6 dus"},
      {"Hmmmm ja mmm MMMM", "Hmm ja mm MMMM"},                     // capitals stay
      {"ja , nee .", "ja, nee."},
      {"a  ,  b", "a, b"},
      {"een\n  twee", "een\n twee"},                               // one pass over line feed + blank
  };
  for (const Case& c : cases) {
    TranscriptDocument doc;
    doc.create("x.xml");
    voegTurnToe(doc, 0, 1, "SP_1", c.utterance);
    const QStringList fa = makeFaExport(doc, {});
    // Stops before fa[2], the text entry, could be read past the end of a shorter list.
    ASSERT_EQ(fa.size(), 4);
    EXPECT_EQ(fa[2], QString::fromUtf8(c.entry)) << c.utterance;
  }
}

TEST(FaExport, WriteReadBackTrimAndWriteAgain) {
  QTemporaryDir dir;
  const QString pad = dir.filePath("interview.txt");
  // The second entry mixes a line feed, a CR LF pair and a lone carriage return. Each ends a line,
  // so three entries come back as six lines, with the blank before "twee" trimmed.
  const QStringList terug = writeFaExport(
      {"[StartTime: 0ms]", "een\n twee\r\n[Speaker: SP_2 - Piet]\rdrie", "[EndTime: 5ms]"}, pad);
  const QStringList expected = {"[StartTime: 0ms]", "een", "twee", "[Speaker: SP_2 - Piet]", "drie", "[EndTime: 5ms]"};
  EXPECT_EQ(terug, expected);
  // In the file every line end has become CR LF, after a UTF-8 byte order mark.
  EXPECT_EQ(testfiles::readAll(pad), "\xEF\xBB\xBF[StartTime: 0ms]\r\neen\r\ntwee\r\n[Speaker: SP_2 - Piet]\r\n"
                                     "drie\r\n[EndTime: 5ms]\r\n");
  EXPECT_THROW(writeFaExport({"x"}, dir.filePath("no/such/folder.txt")), FileError);
}

TEST(FaExport, ProposedNamesAndSpeakerMarks) {
  EXPECT_EQ(faNameFor("/data/interview.xml"), "/data/interview.txt");
  TranscriptDocument c;
  c.load(testfiles::dataPath("exports-interview.xml"));
  // Ties kMarks to the sample document: the marks must come out in this form and order.
  EXPECT_EQ(speakerMarks(c), kMarks);
}
