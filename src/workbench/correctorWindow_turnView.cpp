// The current turn on the Memo tab: showing it, writing the edited text back, and the
// four navigation buttons.
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "platform/mediaPlayer.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "workbench/correctorWindow.h"
#include "workbench/recordingPanel.h"
#include "workbench/listeningPanel.h"
#include "workbench/footer.h"
#include "workbench/correctorSettingsPage.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns

// The memo shows line breaks as the editor keeps them; the document stores CR LF.
QString alsMemoTekst(QString tekst) {
  tekst.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return tekst;
}

QTableWidgetItem* cel(const QString& tekst) {
  return new QTableWidgetItem(tekst);
}
}  // namespace

void CorrectorWindow::showCurrentTurn() {
  const int n = doc().dialogue().count();
  if (n <= 0) {
    // A dialogue without turns: nothing to show or to move through.
    session_->setCurrentTurn(-1);
    sgWoorden->setRowCount(0);
    meTranscriptie->clear();
    meHerkenning->clear();
    meTranscriptie->setReadOnly(true);
    laSpreker->clear();
    listening_->clearTurnTimes();
    laTurnNum->setText(QStringLiteral("0"));
    paNavigatie->setEnabled(false);
    footer_->showTurnCount(session_->turnCount());
    return;
  }
  session_->setCurrentTurn(session_->currentTurn());
  ++turnVisit_;
  meTranscriptie->setReadOnly(false);
  paNavigatie->setEnabled(true);

  const XmlWordList woorden = session_->turn().recognition().word();
  const int aantal = woorden.count();
  sgWoorden->setRowCount(aantal);
  for (int i = 0; i < aantal; ++i) {
    const XmlWord woord = woorden.item(i);
    sgWoorden->setItem(i, 0, cel(QString::number(i + 1)));
    sgWoorden->setItem(i, 1, cel(woord.text()));
    sgWoorden->setItem(i, 2, cel(QString::number(woord.startMs())));
    sgWoorden->setItem(i, 3, cel(QString::number(qint64(woord.endMs()) - woord.startMs())));
    sgWoorden->setItem(i, 4, cel(QString()));
  }
  showTurnText();
}

void CorrectorWindow::showTurnText() {
  const XmlTurn turn = session_->turn();
  if (turn.isNull()) return;
  meTranscriptie->setPlainText(alsMemoTekst(turn.transcription().utterance()));
  memoShown_ = memoAsTurnText();
  turnTidied_ = false;
  meHerkenning->setPlainText(alsMemoTekst(turn.recognition().utterance()));
  laSpreker->setText(turn.speakerId());
  const int n = doc().dialogue().count();
  const bool volgende = settingsPage_->glueTurns() && session_->currentTurn() < n - 1;
  listening_->showTurnTimes(turn.startTime(),
                            volgende ? doc().dialogue().turn(session_->currentTurn() + 1).startTime() : turn.endTime());
  laTurnNum->setText(QString::number(session_->currentTurn() + 1));

  if (recording_->isLoaded()) {
    listening_->cueTurn();
    tbVideo->setValue(int(player.currentTime() / eenhedenPerMs));
    listening_->playTurn();
  }
  footer_->showTurnCount(session_->turnCount());
}

void CorrectorWindow::storeTyping() {
  storeMemo(QString(), true);
}

QString CorrectorWindow::memoAsTurnText() const {
  QString tekst = meTranscriptie->toPlainText();
  // What Ctrl+Q and Ctrl+S may leave in the memo is never stored.
  tekst.replace(QChar(17), QLatin1Char(' '));
  tekst.replace(QChar(19), QLatin1Char(' '));
  while (tekst.contains(QLatin1String("  "))) tekst.replace(QLatin1String("  "), QLatin1String(" "));
  tekst = trimText(tekst);
  tekst.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return tekst;
}

// Each navigation button stores the memo, moves by its own rule among the n turns
// (n > 0) and shows the new turn.
void CorrectorWindow::stepTurn(int (*stap)(int huidig, int n)) {
  const int n = doc().dialogue().count();
  if (n <= 0) return;
  storeTyping();
  session_->setCurrentTurn(stap(session_->currentTurn(), n));
  showCurrentTurn();
}

// Back and forward wrap around; ten back wraps too; ten forward stops at the last turn.
void CorrectorWindow::btPrevClick() {
  stepTurn([](int huidig, int n) { return huidig - 1 < 0 ? n - 1 : huidig - 1; });
}
void CorrectorWindow::btNextClick() {
  stepTurn([](int huidig, int n) { return (huidig + 1) % n; });
}
void CorrectorWindow::btPrev10Click() {
  stepTurn([](int huidig, int n) { return ((huidig - 10) % n + n) % n; });
}
void CorrectorWindow::btNext10Click() {
  stepTurn([](int huidig, int n) { return std::min(huidig + 10, n - 1); });
}

void CorrectorWindow::tiMemoClick() {
  const QList<int> maten = spMemo->sizes();
  if (maten.size() == 2 && maten[1] < 475) setColumnWidth(paRechts, 475);
}

void CorrectorWindow::showTurn(int index) {
  session_->setCurrentTurn(index);
  showCurrentTurn();
}
