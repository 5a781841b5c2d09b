// Find across the turns and Go to a time: the bar above the memo and its commands.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/mediaPlayer.h"
#include "restructure/turnSearch.h"
#include "workbench/correctorWindow.h"
#include "workbench/findBar.h"
#include "workbench/listeningPanel.h"
#include "workbench/recordingPanel.h"
#include "workbench/turnEditor.h"

namespace {
// The memo shows a stored "\r\n" as one line break: positions differ by one per break.
qsizetype memoPosition(const QString& stored, qsizetype position) {
  qsizetype memo = 0;
  for (qsizetype i = 0; i < position && i < stored.size(); ++i)
    if (!(stored.at(i) == QLatin1Char('\r') && i + 1 < stored.size() && stored.at(i + 1) == QLatin1Char('\n'))) ++memo;
  return memo;
}
qsizetype storedPosition(const QString& stored, qsizetype memo) {
  qsizetype i = 0;
  for (qsizetype m = 0; m < memo && i < stored.size(); ++m, ++i)
    if (stored.at(i) == QLatin1Char('\r') && i + 1 < stored.size() && stored.at(i + 1) == QLatin1Char('\n')) ++i;
  return i;
}
}  // namespace

void CorrectorWindow::buildFindBar() {
  findBar_ = new FindBar;
  turnEditor_->insertAboveTranscription(findBar_);
  connect(findBar_, &FindBar::findAsked, this, [this](bool backward) { runCommand([=, this] { findNext(backward); }); });
  connect(findBar_, &FindBar::goToAsked, this,
          [this](const QString& time) { runCommand([=, this] { goToTime(time); }); });
  connect(findBar_, &FindBar::closed, this, [this] { turnEditor_->transcription()->setFocus(); });
}

void CorrectorWindow::miFindClick() {
  if (hasTranscript()) findBar_->showFind();
}

void CorrectorWindow::miGoToTimeClick() {
  if (hasTranscript()) findBar_->showGoTo();
}

void CorrectorWindow::findNext(bool backward) {
  if (!hasTranscript()) return;
  const QString needle = findBar_->needle();
  if (needle.isEmpty()) {
    findBar_->showFind();
    return;
  }
  storeTyping();
  QPlainTextEdit* memo = turnEditor_->transcription();
  // The memo shows the stored text from here on, so places in both agree.
  const QString shown = session_->turn().transcription().utterance();
  if (storedPosition(shown, memo->toPlainText().size()) != shown.size() ||
      memoPosition(shown, shown.size()) != memo->toPlainText().size())
    showTurnText();
  const QTextCursor caret = memo->textCursor();
  // Forward from the selection's start (a found word is passed), or from the caret on.
  const qsizetype at = storedPosition(shown, caret.selectionStart());
  const TextPlace from{session_->currentTurn(), backward ? at : (caret.hasSelection() ? at : at - 1)};
  const std::optional<TextPlace> found = findText(doc(), needle, from, backward);
  if (!found) {
    findBar_->say(QStringLiteral("Not found: %1").arg(needle));
    return;
  }
  findBar_->say(QString());
  if (found->turn != session_->currentTurn()) showTurn(found->turn);
  const QString text = session_->turn().transcription().utterance();
  QTextCursor select = memo->textCursor();
  select.setPosition(int(memoPosition(text, found->position)));
  select.setPosition(int(memoPosition(text, found->position + needle.size())), QTextCursor::KeepAnchor);
  memo->setTextCursor(select);
  memo->ensureCursorVisible();
}

void CorrectorWindow::goToTime(const QString& time) {
  if (!hasTranscript()) return;
  const std::optional<qint64> ms = clockTimeToMs(time);
  if (!ms) {
    findBar_->say(QStringLiteral("Type a time as 83, 1:23 or 0:01:23.5"));
    return;
  }
  findBar_->say(QString());
  const int turn = turnAtTime(doc(), *ms);
  if (turn < 0) return;
  showTurn(turn);
  // Playing goes on from the time asked for, within its turn.
  if (recording_->isLoaded()) listening_->playStretch(*ms, -1);
  turnEditor_->transcription()->setFocus();
}
