// SPDX-License-Identifier: GPL-3.0-or-later
// Beginning without expert mode: the start screen, files dropped on the window and the
// list of recent files.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "support/testFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
// Brings files into the window by the start screen's buttons, by drag and drop and by the recent
// files menu, then checks the session, the memo and the reported errors. The three samples hold
// the same two words in different formats, so each import must give the same memo text. drop()
// plays the enter and drop events in order, and the recent file helpers identify an entry by the
// path in its action's data.
const QByteArray kJson = R"({"word_segments": [{"word": "Hallo", "start": 0.5, "end": 0.9, "score": 0.8},)"
                         R"( {"word": "wereld.", "start": 1.0, "end": 1.4, "score": 0.7}]})";
const QByteArray kSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHallo wereld.\r\n\r\n";
const QByteArray kCtm = "talk 1 0.50 0.40 Hallo 0.9\ntalk 1 1.00 0.40 wereld. 0.8\n";
}  // namespace

class StartScreen : public Workbench {
 protected:
  // Drops the files on target (the window when none) as a file manager would.
  bool drop(const QStringList& paths, QWidget* target = nullptr) {
    target = target ? target : w.get();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
    data.setUrls(urls);
    // The events only point to the mime data. sendEvent() handles them before it returns, so data
    // on the stack lives long enough.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A target that refuses the enter event would get no drop from a real drag either, so the drop
    // is not sent.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
  }
  // Finds the entry by its full path, whatever its text or present place in the menu; a path that
  // is not there fails the test.
  QAction* recentEntry(const QString& path) const {
    for (QAction* a : get<QMenu>("miRecent")->actions())
      if (a->data().toString() == path) return a;
    ADD_FAILURE() << "no recent entry " << path.toStdString();
    return nullptr;
  }
  // Takes in every action of the menu, so a surplus entry also shows up in a comparison.
  QStringList recentEntries() const {
    QStringList l;
    for (QAction* a : get<QMenu>("miRecent")->actions()) l << a->data().toString();
    return l;
  }
};

TEST_F(StartScreen, SaysWhatToDoUntilATranscriptIsOpen) {
  // isVisible() is true only when the parents are shown as well, so the window has to be shown
  // before the panels are checked.
  w->show();
  EXPECT_TRUE(get<QWidget>("paStart")->isVisible());
  EXPECT_FALSE(get<QWidget>("spMemo")->isVisible());
  EXPECT_EQ(label("laStart"),
            "Open a transcript, import a recognizer result (JSON, SRT, CTM), or drop a file here");
  EXPECT_TRUE(get<QPushButton>("btStartOpen")->isEnabled());
  EXPECT_TRUE(get<QPushButton>("btStartImport")->isEnabled());

  // The answer for the file dialog has to be ready before the click that asks for it.
  dialogs.files.push_back(writeTurns("talk.xml", 2));
  get<QPushButton>("btStartOpen")->click();
  ASSERT_TRUE(noErrors());
  EXPECT_FALSE(get<QWidget>("paStart")->isVisible());
  EXPECT_TRUE(get<QWidget>("spMemo")->isVisible());
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
}

TEST_F(StartScreen, ImportsWithTheCurrentSettingsWithoutExpertMode) {
  const QString json = testfiles::write(dir, "talk.json", kJson);
  get<QCheckBox>("cbKeepWords")->setChecked(true);
  dialogs.files.push_back(json);
  get<QPushButton>("btStartImport")->click();
  ASSERT_TRUE(noErrors());
  // The import takes the name of the JSON file with .xml in its place, in the same directory.
  EXPECT_EQ(w->session().fileName(), dir.filePath("talk.xml"));
  EXPECT_EQ(memo()->toPlainText(), "Hallo wereld.");
  EXPECT_EQ(w->session().turn().recognition().word().count(), 2);  // the kept words
  EXPECT_FALSE(w->settings().expertMode);
  // With a transcript open, the File menu offers the imports without expert mode.
  EXPECT_TRUE(get<QAction>("miImportJSON")->isVisible());
  EXPECT_TRUE(dialogs.asked.contains("Import"));
}

// One file to drop: the name it is written under, its content, and the memo text expected after
// the import.
struct DropCase {
  const char* file;
  QByteArray content;
  const char* memoText;
};

