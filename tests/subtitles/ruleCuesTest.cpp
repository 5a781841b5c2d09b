// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "subtitleTestDocs.h"
#include "subtitles/lineBreaks.h"
#include "subtitles/ruleCues.h"
#include "subtitles/srtWriter.h"
#include "subtitles/vttWriter.h"

using subtitletest::evenStarts;
using subtitletest::timedTurn;

namespace {
// The limits stay at their defaults, and the numbers expected below rest on them: lines of 42
// characters, 17 characters a second and a gap of 83 ms between cues.
SubtitleOptions rulesStyle(bool speakers = false) {
  SubtitleOptions o;
  o.style = SubtitleStyle::Rules;
  o.showSpeakers = speakers;
  return o;
}

// The cues' texts with their line breaks as " | ".
std::vector<std::string> texts(const Cues& cues) {
  std::vector<std::string> out;
  for (const Cue& c : cues) out.push_back(QString(c.text).replace("|", " | ").toStdString());
  return out;
}
}  // namespace

// Too long for one cue (42 x 2): where the one cut goes.
TEST(RuleCues, CutsAtASentenceEndThenAClauseThenAPauseThenTheMiddle) {
  struct Case {
    const char* name;
    QString text;
    std::vector<std::pair<int, qint64>> pauses;  // after word index, ms
    std::string firstCueEnds;                    // the last word of the first cue
  };
  // Words count from 0, so the pause after 13 in the third case follows "home". In the first two
  // cases the pause follows "and", a few words behind the punctuation, so a cut that preferred the
  // pause would end the first cue at the wrong word.
  const Case cases[] = {
      {"sentence end before a clause and a pause",
       "We worked at the harbour for years. Then we came home, tired and hungry after the long night shifts there",
       {{12, 600}}, "years."},
      {"clause before a pause",
       "We worked at the harbour for years and years, then we came home tired and hungry after the long night shifts",
       {{14, 600}}, "years,"},
      {"a pause where nothing else is",
       "we worked at the harbour for years and years and then we came home tired and hungry after long night shifts",
       {{13, 500}}, "home"},
      {"the middle", "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
                     "seventeen", {}, ""},
  };
  for (const Case& k : cases) {
    TranscriptDocument c;
    c.create("/tmp/t.xml");
    const std::vector<qint64> starts = evenStarts(k.text, 1000, 400, k.pauses);
    timedTurn(c, "A", k.text, starts);
    const Cues cues = ruleCues(c, rulesStyle());
    ASSERT_EQ(cues.size(), 2u) << k.name;
    // An empty firstCueEnds matches any text, so the case of the middle is really checked by the
    // length comparison below.
    EXPECT_TRUE(texts(cues)[0].ends_with(k.firstCueEnds)) << k.name << ": " << texts(cues)[0];
    if (k.firstCueEnds.empty()) {
      EXPECT_LE(std::abs(cues[0].text.size() - cues[1].text.size()), 10) << texts(cues)[0];
    }
    // Cut at word times: the second cue starts where its first word does.
    const qsizetype firstWords = spokenTokens(QString(cues[0].text).replace('|', ' ')).size();
    // The number of words in the first cue is also the index, from 0, of the first word of the
    // second. The "|" became a blank before counting, or the words on both sides of it would count
    // as one.
    EXPECT_EQ(cues[1].start, starts[size_t(firstWords)]) << k.name;
    for (const Cue& cue : cues)
      for (const QString& line : cue.text.split('|')) EXPECT_LE(line.size(), 42) << k.name;
  }
}

