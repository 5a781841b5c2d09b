// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "common/errors.h"
#include "exports/docxExport.h"
#include "subtitles/turnMaker.h"
#include "support/testFiles.h"
#include "transcript/transcriptDocument.h"

namespace {
// The paragraphs of a .docx as python-docx reads them: per paragraph one line, its runs
// joined by "|", a bold run between "*".
QString leesMetPythonDocx(const QString& pad) {
  QProcess p;
  // Debian's interpreter, for which python3-docx is installed, ahead of any other on PATH.
  p.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                            : QStringLiteral("python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import docx,sys\n"
                          "for p in docx.Document(sys.argv[1]).paragraphs:\n"
                          "    print('|'.join(('*%s*' if r.bold else '%s') % r.text for r in p.runs)"
                          ".encode('unicode_escape').decode())\n"),
           pad});
  if (!p.waitForFinished(60000) || p.exitCode() != 0)
    return QStringLiteral("python3 failed: ") + QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST(DocxExport, AWordProcessorReadsTitleRecordingAndTurns) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.create(dir.filePath("interview.xml"));
  const XmlSpeaker s = c.speakers().add();
  s.setId("SPEAKER_00");
  s.setName("Jan & <Piet>");
  voegTurnToe(c, 1500, 4000, "SP_1 - Jan", "Goede morgen.\r\nTweede regel.");
  voegTurnToe(c, 4000, 4100, "SP_2 - Piet", "  ");  // no text: left out
  voegTurnToe(c, 3723456, 3800000, "[SP_2 - Piet]", "Ja & nee <b>\"x\"</b>");
  voegTurnToe(c, 3800000, 3900000, "SPEAKER_00", "Labelled.");
  voegTurnToe(c, 3900000, 4000000, QString::fromUtf8("\x01]]>\x7f"), "Raar.");
  const QString pad = dir.filePath("interview.docx");
  writeDocx(c, pad);
  EXPECT_EQ(leesMetPythonDocx(pad).toStdString(),
            "*Interview interview.xml*\n"
            "Recording: interview.wav\n"
            "*Jan*|\\t00:00:01\n"
            "Goede morgen.\\nTweede regel.\n"
            "*Piet*|\\t01:02:03\n"
            "Ja & nee <b>\"x\"</b>\n"
            "*Jan & <Piet>*|\\t01:03:20\n"
            "Labelled.\n"
            "* ]]>\\x7f*|\\t01:05:00\n"
            "Raar.\n");

  TranscriptDocument leeg;
  EXPECT_THROW(makeDocx(leeg), TrelissoError);
}

// Long enough to be made in pieces on two cores, with more speakers than are kept at hand: every
// turn still comes once, in order, under its own speaker.
TEST(DocxExport, ALongTranscriptKeepsItsOrderAndSpeakers) {
  QTemporaryDir dir;
  TranscriptDocument c;
  c.create(dir.filePath("lang.xml"));
  std::string verwacht = "*Interview lang.xml*\nRecording: lang.wav\n";
  for (int i = 0; i < 3001; ++i) {
    const int spreker = (i * 7) % 23;
    const int start = i * 1000;
    voegTurnToe(c, start, start + 900, QStringLiteral("SP_%1 - Naam%1").arg(spreker),
                QStringLiteral("Tekst %1.").arg(i));
    verwacht += QStringLiteral("*Naam%1*|\\t%2:%3:%4\nTekst %5.\n")
                    .arg(spreker)
                    .arg(start / 3600000, 2, 10, QLatin1Char('0'))
                    .arg(start / 60000 % 60, 2, 10, QLatin1Char('0'))
                    .arg(start / 1000 % 60, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .toStdString();
  }
  const QString pad = dir.filePath("lang.docx");
  writeDocx(c, pad);
  EXPECT_EQ(leesMetPythonDocx(pad).toStdString(), verwacht);
}
