// SPDX-License-Identifier: GPL-3.0-or-later
// "Make subtitles", "Export for FA", "Export Word Transcript" and the other exports writing their files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>

#include "support/testFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
// Runs the export entries of the menu and compares the written files, the proposed names, the
// chosen filters and the status labels. A test queues a path in dialogs.files before it triggers
// an entry, because the save dialog is answered from that list; with nothing queued the dialog
// counts as cancelled. Text exports that must start with a UTF-8 byte order mark are read through
// a helper that checks the mark and drops its three bytes, while the other formats are compared as
// raw bytes. The Word transcript depends on an earlier step: it is made from the word view, which
// the FA export fills.
QString fileText(const QString& path) {
  const QByteArray bytes = testfiles::readAll(path);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
  return QString::fromUtf8(bytes.mid(3));
}
}  // namespace

// Jan has two turns in a row and Piet one, so an export that joins turns by speaker gives a
// different result from one that keeps them apart. The base SetUp comes first, since the lines
// after it use the window. Expert mode is on for all these tests.
class Exports : public Workbench {
 protected:
  QString xml;
  void SetUp() override {
    Workbench::SetUp();
    xml = writeTranscript("interview.xml",
                          {{1500, 4000, "Goede morgen.", "SP_1 - Jan"},
                           {4200, 6000, "Welkom.", "SP_1 - Jan"},
                           {6500, 8000, "Dank u.", "SP_2 - Piet"}},
                          {"SP_1 - Jan", "SP_2 - Piet"});
    openXml(xml);
    get<QCheckBox>("cbExpertmode")->setChecked(true);
  }
};

TEST_F(Exports, FaExportFillsTheWordViewAndTheWordTranscriptFollows) {
  EXPECT_FALSE(get<QAction>("miExportWord")->isEnabled());
  dialogs.files.push_back(dir.filePath("interview.txt"));
  trigger("miFAexport");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("interview.txt"));
  const QString fa = fileText(dir.filePath("interview.txt"));
  EXPECT_TRUE(fa.startsWith("[StartTime: 1500ms]\r\n[Speaker: SP_1 - Jan]\r\nGoede morgen.\r\n[EndTime: 4000ms]\r\n"));
  // Three turns of four lines each: start, speaker, text and end.
  EXPECT_EQ(fa.count("\r\n"), 12);
  // The file has 12 breaks, but the view gives 12 pieces and so only 11 breaks: it has no empty
  // line at the end.
  EXPECT_EQ(get<QPlainTextEdit>("meWord")->toPlainText().split('\n').size(), 12);
  EXPECT_EQ(label("laXMLfile"), "FAexport file saved as: " + dir.filePath("interview.txt"));
  EXPECT_TRUE(get<QAction>("miExportWord")->isEnabled());
  dialogs.files.push_back(dir.filePath("interview_word.txt"));
  trigger("miExportWord");
  ASSERT_TRUE(noErrors());
  // The usual filter list is back for the next use of the save dialog.
  EXPECT_EQ(dialogs.lastSaveFilters.size(), 4);
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("interview_word.txt"));
  // Jan's two turns become one paragraph under the time of the first. Times are cut to whole
  // seconds, not rounded: 1500 ms gives 00:00:01 and 6500 ms gives 00:00:06.
  EXPECT_EQ(fileText(dir.filePath("interview_word.txt")),
            "Interview interview\r\n\r\nMetadata\r\n[Please add here relevant Metadata]\r\n\r\n"
            "Transcript\r\n\r\n\t00:00:01\r\nJan\tGoede morgen. Welkom.\r\n\t00:00:06\r\nPiet\tDank u.\r\n");
  EXPECT_TRUE(get<QPlainTextEdit>("meWord")->toPlainText().startsWith("Interview interview\n"));
  EXPECT_EQ(label("laWordfile"), "Saved as: " + dir.filePath("interview_word.txt"));
}

