// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "common/errors.h"
#include "import/importers.h"
#include "importTestHelpers.h"

namespace {
// Checks the WebVTT and TSV importers with one shared case type, which holds either a fixture name
// or an inline text. The suites VttTurns and TsvTurns both hand their cases to vergelijk, which
// puts the source in a temporary directory, runs the importer it was given, and compares the
// returned summary and the turns in the saved file. A third suite feeds damaged files to both
// importers, chosen by file extension, and checks the start of the error message.
struct CueGeval {
  const char* naam;
  const char* fixture;
  const char* tekst;  // inline file, when no fixture
  bool verruim;
  bool sprekers;
  // The complete summary returned by the importer, including the count of skipped cues or segments
  // when there are any.
  const char* gelezen;
  std::vector<TurnInhoud> turns;
};

void PrintTo(const CueGeval& g, std::ostream* os) { *os << g.naam; }

// Both suites use the same parameter type but need separate classes, since GoogleTest binds cases
// to tests by suite name. With one class the VTT cases would also run through importTsv.
class VttTurns : public testing::TestWithParam<CueGeval> {};
class TsvTurns : public testing::TestWithParam<CueGeval> {};

// A function pointer carries no default arguments, so the options must be passed explicitly. The
// name given in naam is used only for inline text; a fixture is copied under its own name.
void vergelijk(const CueGeval& g, const char* naam, QString (*importeer)(TranscriptDocument&, const QString&,
                                                                         const ImportOptions&)) {
  QTemporaryDir dir;
  const QString bron = g.fixture ? kopieVan(dir, g.fixture) : testfiles::write(dir, naam, g.tekst);
  // The limit of 30 decides the gathered cases. "Good morning everyone." has 22 characters, so the
  // next cue still joins it; that passes 30, and "An hour in." starts turn B.
  ImportOptions o = opties(30, g.verruim);
  o.useSpeakers = g.sprekers;
  TranscriptDocument c;
  // The import runs inside this check, so it must come before the next line, which reads the file
  // it saves.
  EXPECT_EQ(importeer(c, bron, o), QString::fromUtf8(g.gelezen));
  EXPECT_EQ(turnsInBestand(c.fileName()), g.turns);
}
}  // namespace

TEST_P(VttTurns, CuesAsTheW3cParserReadsThem) { vergelijk(GetParam(), "talk.vtt", importVtt); }

