// SPDX-License-Identifier: GPL-3.0-or-later
// Importing recognizer results from the menu and from the command line.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/testFiles.h"
#include "transcript/readAhead.h"
#include "workbench/workbenchFixture.h"

namespace {
// The pauses between these words are 0.1 s, and at the default settings all three come out as one
// turn, "Hallo wereld ok".
const QByteArray kJson =
    R"({"segments": [], "word_segments": [{"word": "Hallo", "start": 0.5, "end": 0.9, "score": 0.8},)"
    R"( {"word": "wereld", "start": 1.0, "end": 1.4, "score": 0.7}, {"word": "ok", "start": 1.5, "end": 1.7, "score": 0.9}]})";
}  // namespace

TEST_F(Workbench, ImportingJsonKeepsExpertModeAndOpensTheTranscript) {
  const QString json = testfiles::write(
      dir, "talk.json",
      R"({"word_segments": [{"word": "Goedemorgen", "start": 0.5, "end": 0.9, "score": 0.8},)"
      R"( {"word": "allemaal,", "start": 1.0, "end": 1.4, "score": 0.7}, {"word": "welkom.", "start": 1.5, "end": 1.7}]})");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  get<QCheckBox>("cbVerruim")->setChecked(true);
  get<QSpinBox>("spCharLengte")->setValue(20);
  dialogs.files.push_back(json);
  trigger("miImportJSON");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->importSource(ImportFormat::Kind::Json), json);
  EXPECT_EQ(w->session().fileName(), dir.filePath("talk.xml"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("talk.xml")));
  // The footer says what the import found the file to be.
  EXPECT_EQ(label("laXMLfile"), "Imported: " + json + " (read as WhisperX JSON with word times)");
  // The characters-per-turn setting reached the import: two turns instead of one.
  EXPECT_EQ(label("laNofT"), "Number of turns is: 2");
  EXPECT_EQ(memo()->toPlainText(), "Goedemorgen allemaal,");
  // Expert mode stays as the user set it, in the window and in what is remembered.
  EXPECT_TRUE(w->settings().expertMode);
  EXPECT_TRUE(get<QAction>("miFAexport")->isVisible());
  EXPECT_TRUE(QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso")).value("settings/expertMode").toBool());
  EXPECT_EQ(get<QTabWidget>("tcMain")->currentWidget(), get<QWidget>("tiMemo"));
}

// A transcript has to be open first, or there would be nothing to lose. The start time "soon" is
// valid JSON but not a number, so the failure comes from the contents and not from the syntax.
TEST_F(Workbench, AFailedImportKeepsTheOpenTranscript) {
  const QString open = writeTurns("open.xml", 2);
  openXml(open);
  const QString bad = testfiles::write(dir, "bad.json", R"({"word_segments": [{"word": "x", "start": "soon"}]})");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  dialogs.files.push_back(bad);
  trigger("miImportJSON");
  EXPECT_EQ(dialogs.errors.size(), 1);
  EXPECT_EQ(w->session().fileName(), open);
  // The session and its document each hold a file name. Both are checked, since a half-finished
  // import could move one and leave the other.
  EXPECT_EQ(w->session().document().fileName(), open);
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad.xml")));
}

TEST_F(Workbench, ImportingSrtOpensItsTranscript) {
  const QString srt = testfiles::write(dir, "talk.srt",
                                       "1\r\n00:00:01,000 --> 00:00:02,500\r\nEen zin.\r\n\r\n"
                                       "2\r\n00:00:03,000 --> 00:00:04,000\r\nNog een.\r\n");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  dialogs.files.push_back(srt);
  trigger("miImportSRT");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->importSource(ImportFormat::Kind::Srt), srt);
  EXPECT_EQ(w->session().fileName(), dir.filePath("talk.xml"));
  EXPECT_TRUE(memo()->toPlainText().startsWith("Een zin."));
  EXPECT_TRUE(w->settings().expertMode);
}

// The steps share one window and build on each other: each file is opened over the one before, and
// the error count runs on from 1 to 2.
TEST_F(Workbench, CommandLineFileOpensOrImportsByItsKind) {
  const QString xml = writeTurns("talk.xml", 3);
  w->openAtStart(xml);
  EXPECT_EQ(w->session().fileName(), xml);
  EXPECT_EQ(label("laXMLfile"), "Read: " + xml);

  // The extension is in capitals on purpose: the kind of file is recognized whatever its case, and
  // the transcript is still named other.xml.
  const QString json = testfiles::write(dir, "other.JSON", kJson);
  w->openAtStart(json);
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->session().fileName(), dir.filePath("other.xml"));
  EXPECT_EQ(memo()->toPlainText(), "Hallo wereld ok");

  // An unknown kind and a missing transcript each give one error, and the imported other.xml stays
  // open through both.
  w->openAtStart(testfiles::write(dir, "notes.txt", "text"));
  EXPECT_EQ(dialogs.errors.size(), 1);
  w->openAtStart(dir.filePath("missing.xml"));
  EXPECT_EQ(dialogs.errors.size(), 2);
  EXPECT_EQ(w->session().fileName(), dir.filePath("other.xml"));
}

