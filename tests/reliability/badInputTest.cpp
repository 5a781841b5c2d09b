// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input through trelisso-cli, reader by reader: every case fails with one line that
// names the file and the place, exit code 1, and leaves the folder exactly as it was
// (no output written, no existing file changed). Inputs that only look odd (a
// byte-order mark, other line ends, UTF-16 with its mark, very long lines) must read
// the same as their plain form.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <functional>
#include <random>

#include "support/cliRun.h"
#include "support/testFiles.h"

using clitest::folderSnapshot;

namespace {

QByteArray fixture(const char* naam) { return testfiles::readAll(testfiles::dataPath(QLatin1String(naam))); }

// The mark is the little-endian one and the code units are copied in the host's own byte order, so
// the two agree on a little-endian host. size() counts code units, not characters, hence the
// factor of two for the byte length.
QByteArray alsUtf16(const QByteArray& utf8) {
  const QString tekst = QString::fromUtf8(utf8);
  return QByteArray("\xFF\xFE") +
         QByteArray(reinterpret_cast<const char*>(tekst.utf16()), tekst.size() * qsizetype(sizeof(char16_t)));
}
// The length 4 must be given: the mark ends in two NUL bytes, and without a length the literal
// would stop after FF FE, which is the UTF-16 mark. toUcs4 joins surrogate pairs, so each
// character takes exactly four bytes.
QByteArray alsUtf32(const QByteArray& utf8) {
  const QList<uint> tekens = QString::fromUtf8(utf8).toUcs4();
  return QByteArray("\xFF\xFE\0\0", 4) +
         QByteArray(reinterpret_cast<const char*>(tekens.constData()), tekens.size() * qsizetype(sizeof(uint)));
}
// An "é" shrinks from the two bytes C3 A9 to the single byte E9, which is not valid UTF-8 when
// plain text follows it. The Latin1 cases rest on that.
QByteArray alsLatin1(const QByteArray& utf8) { return QString::fromUtf8(utf8).toLatin1(); }
QByteArray metBom(const QByteArray& b) { return "\xEF\xBB\xBF" + b; }
// The order matters: CR LF is first brought down to LF, otherwise each such line end would become
// two CRs and the line numbers would double.
QByteArray alleenCr(QByteArray b) { return b.replace("\r\n", "\n").replace('\n', '\r'); }
// Cuts just before the first occurrence, so the marker itself is gone too. The marker has to occur
// in the bytes, because indexOf gives -1 otherwise, which is no place to cut.
QByteArray afgekapt(const QByteArray& b, const char* voor) { return b.left(b.indexOf(voor)); }
// Replaces every occurrence, and returns the bytes unchanged when there is none. Cases built on a
// fixture therefore depend on its exact wording: after an edit there, a "bad" input may quietly be
// the good one again.
QByteArray vervangen(QByteArray b, const char* wat, const char* door) { return b.replace(wat, door); }

// A transcript of 30,000 turns, about 10 MB, turn i on line i + 2, with `wat` put into the
// text of the turns named: large enough to be read and checked piece by piece and walked
// in halves.
QByteArray langeDialoog(std::initializer_list<std::pair<int, QByteArray>> wat,
                        const QByteArray& vulling = QByteArray(250, 'x')) {
  QByteArray b = "<conversation><dialogue>\n";
  for (int i = 0; i < 30000; ++i) {
    // With a five-digit turn number these opening tags take 83 bytes, so the filler starts at
    // column 84. Cases that expect an exact column depend on this text staying as it is.
    b += "<turn id=\"" + QByteArray::number(i) +
         "\" startTime=\"0\" endTime=\"0\" speakerId=\"A\">"
         "<transcription><utterance>" +
         vulling;
    // The added text comes after the filler and inside the utterance; several entries for the same
    // turn are joined in the order given.
    for (const auto& [turn, tekst] : wat)
      if (turn == i) b += tekst;
    b += "</utterance></transcription></turn>\n";
  }
  return b + "</dialogue></conversation>\n";
}

// replace does not look again at what it has just put in, so each "<" becomes one tag: diep(2)
// gives <x><x></x></x>. Placed in an utterance at level 4, diep(150) reaches level 154.
QByteArray diep(int n) {
  return QByteArray(n, '<').replace("<", "<x>") + QByteArray(n, '<').replace("<", "</x>");
}

// Bytes of every value, NUL included; the same every run.
QByteArray rommel(unsigned zaad) {
  // The standard fixes the numbers this generator gives for a seed, so a failure can be repeated
  // on another platform. The low byte is taken directly, since the results of the standard
  // distributions may differ between libraries.
  std::mt19937 gen(zaad);
  QByteArray b(4096, '\0');
  for (char& c : b) c = char(gen() & 0xFF);
  return b;
}

QByteArray json(const char* segmenten) {
  return QByteArray(R"({"segments": [], "word_segments": [)") + segmenten + "]}\n";
}

const char* const kFa =
    "[StartTime: 1500ms]\r\n[Speaker: SP_1 - Jan]\r\nGoede morgen, café.\r\n[EndTime: 4000ms]\r\n"
    "[StartTime: 6500ms]\r\n[Speaker: SP_2 - Piet]\r\nDank u.\r\n[EndTime: 8000ms]\r\n";

// A reader, seen from the command line: the command, the input's name and the file the
// command writes when it succeeds.
struct Lezer {
  QStringList opdracht;  // "%1" stands for the input
  QString invoer;
  QString uitvoer;
};
const Lezer kJson{{"import", "%1"}, "talk.json", "talk.xml"};
const Lezer kSrt{{"import", "%1"}, "talk.srt", "talk.xml"};
// Differs from kSrt in the input's name alone; the command is the same.
const Lezer kWoordSrt{{"import", "%1"}, "talk.word.srt", "talk.xml"};
const Lezer kCtm{{"import", "%1"}, "talk.ctm", "talk.xml"};
const Lezer kSubtitles{{"subtitles", "%1"}, "talk.xml", "talk.srt"};
const Lezer kFaExport{{"fa-export", "%1"}, "talk.xml", "talk.txt"};
// Input and output are the same file here, so a failed run has to leave its own input untouched.
const Lezer kRestructure{{"restructure", "%1"}, "talk.xml", "talk.xml"};
const Lezer kWordExport{{"word-export", "%1"}, "talk.txt", "talk_word.txt"};

// Works on a copy, so the shared reader constants keep their "%1" for the next case.
QStringList argumenten(const Lezer& l) {
  QStringList a = l.opdracht;
  a.replaceInStrings(QStringLiteral("%1"), l.invoer);
  return a;
}

struct FoutGeval {
  const char* naam;
  Lezer lezer;
  // A function rather than the bytes, so that fixtures are read and the transcripts of many
  // megabytes are built only when their own test runs.
  std::function<QByteArray()> inhoud;
  const char* plaats;  // what the message must say about where (a regular expression)
};

// GoogleTest finds this by the type's namespace when it prints a parameter; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const FoutGeval& g, std::ostream* os) { *os << g.naam; }

// trelisso-cli: 'talk.srt', line 6: ...
void verwachtNetteFout(const FoutGeval& g, const clitest::CliRun& u) {
  EXPECT_EQ(u.code, 1) << u.err.toStdString();
  const QString err = QString::fromUtf8(u.err);
  // One line end in total, together with the check below that the message ends in one, means
  // exactly one complete line. The checks are EXPECTs, so one run reports everything that is wrong
  // with a message.
  EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << "not one line: " << err.toStdString();
  EXPECT_TRUE(err.endsWith(QLatin1Char('\n')));
  EXPECT_TRUE(err.startsWith(QLatin1String("trelisso-cli: "))) << err.toStdString();
  EXPECT_TRUE(err.contains(g.lezer.invoer)) << "does not name the file: " << err.toStdString();
  // The pattern may match anywhere in the message, so it holds only the place and not the words
  // around it.
  EXPECT_TRUE(err.contains(QRegularExpression(QLatin1String(g.plaats))))
      << "does not name the place /" << g.plaats << "/: " << err.toStdString();
}

class SlechteInvoer : public testing::TestWithParam<FoutGeval> {};

TEST_P(SlechteInvoer, FailsWithOneLineAndTouchesNoFile) {
  const FoutGeval& g = GetParam();
  QTemporaryDir dir;
  // Written once, before both rounds: the second round reads what the first one left, which the
  // snapshot has shown to be unchanged.
  testfiles::write(dir, g.lezer.invoer, g.inhoud());
  // First with nothing in the output's place, then with an earlier result there.
  for (const bool eerdereUitvoer : {false, true}) {
    SCOPED_TRACE(eerdereUitvoer ? "with an earlier output" : "without an output");
    // Where the command writes over its input, an earlier result would replace the bad bytes under
    // test, so the second round just repeats the first.
    if (eerdereUitvoer && g.lezer.uitvoer != g.lezer.invoer)
      testfiles::write(dir, g.lezer.uitvoer, "the result of an earlier run\r\n");
    // Taken after the files are in place and before the run, so a stray new file shows up as much
    // as a changed one.
    const auto voor = folderSnapshot(dir.path());
    const clitest::CliRun u = clitest::run(QStringLiteral(TRELISSO_CLI), argumenten(g.lezer), {dir.path()});
    verwachtNetteFout(g, u);
    EXPECT_EQ(folderSnapshot(dir.path()), voor);
  }
}

const char* const kJsonPlaats = R"(line \d+ \(offset \d+\))";

// Faults of the JSON itself are placed by line and offset, faults in a value by the word segment,
// counted from 1: NegativeEnd has a good segment first and expects "word segment 2". In
// BeyondLongestRecording the start is 2147483647 ms, the largest signed 32-bit value, and the end
// is one past it. The pointers from constData() stay valid because the temporary arrays live until
// json has returned. The last argument makes the test names, which must be unique within the suite
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Json, SlechteInvoer,
    testing::Values(
        FoutGeval{"Truncated", kJson, [] { return fixture("import-whisperx-compact.json").left(300); }, kJsonPlaats},
        FoutGeval{"Garbage", kJson, [] { return rommel(1); }, R"(line \d+)"},
        FoutGeval{"Empty", kJson, [] { return QByteArray(); }, R"(line 1 \(offset 0\))"},
        FoutGeval{"Utf16", kJson, [] { return alsUtf16(fixture("import-whisperx-compact.json")); }, "line 1"},
        FoutGeval{"Latin1", kJson, [] { return alsLatin1(json(R"({"word": "café", "start": 1.0, "end": 1.5})")); },
                  R"(line 1, column \d+)"},
        FoutGeval{"NegativeStart", kJson, [] { return json(R"({"word": "a", "start": -5.0, "end": 1.0})"); },
                  "word segment 1"},
        FoutGeval{"NegativeEnd", kJson,
                  [] { return json(R"({"word": "a", "start": 1.0, "end": 2.0}, {"word": "b", "start": 2.0, "end": -1})"); },
                  "word segment 2"},
        FoutGeval{"HugeNumber", kJson, [] { return json(R"({"word": "a", "start": 1e308, "end": 1e308})"); },
                  "word segment 1"},
        FoutGeval{"EndlessDigits", kJson,
                  [] { return json((R"({"word": "a", "start": 1)" + QByteArray(100000, '0') + R"(, "end": 2})").constData()); },
                  kJsonPlaats},
        FoutGeval{"BeyondLongestRecording", kJson,
                  [] { return json(R"({"word": "a", "start": 2147483.647, "end": 2147483.648})"); }, "word segment 1"},
        FoutGeval{"TimeNotANumber", kJson, [] { return json(R"({"word": "a", "start": "1.0", "end": 2})"); },
                  "word segment 1"},
        FoutGeval{"DeeplyNested", kJson,
                  [] { return json((QByteArray(100000, '[') + QByteArray(100000, ']')).constData()); }, kJsonPlaats},
        FoutGeval{"NoRecognizerShape", kJson, [] { return QByteArray(R"({"results": []})"); },
                  "not a recognizer's JSON result"}),
    [](const auto& info) { return std::string(info.param.naam); });

