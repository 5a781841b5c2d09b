// SPDX-License-Identifier: GPL-3.0-or-later
// Corrections are never lost in the window: re-imports ask first, a save that cannot be
// written changes nothing, the title shows unsaved state, and a recovery copy brings
// the typing back after a crash.
#include <sys/resource.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <csignal>

#include "support/testFiles.h"
#include "transcript/readAhead.h"
#include "workbench/workbenchFixture.h"

namespace {
const char* kJson =
    R"({"word_segments": [{"word": "Goedemorgen", "start": 0.5, "end": 0.9}, {"word": "allemaal.", "start": 1.0, "end": 1.4}]})";

class Safety : public Workbench {
 protected:
  // A corrected transcript talk.xml beside the talk.json it was imported from.
  QString correctedTranscript() {
    const QString json = testfiles::write(dir, "talk.json", kJson);
    dialogs.files.push_back(json);
    trigger("miImportJSON");
    memo()->setPlainText("Goedemorgen allemaal, gecorrigeerd.");
    trigger("miSaveXML");
    return json;
  }
  QByteArray bytesOf(const QString& name) const { return testfiles::readAll(dir.filePath(name)); }
};

TEST_F(Safety, ReimportAsksAndReplacesOnlyKeepingACopy) {
  const QString json = correctedTranscript();
  const QByteArray corrected = bytesOf("talk.xml");
  ASSERT_TRUE(corrected.contains("gecorrigeerd"));

  // Cancel, and Escape (no answer), change nothing.
  for (const std::deque<int>& antwoord : {std::deque<int>{2}, std::deque<int>{}}) {
    dialogs.files.push_back(json);
    dialogs.choices = antwoord;
    trigger("miImportJSON");
    EXPECT_EQ(dialogs.offered.last(), QStringList({"Replace it", "Open the existing transcript", "Cancel"}));
    EXPECT_EQ(bytesOf("talk.xml"), corrected);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("talk.xml.bak")));
    EXPECT_EQ(memo()->toPlainText(), "Goedemorgen allemaal, gecorrigeerd.");
  }

  // Open the existing transcript: no import.
  dialogs.files.push_back(json);
  dialogs.choices = {1};
  trigger("miImportJSON");
  EXPECT_EQ(bytesOf("talk.xml"), corrected);
  EXPECT_EQ(label("laXMLfile"), "Read: " + dir.filePath("talk.xml"));

  // Replace it: the corrected transcript is kept as talk.xml.bak first.
  dialogs.files.push_back(json);
  dialogs.choices = {0};
  trigger("miImportJSON");
  ASSERT_TRUE(noErrors());
  EXPECT_EQ(bytesOf("talk.xml.bak"), corrected);
  EXPECT_FALSE(bytesOf("talk.xml").contains("gecorrigeerd"));
  EXPECT_EQ(memo()->toPlainText(), "Goedemorgen allemaal.");
}

TEST_F(Safety, StartingOnAResultWhoseTranscriptExistsAsksToo) {
  const QString json = correctedTranscript();
  const QByteArray corrected = bytesOf("talk.xml");
  FakeDialogs other;
  FakeMediaPlayer otherPlayer;
  CorrectorWindow second(other, otherPlayer);
  // Open the existing transcript; it is open in the first window too: open it anyway.
  other.choices = {1, 1};
  second.openAtStart(json);
  EXPECT_EQ(other.asked.filter("already exists").size(), 1);
  EXPECT_EQ(other.asked.filter("open elsewhere").size(), 1);
  EXPECT_EQ(bytesOf("talk.xml"), corrected);
  EXPECT_EQ(second.session().fileName(), dir.filePath("talk.xml"));
}

TEST_F(Safety, TitleMarksUnsavedChanges) {
  openXml(writeTurns("talk.xml", 2));
  EXPECT_EQ(w->windowTitle(), "talk.xml[*] - Correction of the Whisper-results");
  EXPECT_FALSE(w->isWindowModified());
  QTest::keyClicks(memo(), "x");
  EXPECT_TRUE(w->isWindowModified());
  trigger("miSaveXML");
  EXPECT_FALSE(w->isWindowModified());
}