// At start the named transcript is read while the window is built, then handed over.
TEST_F(Workbench, CommandLineTranscriptReadAheadOpensAsAnyOther) {
  const QString xml = writeTurns("talk.xml", 3);
  {
    // The inner block destroys the reader before anything is checked, so the window must not need
    // it once openAtStart has returned.
    TranscriptReadAhead vooruit(xml);
    w->openAtStart(xml, &vooruit);
  }
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->session().fileName(), xml);
  EXPECT_EQ(label("laXMLfile"), "Read: " + xml);
  EXPECT_EQ(label("laNofT"), "Number of turns is: 3");
  EXPECT_EQ(memo()->toPlainText(), "turn 1");

  // A damaged file: its error, and the open transcript stays.
  const QString bad = testfiles::write(dir, "bad.xml", "<conversation><dialogue>");
  {
    TranscriptReadAhead vooruit(bad);
    w->openAtStart(bad, &vooruit);
  }
  // This is an ASSERT because front() on the next line needs a list that is not empty.
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors.front().contains("bad.xml")) << dialogs.errors.front().toStdString();
  EXPECT_EQ(w->session().fileName(), xml);
  EXPECT_EQ(memo()->toPlainText(), "turn 1");

  // What was read ahead for another name is not what opens.
  const QString other = writeTurns("other.xml", 5);
  {
    // The reader holds talk.xml with 3 turns while the window is asked for other.xml with 5, so
    // the turn count tells which of the two was used.
    TranscriptReadAhead vooruit(xml);
    w->openAtStart(other, &vooruit);
  }
  EXPECT_EQ(w->session().fileName(), other);
  EXPECT_EQ(label("laNofT"), "Number of turns is: 5");
}

TEST_F(Workbench, TheDemoInterviewImportsWithItsRecording) {
  const QDir demo(QStringLiteral(TRELISSO_TEST_DATA "/../../data/demo"));
  for (const char* name : {"interview.json", "interview.wav"})
    ASSERT_TRUE(QFile::copy(demo.filePath(name), dir.filePath(name))) << name;
  w->openAtStart(dir.filePath("interview.json"));
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->session().fileName(), dir.filePath("interview.xml"));
  EXPECT_GE(w->session().document().turnCount(), 3);
  EXPECT_EQ(w->session().document().dialogue().turn(0).startTime(), 500);
  EXPECT_TRUE(memo()->toPlainText().startsWith("Good morning, and thank you"));
  EXPECT_EQ(w->session().document().audioFile().uri() + w->session().document().audioFile().filename(), dir.filePath("interview.wav"));
  // The import wrote the transcript again with the recording's length: its own writing,
  // so coming back to the window asks nothing about another program.
  w->checkTranscriptOnDisk();
  EXPECT_EQ(dialogs.asked.filter("changed on disk").size(), 0) << dialogs.asked.join('\n').toStdString();
}

// `cd folder; trelisso interview.json`: the transcript names the recording by its full
// path, so it plays; moved with its recording elsewhere, it finds it beside itself.
TEST_F(Workbench, AResultNamedRelativelyKeepsItsRecordingPlayable) {
  const QDir demo(QStringLiteral(TRELISSO_TEST_DATA "/../../data/demo"));
  for (const char* name : {"interview.json", "interview.wav"})
    ASSERT_TRUE(QFile::copy(demo.filePath(name), dir.filePath(name))) << name;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  w->openAtStart(QStringLiteral("interview.json"));
  QDir::setCurrent(before);
  ASSERT_TRUE(noErrors());
  const XmlAudioFile av = w->session().document().audioFile();
  EXPECT_EQ(av.uri() + av.filename(), QDir(dir.path()).absoluteFilePath("interview.wav"));
  EXPECT_EQ(player.file, QDir(dir.path()).absoluteFilePath("interview.wav"));
  // The recording's length is stored in seconds, in the file the import wrote too.
  EXPECT_NEAR(av.duration(), double(w->media().numMSec) / 1000.0, 0.001);
  EXPECT_GT(av.duration(), 1.0);
  TranscriptDocument stored;
  stored.load(dir.filePath("interview.xml"));
  EXPECT_NEAR(stored.audioFile().duration(), av.duration(), 0.001);

  // Both moved to another folder: the uri names the old one, the recording lies beside.
  QTemporaryDir elsewhere;
  for (const char* name : {"interview.xml", "interview.wav"})
    ASSERT_TRUE(QFile::copy(dir.filePath(name), elsewhere.filePath(name))) << name;
  QFile::remove(dir.filePath("interview.wav"));
  dialogs.files.push_back(elsewhere.filePath("interview.xml"));
  trigger("miOpenXML");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(label("laAVfile"), "The AV-file interview.wav was loaded");
  EXPECT_EQ(player.file, QDir(elsewhere.path()).absoluteFilePath("interview.wav"));
}