INSTANTIATE_TEST_SUITE_P(
    Srt, SlechteInvoer,
    testing::Values(
        FoutGeval{"TruncatedInATimeLine", kSrt, [] { return afgekapt(fixture("import-whisper.srt"), ":07,030"); },
                  "line 6"},
        FoutGeval{"Garbage", kSrt, [] { return rommel(2); }, R"(line \d+)"},
        FoutGeval{"Utf16", kSrt, [] { return alsUtf16(fixture("import-whisper.srt")); }, "line 1"},
        FoutGeval{"Latin1", kSrt, [] { return alsLatin1(fixture("import-whisper.srt")); }, "line 3, column 27"},
        FoutGeval{"NegativeTime", kSrt,
                  [] { return vervangen(fixture("import-whisper.srt"), "00:00:07,500", "-1:00:07,500"); }, "line 11"},
        FoutGeval{"DamagedTime", kSrt,
                  [] { return vervangen(fixture("import-whisper.srt"), "00:00:03,400", "00:0x:03,400"); }, "line 6"},
        FoutGeval{"NoCueAtAll", kSrt, [] { return QByteArray("Dit is geen ondertitel.\nWel tekst.\n"); }, "line 1"},
        FoutGeval{"WordLevelTruncated", kWoordSrt,
                  [] { return afgekapt(fixture("import-talk.word.srt"), "00:00:02,200"); }, "line 18"}),
    [](const auto& info) { return std::string(info.param.naam); });

