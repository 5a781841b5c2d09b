// SPDX-License-Identifier: GPL-3.0-or-later
// The turn view: what it shows, what it stores, and the navigation rules.
#include <QCheckBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTimer>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

// Drives the turn view through its buttons, memo, splitter and timer, and compares what the window
// shows with what the session's document stores. One parameterized test takes a table of turn
// counts, start turns and buttons; the other tests open a small transcript, act on it and read the
// widgets back. Labels number the turns from 1, while showTurn and dialogue().turn() count from 0,
// so the same turn appears under two numbers. Opening a transcript comes before showing a turn,
// and a loaded recording decides whether showing it also starts the player.
struct NavCase {
  int turns;
  int from;  // shown turn number, from 1
  const char* button;
  int to;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NavCase. A failing row then reads "btNext from turn 50 of 50" instead of a dump of bytes.
void PrintTo(const NavCase& c, std::ostream* os) {
  *os << c.button << " from turn " << c.from << " of " << c.turns;
}

class Navigation : public Workbench, public ::testing::WithParamInterface<NavCase> {};

TEST_P(Navigation, MovesByItsRule) {
  const NavCase& c = GetParam();
  openXml(writeTurns("talk.xml", c.turns));
  w->showTurn(c.from - 1);
  click(c.button);
  EXPECT_EQ(label("laTurnNum"), QString::number(c.to));
  // Number and text are checked together, so a label that moves while the memo stays behind fails
  // as well.
  EXPECT_EQ(memo()->toPlainText(), QStringLiteral("turn %1").arg(c.to));
}

// Single steps wrap at both ends. Ten back wraps too when there is room: from 4 of 50, 4 - 10 + 50
// = 44. Ten ahead stops at the last turn: from 46 it gives 50, not 6. With 5 turns, ten back from
// 3 stays at 3.
INSTANTIATE_TEST_SUITE_P(Wraps, Navigation,
                         ::testing::Values(NavCase{50, 50, "btNext", 1}, NavCase{50, 1, "btPrev", 50},
                                           NavCase{50, 46, "btNext10", 50}, NavCase{50, 4, "btPrev10", 44},
                                           NavCase{50, 20, "btPrev10", 10}, NavCase{5, 3, "btPrev10", 3},
                                           NavCase{5, 1, "btNext10", 5}, NavCase{5, 4, "btNext10", 5},
                                           NavCase{1, 1, "btNext", 1}, NavCase{1, 1, "btPrev10", 1}));

TEST_F(Workbench, LeavingATurnStoresItsTextFirst) {
  const QString path = writeTurns("talk.xml", 20);
  openXml(path);
  w->showTurn(6);
  memo()->setPlainText("zeven aangepast");
  click("btNext10");
  // Index 6 is shown as turn 7, and ten further is 17, which is index 16 below.
  EXPECT_EQ(label("laTurnNum"), "17");
  EXPECT_EQ(w->session().document().dialogue().turn(6).transcription().utterance(), "zeven aangepast");
  // The turn arrived at keeps its own text, which shows that the typing went to the turn being
  // left.
  EXPECT_EQ(w->session().document().dialogue().turn(16).transcription().utterance(), "turn 17");
}

TEST_F(Workbench, StoredTextIsTidiedButKeepsItsLineBreaks) {
  openXml(writeTurns("talk.xml", 2));
  // Character 17 ends up as a space between "twee" and "drie". Character 19, the outer space and
  // the last newline leave nothing behind, and the inner newline is stored as a carriage return
  // plus newline.
  memo()->setPlainText(QStringLiteral(" een  twee") + QChar(17) + "drie\nvier" + QChar(19) + "\n");
  w->storeTyping();
  EXPECT_EQ(w->session().turn().transcription().utterance(), "een twee drie\r\nvier");
  // The memo itself is left alone; the stored text is a change not yet saved.
  EXPECT_TRUE(memo()->toPlainText().startsWith(" een  twee"));
  EXPECT_TRUE(w->session().isModified());
}

// Shown and left without typing, a turn is not changed: its line breaks stay as the file
// gave them (XML reads CR LF as LF), and undo has nothing to take back.
TEST_F(Workbench, StoredLineBreaksSurviveShowingAndStoringAgain) {
  openXml(writeTranscript("talk.xml", {{0, 1000, "hallo\r\n[SP_1 - Jan]\r\nja"}}));
  EXPECT_EQ(memo()->toPlainText(), "hallo\n[SP_1 - Jan]\nja");
  w->storeTyping();
  EXPECT_EQ(w->session().turn().transcription().utterance(), "hallo\n[SP_1 - Jan]\nja");
  EXPECT_FALSE(w->session().isModified());
  // Typed in, the turn takes the memo's lines as CR LF.
  memo()->setPlainText("hallo\nja");
  w->storeTyping();
  EXPECT_EQ(w->session().turn().transcription().utterance(), "hallo\r\nja");
}

TEST_F(Workbench, ShowsTheTurnsTextsSpeakerAndTimes) {
  openXml(writeTranscript("talk.xml", {{5000, 9000, "eerste", "SP_1 - Jan"}, {9500, 12000, "tweede"}}));
  w->session().turn().recognition().setUtterance("herkend");
  w->showTurnText();
  EXPECT_EQ(get<QPlainTextEdit>("meHerkenning")->toPlainText(), "herkend");
  EXPECT_EQ(label("laSpreker"), "SP_1 - Jan");
  EXPECT_EQ(label("laStarttijd"), "00:00:05,000");
  EXPECT_EQ(label("laEndtijd"), "00:00:09,000");  // its own end, though playing goes on to 9,500
  click("btNext");
  EXPECT_EQ(label("laEndtijd"), "00:00:12,000");  // the last turn keeps its own end
  get<QCheckBox>("cbGlueTurns")->setChecked(false);
  click("btNext");
  EXPECT_EQ(label("laEndtijd"), "00:00:09,000");
}

// The grid shows the corrected words with their times: a changed word has the time of the
// heard word it replaces.
TEST_F(Workbench, WordGridShowsTheCorrectedWordsOfTheTurn) {
  const QString path = dir.filePath("words.xml");
  {
    TranscriptDocument c;
    c.create(path);
    const XmlTurn eerste = c.addTurn();
    eerste.setStartTime(0);
    eerste.setEndTime(1000);
    for (auto [text, start, end] : {std::tuple{"hallo", 100, 400}, std::tuple{"daar", 450, 900}}) {
      const XmlWord woord = eerste.recognition().word().add();
      woord.setText(text);
      woord.setStartMs(start);
      woord.setEndMs(end);
    }
    eerste.transcription().setUtterance("hallo Daan");
    const XmlTurn tweede = c.addTurn();
    tweede.setStartTime(1000);
    tweede.setEndTime(2000);
    c.save(path);
  }
  openXml(path);
  const QTableWidget* grid = get<QTableWidget>("sgWoorden");
  ASSERT_EQ(grid->rowCount(), 2);
  EXPECT_EQ(grid->item(1, 0)->text(), "2");
  EXPECT_EQ(grid->item(1, 1)->text(), "Daan");
  EXPECT_EQ(grid->item(1, 2)->text(), "450");
  EXPECT_EQ(grid->item(1, 3)->text(), "450");  // the duration, as the header says
  EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), "Duration");
  EXPECT_EQ(grid->columnWidth(1), 111);
  // In expert mode, where the grid shows, its last column is in view.
  w->resize(1200, 800);
  w->show();
  get<QCheckBox>("cbExpertmode")->setChecked(true);
  QCoreApplication::processEvents();
  EXPECT_LE(grid->columnViewportPosition(4) + 60, grid->viewport()->width());
  click("btNext");
  EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(Workbench, ClickingTheMemoTabWidensTheTextColumn) {
  w->show();
  openXml(writeTurns("talk.xml", 1));
  // Leaves the text column 100 pixels, so that the click has something to widen.
  get<QSplitter>("spMemo")->setSizes({get<QSplitter>("spMemo")->width() - 100, 100});
  auto* tabs = get<QTabWidget>("tcMain");
  // The signal is emitted directly because it stands for the click itself, which also counts when
  // the tab is already the current one.
  emit tabs->tabBar()->tabBarClicked(tabs->indexOf(get<QWidget>("tiMemo")));
  EXPECT_GE(get<QSplitter>("spMemo")->sizes().at(1),
            std::min(475, get<QSplitter>("spMemo")->width() - get<QSplitter>("spMemo")->handleWidth()));
}

