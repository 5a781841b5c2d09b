// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "common/errors.h"
#include "import/importers.h"
#include "importTestHelpers.h"

namespace {
// Turns of the two WhisperX fixtures at 20 characters per turn. "1987" has no times.
const std::vector<TurnInhoud> kFixtureTurns = {
    {"A", "Goedemiddag, welkom in", 520, 1580},
    {"B", "café De Ruïne. Dank u.", 1620, 3800},
    {"A", "Het is hier al sinds 1987", 4100, 5050},
    {"B", "één groot feest.", 5900, 7030},
};

// Imports recognizer JSON, from literals or copied fixtures, and compares the resulting turns,
// words, speakers and language with expected values. importeer and metSprekers do the round trip
// for the table tests: write the text to a temporary folder, import it, check that the saved XML
// gives the same turns as the container, and return those turns. metSprekers also switches speaker
// labels on and can hand back the speaker list. Failing imports run against a document saved
// beforehand, and must leave both it and the folder unchanged.
std::vector<TurnInhoud> importeer(const QByteArray& json, int charLengte) {
  QTemporaryDir dir;
  TranscriptDocument c;
  importWhisperJson(c, testfiles::write(dir, "talk.json", json), opties(charLengte));
  EXPECT_EQ(turnsInBestand(dir.filePath("talk.xml")), turnsVan(c));
  return turnsVan(c);
}
}  // namespace

// Compact with escaped non-ASCII, and pretty-printed UTF-8 with speaker members: the
// same words give the same transcript.
class JsonFixture : public testing::TestWithParam<const char*> {};

TEST_P(JsonFixture, WhisperXLayoutsGiveTheSameTurns) {
  QTemporaryDir dir;
  const QString bron = kopieVan(dir, GetParam());
  TranscriptDocument c;
  // A turn closes with the word that takes it past the limit of 20. "Het is hier al sinds" is
  // exactly 20 characters and stays open, so 1987 still joins it. The last turn is whatever
  // remains.
  importWhisperJson(c, bron, opties(20));
  const QString xml = xmlNameForImport(bron);
  // The .json ending is replaced, not extended: talk.json gives talk.xml and not talk.json.xml.
  EXPECT_TRUE(xml.endsWith(".xml") && !xml.endsWith(".json.xml"));
  EXPECT_EQ(c.fileName(), xml);
  EXPECT_EQ(turnsVan(c), kFixtureTurns);
  EXPECT_EQ(turnsInBestand(xml), kFixtureTurns);
  EXPECT_EQ(c.turnCount(), 4);
  EXPECT_EQ(c.audioFile().filename(), fileNamePart(xml).chopped(4) + ".wav");
  // keepWords is not set, so the word times shape the turns but are not stored.
  EXPECT_EQ(c.dialogue().turn(0).recognition().word().count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Import, JsonFixture,
                         testing::Values("import-whisperx-compact.json", "import-whisperx-pretty-speakers.json"));

struct JsonGeval {
  const char* naam;
  const char* json;
  int charLengte;
  // Expected turns in order; an empty list means the import succeeds without any.
  std::vector<TurnInhoud> turns;
};

void PrintTo(const JsonGeval& g, std::ostream* os) { *os << g.naam; }

class JsonTurns : public testing::TestWithParam<JsonGeval> {};

TEST_P(JsonTurns, FormsTurns) { EXPECT_EQ(importeer(GetParam().json, GetParam().charLengte), GetParam().turns); }

// Shared by several tests. With a limit of 5, "Hallo" just fits and "wereld" passes it, so "ok"
// starts a second turn.
const char* const kHalloWereldOk =
    R"({"word_segments": [{"word": "Hallo", "start": 0.5, "end": 0.9, "score": 0.8},
        {"word": "wereld", "start": 1.0, "end": 1.4, "score": 0.7}, {"word": "ok", "start": 1.5, "end": 1.7, "score": 0.9}]})";

