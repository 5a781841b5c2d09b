// SPDX-License-Identifier: GPL-3.0-or-later
// The times of a corrected turn's words, from the words the recognizer heard.
#include <gtest/gtest.h>

#include "transcript/wordTiming.h"

namespace {
// Heard in a turn of 0 .. 2000 ms, with pauses before "hello", "world" and "again" and after.
const QVector<TimedWord> heard = {
    {"hello", 200, 600, 0.9}, {"big", 600, 900, 0.8}, {"world,", 1000, 1400, 0.95}, {"again", 1500, 1800, 0.7}};
const TurnTiming wholeTurn{0, 2000, nullptr};

// "word=start-end" for a word left as heard, "word:start-end" for another spoken word,
// "word~start-end" for a token that is not spoken.
QString shown(const QString& text, const QVector<TimedWordSpan>& spans) {
  QStringList uit;
  for (const TimedWordSpan& s : spans)
    uit << text.mid(s.begin, s.length) + (s.heard ? "=" : s.spoken ? ":" : "~") + QString::number(s.startMs) + "-" +
               QString::number(s.endMs);
  return uit.join(' ');
}

struct Case {
  const char* text;
  QVector<TimedWord> heard;
  TurnTiming turn;
  const char* expected;
};

void check(const Case& c) {
  const QVector<TimedWordSpan> spans = timeWords(c.text, c.heard, c.turn);
  EXPECT_EQ(shown(c.text, spans).toStdString(), std::string(c.expected)) << c.text;
  // Whatever the case: in text order, never back in time (only the starts where heard
  // words overlap), inside the turn.
  bool overlap = false;
  for (qsizetype k = 1; k < c.heard.size(); ++k) overlap |= c.heard[k].startMs < c.heard[k - 1].endMs;
  qint64 last = std::numeric_limits<qint64>::min();
  for (const TimedWordSpan& s : spans) {
    EXPECT_LE(s.startMs, s.endMs) << c.text;
    EXPECT_GE(s.startMs, last) << c.text;
    last = overlap ? s.startMs : s.endMs;
    if (c.turn.startMs) {
      EXPECT_GE(s.startMs, *c.turn.startMs) << c.text;
    }
    if (c.turn.endMs) {
      EXPECT_LE(s.endMs, std::max(*c.turn.endMs, c.turn.startMs.value_or(*c.turn.endMs))) << c.text;
    }
  }
}
}  // namespace

