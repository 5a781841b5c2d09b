// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/errors.h"
#include "exports/wordTranscript.h"

namespace {
// The title comes from the output path: the folder and "_word.txt" are dropped from
// "/data/interview_word.txt", which leaves "interview" after the fixed word.
const QStringList kHeader = {"Interview interview", "", "Metadata", "[Please add here relevant Metadata]",
                             "", "Transcript", ""};

// One turn as it stands in the FA text: start time, speaker, the text lines, end time. With a
// single text line that is four lines, which the last test relies on when it indexes into the
// list.
QStringList turn(int st, const QString& spk, const QStringList& tekst, int et) {
  QStringList r = {QStringLiteral("[StartTime: %1ms]").arg(st), "[Speaker: " + spk + "]"};
  r << tekst << QStringLiteral("[EndTime: %1ms]").arg(et);
  return r;
}
}  // namespace

TEST(WordTranscript, BlocksPerSpeakerWithTheirStartTime) {
  struct Case {
    const char* name;
    // The FA lines given as input, mostly built with turn().
    QStringList fa;
    // The lines expected after kHeader, which is the same for every case.
    QStringList body;
  };
  // Times are cut to whole seconds: 1500 ms gives 00:00:01, and 3723456 ms gives 01:02:03.
  // Successive turns of one speaker join under the first start time, so the 4200 ms of Jan's
  // second turn does not appear. A speaker change inside a turn starts a new name without a time
  // line.
  const Case cases[] = {
      {"two turns of Jan, then Piet",
       turn(1500, "SP_1 - Jan", {"Goede morgen."}, 4000) + turn(4200, "SP_1 - Jan", {"Welkom."}, 6000) +
           turn(6500, "SP_2 - Piet", {"Dank u."}, 8000),
       {"\t00:00:01", "Jan\tGoede morgen. Welkom.", "\t00:00:06", "Piet\tDank u."}},
      {"Jan, Piet, Jan again",
       turn(0, "SP_1 - Jan", {"Een."}, 1) + turn(1000, "SP_2 - Piet", {"Twee."}, 2) +
           turn(2000, "SP_1 - Jan", {"Drie."}, 3),
       {"\t00:00:00", "Jan\tEen.", "\t00:00:01", "Piet\tTwee.", "\t00:00:02", "Jan\tDrie."}},
      {"two-digit id, hours", turn(3723456, "SP_12 - Jan", {"Ja."}, 3723999), {"\t01:02:03", "Jan\tJa."}},
      {"a mark at the start of the text replaces the turn's speaker",
       turn(0, "SP_1 - Jan", {"[Speaker: SP_2 - Piet]", "Ik ben Piet."}, 1),
       {"\t00:00:00", "Piet\tIk ben Piet."}},
      {"a speaker change inside a turn",
       turn(0, "SP_1 - Jan", {"Ja.", "[Speaker: SP_2 - Piet]", "Nee."}, 1),
       {"\t00:00:00", "Jan\tJa.", "Piet\tNee."}},
      {"a mark naming the current speaker disappears",
       turn(0, "SP_1 - Jan", {"Ja.", "[Speaker: SP_1 - Jan]", "", "Nee."}, 1),
       {"\t00:00:00", "Jan\tJa. Nee."}},
      {"placeholder speakers are named by their label",
       turn(0, "A", {"Hallo."}, 1) + turn(1000, "B", {"Dag."}, 2) + turn(2000, "A", {"Ja."}, 3),
       {"\t00:00:00", "A\tHallo.", "\t00:00:01", "B\tDag.", "\t00:00:02", "A\tJa."}},
      {"other bracketed text is not joined",
       turn(0, "SP_1 - Jan", {"[lacht]", "Ja.", "nee"}, 1),
       {"\t00:00:00", "Jan\t[lacht]", "\tJa. nee"}},
      {"a speaker without a name is named by its code",
       turn(0, "SP_3", {"Ja."}, 1) + turn(1000, "SP_4 - ", {"Nee."}, 2),
       {"\t00:00:00", "SP_3\tJa.", "\t00:00:01", "SP_4\tNee."}},
      {"the recognizer's speakers, named or not, and labels of any form",
       turn(0, "SPEAKER_00 - Jan", {"Ja."}, 1) + turn(1000, "SPEAKER_01", {"Nee."}, 2) +
           turn(2000, "spk 3", {"Goed."}, 3),
       {"\t00:00:00", "Jan\tJa.", "\t00:00:01", "SPEAKER_01\tNee.", "\t00:00:02", "spk 3\tGoed."}},
      {"an FA text written with a bracketed speaker line",
       turn(0, "SP_1 - Jan", {"Ja."}, 1) + turn(1000, "[SP_2 - Piet]", {"Nee."}, 2),
       {"\t00:00:00", "Jan\tJa.", "\t00:00:01", "Piet\tNee."}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(makeWordTranscript(c.fa, "/data/interview_word.txt"), kHeader + c.body)
      << c.name;
}

TEST(WordTranscript, UnreadableTimeKeepsWhatWasMade) {
  QStringList fa = turn(1000, "SP_1 - Jan", {"Een."}, 2000) + turn(0, "SP_2 - Piet", {"Twee."}, 3000);
  // Index 4 is the start line of the second turn, as the first turn fills 0 to 3. The fault thus
  // comes after one complete block.
  fa[4] = "[StartTime: 12a3ms]";
  // Old content must be gone afterwards, not kept in front of the new lines.
  QStringList uit = {"old"};
  try {
    // This form fills the caller's list as it goes, so the lines made before the exception remain
    // available.
    makeWordTranscript(fa, "interview_word.txt", uit);
    ADD_FAILURE();
  } catch (const ConversionError& e) {
    // The message has to quote the unreadable time, so that the user can find it in the text.
    EXPECT_TRUE(e.message().contains("12a3")) << e.what();
  }
  EXPECT_EQ(uit, kHeader + QStringList({"\t00:00:01", "Jan\tEen."}));
  // A start mark without a time is refused as well, not read as 0.
  EXPECT_THROW(makeWordTranscript({"[StartTime:]"}, "x"), ConversionError);
  // A path with backslashes keeps its folder; only the extension gives way to "_word.txt".
  EXPECT_EQ(wordNameFor("C:\\data\\interview.xml"), "C:\\data\\interview_word.txt");
}