// Words without times never move a turn's borders. "1987 was it" takes 1000-1200 from its one
// timed word. A turn with no timed word at all gets zero length at the end of the turn before it,
// 1400-1400, or at 0 when there is none. A missing end equals the start, a null time counts as
// missing, and an entry without a word is skipped together with its times.
INSTANTIATE_TEST_SUITE_P(
    Import, JsonTurns,
    testing::Values(
        JsonGeval{"OneTurnBelowTheLimit", kHalloWereldOk, 250, {{"A", "Hallo wereld ok", 500, 1700}}},
        JsonGeval{"TurnClosesOnTheWordThatPassesTheLimit",
                  kHalloWereldOk,
                  5,
                  {{"A", "Hallo wereld", 500, 1400}, {"B", "ok", 1500, 1700}}},
        JsonGeval{"MembersInAnyOrderAndEscapesDecoded",
                  R"({"language":"nl","word_segments":[{"score":0.9,"end":1,"start":0.5,"word":"caf\u00e9"},)"
                  R"({"speaker":"SPEAKER_01","word":"\"zo\"\\\ud83d\ude00","end":2.25,"start":1.5}],"segments":[]})",
                  250,
                  {{"A", "café \"zo\"\\\U0001F600", 500, 2250}}},
        JsonGeval{"UntimedFirstWordTakesTheTimesOfTheOthers",
                  R"({"word_segments": [{"word": "1987"}, {"word": "was", "start": 1.0, "end": 1.2}, {"word": "it"}]})",
                  250,
                  {{"A", "1987 was it", 1000, 1200}}},
        JsonGeval{"TurnWithoutTimedWordSitsAtTheEndOfTheTurnBefore",
                  R"({"word_segments": [{"word": "alpha", "start": 0.5, "end": 0.9}, {"word": "beta", "start": 1.0,)"
                  R"( "end": 1.4}, {"word": "12345"}, {"word": "678", "start": null, "end": null}]})",
                  5,
                  {{"A", "alpha beta", 500, 1400}, {"B", "12345 678", 1400, 1400}}},
        JsonGeval{"OnlyUntimedWordsStartAtZero", R"({"word_segments": [{"word": "42"}]})", 250, {{"A", "42", 0, 0}}},
        JsonGeval{"WordWithStartOnlyEndsWhereItStarts",
                  R"({"word_segments": [{"word": "x", "start": 2.5}]})",
                  250,
                  {{"A", "x", 2500, 2500}}},
        JsonGeval{"SegmentsWithoutWordAndEmptyListAddNothing",
                  R"({"word_segments": [{"start": 9.0, "end": 9.5}, {"word": " a ", "start": 1, "end": 2}]})",
                  250,
                  {{"A", "a", 1000, 2000}}},
        JsonGeval{"ByteOrderMarkIsSkipped",
                  "\xEF\xBB\xBF{\"word_segments\": [{\"word\": \"a\", \"start\": 1, \"end\": 2}]}",
                  250,
                  {{"A", "a", 1000, 2000}}},
        JsonGeval{"EmptyWordSegmentsGivesNoTurns", R"({"word_segments": []})", 250, {}}),
    [](const auto& info) { return std::string(info.param.naam); });

struct JsonFout {
  const char* naam;
  QByteArray json;
  // Fragments that must each occur somewhere in the message; their order is not checked.
  std::vector<const char*> inBericht;
};

void PrintTo(const JsonFout& g, std::ostream* os) { *os << g.naam; }

class JsonFouten : public testing::TestWithParam<JsonFout> {};

// A bad file is reported with its place; the open document and the folder stay as they were.
TEST_P(JsonFouten, ReportsTheFaultAndChangesNothing) {
  QTemporaryDir dir;
  const QString bron = testfiles::write(dir, "talk.json", GetParam().json);
  // Runs with default options. The message must begin with the quoted path, and foutBijImport has
  // already checked that it is a single line.
  const QString bericht = foutBijImport(dir, [&](TranscriptDocument& c) { importWhisperJson(c, bron); });
  EXPECT_TRUE(bericht.startsWith("'" + bron + "'")) << bericht.toStdString();
  for (const char* deel : GetParam().inBericht) EXPECT_TRUE(bericht.contains(QString::fromUtf8(deel))) << bericht.toStdString();
}