TEST(WordTiming, WordsLeftAsHeardKeepTheirTimes) {
  const Case cases[] = {
      {"hello big world, again", heard, wholeTurn, "hello=200-600 big=600-900 world,=1000-1400 again=1500-1800"},
      // Letter case and punctuation do not change a word.
      {"Hello, Big World again.", heard, wholeTurn, "Hello,=200-600 Big=600-900 World=1000-1400 again.=1500-1800"},
      // Line breaks and runs of blanks neither.
      {"  hello big\nworld,\t again ", heard, {}, "hello=200-600 big=600-900 world,=1000-1400 again=1500-1800"},
      // Words the recognizer let overlap keep their times to the ms; a mark between them
      // stands where the next starts.
      {"one two", {{"one", 100, 500}, {"two", 450, 800}}, {}, "one=100-500 two=450-800"},
      {"One, two", {{"one", 100, 500}, {"two", 450, 800}}, {}, "One,=100-500 two=450-800"},
      {"one [SPK=] tw", {{"one", 100, 500}, {"two", 450, 800}}, {}, "one=100-500 [SPK=]~450-450 tw:450-800"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, ChangedWordsTakeTheTimeOfTheWordsTheyReplace) {
  const QVector<TimedWord> messenger = {{"the", 0, 200}, {"messager", 300, 800}, {"boy", 800, 1000}};
  const Case cases[] = {
      {"hello bag world again", heard, wholeTurn, "hello=200-600 bag:600-900 world=1000-1400 again=1500-1800"},
      // A word nothing like the one heard still takes its place.
      {"hello large world again", heard, wholeTurn, "hello=200-600 large:600-900 world=1000-1400 again=1500-1800"},
      {"hullo bug wold agin", heard, wholeTurn, "hullo:200-600 bug:600-900 wold:1000-1400 agin:1500-1800"},
      // The letters decide which heard word a changed word is: "young" is added before
      // "Messenger", not put in the place of "messager".
      {"the young Messenger boy", messenger, {}, "the=0-200 young:200-300 Messenger:300-800 boy=800-1000"},
      {"the messenger young boy", messenger, {}, "the=0-200 messenger:300-800 young:800-800 boy=800-1000"},
      // One word heard as two, and two heard as one.
      {"everyone", {{"every", 100, 400}, {"one", 400, 600}}, {}, "everyone:100-600"},
      {"every one here", {{"everyone", 0, 800}, {"here", 900, 1200}}, {}, "every:0-500 one:500-800 here=900-1200"},
      {"hello big world again", {{"hel", 200, 400}, {"lo", 400, 600}, {"bigworld", 600, 1400}, {"again", 1500, 1800}},
       {}, "hello:200-600 big:600-900 world:900-1400 again=1500-1800"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, AddedWordsShareThePauseByLength) {
  const Case cases[] = {
      {"well hello big world again", heard, wholeTurn, "well:0-200 hello=200-600 big=600-900 world=1000-1400 again=1500-1800"},
      {"hello big wide world again", heard, wholeTurn, "hello=200-600 big=600-900 wide:900-1000 world=1000-1400 again=1500-1800"},
      // 100 ms shared 3 : 4.
      {"hello big and wide world again", heard, wholeTurn,
       "hello=200-600 big=600-900 and:900-943 wide:943-1000 world=1000-1400 again=1500-1800"},
      {"hello big world again and more", heard, wholeTurn,
       "hello=200-600 big=600-900 world=1000-1400 again=1500-1800 and:1800-1886 more:1886-2000"},
      // Without the turn's times there is no pause after the last word heard.
      {"hello big world again now", heard, {}, "hello=200-600 big=600-900 world=1000-1400 again=1500-1800 now:1800-1800"},
      {"so hello big world again", heard, {}, "so:200-200 hello=200-600 big=600-900 world=1000-1400 again=1500-1800"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, RemovedWordsGiveTheirTimeToChangedNeighbours) {
  const Case cases[] = {
      // Next to words left as heard, the time stays a pause: those never move.
      {"hello world again", heard, wholeTurn, "hello=200-600 world=1000-1400 again=1500-1800"},
      {"hello big again", heard, wholeTurn, "hello=200-600 big=600-900 again=1500-1800"},
      // A changed word takes it up to the fixed one ...
      {"hullo world again", heard, wholeTurn, "hullo:200-900 world=1000-1400 again=1500-1800"},
      {"hello big wurld", {{"hello", 200, 600}, {"big", 600, 900}, {"the", 900, 1000}, {"world", 1000, 1400}}, {},
       "hello=200-600 big=600-900 wurld:900-1400"},
      // ... two changed words halve it.
      {"hullo wurld again", heard, wholeTurn, "hullo:200-750 wurld:750-1400 again=1500-1800"},
      // Two words for one unlike them: the nearer in letters takes its place.
      {"hello big it was again", heard, wholeTurn, "hello=200-600 big=600-900 it:900-1000 was:1000-1400 again=1500-1800"},
      // A word like the one heard beside it does not take its place from it.
      {"well hello world again", heard, wholeTurn, "well:0-200 hello=200-600 world=1000-1400 again=1500-1800"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, PunctuationAndSpeakerMarksTakeNoTime) {
  const Case cases[] = {
      {"hello - big world again .", heard, wholeTurn,
       "hello=200-600 -~600-600 big=600-900 world=1000-1400 again=1500-1800 .~1800-1800"},
      {"hello big [SP_1 - Jan] world again", heard, wholeTurn,
       "hello=200-600 big=600-900 [SP_1 - Jan]~900-900 world=1000-1400 again=1500-1800"},
      {"[SPK=] hello big\n[SPK=]\nworld again", heard, wholeTurn,
       "[SPK=]~0-0 hello=200-600 big=600-900 [SPK=]~900-900 world=1000-1400 again=1500-1800"},
      // A "[" without its "]" on the line is a word like any other.
      {"[hello big world again", heard, wholeTurn, "[hello=200-600 big=600-900 world=1000-1400 again=1500-1800"},
      // Marks and punctuation the recognizer wrote take no part either.
      {"hello big world again", {{"[Music]", 0, 200}, {"hello", 200, 600}, {"...", 600, 600}, {"big", 600, 900}}, {},
       "hello=200-600 big=600-900 world:900-900 again:900-900"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, EmptyTextsAndTurnsWithoutHeardWords) {
  const TurnTiming turn{500, 1500, nullptr};
  const Case cases[] = {
      {"", heard, wholeTurn, ""},
      {" \n\t ", heard, wholeTurn, ""},
      {"", {}, {}, ""},
      {"- .", heard, wholeTurn, "-~0-0 .~0-0"},
      // Without heard words the words share the turn: 1000 ms as 3 : 3 : 5.
      {"one two three", {}, turn, "one:500-773 two:773-1045 three:1045-1500"},
      {"one [SPK=] two", {}, turn, "one:500-1000 [SPK=]~1000-1000 two:1000-1500"},
      {"one two", {}, {}, "one:0-0 two:0-0"},
      // Heard times out of order or outside the turn are put in order and cut to it.
      {"a b c", {{"a", 300, 200}, {"b", 100, 900}, {"c", 1400, 1700}}, {400, 1500, nullptr}, "a=400-400 b=400-900 c=1400-1500"},
      {"a b", {{"a", 100, 200}, {"b", 300, 400}}, {1000, 500, nullptr}, "a=1000-1000 b=1000-1000"},
      // A heard word split in two, the next heard word starting before the split: the
      // words after it start no earlier than the second half.
      {"every one every x", {{"everyone", 4375, 5517}, {"every", 98, 552}}, {},
       "every:4375-5089 one:5089-5517 every=5089-5089 x:5089-5089"},
  };
  for (const Case& c : cases) check(c);
}

TEST(WordTiming, ProbabilityOnlyForWordsLeftAsHeard) {
  const QVector<TimedWordSpan> spans = timeWords("Hello bag world again", heard);
  ASSERT_EQ(spans.size(), 4);
  EXPECT_EQ(spans[0].probability, 0.9);
  EXPECT_EQ(spans[1].probability, -1);
  EXPECT_EQ(spans[3].probability, 0.7);
}

TEST(WordTiming, AddedWordsMoveToTheQuietestFrameNearby) {
  // Heard "hello" and "world" with a second between; two words added there share it
  // 400 .. 900 .. 1400 by length.
  const QVector<TimedWord> twoWords = {{"hello", 0, 400}, {"world", 1400, 1800}};
  const auto withQuiet = [](std::initializer_list<std::pair<int, float>> frames) {
    EnergyEnvelope e;
    e.frames.assign(200, 1.0f);
    for (auto [frame, value] : frames) e.frames[size_t(frame)] = value;
    return e;
  };
  const struct {
    EnergyEnvelope envelope;
    const char* expected;
  } cases[] = {
      // Even loudness: nothing moves.
      {withQuiet({}), "hello=0-400 big:400-900 fat:900-1400 world=1400-1800"},
      // A quiet frame 1000 .. 1010 ms is within reach of 900: the boundary goes to its middle.
      {withQuiet({{100, 0.1f}}), "hello=0-400 big:400-1005 fat:1005-1400 world=1400-1800"},
      // The quietest of several within reach, and of equals the nearest.
      {withQuiet({{80, 0.5f}, {95, 0.2f}, {104, 0.2f}}), "hello=0-400 big:400-955 fat:955-1400 world=1400-1800"},
      // 1105 ms is out of reach.
      {withQuiet({{110, 0.1f}}), "hello=0-400 big:400-900 fat:900-1400 world=1400-1800"},
      // A pause after "hello" moves the start of "big"; one inside "hello" does not.
      {withQuiet({{30, 0.0f}, {45, 0.1f}}), "hello=0-400 big:455-900 fat:900-1400 world=1400-1800"},
      // A pause inside "world" is not the end of "fat".
      {withQuiet({{145, 0.0f}}), "hello=0-400 big:400-900 fat:900-1400 world=1400-1800"},
  };
  for (const auto& c : cases) {
    const Case k{"hello big fat world", twoWords, {0, 2000, &c.envelope}, c.expected};
    check(k);
  }
  // An envelope counts where it has frames; an empty one changes nothing.
  EnergyEnvelope late;
  late.startMs = 1000;
  late.frames = {0.5f, 0.1f, 0.5f};
  check({"hello big fat world", twoWords, {0, 2000, &late}, "hello=0-400 big:400-1015 fat:1015-1400 world=1400-1800"});
  const EnergyEnvelope empty;
  check({"hello big fat world", twoWords, {0, 2000, &empty}, "hello=0-400 big:400-900 fat:900-1400 world=1400-1800"});
}

TEST(WordTiming, LongTurnsStayAligned) {
  // 3,000 heard words; the corrected text changes every tenth, drops 50 near the start
  // and adds 50 near the end: every word left as heard keeps its own time.
  QVector<TimedWord> many;
  QStringList said;
  for (int k = 0; k < 3000; ++k) {
    const QString w = QString("w%1x").arg(k);
    many.push_back({w, k * 300, k * 300 + 250});
    if (k >= 100 && k < 150) continue;
    said << (k % 10 == 5 ? QString("v%1y").arg(k) : w);
    if (k >= 2800 && k < 2850) said << "added";
  }
  const QString text = said.join(' ');
  const QVector<TimedWordSpan> spans = timeWords(text, many);
  ASSERT_EQ(spans.size(), said.size());
  int kept = 0;
  for (const TimedWordSpan& s : spans) {
    const QString w = text.mid(s.begin, s.length);
    if (w.startsWith('w')) {
      const int k = w.mid(1, w.size() - 2).toInt();
      EXPECT_TRUE(s.heard) << qPrintable(w);
      EXPECT_EQ(s.startMs, k * 300) << qPrintable(w);
      ++kept;
    } else if (w.startsWith('v')) {
      EXPECT_EQ(s.startMs, w.mid(1, w.size() - 2).toInt() * 300) << qPrintable(w);
    }
  }
  EXPECT_EQ(kept, 3000 - 50 - 295);
}