TEST_F(Exports, ExportsTakeWhatIsTypedInTheCurrentTurnAndKeepItCurrent) {
  click("btNext");
  memo()->setPlainText("Welkom allemaal.");
  dialogs.files.push_back(dir.filePath("interview.txt"));
  trigger("miFAexport");
  EXPECT_TRUE(fileText(dir.filePath("interview.txt")).contains("Welkom allemaal."));
  EXPECT_EQ(label("laTurnNum"), "2");
  // Typed after the export, to show that turn 2 is still the one written to when the view moves
  // on.
  memo()->setPlainText("Welkom, allemaal.");
  click("btNext");
  EXPECT_EQ(w->session().document().dialogue().turn(1).transcription().utterance(), "Welkom, allemaal.");
}

TEST_F(Exports, AnUnreadableTimeInTheWordViewWritesNoFile) {
  get<QPlainTextEdit>("meWord")->setPlainText("[StartTime: 1500ms]\n[Speaker: SP_1 - Jan]\nJa.\n[StartTime: soon ms]\n");
  // Enabled by hand, because no FA export has run in this test to do it.
  get<QAction>("miExportWord")->setEnabled(true);
  dialogs.files.push_back(dir.filePath("interview_word.txt"));
  trigger("miExportWord");
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("interview_word.txt")));
  // The word view does change: the readable first turn is already converted there, although no
  // file is written.
  EXPECT_TRUE(get<QPlainTextEdit>("meWord")->toPlainText().contains("Jan\tJa."));
}

TEST_F(Exports, MakeSubtitlesWritesTheSrtTheUserChooses) {
  dialogs.files.push_back(dir.filePath("interview.srt"));
  trigger("miSubtitles");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("interview.srt"));
  EXPECT_EQ(dialogs.lastSaveSelected, "srt-file (*.srt)");
  EXPECT_TRUE(fileText(dir.filePath("interview.srt"))
                  .startsWith("1\r\n00:00:01,500 --> 00:00:04,000\r\nGoede morgen.\r\n\r\n2\r\n"));
  EXPECT_EQ(label("laXMLfile"), "Subtitles saved as: " + dir.filePath("interview.srt"));

  get<QCheckBox>("cbShowSpeakers")->setChecked(true);
  dialogs.files.push_back(dir.filePath("speakers"));  // typed without extension
  trigger("miSubtitles");
  // The extension is added to the typed name, and the speaker tag holds the name without its id.
  EXPECT_TRUE(fileText(dir.filePath("speakers.srt")).contains("<v Jan>"));

  // By the rules: the speaker named in the text, within the limits of the Settings tab.
  get<QComboBox>("cbSubtitleStyle")->setCurrentIndex(1);
  // "Jan: Goede" is 10 characters and fits within 12; with " morgen." it would be 18, so the line
  // breaks there. The speaker's name counts towards the limit.
  get<QSpinBox>("sbMaxChars")->setValue(12);
  dialogs.files.push_back(dir.filePath("rules.srt"));
  trigger("miSubtitles");
  const QString rules = fileText(dir.filePath("rules.srt"));
  EXPECT_TRUE(rules.contains("\r\nJan: Goede\r\nmorgen.\r\n")) << rules.toStdString();
  EXPECT_FALSE(rules.contains("<v"));
}

TEST_F(Exports, ExportWebVttWritesTheFileTheUserChooses) {
  get<QCheckBox>("cbShowSpeakers")->setChecked(true);
  dialogs.files.push_back(dir.filePath("interview.vtt"));
  trigger("miExportVTT");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("interview.vtt"));
  EXPECT_EQ(dialogs.lastSaveSelected, "vtt-file (*.vtt)");
  // WebVTT writes a point before the milliseconds, where the srt above has a comma.
  EXPECT_TRUE(
      fileText(dir.filePath("interview.vtt"))
          .startsWith("WEBVTT\r\n\r\n1\r\n00:00:01.500 --> 00:00:04.000\r\n<v Jan>\r\nGoede morgen.\r\n"));
  EXPECT_EQ(label("laXMLfile"), "WebVTT saved as: " + dir.filePath("interview.vtt"));
  // This export narrows the filter list to its own format, so the next one has to bring the four
  // usual filters back.
  EXPECT_EQ(dialogs.lastSaveFilters.size(), 1);
  trigger("miSubtitles");  // the usual list is back
  EXPECT_EQ(dialogs.lastSaveFilters.size(), 4);
}