// Offsets count bytes from 0, lines and columns from 1. A wrong list or list entry is located at
// the value itself: the 42 in SegmentNotAnObject is at byte 36. A wrong member is located at the
// object that holds it: StartAsText gives 19, where the word's brace stands, and the second
// segment of SegmentStartAsText gives 42. An end of 3000000 seconds exceeds the 2147483647 ms
// limit and is an error, not a wrapped number.
INSTANTIATE_TEST_SUITE_P(
    Import, JsonFouten,
    testing::Values(
        JsonFout{"MissingValue",
                 "{\"word_segments\": [\n  {\"word\": \"a\", \"start\": 0.5,, \"end\": 1}]}",
                 {"line 2 (offset", "not valid JSON"}},
        JsonFout{"UnclosedString", "{\"word_segments\": [{\"word\": \"a}]}", {"line 1 (offset", "not valid JSON"}},
        JsonFout{"PythonNaN", "{\"word_segments\": [{\"word\": \"a\", \"start\": NaN}]}", {"not valid JSON"}},
        JsonFout{"InvalidUtf8", "{\"word_segments\": [{\"word\": \"caf\xe9\"}]}", {"line 1, column 33", "not UTF-8"}},
        JsonFout{"Empty", "", {"not valid JSON"}},
        JsonFout{"NoRecognizerShape", "{\"text\": \"word_segments\", \"results\": []}",
                 {"no \"segments\", \"word_segments\" or \"transcription\"", "not a recognizer's JSON result"}},
        JsonFout{"RootIsAList", "[{\"word\": \"a\"}]", {"no \"segments\", \"word_segments\" or \"transcription\""}},
        JsonFout{"SegmentStartAsText", "{\"segments\": [{\"text\": \"a\", \"start\": 1},\n {\"text\": \"b\", \"start\": \"2\"}]}",
                 {"line 2 (offset 42)", "segment 2: \"start\" is not a number"}},
        JsonFout{"SegmentWordEndAsText",
                 "{\"segments\": [{\"text\": \"a b\", \"words\": [{\"word\": \"a\", \"start\": 1},\n {\"word\": \"b\", \"end\": true}]}]}",
                 {"line 2 (offset 68)", "segment 1: word 2: \"end\" is not a number"}},
        JsonFout{"WordsNotAList", "{\"segments\": [{\"text\": \"a\", \"words\": 3}]}", {"segment 1: \"words\" is not a list"}},
        JsonFout{"WhisperCppOffsetsNotAnObject", "{\"transcription\": [{\"text\": \"a\", \"offsets\": 12}]}",
                 {"segment 1: \"offsets\" is not an object"}},
        JsonFout{"NegativeSegmentTime", "{\"segments\": [{\"text\": \"a\", \"start\": -1, \"end\": 1}]}",
                 {"segment 1: \"start\" is negative"}},
        JsonFout{"WordSegmentsNotAList", "{\"word_segments\": {\"word\": \"a\"}}", {"(offset 18)", "not a list"}},
        JsonFout{"SegmentNotAnObject",
                 "{\"word_segments\": [\n{\"word\": \"a\"},\n 42]}",
                 {"line 3 (offset 36)", "word segment 2: not an object"}},
        JsonFout{"StartAsText",
                 "{\"word_segments\": [{\"word\": \"a\", \"start\": \"0.5\", \"end\": 1}]}",
                 {"line 1 (offset 19)", "word segment 1: \"start\" is not a number"}},
        JsonFout{"WordNotAText", "{\"word_segments\": [{\"word\": 7, \"start\": 1}]}", {"\"word\" is not a text"}},
        JsonFout{"TimeBeyondTheLongestTranscript",
                 "{\"word_segments\": [{\"word\": \"a\", \"start\": 1, \"end\": 3000000}]}",
                 {"word segment 1", "2147483647"}}),
    [](const auto& info) { return std::string(info.param.naam); });

TEST(JsonImport, MissingFileAndUnwritableTargetChangeNothing) {
  QTemporaryDir dir;
  // One open document goes through all three failures, so a change made by any of them shows in
  // the checks at the end.
  BestaandDocument open(dir);
  EXPECT_THROW(importWhisperJson(open.c, dir.filePath("absent.json")), FileError);
  const QString bron = testfiles::write(dir, "talk.json", kHalloWereldOk);
  EXPECT_THROW(importWhisperJson(open.c, bron, {.fnXML = dir.filePath("no/such/folder/talk.xml")}),
               FileError);
  // The output may not be the source itself.
  EXPECT_THROW(importWhisperJson(open.c, bron, {.fnXML = bron}), FileError);
  // Read back in full, because an import that opened its target before comparing the two paths
  // would already have emptied the source.
  EXPECT_EQ(testfiles::readAll(bron), QByteArray(kHalloWereldOk));
  open.isOnveranderd();
  EXPECT_EQ(bestandenIn(dir), QStringList({"open.xml", "talk.json"}));
}