// The third field is the start and the fourth the duration, both in seconds. In NegativeDuration
// the word would still end at 0.90 - 0.30 = 0.60, so the duration itself has to be checked and not
// just the end. In BeyondLongestRecording the start, 2147483500 ms, still fits in 32 signed bits;
// only the end, 2147483800 ms, does not.
INSTANTIATE_TEST_SUITE_P(
    Ctm, SlechteInvoer,
    testing::Values(
        FoutGeval{"TruncatedLine", kCtm, [] { return afgekapt(fixture("import-six-fields.ctm"), " 0.30 welkom"); },
                  "line 2"},
        FoutGeval{"Garbage", kCtm, [] { return rommel(3); }, R"(line \d+)"},
        FoutGeval{"Utf16", kCtm, [] { return alsUtf16(fixture("import-six-fields.ctm")); }, "line 1"},
        FoutGeval{"Latin1", kCtm, [] { return alsLatin1(fixture("import-six-fields.ctm")); }, "line 4, column 21"},
        FoutGeval{"NegativeStart", kCtm, [] { return QByteArray("talk 1 -0.50 0.30 hallo 0.91\n"); }, "line 1"},
        FoutGeval{"NegativeDuration", kCtm,
                  [] { return QByteArray("talk 1 0.50 0.30 hallo 0.91\ntalk 1 0.90 -0.30 daar 0.88\n"); }, "line 2"},
        FoutGeval{"HugeNumber", kCtm, [] { return QByteArray("talk 1 1e300 0.30 hallo 0.91\n"); }, "line 1"},
        FoutGeval{"BeyondLongestRecording", kCtm, [] { return QByteArray("talk 1 2147483.5 0.3 hallo 0.91\n"); },
                  "line 1"},
        FoutGeval{"ConfidenceNotANumber", kCtm, [] { return QByteArray("talk 1 0.5 0.3 hallo high\n"); }, "line 1"}),
    [](const auto& info) { return std::string(info.param.naam); });