TEST(RuleCues, ASpeakerChangeStartsACueAndTheNameShowsWhereItChanges) {
  TranscriptDocument c;
  c.create("/tmp/t.xml");
  timedTurn(c, "SP_1 - Jan", "Hallo daar.", {0, 400});
  timedTurn(c, "SP_1 - Jan", "Nog iets.", {3000, 3400});
  // The bracket takes no start time of its own: the three times belong to "Ja.", "Goed" and "zo.",
  // which is why the fourth cue starts at 7000.
  timedTurn(c, "SP_2 - Piet", "Ja. [SP_1 - Jan] Goed zo.", {6000, 7000, 7400});
  EXPECT_EQ(texts(ruleCues(c, rulesStyle(true))),
            (std::vector<std::string>{"Jan: Hallo daar.", "Nog iets.", "Piet: Ja.", "Jan: Goed zo."}));
  const Cues plain = ruleCues(c, rulesStyle(false));
  // Hiding the names does not merge anything: the speaker change inside the third turn still
  // starts a cue.
  EXPECT_EQ(texts(plain), (std::vector<std::string>{"Hallo daar.", "Nog iets.", "Ja.", "Goed zo."}));
  EXPECT_EQ(plain[3].start, 7000);

  // SRT names the speaker in the text only; WebVTT also tags the voice, on the text's line.
  const QStringList srt = makeSubtitles(c, rulesStyle(true));
  EXPECT_FALSE(srt.join('\n').contains("<v")) << srt.join('\n').toStdString();
  const QStringList vtt = makeVtt(c, rulesStyle(true));
  EXPECT_TRUE(vtt.contains("<v Piet>Piet: Ja.")) << vtt.join('\n').toStdString();
}

TEST(RuleCues, AWordLongerThanALineStaysWholeAndMarkupGoes) {
  TranscriptDocument c;
  c.create("/tmp/t.xml");
  // The long word has 48 characters, more than the 42 of a line, and the blank inside the font tag
  // splits that tag over two tokens.
  const QString text = "Het <i>woord</i> is <font color=\"red\">Donaudampfschifffahrtsgesellschaftskapitänswitwe</font> & zo";
  timedTurn(c, "A", text, evenStarts(text, 0, 400));
  SubtitleOptions o = rulesStyle();
  o.wordTimes = true;
  const Cues cues = ruleCues(c, o);
  QStringList all;
  for (const Cue& cue : cues) all << cue.text.split('|');
  // The line must begin with the whole word, so it is neither cut nor placed behind other words;
  // what follows it on the line is left open.
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const QString& line) {
    return line.startsWith(QString::fromUtf8("Donaudampfschifffahrtsgesellschaftskapitänswitwe"));
  })) << all.join(" / ").toStdString();
  EXPECT_FALSE(all.join(' ').contains('<'));
  EXPECT_TRUE(all.join(' ').contains("Het woord is")) << all.join(" / ").toStdString();
  // The tokens of the markup took their times with them: "is" keeps its own start.
  const std::vector<qint64> starts = evenStarts(text, 0, 400);
  EXPECT_EQ(cues[0].wordStarts.at(2), starts[2]);
}

TEST(RuleCues, ATooFastCueTakesTheGapBeforeTheNextButNeverCrossesIt) {
  struct Case {
    const char* name;
    qint64 nextStart;  // of the cue after "Ja, dat klopt helemaal." spoken in 600 ms from 1000
    qint64 end;        // expected end of that cue
    qint64 start;      // expected start
  };
  // In the second case reading would take until 2353, but 2400 - 83 = 2317 comes first. In the
  // third the words run to 1600 while the next cue starts at 1100, so the cue is cut to 1017 and
  // lasts only 17 ms.
  const Case cases[] = {
      // 23 characters at 17 a second need 1353 ms.
      {"room enough: as long as reading needs", 10000, 1000 + 1353, 1000},
      {"the next is near: up to the gap before it", 2400, 2400 - 83, 1000},
      {"no room", 1100, 1100 - 83, 1000},
  };
  for (const Case& k : cases) {
    TranscriptDocument c;
    c.create("/tmp/t.xml");
    // This cue ends well before 1000, yet the start of the next is expected at 1000 in each case:
    // a cue that is too fast grows at its end and does not start before its speech.
    timedTurn(c, "A", "Eerst.", {0}, 300);
    timedTurn(c, "A", "Ja, dat klopt helemaal.", {1000, 1150, 1300, 1450}, 150);
    timedTurn(c, "B", "Volgende.", {k.nextStart});
    const Cues cues = ruleCues(c, rulesStyle());
    // Stops the test on a wrong count, because cues[2] is read below.
    ASSERT_EQ(cues.size(), 3u) << k.name;
    EXPECT_EQ(cues[1].end, k.end) << k.name;
    EXPECT_EQ(cues[1].start, k.start) << k.name;
    EXPECT_LE(cues[1].end + 83, cues[2].start) << k.name;
    EXPECT_GE(cues[1].start, cues[0].end + 83) << k.name;
  }
}