TEST(JsonImport, OtherOutputKeepsTheMediaBesideTheSource) {
  QTemporaryDir dir;
  // A second folder separates what follows the output from what follows the source.
  QTemporaryDir elders;
  const QString bron = testfiles::write(dir, "talk.json", kHalloWereldOk);
  TranscriptDocument c;
  importWhisperJson(c, bron, {.fnXML = elders.filePath("out.xml")});
  EXPECT_EQ(c.fileName(), elders.filePath("out.xml"));
  // The media location and name come from the source: talk.wav in its folder, not out.wav beside
  // the transcript. Playback would otherwise look in a folder that has just the XML.
  EXPECT_EQ(c.audioFile().uri(), dir.path() + "/");
  EXPECT_EQ(c.audioFile().filename(), "talk.wav");
  EXPECT_EQ(turnsInBestand(elders.filePath("out.xml")), turnsVan(c));
  EXPECT_EQ(bestandenIn(dir), QStringList({"talk.json"}));
}

namespace {
// The speakers list of a transcript as "id/name" texts.
QStringList sprekersVan(const TranscriptDocument& c) {
  QStringList uit;
  // A label becomes the id and the name stays empty, so SPEAKER_00 is listed as "SPEAKER_00/".
  for (int i = 0; i < c.speakers().count(); ++i)
    uit << c.speakers().speaker(i).id() + "/" + c.speakers().speaker(i).name();
  return uit;
}

// The optional list is filled from the reloaded file, so it shows what was saved. Everything is
// returned by value because the temporary folder disappears with this function.
std::vector<TurnInhoud> metSprekers(const QByteArray& json, int charLengte, QStringList* sprekers = nullptr) {
  QTemporaryDir dir;
  TranscriptDocument c;
  ImportOptions o = opties(charLengte);
  o.useSpeakers = true;
  importWhisperJson(c, testfiles::write(dir, "talk.json", json), o);
  TranscriptDocument gelezen;
  gelezen.load(c.fileName());
  EXPECT_EQ(turnsVan(gelezen), turnsVan(c));
  EXPECT_EQ(sprekersVan(gelezen), sprekersVan(c));
  if (sprekers) *sprekers = sprekersVan(gelezen);
  return turnsVan(c);
}

// Builds one word entry that lasts 0.25 s, which is why words at 0 and 1 make a turn of 0-1250 ms.
// Text and label are inserted as they are, so callers must escape them for JSON. A null label
// leaves the member out, while an empty string writes an empty label; the tests need both forms.
QByteArray woord(const char* tekst, double start, const char* spreker = nullptr) {
  QByteArray w = QByteArray("{\"word\": \"") + tekst + "\", \"start\": " + QByteArray::number(start) +
                 ", \"end\": " + QByteArray::number(start + 0.25);
  if (spreker) w += QByteArray(", \"speaker\": \"") + spreker + "\"";
  return w + "}";
}
}  // namespace