// With a recording loaded, showing a turn plays it up to its stop point.
TEST_F(Workbench, ShowingATurnPlaysItWhenARecordingIsLoaded) {
  // The transcript names talk.wav beside it, which opening loads.
  testfiles::write(dir, "talk.wav",
                   wavfiles::riff({wavfiles::chunk("fmt ", wavfiles::fmt(1, 16000, 16)),
                                   wavfiles::chunk("data", QByteArray(640000, '\0'))}));
  // The gap between 15000 and 15800 keeps the two stop points apart: glued, turn 2 plays for 3800
  // ms; with its own end, 3000 ms.
  openXml(writeTranscript("talk.xml", {{0, 12000, "een"}, {12000, 15000, "twee"}, {15800, 17000, "drie"}}));
  ASSERT_TRUE(w->media().soundLoaded);
  w->showTurn(1);
  // The player counts 10,000 units to the millisecond.
  EXPECT_EQ(player.positie, 12000LL * 10000);
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  EXPECT_TRUE(get<QTimer>("deTimer")->isActive());
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), 3800);
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")->toPlainText().endsWith("Glued"));
  EXPECT_EQ(get<QToolButton>("btPlayStop")->property("look").toString(), "pausetoolbutton");
  EXPECT_EQ(get<QToolButton>("btReplay")->property("look").toString(), "refreshtoolbutton");

  // The timer stops the turn and steps back 1.5 s.
  player.positie = 15800LL * 10000;
  // Calling the handler directly spares the test a real wait of 3.8 seconds. The position set
  // above stands for the playback so far, and 15800 - 1500 = 14300.
  listening()->stopTimerFired();
  EXPECT_EQ(player.state(), IMediaPlayer::State::Stopped);
  EXPECT_EQ(player.positie, 14300LL * 10000);
  EXPECT_FALSE(get<QTimer>("deTimer")->isActive());
  EXPECT_EQ(get<QToolButton>("btPlayStop")->property("look").toString(), "playtoolbutton");

  get<QCheckBox>("cbGlueTurns")->setChecked(false);
  // The same turn has to be shown again for the timer to get its new interval.
  w->showCurrentTurn();
  EXPECT_EQ(get<QTimer>("deTimer")->interval(), 3000);
  EXPECT_TRUE(get<QPlainTextEdit>("meExpert")->toPlainText().endsWith("Original"));
}

TEST_F(Workbench, WithoutARecordingShowingATurnPlaysNothing) {
  openXml(writeTurns("talk.xml", 3));
  click("btNext");
  EXPECT_FALSE(player.calls.contains("play"));
  EXPECT_FALSE(get<QTimer>("deTimer")->isActive());
}
