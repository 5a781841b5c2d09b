// SPDX-License-Identifier: GPL-3.0-or-later
// The current turn on the Memo tab: the turn editor shows it; playback, the turn's times,
// the video bar and the footer follow.
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>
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

namespace {
// Per transcript, by its full path; the key stays short and free of separators.
QString lastTurnKey(const QString& transcript) {
  const QByteArray path = QFileInfo(transcript).absoluteFilePath().toUtf8();
  return QStringLiteral("lastTurn/") +
         QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}
}  // namespace

int CorrectorWindow::lastTurnOf(const QString& transcript) const {
  const int turn = QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso")).value(lastTurnKey(transcript), 0).toInt();
  return turn >= 0 && turn < session_->turnCount() ? turn : 0;
}

void CorrectorWindow::forgetLastTurn(const QString& transcript) {
  QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso")).remove(lastTurnKey(transcript));
}

void CorrectorWindow::followTurnShown() {
  footer_->showTurnCount(session_->turnCount());
  const XmlTurn turn = session_->turn();
  if (turn.isNull()) {
    listening_->clearTurnTimes();
    return;
  }
  // The transcript opens here next time.
  QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"))
      .setValue(lastTurnKey(session_->fileName()), session_->currentTurn());
  // The turn's own times, also where playing goes on to the next turn's start.
  listening_->showTurnTimes(turn.startTime(), turn.endTime());
  if (recording_->isLoaded()) {
    listening_->cueTurn();
    memoTab_->setVideoPosition(player.currentTime() / unitsPerMs);
    listening_->playTurn();
  }
}