TEST(JsonSpeakers, ATurnPerChangeOfSpeakerNamedByTheLabel) {
  QStringList sprekers;
  // The demo's shape: every word labelled, and the segments labelled as well.
  QTemporaryDir dir;
  // The limit of 250 is never reached, so the one border comes from the change of speaker.
  EXPECT_EQ(metSprekers(testfiles::readAll(testfiles::dataPath("import-whisperx-pretty-speakers.json")), 250,
                        &sprekers),
            (std::vector<TurnInhoud>{
                {"SPEAKER_00", "Goedemiddag, welkom in café De Ruïne.", 520, 2900},
                {"SPEAKER_01", "Dank u. Het is hier al sinds 1987 één groot feest.", 3400, 7030}}));
  EXPECT_EQ(sprekers, QStringList({"SPEAKER_00/", "SPEAKER_01/"}));

  struct Geval {
    const char* naam;
    QByteArray json;
    int charLengte;
    std::vector<TurnInhoud> turns;
  };
  // In the first case the limit of 5 closes "aaa bbb" and the speaker change closes "ccc" early.
  // An empty label counts as none, so "d" stays with S2. Where segments carry the labels, the
  // lists of 2 and 1 words match the three words and are paired by position; their empty objects
  // serve just to be counted. When the numbers differ, times decide: "a" and "b" fall in 0-2 s,
  // "c" in 3-4 s, and the untimed "7" stays with X without lengthening its turn.
  const Geval gevallen[] = {
      {"within one speaker the usual length rule, and a speaker who returns gets a new turn",
       "{\"word_segments\": [" + woord("aaa", 0, "S1") + "," + woord("bbb", 1, "S1") + "," +
           woord("ccc", 2, "S1") + "," + woord("ddd", 3, "S2") + "," + woord("eee", 4, "S1") + "]}",
       5,
       {{"S1", "aaa bbb", 0, 1250},
        {"S1", "ccc", 2000, 2250},
        {"S2", "ddd", 3000, 3250},
        {"S1", "eee", 4000, 4250}}},
      {"a word without a label keeps the speaker before it; words before the first label are the first "
       "speaker's",
       "{\"word_segments\": [" + woord("a", 0) + "," + woord("b", 1, "S2") + "," + woord("c", 2) + "," +
           woord("d", 3, "") + "," + woord("e", 4, "S1") + "]}",
       250,
       {{"S2", "a b c d", 0, 3250}, {"S1", "e", 4000, 4250}}},
      {"segment speakers when the words carry none (counts agree)",
       "{\"segments\": [{\"start\": 0, \"end\": 2, \"speaker\": \"X\", \"words\": [{}, {}]}, {\"start\": 3, "
       "\"end\": 4, \"speaker\": \"Y\", \"words\": [{}]}], \"word_segments\": [" +
           woord("a", 0) + "," + woord("b", 1) + "," + woord("c", 3) + "]}",
       250,
       {{"X", "a b", 0, 1250}, {"Y", "c", 3000, 3250}}},
      {"segment speakers by time when the counts differ",
       "{\"segments\": [{\"start\": 0, \"end\": 2, \"speaker\": \"X\"}, {\"start\": 3, \"end\": 4, "
       "\"speaker\": "
       "\"Y\"}], \"word_segments\": [" +
           woord("a", 0) + "," + woord("b", 1) + ",{\"word\": \"7\"}," + woord("c", 3) + "]}",
       250,
       {{"X", "a b 7", 0, 1250}, {"Y", "c", 3000, 3250}}},
      {"no labels at all: the usual alternating speakers",
       "{\"word_segments\": [" + woord("aaa", 0) + "," + woord("bbb", 1) + "," + woord("ccc", 2) + "]}",
       5,
       {{"A", "aaa bbb", 0, 1250}, {"B", "ccc", 2000, 2250}}},
  };
  for (const Geval& g : gevallen) EXPECT_EQ(metSprekers(g.json, g.charLengte), g.turns) << g.naam;

  // Labels of any text reach the file and come back as they were.
  const QString raar = QString::fromUtf8("<b>&\"[SP_1 - Jan]\" \xC3\xA9") + QString(300, 'x');
  // The quotes in the label are escaped here because woord does not do it. The second label
  // arrives as JSON escapes for U+0001 and a tab; XML 1.0 cannot hold U+0001 directly, so getting
  // it back shows that the saved file carries it in another form.
  metSprekers("{\"word_segments\": [" + woord("a", 0, raar.toUtf8().replace("\"", "\\\"").constData()) + "," +
                  woord("b", 1, "\\u0001\\ttab") + "]}",
              250, &sprekers);
  EXPECT_EQ(sprekers, QStringList({raar + "/", "\u0001\ttab/"}));
}

TEST(JsonSpeakers, ALabelThatIsNoTextIsReportedWithItsPlace) {
  // The wrong label sits once on a word and once on a segment. The check on "segment 1:" fits
  // both, since a message about "word segment 1:" contains that text too.
  for (const char* json : {"{\"word_segments\": [{\"word\": \"a\", \"start\": 1, \"speaker\": 3}]}",
                           "{\"segments\": [{\"speaker\": [1]}], \"word_segments\": [{\"word\": \"a\"}]}"}) {
    QTemporaryDir dir;
    const QString bron = testfiles::write(dir, "talk.json", json);
    ImportOptions o;
    o.useSpeakers = true;
    const QString bericht = foutBijImport(dir, [&](TranscriptDocument& c) { importWhisperJson(c, bron, o); });
    EXPECT_TRUE(bericht.startsWith("'" + bron + "'")) << bericht.toStdString();
    EXPECT_TRUE(bericht.contains("segment 1: \"speaker\" is not a text")) << bericht.toStdString();
  }
}