// The demo as a new user imports it with the two import choices on: a turn per voice,
// named by the recognizer, and the word grid filled.
TEST_F(Workbench, TheRecognizersSpeakersAndWordTimesAreRememberedAndImported) {
  // The new window is built while the old one still exists, so each choice has to be stored when
  // the box is ticked. Stored only on closing, it would come too late.
  get<QCheckBox>("cbUseSpeakers")->setChecked(true);
  get<QCheckBox>("cbKeepWords")->setChecked(true);
  // The next run starts with what the user chose.
  w = std::make_unique<CorrectorWindow>(dialogs, player);
  EXPECT_TRUE(get<QCheckBox>("cbUseSpeakers")->isChecked());
  EXPECT_TRUE(get<QCheckBox>("cbKeepWords")->isChecked());

  const QDir demo(QStringLiteral(TRELISSO_TEST_DATA "/../../data/demo"));
  ASSERT_TRUE(QFile::copy(demo.filePath("interview.json"), dir.filePath("interview.json")));
  w->openAtStart(dir.filePath("interview.json"));
  ASSERT_TRUE(noErrors());
  // This reference points into the window's session, so it may not be used after w is replaced at
  // the end of the test.
  const TranscriptDocument& doc = w->session().document();
  ASSERT_GE(doc.dialogue().count(), 2);
  EXPECT_EQ(doc.dialogue().turn(0).speakerId(), "SPEAKER_00");
  EXPECT_EQ(doc.dialogue().turn(0).endTime(), 3409);  // the first voice ends with "today."
  EXPECT_EQ(doc.dialogue().turn(1).speakerId(), "SPEAKER_01");
  EXPECT_EQ(get<QTableWidget>("sgSpeakers")->rowCount(), 2);
  // Row 8 is the last of the nine words. The ASSERT on the count comes first because item() gives
  // a null pointer for a row that is not there.
  ASSERT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 9);
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->item(8, 1)->text(), "today.");

  // Switching a choice off has to be remembered too, not just switching it on.
  get<QCheckBox>("cbUseSpeakers")->setChecked(false);
  w = std::make_unique<CorrectorWindow>(dialogs, player);
  EXPECT_FALSE(get<QCheckBox>("cbUseSpeakers")->isChecked());
}

TEST_F(Workbench, CtmImportKeepsExpertModeAndShowsTheWords) {
  // The fields are recording, channel, start, duration, word and confidence. Times are in seconds
  // here and in milliseconds in the grid, so 0.90 becomes 900.
  const QString ctm = testfiles::write(dir, "talk.ctm",
                                       "talk 1 0.50 0.30 goedemiddag 0.91\ntalk 1 0.90 0.30 welkom 0.88\n");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  dialogs.files.push_back(ctm);
  trigger("miOpenCTM");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->importSource(ImportFormat::Kind::Ctm), ctm);
  EXPECT_EQ(w->session().fileName(), dir.filePath("talk.xml"));
  // Unlike the JSON and SRT imports, this one leaves expert mode on and writes no "Imported:" line
  // in the footer.
  EXPECT_TRUE(w->settings().expertMode);
  EXPECT_TRUE(label("laXMLfile").isEmpty());
  ASSERT_EQ(get<QTableWidget>("sgWoorden")->rowCount(), 2);
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->item(1, 1)->text(), "welkom");
  EXPECT_EQ(get<QTableWidget>("sgWoorden")->item(1, 2)->text(), "900");
}

// A CTM of several recordings asks which one; Cancel imports nothing.
TEST_F(Workbench, CtmOfSeveralRecordingsAsksWhichOne) {
  // The second word of rec2 starts at 2.00 + 0.45 = 2.45, just where the first one ends, and the
  // two form a single turn.
  const QString ctm = testfiles::write(dir, "talk.ctm",
                                       "rec1 A 1.00 0.50 one\nrec2 A 2.00 0.45 three\nrec2 A 2.45 0.30 four\n");
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  dialogs.files.push_back(ctm);
  trigger("miOpenCTM");  // no answer queued: Cancel
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(dialogs.offered.last(), QStringList({"rec1", "rec2", "Cancel"}));
  EXPECT_FALSE(QFile::exists(dir.filePath("talk.xml")));
  EXPECT_TRUE(w->session().fileName().isEmpty());

  dialogs.files.push_back(ctm);
  // The answer is an index into the buttons offered, so 1 is "rec2". One turn with "three four"
  // shows that the word of rec1 was left out.
  dialogs.choices.push_back(1);
  trigger("miOpenCTM");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(w->session().fileName(), dir.filePath("talk.xml"));
  ASSERT_EQ(w->session().document().dialogue().count(), 1);
  EXPECT_EQ(w->session().document().dialogue().turn(0).recognition().utterance(), "three four");
}
