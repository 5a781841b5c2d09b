// SPDX-License-Identifier: GPL-3.0-or-later
// Words the recognizer doubted: shaded in the memo by its score, and F4 to go to the next.
#include <QSpinBox>

#include "support/testFiles.h"
#include "support/wavFiles.h"
#include "workbench/workbenchFixture.h"

namespace {
constexpr qint64 E = 10000;  // media units per millisecond

class Doubtful : public Workbench {
 protected:
  // Two turns of heard words, scored as given (percent).
  void openScored() {
    using namespace wavfiles;
    testfiles::write(dir, "talk.wav", riff({chunk("fmt ", fmt(1, 16000, 16)), chunk("data", QByteArray(320000, '\0'))}));
    const QString path = writeTranscript("talk.xml", {{0, 4000, "een twee drie"}, {4000, 8000, "vier vijf"}});
    TranscriptDocument doc;
    doc.load(path);
    const struct {
      int turn;
      const char* text;
      int start, end, prob;
    } heard[] = {{0, "een", 100, 500, 95}, {0, "twee", 1600, 2000, 20}, {0, "drie", 2100, 2500, 45},
                 {1, "vier", 4100, 4500, 90}, {1, "vijf", 5600, 6000, 10}};
    for (const auto& h : heard) {
      const XmlWord w = doc.dialogue().turn(h.turn).recognition().word().add();
      w.setText(QString::fromLatin1(h.text));
      w.setStartMs(h.start);
      w.setEndMs(h.end);
      w.setProb(h.prob);
    }
    doc.save(path);
    openXml(path);
  }
  QStringList shaded() const {
    QStringList l;
    for (const QTextEdit::ExtraSelection& s : memo()->extraSelections()) l << s.cursor.selectedText();
    return l;
  }
};
}  // namespace

TEST_F(Doubtful, WordsBelowTheThresholdAreShadedTheLessSureTheDarker) {
  openScored();
  EXPECT_EQ(shaded(), QStringList({"twee", "drie"}));
  const auto marks = memo()->extraSelections();
  EXPECT_GT(marks.at(0).format.background().color().alpha(), marks.at(1).format.background().color().alpha());
  get<QSpinBox>("sbDoubt")->setValue(30);
  EXPECT_EQ(shaded(), QStringList({"twee"}));
  get<QSpinBox>("sbDoubt")->setValue(0);
  EXPECT_TRUE(shaded().isEmpty());
  // A word typed over is the corrector's, no longer doubtful.
  get<QSpinBox>("sbDoubt")->setValue(50);
  memo()->setPlainText("een twaalf drie");
  trigger("miNextTurn");
  trigger("miPrevTurn");
  EXPECT_EQ(shaded(), QStringList({"drie"}));
}

TEST_F(Doubtful, NextDoubtfulWordIsSelectedAndPlayedFromJustBefore) {
  openScored();
  trigger("miNextDoubtful");
  EXPECT_EQ(memo()->textCursor().selectedText(), "twee");
  EXPECT_EQ(player.positie, 600 * E);  // a second before it
  EXPECT_EQ(player.state(), IMediaPlayer::State::Playing);
  trigger("miNextDoubtful");
  EXPECT_EQ(memo()->textCursor().selectedText(), "drie");
  trigger("miNextDoubtful");
  EXPECT_EQ(w->session().currentTurn(), 1);
  EXPECT_EQ(memo()->textCursor().selectedText(), "vijf");
  EXPECT_EQ(player.positie, 4600 * E);
  trigger("miNextDoubtful");  // round to the first again
  EXPECT_EQ(w->session().currentTurn(), 0);
  EXPECT_EQ(memo()->textCursor().selectedText(), "twee");
  get<QSpinBox>("sbDoubt")->setValue(5);
  trigger("miNextDoubtful");
  EXPECT_EQ(label("laXMLfile"), "No doubtful words below 5 %");
}

// Turn times by hand while listening: the turn shift is at hand with a sound recording,
// and keys move the start or the end one step, the neighbour following.
TEST_F(Doubtful, TurnEdgesMoveByKeysWithARecording) {
  openScored();
  EXPECT_FALSE(w->settings().expertMode);
  EXPECT_FALSE(get<QWidget>("gbTurnShift")->isHidden());
  get<QSpinBox>("sbTimeShift")->setValue(250);
  const auto times = [this] {
    QStringList l;
    for (int i = 0; i < 2; ++i) {
      const XmlTurn t = w->session().document().dialogue().turn(i);
      l << QStringLiteral("%1-%2").arg(t.startTime()).arg(t.endTime());
    }
    return l;
  };
  w->showTurn(1);
  trigger("miStartEarlier");
  EXPECT_EQ(times(), QStringList({"0-3750", "3750-8000"}));
  trigger("miEndLater");
  EXPECT_EQ(times(), QStringList({"0-3750", "3750-8250"}));
  w->showTurn(0);
  trigger("miEndEarlier");
  EXPECT_EQ(times(), QStringList({"0-3500", "3500-8250"}));
  trigger("miUndo");
  EXPECT_EQ(times(), QStringList({"0-3750", "3750-8250"}));
  EXPECT_EQ(label("laEndtijd"), "00:00:03,750");
}