const char* const kXmlPlaats = R"(line \d+, column \d+)";

// Without a declared encoding XML is read as UTF-8, so the Latin-1 bytes are a fault at an exact
// column; XmlLatin1Declared below is the same file made readable by its declaration. Empty input
// has no root element at all, while NotATranscript has a wrong one.
INSTANTIATE_TEST_SUITE_P(
    TranscriptXml, SlechteInvoer,
    testing::Values(
        FoutGeval{"Truncated", kSubtitles,
                  [] { return afgekapt(fixture("exports-interview.xml"), "Piet\">"); }, kXmlPlaats},
        FoutGeval{"Garbage", kSubtitles, [] { return rommel(4); }, R"(line \d+, column \d+|no root element)"},
        FoutGeval{"Empty", kSubtitles, [] { return QByteArray(); }, "no root element"},
        FoutGeval{"Latin1WithoutDeclaration", kSubtitles,
                  [] { return alsLatin1(fixture("subtitles-speakers.xml")); }, "line 18, column 153"},
        FoutGeval{
            "NotATranscript", kSubtitles,
            [] { return QByteArray(R"(<?xml version="1.0"?><waarden><titel>Velomar</titel></waarden>)"); },
            "root element"},
        FoutGeval{"DeeplyNested", kSubtitles,
                  [] {
                    // The root is an <a>, so the message must be about the root element and not
                    // about the depth, however deep the rest goes.
                    return QByteArray(100000, '<').replace("<", "<a>") +
                           QByteArray(100000, '<').replace("<", "</a>");
                  },
                  "root element"},
        FoutGeval{"DeeplyNestedInside", kSubtitles,
                  [] {
                    // The first two tags take 25 bytes and each <x> takes 3. With the root at
                    // level 0, the 101st <x> is the first one too deep and starts at column 25 +
                    // 300 + 1 = 326, hence a column of three digits beginning with 3.
                    return "<conversation><dialogue/>" + QByteArray(20000, '<').replace("<", "<x>") +
                           QByteArray(20000, '<').replace("<", "</x>") + "</conversation>";
                  },
                  R"(more than 100 levels deep, at line 1, column 3\d\d)"},
        // In a long transcript: the first fault in the file is the one named, in whichever
        // half of it, and nesting before a bad reference.
        FoutGeval{"DeeplyNestedLate", kSubtitles,
                  [] {
                    return langeDialoog({{29000, diep(150)}});
                  },
                  R"(more than 100 levels deep, at line 29002, column \d+)"},
        FoutGeval{"DeeplyNestedInBothHalves", kSubtitles,
                  [] {
                    return langeDialoog({{100, diep(150)}, {25000, diep(150)}});
                  },
                  R"(more than 100 levels deep, at line 102, column \d+)"},
        // The fewest bytes that nest one level too deep, in a turn of nothing else: an
        // utterance lies at level 4, so 97 levels below it reach 101.
        FoutGeval{"ShortestTooDeepEndingInAnElement", kSubtitles,
                  [] {
                    // The 96 opening tags reach level 100 and the empty element inside them level
                    // 101. The empty filler leaves nothing else in the turns, and turn 15000 lies
                    // at the middle of the file.
                    return langeDialoog({{15000, QByteArray(96, '<').replace("<", "<a>") + "<a/>" +
                                                     QByteArray(96, '<').replace("<", "</a>")}},
                                        "");
                  },
                  R"(more than 100 levels deep, at line 15002, column \d+)"},
        FoutGeval{"ShortestTooDeepEndingInText", kSubtitles,
                  [] {
                    // Here the text is what lies at level 101, inside the 96th <a> at level 100,
                    // so text counts as a level just as an element does.
                    return langeDialoog({{15000, QByteArray(96, '<').replace("<", "<a>") + "y" +
                                                     QByteArray(96, '<').replace("<", "</a>")}},
                                        "");
                  },
                  R"(more than 100 levels deep, at line 15002, column \d+)"},
        FoutGeval{"ReferenceToNoCharacterLateButNestedLater", kSubtitles,
                  [] {
                    return langeDialoog({{20000, "&#99999999;"}, {29999, diep(150)}});
                  },
                  R"(more than 100 levels deep, at line 30001, column \d+)"},
        FoutGeval{"ReferenceToNoCharacterInBothHalves", kSubtitles,
                  [] {
                    return langeDialoog({{14000, "&#xD800;"}, {16000, "&#99999999;"}});
                  },
                  "does not exist, at line 14002, column \\d+"},
        FoutGeval{"Latin1Late", kSubtitles,
                  [] {
                    // The column is exact: 83 bytes of opening tags, 250 of filler and the 3 of
                    // "caf" put the lone E9 byte at 84 + 250 + 3 = 337.
                    return langeDialoog({{28000, "caf\xE9"}});
                  },
                  "line 28002, column 337"},
        FoutGeval{
            "ReferenceToNoCharacter", kSubtitles,
            [] { return vervangen(fixture("exports-interview.xml"), "Welkom.", "Welkom &#99999999;."); },
            "does not exist, at line 16, column \\d+"},
        // The NUL bytes of a wider encoding stand between "&" and "#".
        FoutGeval{"ReferenceToNoCharacterUtf16", kSubtitles,
                  [] {
                    // The text is replaced before the conversion; afterwards the plain bytes of
                    // "Welkom." would no longer be found.
                    return alsUtf16(
                        vervangen(fixture("exports-interview.xml"), "Welkom.", "Welkom &#99999999;."));
                  },
                  "does not exist, at line \\d+, column \\d+"},
        FoutGeval{"ReferenceToNoCharacterUtf32", kSubtitles,
                  [] {
                    // Three NUL bytes follow each ASCII character here. The mark also begins with
                    // the two bytes of the UTF-16 mark, so all four are needed to tell the
                    // encodings apart.
                    return alsUtf32(
                        vervangen(fixture("exports-interview.xml"), "Welkom.", "Welkom &#xD800;."));
                  },
                  "does not exist, at line \\d+, column \\d+"},
        FoutGeval{"HugeTime", kSubtitles,
                  [] {
                    return vervangen(fixture("exports-interview.xml"), "endTime=\"6000\"",
                                     "endTime=\"99999999999\"");
                  },
                  "turn 3"},
        FoutGeval{"BeyondLongestRecording", kFaExport,
                  [] {
                    // 2147483648 is one more than the largest signed 32-bit value, the same limit
                    // as in the JSON and CTM cases, here in milliseconds.
                    return vervangen(fixture("exports-interview.xml"), "startTime=\"6500\"",
                                     "startTime=\"2147483648\"");
                  },
                  "turn 4"},
        FoutGeval{"TimeNotANumber", kFaExport,
                  [] {
                    return vervangen(fixture("exports-interview.xml"), "startTime=\"1500\"",
                                     "startTime=\"1,5\"");
                  },
                  "turn 1"},
        FoutGeval{"RestructureKeepsTheFile", kRestructure,
                  [] {
                    // A sign without digits is no number. As this command writes to its own input,
                    // the snapshot shows that the transcript was not rewritten before its times
                    // were checked.
                    return vervangen(fixture("exports-interview.xml"), "startTime=\"1500\"",
                                     "startTime=\"-\"");
                  },
                  "turn 1"}),
    [](const auto& info) { return std::string(info.param.naam); });

