// SPDX-License-Identifier: GPL-3.0-or-later
// The timed words of a turn's transcription: kept in the file, timed again when the text
// changed.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "transcript/transcriptDocument.h"
#include "transcript/turnWords.h"

namespace {
// A turn of 0 .. 2000 ms in which the recognizer heard "hello big world".
XmlTurn heardTurn(TranscriptDocument& doc, const QString& text) {
  const XmlTurn t = doc.addTurn();
  t.setStartTime(0);
  t.setEndTime(2000);
  t.recognition().setUtterance("hello big world");
  t.transcription().setUtterance(text);
  int nr = 0;
  for (const TurnWord& w : TurnWords{{"hello", 200, 600, 0.9}, {"big", 600, 900, 0.81}, {"world", 1000, 1400, -1}}) {
    const XmlWord e = t.recognition().word().add();
    e.setNr(nr++);
    e.setStartMs(qint32(w.startMs));
    e.setEndMs(qint32(w.endMs));
    if (w.probability >= 0) e.setProb(qint32(w.probability * 100));
    e.setText(w.text);
  }
  return t;
}

// A word element as a file may hold it: its attributes' text as written.
struct RawWord {
  const char* text;
  const char* start;
  const char* end;
  const char* prob;  // nullptr: none
};

void addRawWords(const XmlWordList& list, const std::vector<RawWord>& words) {
  for (const RawWord& w : words) {
    const XmlWord e = list.add();
    e.setText(QString::fromUtf8(w.text));
    pugi::xml_node n = e.node();
    n.append_attribute("startMs") = w.start;
    n.append_attribute("endMs") = w.end;
    if (w.prob) n.append_attribute("prob") = w.prob;
  }
}

QString shown(const TurnWords& words) {
  QStringList out;
  for (const TurnWord& w : words)
    out << QStringLiteral("%1=%2-%3%4")
               .arg(w.text)
               .arg(w.startMs)
               .arg(w.endMs)
               .arg(w.probability >= 0 ? QStringLiteral("@") + QString::number(w.probability) : QString());
  return out.join(' ');
}
}  // namespace

TEST(TurnWords, TimedFromTheHeardWordsUntilStoredAndAgainWhenTheTextChanges) {
  TranscriptDocument doc;
  doc.create("/tmp/words.xml");
  const XmlTurn t = heardTurn(doc, "Hello big world.");
  // Nothing stored yet: timed from the heard words, probabilities of words left as heard.
  EXPECT_EQ(shown(transcriptionWords(t)).toStdString(), "Hello=200-600@0.9 big=600-900@0.81 world.=1000-1400");
  EXPECT_TRUE(refreshTranscriptionWords(t));
  EXPECT_FALSE(refreshTranscriptionWords(t));
  EXPECT_EQ(shown(storedWords(t)), shown(transcriptionWords(t)));

  // Stored words that fit the text are what is read, even when the heard words would
  // time them otherwise (the audio step or another tool placed them).
  writeTranscriptionWords(t, {{"Hello", 150, 610, 0.9}, {"big", 610, 900, 0.81}, {"world.", 990, 1400, -1}});
  EXPECT_EQ(shown(transcriptionWords(t)).toStdString(), "Hello=150-610@0.9 big=610-900@0.81 world.=990-1400");

  // A changed word takes the time of the heard word it replaces and has no probability.
  t.transcription().setUtterance("Hello [SPK=] pig world.");
  EXPECT_EQ(shown(transcriptionWords(t)).toStdString(), "Hello=200-600@0.9 pig=600-900 world.=1000-1400");
}

TEST(TurnWords, TurnsWithoutHeardWords) {
  TranscriptDocument doc;
  doc.create("/tmp/words.xml");
  // Words stored by another tool and no heard words: the stored words are the reference.
  const XmlTurn other = doc.addTurn();
  other.setStartTime(0);
  other.setEndTime(1000);
  other.transcription().setUtterance("one two");
  writeTranscriptionWords(other, {{"one", 100, 300, -1}, {"two", 400, 900, -1}});
  other.transcription().setUtterance("one two three");
  const TurnWords words = transcriptionWords(other);
  ASSERT_EQ(words.size(), 3);
  EXPECT_EQ(shown(words.mid(0, 2)).toStdString(), "one=100-300 two=400-900");
  EXPECT_GE(words[2].startMs, 900);
  EXPECT_LE(words[2].endMs, 1000);

  // Times but no words: the words share the turn for the views and exports, but the file
  // keeps no estimate as if it were data.
  const XmlTurn timed = doc.addTurn();
  timed.setStartTime(1000);
  timed.setEndTime(2000);
  timed.transcription().setUtterance("shared by length");
  EXPECT_EQ(transcriptionWords(timed).size(), 3);
  EXPECT_FALSE(refreshTranscriptionWords(timed));
  EXPECT_EQ(timed.transcription().word().count(), 0);

  // No words and no times: nothing to time from, so no words are made up.
  const XmlTurn bare = doc.dialogue().add();
  bare.transcription().setUtterance("no times here");
  EXPECT_TRUE(transcriptionWords(bare).isEmpty());
  EXPECT_FALSE(refreshTranscriptionWords(bare));
  EXPECT_EQ(bare.transcription().word().count(), 0);
}

