// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "import/importFormats.h"

// The window's open dialog, the file named at start and trelisso-cli pick the import
// by the file name through this one table.
TEST(ImportFormats, EndingsPickTheImport) {
  // Looks up a series of paths and compares the returned pointers with the table's own entries,
  // then checks which function each entry calls and how the endings are listed for the user.
  const struct {
    const char* pad;
    const ImportFormat* formaat;
  } gevallen[] = {
      {"talk.json", &importFormat(ImportFormat::Kind::Json)},
      {"/a.b/TALK.JSON", &importFormat(ImportFormat::Kind::Json)},
      {"talk.srt", &importFormat(ImportFormat::Kind::Srt)},
      {"talk.Word.SRT", &importFormat(ImportFormat::Kind::Srt)},
      {"talk.ctm", &importFormat(ImportFormat::Kind::Ctm)},
      {"C:\\data\\talk.spk", &importFormat(ImportFormat::Kind::Ctm)},
      {"talk.json.bak", nullptr},
      {"talkjson", nullptr},
      {"talk.VTT", &importFormat(ImportFormat::Kind::Vtt)},
      {"talk.tsv", &importFormat(ImportFormat::Kind::Tsv)},
      {"notes.txt", nullptr},
      {"", nullptr},
  };
  // Pointers are compared, so the lookup must return the table entry itself and not a copy. Letter
  // case is ignored and just the end of the name counts: talk.json.bak and talkjson give nullptr,
  // which callers have to expect.
  for (const auto& g : gevallen) EXPECT_EQ(importFormatFor(QString::fromUtf8(g.pad)), g.formaat) << g.pad;

  EXPECT_EQ(importFormat(ImportFormat::Kind::Json).import, &importWhisperJson);
  EXPECT_EQ(importFormat(ImportFormat::Kind::Srt).import, &importSrt);
  EXPECT_EQ(importFormat(ImportFormat::Kind::Ctm).import, &importCtm);
  EXPECT_EQ(importFormat(ImportFormat::Kind::Vtt).import, &importVtt);
  EXPECT_EQ(importFormat(ImportFormat::Kind::Tsv).import, &importTsv);
  // The full list names .word.srt and .spk as well; the usual list leaves both out.
  EXPECT_EQ(allImportEndings(), ".json, .srt, .word.srt, .vtt, .tsv, .ctm or .spk");
  EXPECT_EQ(usualImportEndings(), ".json, .srt, .vtt, .tsv, .ctm");
}
