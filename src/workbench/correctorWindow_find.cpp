// SPDX-License-Identifier: GPL-3.0-or-later
// Find across the turns and Go to a time: the bar above the memo and its commands.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "platform/mediaPlayer.h"
#include <QDir>
#include <QStandardPaths>

#include "common/errors.h"
#include "restructure/turnSearch.h"
#include "spelling/speller.h"
#include "workbench/correctorSettingsPage.h"
#include "transcript/doubtfulWords.h"
#include "transcript/turnWords.h"
#include "workbench/correctorWindow.h"
#include "workbench/findBar.h"
#include "workbench/footer.h"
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
    findBar_->say(tr("Not found: %1").arg(needle));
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
    findBar_->say(tr("Type a time as 83, 1:23 or 0:01:23.5"));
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

void CorrectorWindow::nextDoubtfulWord() {
  if (!hasTranscript()) return;
  storeTyping();
  const double threshold = turnEditor_->doubtThreshold();
  QPlainTextEdit* memo = turnEditor_->transcription();
  const int n = session_->turnCount();
  const int here = session_->currentTurn();
  const int caret = memo->textCursor().selectionEnd();
  // From the caret on through the turns, round to the turn's start.
  for (int step = 0; step <= n; ++step) {
    const int t = (here + step) % n;
    const XmlTurn turn = doc().dialogue().turn(t);
    QString shown = turn.transcription().utterance();
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const DoubtfulSpan& d : doubtfulSpans(shown, transcriptionWords(turn), threshold)) {
      if (step == 0 && d.start < caret) continue;
      if (t != here) showTurn(t);
      QTextCursor select = memo->textCursor();
      select.setPosition(int(d.start));
      select.setPosition(int(d.start + d.length), QTextCursor::KeepAnchor);
      memo->setTextCursor(select);
      footer_->showFileMessage(tr("Doubtful: \"%1\", score %2").arg(select.selectedText()).arg(d.probability, 0, 'f', 2));
      // Heard with a second before it and half a second after.
      if (recording_->isLoaded()) {
        const TurnWords words = transcriptionWords(turn);
        qint64 end = d.startMs;
        for (const TurnWord& w : words)
          if (w.startMs == d.startMs) end = w.endMs;
        listening_->playStretch(std::max<qint64>(turn.startTime(), d.startMs - 1000), end + 500);
      }
      return;
    }
  }
  footer_->showFileMessage(tr("No doubtful words below %1 %").arg(qRound(threshold * 100)));
}

void CorrectorWindow::chooseSpeller() {
  const QString chosen = settingsPage_->spellLanguage();
  const QString language = chosen.isEmpty() && hasTranscript() ? doc().dialogue().language() : chosen;
  const QString dictionary = language == QLatin1String("off") ? QString() : dictionaryFor(language);
  if (dictionary.isEmpty()) {
    speller_.reset();
  } else if (!speller_ || speller_->dictionary() != dictionary) {
    // The user's own words, one list for every language.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    try {
      speller_ = std::make_shared<Speller>(dictionary, QDir(folder).filePath(QStringLiteral("personal-words.txt")));
    } catch (const TrelissoError& e) {
      // A dictionary that cannot be read leaves the memo unchecked, not the transcript unopened.
      speller_.reset();
      footer_->showFileMessage(e.message());
    }
  }
  turnEditor_->setSpeller(speller_);
}