TEST(JsonImport, KeepsTheWordTimesAndTheLanguage) {
  QTemporaryDir dir;
  const QString bron = testfiles::write(
      dir, "talk.json",
      R"({"language": "en", "word_segments": [{"word": " Hello", "start": 0.5, "end": 0.9, "score": 0.876},
          {"word": "1987"}, {"word": "world", "start": 1.0, "end": 1.4}, {"word": "ok", "start": 1.5, "end": 1.7, "score": 1}]})");
  TranscriptDocument c;
  // With a limit of 10, "Hello 1987" is exactly 10 characters and stays open until "world" closes
  // it, leaving "ok" for the second turn.
  ImportOptions o = opties(10);
  o.keepWords = true;
  importWhisperJson(c, bron, o);
  TranscriptDocument gelezen;
  gelezen.load(c.fileName());
  EXPECT_EQ(gelezen.dialogue().language(), "en");
  ASSERT_EQ(gelezen.dialogue().count(), 2);
  struct W {
    int nr, start, eind;
    QString tekst;
    bool operator==(const W&) const = default;
  };
  const auto woorden = [&](int turn) {
    std::vector<W> uit;
    const XmlWordList l = gelezen.dialogue().turn(turn).recognition().word();
    for (int i = 0; i < l.count(); ++i) {
      const XmlWord w = l.item(i);
      uit.push_back({w.nr(), w.startMs(), w.endMs(), w.text()});
    }
    return uit;
  };
  // The untimed "1987" stays in the text only.
  EXPECT_EQ(gelezen.dialogue().turn(0).recognition().utterance(), "Hello 1987 world");
  // Stored words are numbered without gaps: "world" is 2, although an untimed word stands before
  // it in the text. The leading blank of " Hello" is gone.
  EXPECT_EQ(woorden(0), (std::vector<W>{{1, 500, 900, "Hello"}, {2, 1000, 1400, "world"}}));
  EXPECT_EQ(woorden(1), (std::vector<W>{{1, 1500, 1700, "ok"}}));
  // Scores are rounded to hundredths, so 0.876 becomes 88.
  EXPECT_EQ(gelezen.dialogue().turn(0).recognition().word().item(0).prob(), 88);
  EXPECT_EQ(gelezen.dialogue().turn(1).recognition().word().item(0).prob(), 100);
  // Without a score the word has no confidence to show.
  EXPECT_TRUE(QString(testfiles::readAll(c.fileName()))
                  .contains(QRegularExpression("<word [^>]*endMs=\"1400\"(?![^>]*prob)")));

  // Without the option no words; without a language the usual one.
  TranscriptDocument zonder;
  // Default options on a file without a language member, so both fallbacks are seen at once.
  importWhisperJson(zonder, testfiles::write(dir, "plain.json", kHalloWereldOk));
  EXPECT_EQ(zonder.dialogue().turn(0).recognition().word().count(), 0);
  EXPECT_EQ(zonder.dialogue().language(), "nl");
}

// Every shape of the Whisper family is told by its members: the words in order with their
// times, the segments' times where there are no word times, the speakers, the language,
// and what the import says it read.
struct JsonVorm {
  const char* naam;
  const char* fixture;
  int charLengte;
  // Sets useSpeakers. The same fixture appears with and without it, and its description stays the
  // same while the turns differ.
  bool sprekers;
  // The text that the import returns to say which shape it recognized.
  const char* gelezen;
  const char* taal;
  std::vector<TurnInhoud> turns;
};

void PrintTo(const JsonVorm& g, std::ostream* os) { *os << g.naam; }

class JsonVormen : public testing::TestWithParam<JsonVorm> {};

TEST_P(JsonVormen, WordsTimesAndSpeakersOfEveryShape) {
  const JsonVorm& g = GetParam();
  QTemporaryDir dir;
  TranscriptDocument c;
  ImportOptions o = opties(g.charLengte);
  o.useSpeakers = g.sprekers;
  EXPECT_EQ(importWhisperJson(c, kopieVan(dir, g.fixture), o), QString::fromUtf8(g.gelezen));
  EXPECT_EQ(turnsInBestand(c.fileName()), g.turns);
  // The language is taken from the file itself, so a shape that keeps it in another place must
  // still be read correctly.
  EXPECT_EQ(c.dialogue().language(), QString::fromUtf8(g.taal));
}

