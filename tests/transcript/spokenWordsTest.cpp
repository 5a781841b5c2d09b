// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken words of an edited text and the word being spoken at a time.
#include <gtest/gtest.h>

#include "transcript/spokenWords.h"

namespace {
QVector<TimedWord> heard() {
  return {{"hello", 0, 400}, {"big", 400, 700}, {"world,", 700, 1200}, {"again", 1300, 1500}};
}
QStringList lit(const QString& text) {
  QStringList result;
  for (const WordSpan& s : alignWords(text, heard(), {0, 2000, nullptr}))
    result << text.mid(s.begin, s.length) + "@" + QString::number(s.startMs);
  return result;
}
}  // namespace

TEST(SpokenWords, EveryWordOfTheEditedTextLights) {
  const struct {
    const char* text;
    QStringList expected;
  } cases[] = {
      {"hello big world, again", {"hello@0", "big@400", "world,@700", "again@1300"}},
      // Case and punctuation do not count; a changed word takes the time of the one it replaces.
      {"Hello, bag World again.", {"Hello,@0", "bag@400", "World@700", "again.@1300"}},
      // Added words fill the pause they stand in; a removed word shifts nothing else.
      {"well hello world\nagain and again", {"well@0", "hello@0", "world@700", "again@1200", "and@1262", "again@1300"}},
      // Marks and punctuation are not spoken.
      {"hello - big [SPK=] world again", {"hello@0", "big@400", "world@700", "again@1300"}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(lit(c.text).join(' ').toStdString(), c.expected.join(' ').toStdString()) << c.text;
}

TEST(SpokenWords, SpanAtTime) {
  const QVector<WordSpan> spans = alignWords("hello big world again", heard());
  EXPECT_EQ(spanAt(spans, 0), 0);
  EXPECT_EQ(spanAt(spans, 699), 1);
  EXPECT_EQ(spanAt(spans, 1250), -1);  // between words
  EXPECT_EQ(spanAt(spans, 1500), -1);
}