// The window's save against a file-size limit: the write fails as on a full disk.
TEST_F(Safety, ASaveThatCannotBeWrittenSaysSoAndKeepsTheFile) {
  std::vector<TestTurn> turns;
  for (int i = 0; i < 50; ++i)
    turns.push_back({i * 1000, i * 1000 + 1000, QStringLiteral("zin nummer %1").arg(i)});
  const QString path = writeTranscript("talk.xml", turns);
  openXml(path);
  const QByteArray before = testfiles::readAll(path);
  QTest::keyClicks(memo(), "x");

  rlimit oud{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oud), 0);
  const auto vorigeSignaal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit klein = oud;
  klein.rlim_cur = rlim_t(before.size() / 2);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  trigger("miSaveXML");
  setrlimit(RLIMIT_FSIZE, &oud);
  std::signal(SIGXFSZ, vorigeSignaal);

  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors.first().contains(path)) << dialogs.errors.first().toStdString();
  EXPECT_TRUE(dialogs.errors.first().contains("File too large")) << dialogs.errors.first().toStdString();
  EXPECT_EQ(testfiles::readAll(path), before);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"talk.xml"}));
  EXPECT_TRUE(w->session().isModified());
}

// A window that ends without closing (a crash) leaves its recovery copy; opening the
// transcript again offers it.
class Recovery : public Workbench {
 protected:
  void TearDown() override { w.reset(); }
  FakeMediaPlayer nextPlayer;
  QString path;
  void typeAndCrash() {
    path = writeTurns("talk.xml", 3);
    openXml(path);
    get<QCheckBox>("cbAutoSave")->setChecked(false);
    get<QSpinBox>("sbRecoveryCopy")->setValue(1);
    QTest::keyClicks(memo(), "hersteld ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(recoveryCopy()); }, 5000));
    // No close, no question: as if the program was killed. The next run has a player
    // of its own, as a new process would.
    w.reset();
    w = std::make_unique<CorrectorWindow>(dialogs, nextPlayer);
  }
  QString recoveryCopy() const {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery");
    const QStringList copies = folder.entryList({"talk-*.xml"}, QDir::Files, QDir::Time);
    for (const QString& c : copies)
      if (testfiles::readAll(folder.filePath(c)).contains(QFile::encodeName(dir.path())))
        return folder.filePath(c);
    return folder.filePath("none");
  }
};

TEST_F(Recovery, RestoreBringsTheTypingBackAsUnsaved) {
  typeAndCrash();
  EXPECT_EQ(storedText(path, 0), "turn 1");
  const QString copy = recoveryCopy();
  dialogs.choices = {0};
  openXml(path);
  EXPECT_EQ(dialogs.asked.filter("Restore the unsaved corrections from").size(), 1);
  EXPECT_EQ(memo()->toPlainText(), "hersteld turn 1");
  EXPECT_TRUE(w->session().isModified());
  EXPECT_EQ(w->session().fileName(), path);
  trigger("miSaveXML");
  EXPECT_EQ(storedText(path, 0), "hersteld turn 1");
  EXPECT_FALSE(QFileInfo::exists(copy));
}

// Started on the transcript, read ahead: the copy is what opens when it is restored.
TEST_F(Recovery, RestoreAtStartTakesTheCopyNotWhatWasReadAhead) {
  typeAndCrash();
  dialogs.choices = {0};
  {
    TranscriptReadAhead vooruit(path);
    w->openAtStart(path, &vooruit);
  }
  EXPECT_EQ(memo()->toPlainText(), "hersteld turn 1");
  EXPECT_TRUE(w->session().isModified());
  EXPECT_EQ(w->session().fileName(), path);
}

TEST_F(Recovery, DiscardOpensTheSavedTranscriptAndCancelOpensNothing) {
  typeAndCrash();
  const QString copy = recoveryCopy();
  openXml(path);  // no answer: Cancel
  EXPECT_TRUE(w->session().fileName().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(copy));
  dialogs.choices = {1};
  openXml(path);
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
  EXPECT_FALSE(w->session().isModified());
  EXPECT_FALSE(QFileInfo::exists(copy));
}
}  // namespace
