// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "import/importers.h"
#include "importTestHelpers.h"
#include "transcript/timeCode.h"

namespace {
// Writes small CTM texts or copied fixtures into a temporary folder, imports them with importCtm
// and compares the turns and words with literal tables. Results are read from the container and,
// in several tests, from the XML that the import saved beside its source, so both must agree with
// the table. woordenVan flattens a turn's recognized words into comparable values; the shared
// helpers do the same for turns. Failing imports run against a document saved beforehand, which
// must come through unchanged, and their messages must name the file and what is wrong.
struct Woord {
  int nr;
  int startMs;
  int endMs;
  // Confidence in hundredths, so a written 0.91 is 91. It can be negative when the file holds log
  // scores.
  int prob;
  QString text;
  bool operator==(const Woord&) const = default;
};

// GoogleTest uses this to print a mismatch as readable values instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Woord& w) {
  return os << "{" << w.nr << ", " << w.startMs << "-" << w.endMs << ", " << w.prob << ", " << w.text.toStdString()
            << "}";
}

// Reads the recognition side of the turn, where the import stores word times, and keeps the list
// order so that a misplaced word fails the comparison.
std::vector<Woord> woordenVan(const XmlTurn& turn) {
  std::vector<Woord> uit;
  const XmlWordList lijst = turn.recognition().word();
  for (int i = 0; i < lijst.count(); ++i) {
    const XmlWord w = lijst.item(i);
    uit.push_back({w.nr(), w.startMs(), w.endMs(), w.prob(), w.text()});
  }
  return uit;
}
}  // namespace

TEST(CtmImport, OneTurnPerRunOfTheSameSpeakerWithItsWords) {
  QTemporaryDir dir;
  TranscriptDocument c;
  // The third number on a line is a duration, not an end: 0.50 with 0.30 gives 500-800 ms, and the
  // next word runs 800-1000. The S1 turn therefore spans 500-1000, and the change to S2 opens the
  // second turn.
  importCtm(c, testfiles::write(dir, "talk.ctm",
                                          "rec 1 0.50 0.30 hallo 0.91 S1\n"
                                          "rec 1 0.80 0.20 daar 0.88 S1\n"
                                          "rec 1 1.20 0.40 ja 0.75 S2\n"));
  EXPECT_EQ(c.fileName(), dir.filePath("talk.xml"));
  const std::vector<TurnInhoud> turns = {{"S1", "hallo daar", 500, 1000}, {"S2", "ja", 1200, 1600}};
  EXPECT_EQ(turnsVan(c), turns);
  EXPECT_EQ(c.turnCount(), 2);
  TranscriptDocument gelezen;
  gelezen.load(dir.filePath("talk.xml"));
  EXPECT_EQ(turnsVan(gelezen), turns);
  EXPECT_EQ(woordenVan(gelezen.dialogue().turn(0)),
            (std::vector<Woord>{{1, 500, 800, 91, "hallo"}, {2, 800, 1000, 88, "daar"}}));
  EXPECT_EQ(woordenVan(gelezen.dialogue().turn(1)), (std::vector<Woord>{{1, 1200, 1600, 75, "ja"}}));
}

// Times and confidences of every written form come out as the decimal value rounded to
// milliseconds and hundredths; words with markup characters or only a blank keep their text.
TEST(CtmImport, NumbersAndWordsOfEveryFormKeepTheirValue) {
  struct Regel {
    const char* start;
    const char* duur;
    const char* zekerheid;
    const char* woord;
    const char* tekst;
  };
  const Regel regels[] = {
      {"0", "1", "1", "a", "a"},
      {"12.3", "0.25", "0.5", "R&amp;D", "R&amp;D"},
      {"12.34", "0.2", "0.87", "<b>", "<b>"},
      {"12.345", "0.125", "0.875", "x>y&z", "x>y&z"},
      {"12.3455", "0.0005", "0.8655", "\" \"", " "},
      {"0012.5", "1e-1", "0.12345", "\"a \"\"b\"\"\"", "a \"b\""},
      {"2147480.123", "0.001", "0.005", "lang", "lang"},
      {"1234567.8905", "2E0", "0.995", "&#65;", "&#65;"},
  };
  QByteArray ctm;
  for (const Regel& r : regels)
    ctm += QByteArray("rec 1 ") + r.start + " " + r.duur + " " + r.woord + " " + r.zekerheid + " S1\n";
  QTemporaryDir dir;
  TranscriptDocument c;
  importCtm(c, testfiles::write(dir, "talk.ctm", ctm));
  const std::vector<Woord> woorden = woordenVan(c.dialogue().turn(0));
  // One shared speaker and fewer than a hundred lines put all the words in turn 0. The size is
  // asserted first because the loop below indexes both lists.
  ASSERT_EQ(woorden.size(), std::size(regels));
  for (size_t i = 0; i < std::size(regels); ++i) {
    const Regel& r = regels[i];
    // Start and duration are rounded separately and then added, so the end is not the rounded sum.
    // For 12.3455 and 0.0005 the duration of 0.5 ms rounds half to even, to 0, and the word ends
    // where it starts. The start is held as qint64 until the sum is made; the largest row reaches
    // 2147480124 ms, just below the int limit.
    const qint64 start = roundHalfEven(std::stod(r.start) * 1000.0);
    const Woord verwacht{int(i + 1), int(start), int(start + roundHalfEven(std::stod(r.duur) * 1000.0)),
                         int(roundHalfEven(std::stod(r.zekerheid) * 100.0)), QString::fromUtf8(r.tekst)};
    EXPECT_EQ(woorden[i], verwacht) << r.start << " " << r.duur << " " << r.zekerheid;
  }
}