// Without word times a whole segment is the smallest unit. At a limit of 12 "Goedemorgen." fits
// exactly, so the next segment is added in full and the turn ends at 3250; "Goed." is left for a
// second turn. The faster-whisper fixture gives two labelled turns when speakers are used and a
// single turn for A when they are not.
INSTANTIATE_TEST_SUITE_P(
    Import, JsonVormen,
    testing::Values(
        JsonVorm{"WhisperXAligned", "import-whisperx-compact.json", 1000, false, "WhisperX JSON with word times", "nl",
                 {{"A", "Goedemiddag, welkom in café De Ruïne. Dank u. Het is hier al sinds 1987 één groot feest.",
                   520, 7030}}},
        JsonVorm{"WhisperWithWordTimes", "import-openai-whisper-words.json", 10, false,
                 "Whisper JSON with word times", "en",
                 {{"A", "Good morning.", 0, 1520}, {"B", "How are you?", 2000, 3100}}},
        JsonVorm{"WhisperWithoutWordTimes", "import-openai-whisper.json", 250, false,
                 "Whisper JSON without word times", "nl", {{"A", "Goedemorgen. Hoe gaat het? Goed.", 0, 4500}}},
        JsonVorm{"WhisperSegmentsMakeTurnsByLength", "import-openai-whisper.json", 12, false,
                 "Whisper JSON without word times", "nl",
                 {{"A", "Goedemorgen. Hoe gaat het?", 0, 3250}, {"B", "Goed.", 4000, 4500}}},
        JsonVorm{"WhisperXUnaligned", "import-whisperx-no-align.json", 250, false, "WhisperX JSON without alignment",
                 "en", {{"A", "Welcome to the show. Thank you for having me.", 31, 4750}}},
        JsonVorm{"FasterWhisperSegmentSpeakers", "import-faster-whisper-speakers.json", 250, true,
                 "faster-whisper JSON with speakers, without word times", "en",
                 {{"SPEAKER_00", "Hi there.", 0, 1200}, {"SPEAKER_01", "Hello. Nice day.", 1500, 3000}}},
        JsonVorm{"FasterWhisperSpeakersUnused", "import-faster-whisper-speakers.json", 250, false,
                 "faster-whisper JSON with speakers, without word times", "en",
                 {{"A", "Hi there. Hello. Nice day.", 0, 3000}}},
        JsonVorm{"WhisperTimestamped", "import-whisper-timestamped.json", 250, false,
                 "whisper-timestamped JSON with word times", "fr", {{"A", "Bonjour à tous.", 500, 1940}}},
        JsonVorm{"WhisperCpp", "import-whisper-cpp.json", 250, false, "whisper.cpp JSON", "de",
                 {{"A", "Guten Tag. Wie geht es Ihnen?", 0, 4500}}}),
    [](const auto& info) { return std::string(info.param.naam); });

// Word scores of every recognizer (score, probability, confidence) become the words'
// confidence; a word's own speaker goes before its segment's.
TEST(JsonImport, WordsOfSegmentsKeepTheirScoresAndSpeakers) {
  QTemporaryDir dir;
  TranscriptDocument c;
  ImportOptions o = opties(250);
  o.keepWords = true;
  importWhisperJson(c, kopieVan(dir, "import-whisper-timestamped.json"), o);
  const XmlWordList w = c.dialogue().turn(0).recognition().word();
  ASSERT_EQ(w.count(), 3);
  EXPECT_EQ(w.item(1).text(), "à");
  EXPECT_EQ(w.item(1).startMs(), 980);
  // This recognizer's own score member ends up in the same hundredths as the others.
  EXPECT_EQ(w.item(1).prob(), 77);

  // The segment says S1 and its second word says S2, so the turn must split inside the segment.
  // The first word has no label and takes S1.
  const QString bron = testfiles::write(
      dir, "diarized.json",
      R"({"segments": [{"start": 0, "end": 2, "text": "a b", "tokens": [1], "speaker": "S1", "words": [
           {"word": "a", "start": 0, "end": 1, "probability": 0.5},
           {"word": "b", "start": 1, "end": 2, "probability": 0.25, "speaker": "S2"}]}]})");
  // The options are reused with keepWords still on, which the confidence check on the last line
  // needs: 0.25 is stored as 25.
  o.useSpeakers = true;
  TranscriptDocument d;
  EXPECT_EQ(importWhisperJson(d, bron, o), "faster-whisper JSON with speakers, with word times");
  EXPECT_EQ(turnsVan(d), (std::vector<TurnInhoud>{{"S1", "a", 0, 1000}, {"S2", "b", 1000, 2000}}));
  EXPECT_EQ(d.dialogue().turn(1).recognition().word().item(0).prob(), 25);
}