// An hour field is optional: 3601250 is one hour and 1.250 seconds. A line with an arrow starts a
// new cue even without an empty line before it, so "one" and "two" become separate turns. The cue
// without text gives no turn but is counted in the summary, and the REGION block after it is not
// taken as its text. A file with just the header is valid and gives no turns.
INSTANTIATE_TEST_SUITE_P(
    Import, VttTurns,
    testing::Values(
        CueGeval{"WhisperLayoutHoursOnlyWhenNeeded", "import-whisper.vtt", nullptr, false, false, "WebVTT",
                 {{"A", "Good morning everyone.", 0, 2500},
                  {"B", "Today we talk about rivers & lakes.", 2500, 5040},
                  {"A", "An hour in.", 3601250, 3603000}}},
        CueGeval{"MinimalGathersCues", "import-whisper.vtt", nullptr, true, false, "WebVTT",
                 {{"A", "Good morning everyone. Today we talk about rivers & lakes.", 0, 5040},
                  {"B", "An hour in.", 3601250, 3603000}}},
        CueGeval{"VoiceTagsAndPrefixesNameTheSpeakers", "import-speakers.vtt", nullptr, false, true, "WebVTT",
                 {{"SPEAKER_00", "Are you ready?", 1000, 2000},
                  {"Maria", "Yes, let us go!", 2000, 3500},
                  {"Maria", "Now", 4000, 5000}}},
        CueGeval{"WithoutSpeakersThePrefixStays", "import-speakers.vtt", nullptr, false, false, "WebVTT",
                 {{"A", "[SPEAKER_00]: Are you ready?", 1000, 2000},
                  {"B", "Yes, let us go!", 2000, 3500},
                  {"A", "Now", 4000, 5000}}},
        CueGeval{"ArrowInTextStartsACueAndEmptyCuesAreCounted", nullptr,
                 "\xEF\xBB\xBFWEBVTT - made by hand\r\n\r\n00:01.000 --> 00:02.000\r\none\r\n00:03.000 --> 00:04.000\r\n"
                 "two\r\n\r\n00:05.000 --> 00:06.000\r\n\r\n\r\n\r\nREGION\r\nid:a\r\n",
                 false, false, "WebVTT; 1 cue without text skipped",
                 {{"A", "one", 1000, 2000}, {"B", "two", 3000, 4000}}},
        CueGeval{"OnlyTheHeader", nullptr, "WEBVTT\n", false, false, "WebVTT", {}}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST_P(TsvTurns, SegmentsWithTheirTimesInMs) { vergelijk(GetParam(), "talk.tsv", importTsv); }

// The header line is optional, and empty lines are passed over without being counted as segments.
// Unlike in SRT, tags and entities stay as written. When gathering, the first two texts make 26
// characters, still under the limit of 30, so the third joins as well.
INSTANTIATE_TEST_SUITE_P(
    Import, TsvTurns,
    testing::Values(
        CueGeval{"WhisperLayout", "import-whisper.tsv", nullptr, false, false,
                 "Whisper TSV; 1 segment without text skipped",
                 {{"A", "Good morning.", 0, 1520}, {"B", "How are you?", 2000, 3100}, {"A", "Fine, thanks.", 4000, 5250}}},
        CueGeval{"MinimalGathersSegments", "import-whisper.tsv", nullptr, true, false,
                 "Whisper TSV; 1 segment without text skipped",
                 {{"A", "Good morning. How are you? Fine, thanks.", 0, 5250}}},
        CueGeval{"NoHeaderCrLfAndMarkupKept", nullptr, "10\t20\t<i>a</i> &amp; b\r\n\r\n30\t40\tc", false, false,
                 "Whisper TSV", {{"A", "<i>a</i> &amp; b", 10, 20}, {"B", "c", 30, 40}}}),
    [](const auto& info) { return std::string(info.param.naam); });

// The extension of bestand selects the importer, so a case for WebVTT must end in ".vtt"; anything
// else goes to importTsv.
struct CueFout {
  const char* naam;
  const char* bestand;
  const char* tekst;
  const char* inBericht;
};

void PrintTo(const CueFout& g, std::ostream* os) { *os << g.naam; }

class VttTsvFouten : public testing::TestWithParam<CueFout> {};

TEST_P(VttTsvFouten, ReportsTheLineAndChangesNothing) {
  QTemporaryDir dir;
  const QString bron = testfiles::write(dir, GetParam().bestand, GetParam().tekst);
  const QString bericht = foutBijImport(dir, [&](TranscriptDocument& c) {
    if (bron.endsWith(".vtt"))
      importVtt(c, bron);
    else
      importTsv(c, bron);
  });
  EXPECT_TRUE(bericht.startsWith("'" + bron + "', " + GetParam().inBericht)) << bericht.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Import, VttTsvFouten,
    testing::Values(
        CueFout{"NoWebVttLine", "talk.vtt", "1\n00:00:01,000 --> 00:00:02,000\nHallo\n", "line 1: not a WebVTT file"},
        CueFout{"WebVttPrefixOfAWord", "talk.vtt", "WEBVTTX\n", "line 1: not a WebVTT file"},
        CueFout{"DamagedTime", "talk.vtt", "WEBVTT\n\n00:01.000 --> 00:0x.000\na\n",
                "line 3: damaged time line '00:01.000 --> 00:0x.000'"},
        CueFout{"TsvNoTab", "talk.tsv", "start\tend\ttext\n100 200 a\n", "line 2: no tab"},
        CueFout{"TsvSeconds", "talk.tsv", "start\tend\ttext\n0.5\t1.0\ta\n", "line 2: '0.5' is not a time in whole milliseconds"},
        CueFout{"TsvNegative", "talk.tsv", "10\t-20\ta\n", "line 1: '-20' is not a time"}),
    [](const auto& info) { return std::string(info.param.naam); });