TEST(CtmImport, LinesWithoutSpeakerFallInBlocksOfAHundred) {
  QTemporaryDir dir;
  QByteArray ctm;
  for (int i = 0; i < 250; ++i) ctm += "talk 1 " + QByteArray::number(i) + " 0.5 w" + QByteArray::number(i + 1) + " 1\n";
  TranscriptDocument c;
  importCtm(c, testfiles::write(dir, "talk.ctm", ctm));
  ASSERT_EQ(c.turnCount(), 3);
  // The hundredth line opens the second block rather than closing the first: w1-w99, w100-w199 and
  // w200-w250 make 99, 100 and 51 words. Turn 1 thus starts with w100 at 99 s and ends with w199
  // at 198 + 0.5 s, which is 198500 ms. Speakers alternate, beginning with B.
  const int woorden[] = {99, 100, 51};
  const char* sprekers[] = {"B", "A", "B"};
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(c.dialogue().turn(t).speakerId(), sprekers[t]);
    EXPECT_EQ(c.dialogue().turn(t).recognition().word().count(), woorden[t]);
  }
  EXPECT_EQ(c.dialogue().turn(1).startTime(), 99000);
  EXPECT_EQ(c.dialogue().turn(1).endTime(), 198500);
  EXPECT_TRUE(c.dialogue().turn(2).recognition().utterance().endsWith("w249 w250"));
}

// Comments, empty lines, tabs, runs of blanks, a quoted word with a blank, a field past
// the seventh, and speakers compared with their letter case.
TEST(CtmImport, SevenFieldFixture) {
  QTemporaryDir dir;
  TranscriptDocument c;
  importCtm(c, kopieVan(dir, "import-seven-fields.spk"));
  EXPECT_EQ(c.fileName(), dir.filePath("import-seven-fields.xml"));
  // S2 and s2 stay two speakers, hence three turns. The quoted "New York" is one word with number
  // 2, not two words, and the gap between 1600 and 1700 ms does not split its turn.
  EXPECT_EQ(turnsInBestand(c.fileName()),
            (std::vector<TurnInhoud>{{"S1", "hallo daar", 500, 1000}, {"S2", "ja New York", 1200, 1950},
                                     {"s2", "nou", 2100, 2400}}));
  EXPECT_EQ(woordenVan(c.dialogue().turn(1)),
            (std::vector<Woord>{{1, 1200, 1600, 75, "ja"}, {2, 1700, 1950, 50, "New York"}}));
}

TEST(CtmImport, SixFieldFixtureAndEmptyFile) {
  QTemporaryDir dir;
  TranscriptDocument c;
  importCtm(c, kopieVan(dir, "import-six-fields.ctm"));
  EXPECT_EQ(turnsVan(c), (std::vector<TurnInhoud>{{"B", "goedemiddag welkom in café De Ruïne", 500, 2800}}));
  // Index 3 is the fourth word, and word numbers count from 1. The accented text also shows that
  // the file is read as UTF-8.
  EXPECT_EQ(woordenVan(c.dialogue().turn(0)).at(3), (Woord{4, 1700, 2000, 62, "café"}));

  // The same container is used again, so the turn of the previous import has to be gone
  // afterwards. A file without words is no error: it still gives a saved transcript, with no
  // turns.
  importCtm(c, testfiles::write(dir, "leeg.ctm", ";; nothing recognized\n\n"));
  EXPECT_EQ(c.turnCount(), 0);
  EXPECT_EQ(turnsInBestand(dir.filePath("leeg.xml")).size(), 0u);
}

struct CtmFout {
  const char* naam;
  const char* ctm;  // nullptr: the short-line fixture
  const char* bericht;
};

void PrintTo(const CtmFout& g, std::ostream* os) { *os << g.naam; }

class CtmFouten : public testing::TestWithParam<CtmFout> {};

TEST_P(CtmFouten, ReportsTheLineAndChangesNothing) {
  QTemporaryDir dir;
  const QByteArray ctm =
      GetParam().ctm ? QByteArray(GetParam().ctm) : testfiles::readAll(testfiles::dataPath("import-short-line.ctm"));
  const QString bron = testfiles::write(dir, "talk.ctm", ctm);
  // foutBijImport also checks that the open document and the folder are unchanged. The message is
  // compared by its beginning, so a table row may give just the first part of a long text.
  const QString bericht = foutBijImport(dir, [&](TranscriptDocument& c) { importCtm(c, bron); });
  EXPECT_TRUE(bericht.startsWith("'" + bron + "', " + GetParam().bericht)) << bericht.toStdString();
}

