// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "generator/whisperLanguages.h"

// Pins the language list and the rule that turns a listed language into the value used for an
// engine. The list is built before it is read, and its order matters: "---" comes first, and
// Marathi precedes Maori, against the alphabet.
TEST(Languages, TableInDisplayOrder) {
  ASSERT_TRUE(buildLanguageList());
  const QStringList& l = languageList();
  ASSERT_EQ(l.size(), 58);
  EXPECT_EQ(l.first(), "---");
  EXPECT_EQ(l.at(13), "Dutch");
  EXPECT_EQ(l.last(), "Welsh");
  EXPECT_EQ(l.indexOf("Marathi") + 1, l.indexOf("Maori"));
  EXPECT_TRUE(l.contains("Bosnian"));
}

TEST(Languages, CodeRule) {
  struct Case {
    const char* engine;
    const char* language;
    const char* shown;
    const char* expected;
  };
  // Engine names match exactly: "WhisperX" is not known, so the shown value nl comes back. For a
  // known engine, a language it has no code for returns unchanged.
  const Case cases[] = {
      {"Whisperx", "Afrikaans", "de", "Afrikaans"},
      {"Whisperx", "---", "nl", "---"},
      {"Whisperx", "Chinese", "nl", "zh"},
      {"Whisperx", "Japanese", "nl", "ja"},
      {"Whisperx", "Ukrainian", "nl", "uk"},
      {"Whisperx", "Portuguese", "nl", "pt"},
      {"Whisper", "Afrikaans", "nl", "Afrikaans"},
      {"Whisper", "Japanese", "nl", "Japanese"},
      {"Whisper", "---", "nl", "---"},
      {"Whisper", "Spanish", "nl", "es"},
      {"Whisper", "dutch", "nl", "dutch"},
      {"WhisperX", "German", "nl", "nl"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(languageCode(c.engine, c.language, c.shown), c.expected) << c.engine << " " << c.language;
}