INSTANTIATE_TEST_SUITE_P(
    FaText, SlechteInvoer,
    testing::Values(
        FoutGeval{"HugeTime", kWordExport,
                  [] { return vervangen(kFa, "1500ms", "99999999999999999999ms"); }, R"(\[StartTime: 9+ms\])"},
        FoutGeval{"TimeNotANumber", kWordExport, [] { return vervangen(kFa, "6500ms]", "6,5s]"); },
                  R"(\[StartTime: 6,5s\])"},
        FoutGeval{"Latin1", kWordExport, [] { return alsLatin1(kFa); }, "line 3, column 18"},
        FoutGeval{"Garbage", kWordExport, [] { return rommel(5); }, R"(line \d+, column \d+)"},
        FoutGeval{"Utf16WithNul", kWordExport,
                  [] { return alsUtf16(QByteArray(kFa).replace("Goede", QByteArray("Go\0ede", 6))); }, "line 3, column 3"},
        // Found by fuzzing: its Word transcript was written with the NULs and could not be read.
        FoutGeval{"FuzzUtf16WithNul", kWordExport, [] { return fixture("fuzz-fa-utf16-nul.txt"); },
                  R"(line \d+, column \d+)"}),
    [](const auto& info) { return std::string(info.param.naam); });

// ---- inputs that are not bad: the same result as the plain file ----

