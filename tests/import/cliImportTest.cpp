// SPDX-License-Identifier: GPL-3.0-or-later
#ifdef TRELISSO_CLI
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <random>

#include "importTestHelpers.h"
#include "support/cliRun.h"

namespace {
// Runs the command-line program's import on fixture files in temporary folders and checks exit
// code, output, error text and the files left behind. Tables of cases feed two parameterized
// tests, one for imports that succeed and one for refusals; damaged copies, the help text and
// existing transcripts have tests of their own. The usual path is to copy or write a fixture, note
// the folder's files where they must not change, call draai, and compare. A refusal means exit
// code 1 and no new file.
struct Uitkomst {
  int code = -1;
  QString out;
  QString err;
};

// The arguments name files relative to dir, so the paths the program prints can be compared
// without the temporary folder's name.
Uitkomst draai(const QTemporaryDir& dir, const QStringList& args) {
  const clitest::CliRun r = clitest::run(QStringLiteral(TRELISSO_CLI), args, {dir.path()});
  return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
}

// One import that must succeed. The options follow the fixture's name on the command line, and
// turns is checked against both the printed count and the transcript itself.
struct CliGeval {
  const char* naam;
  const char* fixture;
  QStringList opties;
  const char* xml;  // relative to the folder
  int turns;
  const char* gelezen;  // what the import says it read
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const CliGeval& g, std::ostream* os) { *os << g.naam; }

// Empty, but needed: a parameterized test is tied to its fixture class, so successes and refusals
// with their different parameter types each have one.
class CliImport : public testing::TestWithParam<CliGeval> {};
}  // namespace

TEST_P(CliImport, WritesTheTranscriptAndPrintsPathTurnsAndWhatItRead) {
  const CliGeval& g = GetParam();
  QTemporaryDir dir;
  kopieVan(dir, g.fixture);
  const Uitkomst u = draai(dir, QStringList{"import", g.fixture} + g.opties);
  EXPECT_EQ(u.code, 0) << u.err.toStdString();
  // Three lines exactly, for example "import-whisper.xml", "3 turns" and "Read as WebVTT". A
  // single turn is printed as "1 turn".
  EXPECT_EQ(u.out, QString("%1\n%2 %3\nRead as %4\n")
                       .arg(g.xml)
                       .arg(g.turns)
                       .arg(g.turns == 1 ? "turn" : "turns", QString::fromUtf8(g.gelezen)));
  // The printed count alone could be wrong in the same way as the program, so the turns are
  // counted again in the written file.
  EXPECT_EQ(turnsInBestand(dir.filePath(g.xml)).size(), size_t(g.turns));
  EXPECT_EQ(bestandenIn(dir).size(), 2);  // the source and the transcript, nothing else
}

// The same SRT gives 2 turns with --minimal and 3 without. The width is passed once as
// "--chars=40" and once as two arguments, so both spellings are covered. The lambda makes the
// first field part of the test's name, so it must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Import, CliImport,
    testing::Values(
        CliGeval{"Json",
                 "import-whisperx-pretty-speakers.json",
                 {"--chars", "20"},
                 "import-whisperx-pretty-speakers.xml",
                 4,
                 "WhisperX JSON with word times"},
        CliGeval{"JsonSpeakersAndWords",
                 "import-whisperx-pretty-speakers.json",
                 {"--chars", "20", "--use-speakers", "--keep-words"},
                 "import-whisperx-pretty-speakers.xml",
                 4,
                 "WhisperX JSON with word times"},
        CliGeval{"WhisperJson", "import-openai-whisper.json", {}, "import-openai-whisper.xml", 1,
                 "Whisper JSON without word times"},
        CliGeval{"WhisperCppJson", "import-whisper-cpp.json", {}, "import-whisper-cpp.xml", 1, "whisper.cpp JSON"},
        CliGeval{"SrtMinimal", "import-whisper.srt", {"--minimal", "--chars=40"}, "import-whisper.xml", 2, "SRT"},
        CliGeval{"SrtOneTurnPerCue", "import-whisper.srt", {"--chars", "40"}, "import-whisper.xml", 3, "SRT"},
        CliGeval{"SrtEmptyCueCounted", "import-bilingual.srt", {}, "import-bilingual.xml", 2,
                 "SRT; 1 cue without text skipped"},
        CliGeval{"WordSrt", "import-talk.word.srt", {}, "import-talk.xml", 1, "word-level SRT"},
        CliGeval{"Vtt", "import-whisper.vtt", {}, "import-whisper.xml", 3, "WebVTT"},
        CliGeval{"Tsv", "import-whisper.tsv", {}, "import-whisper.xml", 3, "Whisper TSV; 1 segment without text skipped"},
        CliGeval{"SpkToOutput", "import-seven-fields.spk", {"--output", "out.xml"}, "out.xml", 3, "CTM"},
        CliGeval{"CtmOneRecording", "import-two-recordings.ctm", {"--recording", "rec2"}, "import-two-recordings.xml",
                 1, "CTM, recording rec2"}),
    [](const auto& info) { return std::string(info.param.naam); });

