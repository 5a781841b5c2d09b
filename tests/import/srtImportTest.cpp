// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "import/importers.h"
#include "importTestHelpers.h"

namespace {
// Runs importSrt on short inline texts and fixture files and compares the resulting turns, each a
// label, a text and a start and end in milliseconds. The source is first written or copied into a
// temporary directory, because the importer saves its XML beside it. Parameterized suites cover
// turn forming, file layouts and error messages, while single tests cover word-level file names
// and speaker prefixes. Turns are checked in the document in memory, in the saved file, or in
// both.
const char* const kTweeCues =
    "1\n00:00:01,000 --> 00:00:02,500\nHallo\n\n"
    "2\n00:00:03,000 --> 00:00:04,000\ndaar\nja\n\n";

// With a limit of 8, "een twee" reaches it exactly (3 + 1 + 4), so "drie" has to open a new turn.
// Changing a word here shifts that case.
const char* const kDrieWoorden =
    "1\n00:00:00,100 --> 00:00:00,400\neen\n\n"
    "2\n00:00:00,500 --> 00:00:00,900\ntwee\n\n"
    "3\n00:00:01,000 --> 00:00:01,300\ndrie\n\n";

// charLengte is the text length at which a gathered turn closes, and verruim makes an ordinary
// file gather its cues. A word-level file gathers even when verruim is false.
struct SrtGeval {
  const char* naam;
  const char* bestand;  // its name decides word-level or ordinary
  const char* srt;
  int charLengte;
  bool verruim;
  std::vector<TurnInhoud> turns;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SrtGeval. Otherwise a failing case is printed as raw bytes.
void PrintTo(const SrtGeval& g, std::ostream* os) { *os << g.naam; }

class SrtTurns : public testing::TestWithParam<SrtGeval> {};
}  // namespace

TEST_P(SrtTurns, FormsTurns) {
  const SrtGeval& g = GetParam();
  QTemporaryDir dir;
  TranscriptDocument c;
  importSrt(c, testfiles::write(dir, g.bestand, g.srt), opties(g.charLengte, g.verruim));
  // The cases named talk.word.srt and talk.Word.SRT must give talk.xml too, so the word part of
  // the name is dropped whatever its case.
  EXPECT_EQ(c.fileName(), dir.filePath("talk.xml"));
  EXPECT_EQ(turnsVan(c), g.turns);
  // Only the path is passed here, so a turn that is right in memory but lost or altered on saving
  // still fails the test.
  EXPECT_EQ(turnsInBestand(c.fileName()), g.turns);
  EXPECT_EQ(c.turnCount(), int(g.turns.size()));
}

// Without speaker names the labels alternate between A and B, so a third turn is A again.
// Fractions are decimals: ",08" is 80 ms, ",5" is 500 ms, and ",4567" loses its fourth digit, so
// 1:02:03,4567 becomes 3723456. A number counts as a cue number only when a time line follows
// directly; elsewhere it stays text, as in "daar 3". A cue without text makes no turn and uses up
// no label. An end before the start is raised to the start.
INSTANTIATE_TEST_SUITE_P(
    Import, SrtTurns,
    testing::Values(
        SrtGeval{"OneTurnPerCue",
                 "talk.srt",
                 kTweeCues,
                 250,
                 false,
                 {{"A", "Hallo", 1000, 2500}, {"B", "daar ja", 3000, 4000}}},
        SrtGeval{"MinimalGathersCues", "talk.srt", kTweeCues, 250, true, {{"A", "Hallo daar ja", 1000, 4000}}},
        SrtGeval{"MinimalCueReachingTheLimitClosesTheTurn",
                 "talk.srt",
                 kTweeCues,
                 5,
                 true,
                 {{"A", "Hallo", 1000, 2500}, {"B", "daar ja", 3000, 4000}}},
        SrtGeval{"WordLevelGathersWithoutMinimal",
                 "talk.word.srt",
                 kDrieWoorden,
                 8,
                 false,
                 {{"A", "een twee", 100, 900}, {"B", "drie", 1000, 1300}}},
        SrtGeval{"WordLevelNameIgnoresCase", "talk.Word.SRT", kDrieWoorden, 250, false, {{"A", "een twee drie", 100, 1300}}},
        SrtGeval{"LinesBeforeTheFirstCueAndCueSettingsAreIgnored",
                 "talk.srt",
                 "WEBVTT-ish header\nnote\n\n1\n00:00:01,000 --> 00:00:02,500 align:start position:10%\n  Hallo  \n\n",
                 250,
                 false,
                 {{"A", "Hallo", 1000, 2500}}},
        SrtGeval{"EndOfFileEndsTheLastCue",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,500\nHallo\n\n2\n00:00:03,000 --> 00:00:04,000\ndaar",
                 250,
                 false,
                 {{"A", "Hallo", 1000, 2500}, {"B", "daar", 3000, 4000}}},
        SrtGeval{"EndOfFileEndsTheLastGatheredCue",
                 "talk.word.srt",
                 "1\n00:00:00,100 --> 00:00:00,400\neen\n\n2\n00:00:00,500 --> 00:00:00,900\ntwee",
                 250,
                 false,
                 {{"A", "een twee", 100, 900}}},
        SrtGeval{"GatheringSkipsExtraBlankLinesBetweenCues",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,500\nHallo\n\n\n\n2\n00:00:03,000 --> 00:00:04,000\ndaar\n\n\n",
                 250,
                 true,
                 {{"A", "Hallo daar", 1000, 4000}}},
        SrtGeval{"CueWithoutTextDoesNotSwallowTheNext",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,500\n\n2\n00:00:03,000 --> 00:00:04,000\ndaar\n\n",
                 3,
                 true,
                 {{"A", "daar", 3000, 4000}}},
        SrtGeval{"BlankLinesAndNumbersInsideACueKeepTheirText",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,500\nWhere to?\n\nWaarheen?\n\n\n2\n\n"
                 "2\n00:00:03,000 --> 00:00:04,000\ndaar\n\n3",
                 250,
                 false,
                 {{"A", "Where to? Waarheen? 2", 1000, 2500}, {"B", "daar 3", 3000, 4000}}},
        SrtGeval{"FractionsOfOneTwoAndThreeDigits",
                 "talk.srt",
                 "1\n00:02:04,08 --> 00:02:07,12\na\n\n2\n00:02:08,5 --> 00:02:09.500\nb\n\n"
                 "3\n1:02:03,4567 --> 01:02:04 X:1\nc\n",
                 250,
                 false,
                 {{"A", "a", 124080, 127120}, {"B", "b", 128500, 129500}, {"A", "c", 3723456, 3724000}}},
        SrtGeval{"MarkupRemovedAndEntitiesDecoded",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,000\n<i>Ja</i>&nbsp;<font color=\"#ff0\">en</font> {\\an8}nee "
                 "&amp; a<b &lt;3 &unknown; &#233;&#x20AC;&#0;\n",
                 250,
                 false,
                 {{"A", "Ja\u00A0en nee & a<b <3 &unknown; \u00E9\u20AC&#0;", 1000, 2000}}},
        SrtGeval{"EndBeforeStartEndsAtTheStart",
                 "talk.srt",
                 "1\n00:00:05,000 --> 00:00:02,000\na\n",
                 250,
                 false,
                 {{"A", "a", 5000, 5000}}},
        SrtGeval{"TextLineWithArrowOrNumberStaysText",
                 "talk.srt",
                 "1\n00:00:01,000 --> 00:00:02,500\nA --> B\n42\n\n",
                 250,
                 false,
                 {{"A", "A --> B 42", 1000, 2500}}}),
    [](const auto& info) { return std::string(info.param.naam); });

// Whisper's layout, and the same file as written on Windows (byte-order mark, CR LF,
// no empty line after the last cue), give the same turns.
class SrtFixture : public testing::TestWithParam<const char*> {};

TEST_P(SrtFixture, WhisperLayouts) {
  QTemporaryDir dir;
  const QString bron = kopieVan(dir, GetParam());
  TranscriptDocument c;
  // No options are passed, so the importer's defaults must give these three turns.
  importSrt(c, bron);
  const std::vector<TurnInhoud> verwacht = {
      {"A", "Goedemiddag, welkom in café De Ruïne.", 520, 2900},
      {"B", "Dank u. Het is hier al sinds 1987 één groot feest.", 3400, 7030},
      {"A", "Proost!", 7500, 9000},
  };
  EXPECT_EQ(turnsVan(c), verwacht);
  // The expected path is derived from the source name, so saving under another name fails here
  // even when the turns are right.
  EXPECT_EQ(turnsInBestand(xmlNameForImport(bron)), verwacht);
}

// Without a name generator GoogleTest numbers the cases: 0 is the Whisper layout, 1 the Windows
// one.
INSTANTIATE_TEST_SUITE_P(Import, SrtFixture, testing::Values("import-whisper.srt", "import-bom-crlf-noblank.srt"));

TEST(SrtImport, WordLevelFixtureIsSavedUnderTheOrdinaryName) {
  QTemporaryDir dir;
  const QString bron = kopieVan(dir, "import-talk.word.srt");
  TranscriptDocument c;
  // "Goedemiddag, welkom" is 19 characters, one short of the limit of 20, so "in" still joins and
  // the turn closes at 22. The second turn stays below the limit with 14 and is closed by the end
  // of the file.
  importSrt(c, bron, opties(20));
  EXPECT_EQ(c.fileName(), dir.filePath("import-talk.xml"));
  EXPECT_EQ(c.audioFile().filename(), "import-talk.wav");
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ(turnsInBestand(c.fileName()),
            (std::vector<TurnInhoud>{{"A", "Goedemiddag, welkom in", 520, 1580}, {"B", "café De Ruïne.", 1620, 2900}}));
}

struct SrtFout {
  const char* naam;
  const char* bestand;
  const char* srt;
  const char* inBericht;
};

void PrintTo(const SrtFout& g, std::ostream* os) { *os << g.naam; }

class SrtFouten : public testing::TestWithParam<SrtFout> {};

TEST_P(SrtFouten, ReportsTheLineAndChangesNothing) {
  QTemporaryDir dir;
  // No inline text: the damaged-time fixture.
  const QByteArray srt = GetParam().srt ? QByteArray(GetParam().srt)
                                        : testfiles::readAll(testfiles::dataPath("import-damaged-time.srt"));
  const QString bron = testfiles::write(dir, GetParam().bestand, srt);
  const QString bericht =
      foutBijImport(dir, [&](TranscriptDocument& c) { importSrt(c, bron, opties(250, true)); });
  EXPECT_TRUE(bericht.startsWith("'" + bron + "', " + GetParam().inBericht)) << bericht.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Import, SrtFouten,
    testing::Values(SrtFout{"LetterInTime", "talk.srt", nullptr, "line 6: damaged time line '00:00:03,4OO --> 00:00:07,030'"},
                    SrtFout{"NoArrow", "talk.srt", "1\n00:00:01,000 - 00:00:02,000\nHallo\n\n", "line 2: damaged time line"},
                    SrtFout{"TimeLineMissing", "talk.srt", "\n\n1\nHallo\n\n", "line 3: no subtitle cue in the file"},
                    SrtFout{"DamagedWordCue", "talk.word.srt",
                            "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:0x,000 --> 00:00:03,000\nB\n",
                            "line 6: damaged"}),
    [](const auto& info) { return std::string(info.param.naam); });

// A diarized SRT of WhisperX: "[SPEAKER_00]: " before each cue's text.
TEST(SrtSpeakers, ThePrefixMakesTheTurnsAndIsRemoved) {
  // Cue 2 has a second text line, cue 3 has no prefix, and cue 4 has no space after the colon, so
  // each tests a different part of the prefix handling.
  const char* const srt =
      "1\n00:00:01,000 --> 00:00:02,000\n[SPEAKER_00]: Hallo\n\n"
      "2\n00:00:02,000 --> 00:00:03,000\n[SPEAKER_00]: daar\ntweede regel\n\n"
      "3\n00:00:03,000 --> 00:00:04,000\nzonder prefix\n\n"
      "4\n00:00:04,000 --> 00:00:05,000\n[SPEAKER_01]:ja\n\n";
  struct Geval {
    bool verruim;
    std::vector<TurnInhoud> turns;
  };
  // A cue without a prefix keeps the speaker of the cue before it. Gathering joins cues of one
  // speaker only: the first three become one turn of 1000 to 4000, and the change to SPEAKER_01
  // closes it long before the limit of 250.
  const Geval gevallen[] = {
      {false,
       {{"SPEAKER_00", "Hallo", 1000, 2000},
        {"SPEAKER_00", "daar tweede regel", 2000, 3000},
        {"SPEAKER_00", "zonder prefix", 3000, 4000},
        {"SPEAKER_01", "ja", 4000, 5000}}},
      {true,
       {{"SPEAKER_00", "Hallo daar tweede regel zonder prefix", 1000, 4000},
        {"SPEAKER_01", "ja", 4000, 5000}}},
  };
  for (const Geval& g : gevallen) {
    // A new directory and document for each round keep the XML and speakers of the first from
    // reaching the second.
    QTemporaryDir dir;
    TranscriptDocument c;
    ImportOptions o = opties(250, g.verruim);
    o.useSpeakers = true;
    importSrt(c, testfiles::write(dir, "talk.srt", srt), o);
    EXPECT_EQ(turnsInBestand(c.fileName()), g.turns) << g.verruim;
    // This has to be an ASSERT, because the next line reads a second speaker that must exist.
    ASSERT_EQ(c.speakers().count(), 2);
    EXPECT_EQ(c.speakers().speaker(1).id(), "SPEAKER_01");
  }
  // Without the option the text stays as the recognizer wrote it.
  QTemporaryDir dir;
  TranscriptDocument c;
  importSrt(c, testfiles::write(dir, "talk.srt", srt), opties(250));
  EXPECT_EQ(turnsVan(c).front(), (TurnInhoud{"A", "[SPEAKER_00]: Hallo", 1000, 2000}));
  // The labels A and B given to turns without speaker names are not entered in the speaker list.
  EXPECT_EQ(c.speakers().count(), 0);
}