struct GoedGeval {
  const char* naam;
  Lezer lezer;
  // The plain form, whose output is the measure; the field below gives the same content in other
  // bytes.
  std::function<QByteArray()> gewoon;
  std::function<QByteArray()> anders;
};

void PrintTo(const GoedGeval& g, std::ostream* os) { *os << g.naam; }

class VreemdMaarGoed : public testing::TestWithParam<GoedGeval> {};

TEST_P(VreemdMaarGoed, ReadsAsThePlainFile) {
  const GoedGeval& g = GetParam();
  // Two folders let both files have the same name, so a name that finds its way into the output
  // cannot make a difference.
  QTemporaryDir gewoon;
  QTemporaryDir anders;
  testfiles::write(gewoon, g.lezer.invoer, g.gewoon());
  testfiles::write(anders, g.lezer.invoer, g.anders());
  const clitest::CliRun a = clitest::run(QStringLiteral(TRELISSO_CLI), argumenten(g.lezer), {gewoon.path()});
  const clitest::CliRun b = clitest::run(QStringLiteral(TRELISSO_CLI), argumenten(g.lezer), {anders.path()});
  // Both runs must succeed before their outputs are compared, or two failures alike would pass for
  // agreement.
  ASSERT_EQ(a.code, 0) << a.err.toStdString();
  ASSERT_EQ(b.code, 0) << b.err.toStdString();
  EXPECT_EQ(testfiles::readAll(anders.filePath(g.lezer.uitvoer)), testfiles::readAll(gewoon.filePath(g.lezer.uitvoer)));
}