TEST(LineBreaks, BalancedAndNotAfterAFunctionWord) {
  struct Case {
    const char* language;
    QString text;
    QStringList lines;
  };
  // Evenness alone does not decide. The crane sentence would split into 31 and 31 characters after
  // "the", but that word belongs to what follows, so 23 and 39 is expected; breaking before "and"
  // gives 39 and 23, just as uneven but with the longer line on top. A sentence end wins over
  // balance, as the 13 and 39 of "Good morning." show. Without a language, eleven words of four
  // letters go five above and six below.
  const Case cases[] = {
      {"en", "We lived in a small house near the harbour of the old town", {"We lived in a small house", "near the harbour of the old town"}},
      {"en", "My father drove a crane for the company and my mother sold fish", {"My father drove a crane", "for the company and my mother sold fish"}},
      {"nl", "Mijn vader werkte bij de haven en mijn moeder verkocht vis", {"Mijn vader werkte bij de haven", "en mijn moeder verkocht vis"}},
      {"en", "Good morning. I am glad to be here with you all today", {"Good morning.", "I am glad to be here with you all today"}},
      {"", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk", {"aaaa bbbb cccc dddd eeee", "ffff gggg hhhh iiii jjjj kkkk"}},
      {"en", "short enough", {"short enough"}},
  };
  for (const Case& k : cases) {
    const QStringList lines = balancedLines(k.text.split(' '), 42, QString::fromLatin1(k.language));
    EXPECT_EQ(lines, k.lines) << lines.join(" / ").toStdString();
  }
  // The upper line is not the longer one where an even break allows.
  const QStringList two = balancedLines(QString("aaa bbb ccc ddd eee fff ggg hhh iii jjj kkk lll").split(' '), 42, u"");
  ASSERT_EQ(two.size(), 2);
  EXPECT_LE(two[0].size(), two[1].size());
  // The function words, in any case, and what is not one of them.
  const struct {
    const char16_t* word;
    const char16_t* language;
    bool binds;
  } words[] = {{u"the", u"en", true},      {u"The", u"en", true},       {u"ALTHOUGH", u"en", true},
               {u"although", u"nl", false}, {u"voordat", u"nl", true},   {u"'t", u"nl", true},
               {u"de", u"nl", true},        {u"de", u"en", false},       {u"the,", u"en", false},
               {u"thee", u"en", false},     {u"th", u"en", false},       {u"café", u"nl", false},
               {u"betweenx", u"en", false}, {u"the", u"", false}};
  // Only a whole word of the given language's own list binds: "th", "thee" and "betweenx" merely
  // resemble one, "the," carries a comma, and "de" binds in Dutch but not in English. An empty
  // language binds nothing.
  for (const auto& w : words)
    EXPECT_EQ(bindsToNext(w.word, w.language), w.binds) << QString::fromUtf16(w.word).toStdString();
  // A region is dropped and a language's English name is accepted. A language without a word list
  // gives the empty string, with which lines are still balanced but no word binds.
  EXPECT_EQ(lineBreakLanguage(u"nl-NL"), "nl");
  EXPECT_EQ(lineBreakLanguage(u"English"), "en");
  EXPECT_EQ(lineBreakLanguage(u"de"), "");
}