TEST_F(Exports, ExportDocxWritesTheFileTheUserChooses) {
  dialogs.files.push_back(dir.filePath("interview.docx"));
  trigger("miExportDOCX");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.lastProposed, dir.filePath("interview.docx"));
  EXPECT_EQ(dialogs.lastSaveSelected, "docx-file (*.docx)");
  // A docx is a zip package, and those begin with the letters PK.
  EXPECT_TRUE(testfiles::readAll(dir.filePath("interview.docx")).startsWith("PK"));
  EXPECT_EQ(label("laXMLfile"), "DOCX saved as: " + dir.filePath("interview.docx"));
}

TEST_F(Exports, ElanPraatAndTabDelimitedFromTheirEntries) {
  // The folder must exist before the exports write into it.
  ASSERT_TRUE(QDir(dir.path()).mkpath("tiers"));
  struct Case {
    const char* entry;
    const char* proposed;
    const char* filter;
    const char* saved;
    const char* start;
  };
  for (const Case& c : {Case{"miExportEAF", "interview.eaf", "eaf-file (*.eaf)", "ELAN file saved as: ", "<?xml"},
                        Case{"miExportTextGrid", "interview.TextGrid", "TextGrid-file (*.TextGrid)",
                             "TextGrid saved as: ", "File type = \"ooTextFile\""},
                        Case{"miExportTSV", "interview.tiers.tsv", "tsv-file (*.tsv)", "Tab-delimited text saved as: ",
                             "Tier\t"}}) {
    const QString path = dir.filePath(QStringLiteral("tiers/") + c.proposed);
    dialogs.files.push_back(path);
    trigger(c.entry);
    ASSERT_TRUE(noErrors()) << c.entry;
    // The proposal stays in the transcript's own folder, also after an earlier round saved to
    // tiers.
    EXPECT_EQ(dialogs.lastProposed, dir.filePath(c.proposed));
    EXPECT_EQ(dialogs.lastSaveSelected, c.filter);
    const QByteArray bytes = testfiles::readAll(path);
    EXPECT_TRUE(bytes.startsWith(c.start)) << c.entry;
    EXPECT_TRUE(bytes.contains("Goede morgen.")) << c.entry;
    EXPECT_EQ(label("laXMLfile"), c.saved + path);
  }
  // The recording as seen from the folder the ELAN file went to.
  EXPECT_TRUE(testfiles::readAll(dir.filePath("tiers/interview.eaf")).contains("RELATIVE_MEDIA_URL=\"../interview.wav\""));
}

TEST_F(Exports, CancellingTheSaveDialogWritesNothing) {
  const QString before = label("laXMLfile");
  // Nothing is queued in dialogs.files, so each of the four entries meets a cancelled dialog.
  for (const char* entry : {"miSubtitles", "miExportVTT", "miExportDOCX", "miFAexport"}) trigger(entry);
  EXPECT_FALSE(QFile::exists(dir.filePath("interview.srt")));
  EXPECT_FALSE(QFile::exists(dir.filePath("interview.vtt")));
  EXPECT_FALSE(QFile::exists(dir.filePath("interview.docx")));
  EXPECT_FALSE(QFile::exists(dir.filePath("interview.txt")));
  EXPECT_EQ(label("laXMLfile"), before);
  // A cancelled FA export must not unlock the Word transcript either.
  EXPECT_FALSE(get<QAction>("miExportWord")->isEnabled());
  EXPECT_TRUE(dialogs.errors.isEmpty());
}