TEST_F(StartScreen, ADroppedFileOpensOrImportsByItsKind) {
  const DropCase cases[] = {
      {"a.json", kJson, "Hallo wereld."},
      {"b.srt", kSrt, "Hallo wereld."},
      {"c.ctm", kCtm, "Hallo wereld."},
  };
  // All cases go through the same window, so from the second on a drop replaces the transcript
  // that the previous one opened.
  for (const DropCase& c : cases) {
    const QString path = testfiles::write(dir, c.file, c.content);
    EXPECT_TRUE(drop({path})) << c.file;
    EXPECT_TRUE(noErrors()) << c.file;
    EXPECT_EQ(w->session().fileName(), dir.filePath(QFileInfo(path).completeBaseName() + ".xml")) << c.file;
    EXPECT_EQ(memo()->toPlainText(), c.memoText) << c.file;
  }
  // A transcript dropped on the memo opens; it is not pasted as text.
  const QString xml = writeTurns("talk.xml", 3);
  // Of the two files dropped together the transcript is the one that ends up open, though a.json
  // was importable by itself in the loop above.
  EXPECT_TRUE(drop({xml, dir.filePath("a.json")}, memo()));
  EXPECT_EQ(w->session().fileName(), xml);
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
  // A recording goes with the open transcript.
  const QString wav = testfiles::write(dir, "rec.mp3", "ID3");
  EXPECT_TRUE(drop({wav}));
  EXPECT_EQ(w->media().path, wav);
  // The transcript records the bare file name, while the window's media keeps the full path.
  EXPECT_EQ(w->session().document().audioFile().filename(), "rec.mp3");
  EXPECT_TRUE(noErrors());
}

TEST_F(StartScreen, AFileThatCannotBeOpenedIsSaidAndChangesNothing) {
  const QString notes = testfiles::write(dir, "notes.txt", "hallo");
  const QString wav = testfiles::write(dir, "rec.wav", "RIFF");
  // The drop counts as accepted even though the file cannot be used yet: the refusal comes as an
  // error message, not through the event.
  EXPECT_TRUE(drop({wav}));  // no transcript to play it with yet
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].contains("Open or import the transcript first"))
      << dialogs.errors[0].toStdString();

  const QString xml = writeTurns("talk.xml", 2);
  openXml(xml);
  // Emptied so that the count below covers the next drop alone.
  dialogs.errors.clear();
  EXPECT_TRUE(drop({notes}));
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot open " + notes)) << dialogs.errors[0].toStdString();
  EXPECT_EQ(w->session().fileName(), xml);
  EXPECT_EQ(memo()->toPlainText(), "turn 1");
  // Something that is no file is not taken.
  QMimeData text;
  text.setText("hallo");
  // Sent by hand because drop() can only offer file URLs.
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(w.get(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(StartScreen, RecentFilesListTheLastTenNewestFirst) {
  EXPECT_FALSE(get<QMenu>("miRecent")->menuAction()->isEnabled());
  QStringList opened;
  // Eleven files are one more than the list holds, so t1.xml must fall off. Prepending keeps
  // opened in the order of the menu, t11.xml first.
  for (int i = 1; i <= 11; ++i) {
    opened.prepend(writeTurns(QStringLiteral("t%1.xml").arg(i), 1));
    openXml(opened.first());
  }
  openXml(opened.at(3));  // opened again: back at the top, not twice
  QStringList expected = opened.mid(0, 10);
  // opened.at(3) is t8.xml, so the expected order becomes t8, t11, t10, t9, t7 and on down to t2.
  expected.move(3, 0);
  EXPECT_EQ(recentEntries(), expected);
  EXPECT_EQ(w->recentFiles(), expected);

  // This opens t10.xml, which must still be the open transcript at the end.
  recentEntry(expected.at(2))->trigger();
  EXPECT_EQ(w->session().fileName(), expected.at(2));
  // A file that went is said and leaves the list; the open transcript stays.
  QFile::remove(expected.at(1));
  // t11.xml is still listed after its file is removed; choosing it is what brings the message and
  // takes the entry out.
  recentEntry(expected.at(1))->trigger();
  ASSERT_EQ(dialogs.errors.size(), 1);
  EXPECT_TRUE(dialogs.errors[0].startsWith("File not found: " + expected.at(1)));
  EXPECT_FALSE(recentEntries().contains(expected.at(1)));
  EXPECT_EQ(w->session().fileName(), expected.at(2));
}
