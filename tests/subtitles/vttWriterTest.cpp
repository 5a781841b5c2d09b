#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/errors.h"
#include "subtitles/vttWriter.h"
#include "transcript/transcriptDocument.h"
#include "turnMaker.h"

namespace {
// The WebVTT file format, line by line, as a strict reader checks it: the header, then
// blocks of an identifier, a timing line and payload lines that hold no "-->", no
// empty line, no "<" that opens anything but a voice tag and no "&" that is not a
// character reference.
::testing::AssertionResult isWebVtt(const QStringList& regels) {
  static const QRegularExpression tijd(
      QStringLiteral(R"(^\d{2,}:[0-5]\d:[0-5]\d\.\d{3} --> \d{2,}:[0-5]\d:[0-5]\d\.\d{3}$)"));
  static const QRegularExpression tag(QStringLiteral("<v [^<>\\r\\n]*>"));
  static const QRegularExpression ref(QStringLiteral("&(amp|lt|gt);"));
  if (regels.value(0) != "WEBVTT" || !regels.value(1).isEmpty())
    return ::testing::AssertionFailure() << "header";
  qsizetype i = 2;
  while (i < regels.size()) {
    if (regels[i].isEmpty() || regels[i].contains("-->"))
      return ::testing::AssertionFailure() << "id at " << i;
    if (!tijd.match(regels.value(i + 1)).hasMatch())
      return ::testing::AssertionFailure() << "timing " << regels.value(i + 1).toStdString();
    for (i += 2; i < regels.size() && !regels[i].isEmpty(); ++i) {
      QString r = regels[i];
      r.remove(tag).remove(ref);
      if (r.contains("-->") || r.contains('<') || r.contains('>') || r.contains('&') || r.contains('\r'))
        return ::testing::AssertionFailure() << "payload " << regels[i].toStdString();
    }
    ++i;
  }
  return ::testing::AssertionSuccess();
}
}  // namespace

TEST(Vtt, SameCuesAsTheSrtInWebVttForm) {
  TranscriptDocument c;
  c.create("/tmp/interview.xml");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan Jansen", "Goedemorgen.\r\n[SP_2 - Piet]\r\nDag Jan.");
  voegTurnToe(c, 4000, 5000, "", "");
  voegTurnToe(c, 90000000, 90001000, "[SP_2 - Piet]", "a < b && c > d --> e");
  EXPECT_EQ(makeVtt(c, true),
            QStringList({"WEBVTT", "", "1", "00:00:01.500 --> 00:00:04.000", "<v Jan Jansen>", "Goedemorgen.",
                         "<v Piet>", "Dag Jan.", "", "2", "00:00:04.000 --> 00:00:05.000", "<v >", "", "3",
                         "25:00:00.000 --> 25:00:01.000", "<v Piet>", "a &lt; b &amp;&amp; c &gt; d --&gt; e",
                         ""}));
  EXPECT_EQ(makeVtt(c, false),
            QStringList({"WEBVTT", "", "1", "00:00:01.500 --> 00:00:04.000", "Goedemorgen.", "Dag Jan.", "",
                         "2", "00:00:04.000 --> 00:00:05.000", "", "3", "25:00:00.000 --> 25:00:01.000",
                         "a &lt; b &amp;&amp; c &gt; d --&gt; e", ""}));
  TranscriptDocument leeg;
  EXPECT_THROW(makeVtt(leeg, false), TrelissoError);
}

// Speaker labels of any text keep the file readable and stay inside their tag.
TEST(Vtt, AnySpeakerLabelKeepsTheFileWellFormed) {
  const QString labels[] = {"",
                            "SPEAKER_00",
                            "SP_1 - a>b",
                            "SP_1 - <i>&amp;\"quoted\"",
                            "[SP_9 - x] ]",
                            "x\r\n\r\ny",
                            "SP_1 - --> 00:00:00.000 --> 1",
                            QString(5000, 'l'),
                            QString::fromUtf8("SP_1 - \x01\x1f\xC3\xA9"),
                            "<v a <b> c"};
  for (const QString& label : labels) {
    TranscriptDocument c;
    c.create("/tmp/interview.xml");
    voegTurnToe(c, 0, 1000, label, "ja [" + label + "] nee");
    voegTurnToe(c, 1000, 2000, "A", label);  // as typed text too
    const QStringList regels = makeVtt(c, true);
    EXPECT_TRUE(isWebVtt(regels)) << label.toStdString();
  }
}
