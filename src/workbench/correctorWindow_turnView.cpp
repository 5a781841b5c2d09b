// The current turn on the Memo tab: the turn editor shows it; playback, the turn's times,
// the video bar and the footer follow.
#include "platform/mediaPlayer.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/correctorWindow.h"
#include "workbench/footer.h"
#include "workbench/listeningPanel.h"
#include "workbench/memoTab.h"
#include "workbench/recordingPanel.h"
#include "workbench/turnEditor.h"

namespace {
constexpr qint64 unitsPerMs = 10000;  // the player counts in 100 ns
}  // namespace

void CorrectorWindow::showTurn(int index) {
  session_->setCurrentTurn(index);
  showCurrentTurn();
}

void CorrectorWindow::showCurrentTurn() {
  turnEditor_->showCurrentTurn();
}

void CorrectorWindow::showTurnText() {
  turnEditor_->showTurnText();
}

void CorrectorWindow::storeTyping() {
  turnEditor_->storeTyping();
}

void CorrectorWindow::followTurnShown() {
  footer_->showTurnCount(session_->turnCount());
  const XmlTurn turn = session_->turn();
  if (turn.isNull()) {
    listening_->clearTurnTimes();
    return;
  }
  // The turn's own times, also where playing goes on to the next turn's start.
  listening_->showTurnTimes(turn.startTime(), turn.endTime());
  if (recording_->isLoaded()) {
    listening_->cueTurn();
    memoTab_->setVideoPosition(player.currentTime() / unitsPerMs);
    listening_->playTurn();
  }
}