// Each of these serves twice: as the plain input, and as the source from which the odd form is
// made, so the two cannot drift apart.
const auto kJsonPretty = [] { return fixture("import-whisperx-pretty-speakers.json"); };
const auto kSrtGewoon = [] { return fixture("import-whisper.srt"); };
const auto kCtmGewoon = [] { return fixture("import-six-fields.ctm"); };
const auto kXmlGewoon = [] { return fixture("subtitles-speakers.xml"); };
const auto kFaGewoon = [] { return QByteArray(kFa); };

// UTF-16 appears here for XML and FA text only; the JSON, SRT and CTM readers refuse it, as the
// Utf16 cases above expect.
INSTANTIATE_TEST_SUITE_P(
    Readers, VreemdMaarGoed,
    testing::Values(
        GoedGeval{"JsonByteOrderMark", kJson, kJsonPretty, [] { return metBom(kJsonPretty()); }},
        GoedGeval{"JsonCrOnly", kJson, kJsonPretty, [] { return alleenCr(kJsonPretty()); }},
        GoedGeval{"SrtByteOrderMark", kSrt, kSrtGewoon, [] { return metBom(kSrtGewoon()); }},
        GoedGeval{"SrtCrOnly", kSrt, kSrtGewoon, [] { return alleenCr(kSrtGewoon()); }},
        GoedGeval{"CtmByteOrderMark", kCtm, kCtmGewoon, [] { return metBom(kCtmGewoon()); }},
        GoedGeval{"CtmCrOnly", kCtm, kCtmGewoon, [] { return alleenCr(kCtmGewoon()); }},
        GoedGeval{"XmlByteOrderMark", kSubtitles, kXmlGewoon, [] { return metBom(kXmlGewoon()); }},
        GoedGeval{"XmlCrOnly", kSubtitles, kXmlGewoon, [] { return alleenCr(kXmlGewoon()); }},
        GoedGeval{"XmlUtf16", kSubtitles, kXmlGewoon, [] { return alsUtf16(kXmlGewoon()); }},
        GoedGeval{"XmlLatin1Declared", kSubtitles, kXmlGewoon,
                  [] {
                    // The replacement needs the fixture's declaration to match to the letter. If
                    // it did not, the bytes would be the undeclared Latin-1 that
                    // Latin1WithoutDeclaration expects to be refused.
                    return alsLatin1(vervangen(kXmlGewoon(), R"(<?xml version="1.0"?>)",
                                               R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"));
                  }},
        GoedGeval{"FaUtf16", kWordExport, kFaGewoon, [] { return alsUtf16(kFaGewoon()); }},
        GoedGeval{"FaCrOnly", kWordExport, kFaGewoon, [] { return alleenCr(kFaGewoon()); }}),
    [](const auto& info) { return std::string(info.param.naam); });

// Very long lines and words are text like any other: read whole, nothing cut off.
struct LangGeval {
  const char* naam;
  Lezer lezer;
  std::function<QByteArray(const QByteArray&)> metWoord;
};

void PrintTo(const LangGeval& g, std::ostream* os) { *os << g.naam; }

class LangeRegels : public testing::TestWithParam<LangGeval> {};

TEST_P(LangeRegels, KeepTheWholeWord) {
  const LangGeval& g = GetParam();
  // The two ends differ from the filling, so a word cut at either side is not found in the output.
  // It holds only ASCII letters, so no format has to escape it and there is no space to break it
  // at.
  const QByteArray woord = QByteArray("begin") + QByteArray(2'000'000, 'x') + "eind";
  QTemporaryDir dir;
  testfiles::write(dir, g.lezer.invoer, g.metWoord(woord));
  const clitest::CliRun u = clitest::run(QStringLiteral(TRELISSO_CLI), argumenten(g.lezer), {dir.path()});
  // Shortened because an error message might quote the input, here two million characters long.
  ASSERT_EQ(u.code, 0) << u.err.left(500).toStdString();
  EXPECT_TRUE(testfiles::readAll(dir.filePath(g.lezer.uitvoer)).contains(woord));
}

INSTANTIATE_TEST_SUITE_P(
    Readers, LangeRegels,
    testing::Values(
        LangGeval{"Json", kJson, [](const QByteArray& w) { return json(R"({"word": ")" + w + R"(", "start": 1, "end": 2})"); }},
        LangGeval{"Srt", kSrt, [](const QByteArray& w) { return "1\n00:00:01,000 --> 00:00:02,000\n" + w + "\n\n"; }},
        LangGeval{"Ctm", kCtm, [](const QByteArray& w) { return "talk 1 1.0 0.5 " + w + " 0.9\n"; }},
        LangGeval{"Xml", kSubtitles,
                  [](const QByteArray& w) {
                    return vervangen(fixture("exports-interview.xml"), "Welkom.", w.constData());
                  }},
        LangGeval{"FaText", kWordExport, [](const QByteArray& w) { return vervangen(kFa, "Dank u.", w.constData()); }}),
    [](const auto& info) { return std::string(info.param.naam); });

// Characters of two, three and four bytes everywhere, so that the pieces a long file is
// read in begin and end inside characters: it reads as a whole.
TEST(LangeTekst, CharactersOfSeveralBytesAcrossThePieces) {
  QTemporaryDir dir;
  // Nine bytes for three characters, 252 in all. Of any nine successive positions where a piece
  // could end, six fall inside a character, so hardly any way of cutting up the file avoids them.
  const QByteArray tekens = QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80").repeated(28);
  // The marker stands in the last turn, so finding it right after the unbroken characters shows
  // that the file was read to its end.
  testfiles::write(dir, kSubtitles.invoer, langeDialoog({{29999, "einde"}}, tekens));
  const clitest::CliRun u = clitest::run(QStringLiteral(TRELISSO_CLI), argumenten(kSubtitles), {dir.path()});
  ASSERT_EQ(u.code, 0) << u.err.left(500).toStdString();
  EXPECT_TRUE(testfiles::readAll(dir.filePath(kSubtitles.uitvoer)).contains(tekens + "einde"));
}

}  // namespace