// One import that must be refused. The fixture is always copied, but args names the input
// separately, so a case can ask for an absent file, another kind of file or none at all.
struct CliFout {
  const char* naam;
  const char* fixture;
  QStringList args;
  const char* inFout;
};

void PrintTo(const CliFout& g, std::ostream* os) { *os << g.naam; }

class CliImportFout : public testing::TestWithParam<CliFout> {};

TEST_P(CliImportFout, OneLineErrorAndNothingWritten) {
  QTemporaryDir dir;
  kopieVan(dir, GetParam().fixture);
  const QStringList voor = bestandenIn(dir);
  const Uitkomst u = draai(dir, QStringList{"import"} + GetParam().args);
  EXPECT_EQ(u.code, 1);
  EXPECT_TRUE(u.out.isEmpty()) << u.out.toStdString();
  // One line break in total, and at the very end, means one complete line.
  EXPECT_TRUE(u.err.startsWith("trelisso-cli: ") && u.err.endsWith('\n') && u.err.count('\n') == 1) << u.err.toStdString();
  EXPECT_TRUE(u.err.contains(GetParam().inFout)) << u.err.toStdString();
  EXPECT_EQ(bestandenIn(dir), voor);
}

// The widths 19 and 1001 are refused, while the table above has 20 accepted, which pins the lower
// limit exactly. The messages for the CTM files must list the recordings, so that the user can
// pick one.
INSTANTIATE_TEST_SUITE_P(
    Import, CliImportFout,
    testing::Values(
        CliFout{"DamagedSrt", "import-damaged-time.srt", {"import-damaged-time.srt"}, "'import-damaged-time.srt', line 6:"},
        CliFout{"ShortCtmLine", "import-short-line.ctm", {"import-short-line.ctm"}, "'import-short-line.ctm', line 4:"},
        CliFout{"CharsTooFew", "import-whisper.srt", {"import-whisper.srt", "--chars", "19"}, "--chars"},
        CliFout{"CharsTooMany", "import-whisper.srt", {"import-whisper.srt", "--chars", "1001"}, "--chars"},
        CliFout{"CharsNoNumber", "import-whisper.srt", {"import-whisper.srt", "--chars", "many"}, "--chars"},
        CliFout{"UnknownKind", "import-whisper.srt", {"notes.txt"}, "'notes.txt': unknown kind of file"},
        CliFout{"MissingFile", "import-whisper.srt", {"absent.json"}, "absent.json"},
        CliFout{"UnknownOption", "import-whisper.srt", {"import-whisper.srt", "--fast"}, "--fast"},
        CliFout{"NoFile", "import-whisper.srt", {}, "arguments"},
        CliFout{"CtmOfSeveralRecordings", "import-two-recordings.ctm", {"import-two-recordings.ctm"},
                "holds the words of 2 recordings (rec1, rec2); choose one to import with --recording NAME"},
        CliFout{"CtmRecordingNotInIt", "import-two-recordings.ctm",
                {"import-two-recordings.ctm", "--recording", "rec3"}, "no words of the recording 'rec3'; it holds rec1, rec2"},
        CliFout{"OutputIsTheSource", "import-whisper.srt", {"import-whisper.srt", "--output", "import-whisper.srt"},
                "would overwrite"}),
    [](const auto& info) { return std::string(info.param.naam); });