// Line numbers count blank lines too: in OneField the faulty line is the third, after an empty
// second one. 3000000 seconds is 3000000000 ms, above the 2147483647 that an int holds, and must
// be reported instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Import, CtmFouten,
    testing::Values(CtmFout{"FourFields", nullptr, "line 4: 4 field(s); a CTM line has at least five"},
                    CtmFout{"Alternation", "7654 A 11.34 0.2 YES\n7654 A * * <ALT_BEGIN>\n7654 A 12.00 0.34 UM\n",
                            "line 2: '<ALT_BEGIN>' at time '*': alternations and words without a time belong to a "
                            "reference transcript"},
                    CtmFout{"UntimedWord", "7654 A * * UM 0.5\n", "line 1: 'UM' at time '*'"},
                    CtmFout{"OneField", "talk 1 0.5 0.3 a 0.9\n\ntalk\n", "line 3: 1 field(s)"},
                    CtmFout{"StartNoNumber", "talk 1 0,5 0.3 a 0.9\n", "line 1: '0,5' is not a valid number"},
                    CtmFout{"ConfidenceNoNumber", "talk 1 0.5 0.3 a 0.9\ntalk 1 1 1 b high S\n",
                            "line 2: 'high' is not a valid number"},
                    CtmFout{"TimeBeyondTheLongestTranscript", "talk 1 3000000 1 a 0.9\n", "line 1: Time 3000000000 ms"}),
    [](const auto& info) { return std::string(info.param.naam); });

// NIST's CTM: the confidence is optional (and may be a log score), comments and blank
// lines carry no word.
TEST(CtmImport, NistLinesWithoutConfidence) {
  QTemporaryDir dir;
  TranscriptDocument c;
  EXPECT_EQ(importCtm(c, kopieVan(dir, "import-nist.ctm")), "CTM");
  EXPECT_EQ(turnsInBestand(c.fileName()), (std::vector<TurnInhoud>{{"B", "hello there world", 500, 1600}}));
  TranscriptDocument gelezen;
  gelezen.load(c.fileName());
  const XmlWordList l = gelezen.dialogue().turn(0).recognition().word();
  ASSERT_EQ(l.count(), 3);
  const struct {
    int start, eind;
    const char* tekst;
  } verwacht[] = {{500, 800, "hello"}, {800, 1000, "there"}, {1200, 1600, "world"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(l.item(i).startMs(), verwacht[i].start);
    EXPECT_EQ(l.item(i).endMs(), verwacht[i].eind);
    EXPECT_EQ(l.item(i).text(), verwacht[i].tekst);
  }
  // Log scores are scaled like any other confidence and not clamped to 0-100, so -2.5 is kept as
  // -250.
  EXPECT_EQ(l.item(2).prob(), -250);
  // A word without a confidence has no prob to show.
  EXPECT_EQ(QString(testfiles::readAll(c.fileName())).count("prob="), 1);
}

// The words of several recordings are not merged into one transcript: the import names
// them, and takes only the one it is told to.
TEST(CtmImport, SeveralRecordingsAreNamedAndOneIsTaken) {
  QTemporaryDir dir;
  const QString bron = kopieVan(dir, "import-two-recordings.ctm");
  // Saved before the folder is listed, so open.xml belongs to the expected contents and any other
  // new file shows up as a difference.
  BestaandDocument open(dir);
  const QStringList voor = bestandenIn(dir);
  try {
    // foutBijImport would return just the message; this case catches the specific exception
    // because it also checks the list of recordings it carries.
    importCtm(open.c, bron);
    ADD_FAILURE() << "no error";
  } catch (const SeveralRecordings& e) {
    EXPECT_EQ(e.recordings(), QStringList({"rec1", "rec2"}));
    EXPECT_EQ(e.message(), "'" + bron + "' holds the words of 2 recordings (rec1, rec2); choose one to import");
  }
  open.isOnveranderd();
  EXPECT_EQ(bestandenIn(dir), voor);

  const struct {
    const char* opname;
    std::vector<TurnInhoud> turns;
  } gevallen[] = {{"rec1", {{"B", "one two five", 1000, 4200}}}, {"rec2", {{"B", "three four", 2000, 2750}}}};
  // The times of rec2 (2000-2750) lie within those of rec1 (1000-4200), so a mix-up would show in
  // both text and times. Each file is read back before the next import from the same source.
  for (const auto& g : gevallen) {
    TranscriptDocument c;
    ImportOptions o;
    o.recording = g.opname;
    EXPECT_EQ(importCtm(c, bron, o), QStringLiteral("CTM, recording ") + g.opname);
    EXPECT_EQ(turnsInBestand(c.fileName()), g.turns) << g.opname;
  }
  ImportOptions o;
  o.recording = "rec3";
  // A name that is not in the file is an error that lists the valid choices, not an empty
  // transcript.
  const QString bericht = foutBijImport(dir, [&](TranscriptDocument& c) { importCtm(c, bron, o); });
  EXPECT_EQ(bericht, "'" + bron + "' has no words of the recording 'rec3'; it holds rec1, rec2");
}
