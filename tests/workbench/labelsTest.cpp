// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's controls and menus say: tooltips, keys shown and kept, hints on
// greyed entries, and the times beside the player.
#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QSlider>
#include <QTest>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond
}  // namespace

TEST_F(Workbench, EveryTurnControlSaysWhatItDoes) {
  openXml(writeTurns("talk.xml", 2));
  const struct {
    const char* name;
    const char* says;
  } cases[] = {
      {"btFB", "Step back"},       {"btFF", "Step forward"},   {"btPlayStop", "Play / stop"},
      {"btReplay", "Replay"},      {"btPrev10", "Ten turns back"}, {"btPrev", "Previous turn"},
      {"btNext", "Next turn"},     {"btNext10", "Ten turns on"},   {"laTurnNum", "glue"},
      {"imSpreker", "speaker"},    {"tbSoundPosition", "play from there"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(get<QWidget>(c.name)->toolTip().contains(QLatin1String(c.says))) << c.name;
}

// Menu texts name the keys that work; Ctrl+S stays the memo's, Save has keys of its own.
TEST_F(Workbench, MenusShowTheKeysThatWorkAndSaveHasOne) {
  const QString path = writeTurns("talk.xml", 2);
  openXml(path);
  EXPECT_EQ(get<QMenu>("miVoegSprekerIn")->title(), "Add a speaker");
  EXPECT_EQ(get<QAction>("miVoegSprekerInLeeg")->text(), "Add a speaker");
  EXPECT_EQ(get<QAction>("miMaakZin")->text(), "Make a sentence\tCtrl+S");
  EXPECT_EQ(get<QAction>("miSaveXML")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F12));
  EXPECT_EQ(get<QAction>("miSaveAs")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));

  memo()->setPlainText("opgeslagen");
  w->show();
  QApplication::setActiveWindow(w.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  memo()->setFocus();
  QTest::keyClick(memo(), Qt::Key_F12, Qt::ShiftModifier);
  EXPECT_FALSE(w->session().isModified());
  EXPECT_EQ(storedText(path, 0), "opgeslagen");

  // Exit is in the File menu, not a menu-bar entry one click quits with.
  EXPECT_FALSE(w->menuBar()->actions().contains(get<QAction>("miExit")));
  EXPECT_TRUE(get<QMenu>("miOpen")->actions().contains(get<QAction>("miExit")));
  EXPECT_EQ(get<QMenu>("miOpen")->title(), "F&ile");
}

TEST_F(Workbench, GreyedWordExportSaysWhatItWaitsFor) {
  openXml(writeTurns("talk.xml", 2));
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  EXPECT_FALSE(get<QAction>("miExportWord")->isEnabled());
  EXPECT_EQ(get<QAction>("miExportWord")->text(), "Export Word Transcript (after Export for FA)");
  dialogs.files.push_back(dir.filePath("talk_fa.txt"));
  trigger("miFAexport");
  ASSERT_TRUE(noErrors());
  EXPECT_TRUE(get<QAction>("miExportWord")->isEnabled());
  EXPECT_EQ(get<QAction>("miExportWord")->text(), "Export Word Transcript");
}

// The right-hand time is the turn's own end (the next turn starts later); stopping steps
// back, but not before the turn's start.
TEST_F(Workbench, TimesBesideThePlayerStayInTheTurn) {
  using namespace wavfiles;
  testfiles::write(dir, "talk.wav",
                   riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(640000, '\0'))}));
  openXml(writeTranscript("talk.xml", {{0, 12000, "een"}, {12000, 15000, "twee"}, {15800, 17000, "drie"}}));
  w->showTurn(1);
  EXPECT_EQ(label("laStarttijd"), "00:00:12,000");
  EXPECT_EQ(label("laEndtijd"), "00:00:15,000");
  player.positie = 12500 * E;
  listening()->playTurn();
  listening()->playOrStop();
  EXPECT_EQ(player.positie, 12000 * E);
}