// Damaged copies of a fixture of every format: an import either succeeds, or refuses with
// one line and exit 1 and writes nothing.
TEST(CliImportProperties, EveryRefusalIsOneLineWithExitOneAndNothingWritten) {
  // The seed is fixed, and the standard prescribes the sequence of mt19937, so every run damages
  // the same places and a failure can be repeated.
  std::mt19937 rng(34);
  const char* const fixtures[] = {"import-openai-whisper-words.json", "import-whisper-cpp.json",
                                  "import-faster-whisper-speakers.json", "import-bilingual.srt",
                                  "import-whisper.vtt", "import-whisper.tsv", "import-nist.ctm",
                                  "import-two-recordings.ctm"};
  int geweigerd = 0;
  for (const char* fixture : fixtures) {
    for (int schade = 0; schade < 4; ++schade) {
      // Read anew for every kind of damage, so that the damages do not add up.
      QByteArray data = testfiles::readAll(testfiles::dataPath(fixture));
      // A position from 0 to the size less 1, so the fixture must not be empty.
      const qsizetype plek = qsizetype(rng() % quint32(data.size()));
      switch (schade) {
        case 0:  // cut off
          // At position 0 this leaves an empty file, which is a valid case too.
          data.truncate(plek);
          break;
        case 1:  // a digit becomes a letter
          // Searches from plek to the end and then round from the start: with 10 bytes and plek 8
          // the order is 8, 9, 0 to 7. The inner break leaves only this loop, so the case needs
          // its own. Data without a digit stays unchanged.
          for (qsizetype i = plek; i < data.size() + plek; ++i)
            if (const qsizetype j = i % data.size(); data[j] >= '0' && data[j] <= '9') {
              data[j] = 'x';
              break;
            }
          break;
        case 2:  // a byte that is no UTF-8
          // The byte 0xFF occurs nowhere in UTF-8, so this is an error wherever it lands.
          data.insert(plek, '\xff');
          break;
        default:  // a line lost
          // Removes from plek up to and including the line break: with plek 5 and the break at 9,
          // five bytes go and the next line joins what is left. Without a later break indexOf
          // gives -1, the length becomes -plek, and nothing is removed.
          data.remove(plek, data.indexOf('\n', plek) - plek + 1);
          break;
      }
      QTemporaryDir dir;
      // The copy keeps the fixture's name, because the kind of file is told by its ending.
      testfiles::write(dir, fixture, data);
      const QStringList voor = bestandenIn(dir);
      const Uitkomst u = draai(dir, {"import", fixture});
      // Holds the whole damaged input, so a failure can be studied after the temporary folder is
      // gone.
      const std::string wat = std::string(fixture) + ", damage " + std::to_string(schade) + ":\n" + data.toStdString();
      // Damage may leave a file that can still be read, such as a digit changed within spoken
      // text. Success is then allowed, with just the source and the transcript present.
      if (u.code == 0) {
        EXPECT_EQ(bestandenIn(dir).size(), 2) << wat;
        continue;
      }
      ++geweigerd;
      EXPECT_EQ(u.code, 1) << wat;
      EXPECT_TRUE(u.out.isEmpty()) << wat;
      EXPECT_TRUE(u.err.startsWith("trelisso-cli: ") && u.err.count('\n') == 1) << u.err.toStdString() << wat;
      EXPECT_EQ(bestandenIn(dir), voor) << wat;
    }
  }
  // The bad byte alone gives one refusal for each of the 8 fixtures. Without this floor the test
  // would also pass if the program accepted everything.
  EXPECT_GE(geweigerd, 8);  // every byte that is no UTF-8 and the CTM of two recordings at least
}

// Asking for help is no error: exit code 0 and the usage on standard output, where a refusal
// leaves that empty.
TEST(CliImportHelp, ShowsUsage) {
  QTemporaryDir dir;
  const Uitkomst u = draai(dir, {"import", "--help"});
  EXPECT_EQ(u.code, 0);
  EXPECT_TRUE(
      u.out.contains("import FILE [--chars N] [--minimal] [--use-speakers] [--keep-words] [--recording NAME] "
                     "[--output XML]"));
}
#endif

// A transcript in the import's place may hold a day of corrections.
TEST(CliImportExisting, RefusedUnlessOverwriteWhichKeepsACopy) {
  QTemporaryDir dir;
  kopieVan(dir, "import-whisper.srt");
  const QString xml = dir.filePath("import-whisper.xml");
  {
    // The inner scope closes the file, so its text is on disk before it is read back and before
    // the program looks at it.
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<conversation>corrected</conversation>");
  }
  const QByteArray corrected = testfiles::readAll(xml);

  const Uitkomst geweigerd = draai(dir, {"import", "import-whisper.srt"});
  EXPECT_EQ(geweigerd.code, 1);
  EXPECT_TRUE(geweigerd.err.contains("import-whisper.xml") && geweigerd.err.contains("--overwrite"))
      << geweigerd.err.toStdString();
  EXPECT_EQ(testfiles::readAll(xml), corrected);
  // Still the source and the old transcript: a refusal makes no backup either.
  EXPECT_EQ(bestandenIn(dir).size(), 2);

  // Another name works as before.
  EXPECT_EQ(draai(dir, {"import", "import-whisper.srt", "--output", "new.xml"}).code, 0);
  EXPECT_EQ(testfiles::readAll(xml), corrected);

  // The refusal came first on purpose: the old text is still there to be backed up, under the full
  // name with ".bak" added, while the new transcript with its 3 turns takes its place.
  const Uitkomst vervangen = draai(dir, {"import", "import-whisper.srt", "--overwrite"});
  EXPECT_EQ(vervangen.code, 0) << vervangen.err.toStdString();
  EXPECT_EQ(testfiles::readAll(xml + ".bak"), corrected);
  EXPECT_EQ(turnsInBestand(xml).size(), 3u);
}