TEST(TurnWords, SavedWithTheTranscriptAndReadBack) {
  QTemporaryDir dir;
  const QString file = dir.filePath("words.xml");
  {
    TranscriptDocument doc;
    doc.create(file);
    heardTurn(doc, "Hello pig world");
    doc.save(file);
  }
  TranscriptDocument back;
  back.load(file);
  const XmlTurn t = back.dialogue().turn(0);
  ASSERT_EQ(t.transcription().word().count(), 3);
  EXPECT_EQ(shown(storedWords(t)).toStdString(), "Hello=200-600@0.9 pig=600-900 world=1000-1400");
  EXPECT_FALSE(t.transcription().word().item(1).hasProb());
}

// A turn left as heard is read straight from its word elements; it must time exactly as the
// model does from the heard words, whatever the file holds.
TEST(TurnWords, TurnsLeftAsHeardTimeAsTheModel) {
  struct Case {
    const char* name;
    std::vector<RawWord> heard;
    QString text;
  };
  const std::vector<RawWord> plain = {
      {"hello", "200", "600", "90"}, {"big", "600", "900", nullptr}, {"café", "1000", "1400", "7"}};
  const Case cases[] = {
      {"as heard", plain, "hello big café"},
      {"overlapping",
       {{"a", "100", "500", "1"}, {"b", "450", "800", "2"}, {"c", "300", "900", "3"}},
       "a b c"},
      {"outside the turn", {{"a", "-300", "100", "1"}, {"b", "1900", "2600", "2"}}, "a b"},
      {"end before start", {{"a", "700", "500", "1"}, {"b", "800", "800", "2"}}, "a b"},
      {"numbers the accessors read", {{"a", " 200", "600", "90"}, {"b", "+700", "0800", "x"}}, "a b"},
      {"long and negative numbers",
       {{"a", "-0", "2147483647", "100"}, {"b", "0000000000900", "-12", "0"}},
       "a b"},
      {"a word changed", plain, "hello bag café"},
      {"a word added", plain, "hello big café now"},
      {"a mark", plain, "hello [SPK=] big café"},
      {"punctuation", plain, "hello big café."},
      {"another case", plain, "hello big Café"},
      {"a heard mark", {{"[Music]", "0", "200", nullptr}, {"a", "200", "300", "5"}}, "[Music] a"},
      {"no words", {}, "hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TranscriptDocument doc;
    doc.create("/tmp/words.xml");
    const XmlTurn t = doc.addTurn();
    t.setStartTime(0);
    t.setEndTime(2000);
    t.transcription().setUtterance(c.text);
    addRawWords(t.recognition().word(), c.heard);
    TurnWords model;
    TurnWords read;
    try {
      model = timedWords(c.text, heardWords(t), t);
    } catch (const std::exception&) {
      EXPECT_ANY_THROW(retimedWords(t, c.text));
      continue;
    }
    read = retimedWords(t, c.text);
    EXPECT_EQ(shown(read).toStdString(), shown(model).toStdString());
  }
}

// Stored words are read in one walk when they are the text's tokens as written; that must
// give what reading them and checking them against the text gives, whatever the file holds.
TEST(TurnWords, StoredWordsReadAsStoredWhereTheyFit) {
  struct Case {
    const char* name;
    std::vector<RawWord> stored;
    QString text;
  };
  const std::vector<RawWord> plain = {
      {"Hello", "150", "610", "90"}, {"big", "610", "900", nullptr}, {"café.", "990", "1400", "7"}};
  const Case cases[] = {
      {"as stored", plain, "Hello big café."},
      {"outside the turn and out of order",
       {{"a", "-300", "2500", "1"}, {"b", "100", "50", "2"}},
       "a b"},
      {"numbers the accessors read", {{"a", " 200", "600", "90"}, {"b", "0700", "0800", nullptr}}, "a b"},
      {"a number they refuse", {{"a", "200", "600", "90"}, {"b", "+700", "800", nullptr}}, "a b"},
      {"a word changed", plain, "Hello bag café."},
      {"a word fewer", plain, "Hello big"},
      {"a mark between", plain, "Hello [SPK=] big café."},
      {"a dash between", plain, "Hello \u2014 big café."},
      {"an empty text", plain, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TranscriptDocument doc;
    doc.create("/tmp/words.xml");
    const XmlTurn t = heardTurn(doc, c.text);
    addRawWords(t.transcription().word(), c.stored);
    TurnWords expected;
    try {
      const TurnWords stored = storedWords(t);
      expected = wordsFitText(stored, c.text) ? stored : retimedWords(t, c.text);
    } catch (const std::exception&) {
      EXPECT_ANY_THROW(transcriptionWords(t));
      continue;
    }
    EXPECT_EQ(shown(transcriptionWords(t)).toStdString(), shown(expected).toStdString());
  }
}

// The words of an unchanged turn share the text's block; each still behaves as a string of
// its own when it or the text changes, or outlives the text.
TEST(TurnWords, WordsOfAnUnchangedTurnAreStringsOfTheirOwn) {
  TranscriptDocument doc;
  doc.create("/tmp/words.xml");
  const XmlTurn t = heardTurn(doc, "hello big world");
  QString text = QStringLiteral("hello big world");
  TurnWords words = retimedWords(t, text);
  ASSERT_EQ(words.size(), 3);
  EXPECT_EQ(words[1].text.toUtf8(), "big");
  text = QStringLiteral("replaced");
  words[1].text += QStringLiteral("ger");
  words[0].text.prepend(QStringLiteral("oh "));
  words[2].text[0] = QLatin1Char('W');
  EXPECT_EQ(shown(words).toStdString(), "oh hello=200-600@0.9 bigger=600-900@0.81 World=1000-1400");
  TurnWords copy = words;
  copy[1].text.clear();
  EXPECT_EQ(words[1].text, QStringLiteral("bigger"));
}
