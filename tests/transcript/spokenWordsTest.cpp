// Heard words matched to the words of an edited text.
#include <gtest/gtest.h>

#include "transcript/spokenWords.h"

namespace {
QVector<TimedWord> heard() {
  return {{"hello", 0, 400}, {"big", 400, 700}, {"world,", 700, 1200}, {"again", 1300, 1500}};
}
QStringList lit(const QString& text) {
  QStringList uit;
  for (const WordSpan& s : alignWords(text, heard()))
    uit << text.mid(s.begin, s.length) + "@" + QString::number(s.startMs);
  return uit;
}
}  // namespace

TEST(SpokenWords, EditsKeepTheRemainingWordsAligned) {
  const struct {
    const char* text;
    QStringList expected;
  } cases[] = {
      {"hello big world, again", {"hello@0", "big@400", "world,@700", "again@1300"}},
      // Case and punctuation do not count; a changed word loses its light.
      {"Hello, bag World again.", {"Hello,@0", "World@700", "again.@1300"}},
      // Words added or removed shift nothing else.
      {"well hello world\nagain and again", {"hello@0", "world@700", "again@1300"}},
      {"", {}},
      {"entirely different", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lit(c.text), c.expected) << c.text;
}

TEST(SpokenWords, SpanAtTime) {
  const QVector<WordSpan> spans = alignWords("hello big world again", heard());
  EXPECT_EQ(spanAt(spans, 0), 0);
  EXPECT_EQ(spanAt(spans, 699), 1);
  EXPECT_EQ(spanAt(spans, 1250), -1);  // between words
  EXPECT_EQ(spanAt(spans, 1500), -1);
}
