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
#include "workbench/mainTrelisso.h"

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

void TformTrelisso::toonTurn() {
  const int n = cxml->deDialoog.count();
  if (n <= 0) {
    // A dialogue without turns: nothing to show or to move through.
    currentTurn_ = -1;
    sgWoorden->setRowCount(0);
    meTranscriptie->clear();
    meHerkenning->clear();
    meTranscriptie->setReadOnly(true);
    for (QLabel* label : {laSpreker, laStarttijd, laEndtijd}) label->clear();
    laTurnNum->setText(QStringLiteral("0"));
    paNavigatie->setEnabled(false);
    laNofT->setText(QStringLiteral("Number of turns is: %1").arg(cxml->turnCount()));
    return;
  }
  currentTurn_ = std::clamp(currentTurn_, 0, n - 1);
  ++turnVisit_;
  meTranscriptie->setReadOnly(false);
  paNavigatie->setEnabled(true);

  const IXMLWordList woorden = currentTurnHandle().recognition().word();
  const int aantal = woorden.count();
  sgWoorden->setRowCount(aantal);
  for (int i = 0; i < aantal; ++i) {
    const IXMLWord woord = woorden.item(i);
    sgWoorden->setItem(i, 0, cel(QString::number(i + 1)));
    sgWoorden->setItem(i, 1, cel(woord.text()));
    sgWoorden->setItem(i, 2, cel(QString::number(woord.startMs())));
    sgWoorden->setItem(i, 3, cel(QString::number(qint64(woord.endMs()) - woord.startMs())));
    sgWoorden->setItem(i, 4, cel(QString()));
  }
  toonTurnTekst();
}

void TformTrelisso::toonTurnTekst() {
  const IXMLTurn turn = currentTurnHandle();
  if (turn.isNull()) return;
  meTranscriptie->setPlainText(alsMemoTekst(turn.transcription().utterance()));
  memoShown_ = memoAsTurnText();
  turnTidied_ = false;
  meHerkenning->setPlainText(alsMemoTekst(turn.recognition().utterance()));
  laSpreker->setText(turn.speakerId());
  laStarttijd->setText(msNaarTijdcode(turn.startTime()));
  const int n = cxml->deDialoog.count();
  const bool volgende = cbGlueTurns->isChecked() && currentTurn_ < n - 1;
  laEndtijd->setText(
      msNaarTijdcode(volgende ? cxml->deDialoog.turn(currentTurn_ + 1).startTime() : turn.endTime()));
  laTurnNum->setText(QString::number(currentTurn_ + 1));

  if (media_.wavGeladen || media_.videoGeladen) {
    deTimer->stop();
    const std::pair<QToolButton*, const char*> knoppen[] = {{btPlayStop, "stoptoolbutton"},
                                                            {btReplay, "refreshtoolbutton"},
                                                            {btFF, "forwardtoolbutton"},
                                                            {btFB, "rewindtoolbutton"}};
    for (const auto& [knop, stijl] : knoppen) {
      knop->setEnabled(true);
      setButtonLook(knop, QLatin1String(stijl));
    }
    player.setCurrentTime(qint64(turn.startTime()) * eenhedenPerMs);
    meTranscriptie->setFocus();
    tbVideo->setValue(int(player.currentTime() / eenhedenPerMs));
    tbSoundPosition->setValue(0);
    speelTurn();
  }
  laNofT->setText(QStringLiteral("Number of turns is: %1").arg(cxml->turnCount()));
}

void TformTrelisso::bewaarTurnTekst() {
  storeMemo(QString(), true);
}

QString TformTrelisso::memoAsTurnText() const {
  QString tekst = meTranscriptie->toPlainText();
  // What Ctrl+Q and Ctrl+S may leave in the memo is never stored.
  tekst.replace(QChar(17), QLatin1Char(' '));
  tekst.replace(QChar(19), QLatin1Char(' '));
  while (tekst.contains(QLatin1String("  "))) tekst.replace(QLatin1String("  "), QLatin1String(" "));
  tekst = trimTekst(tekst);
  tekst.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return tekst;
}

// Each navigation button stores the memo, moves by its own rule among the n turns
// (n > 0) and shows the new turn.
void TformTrelisso::stepTurn(int (*stap)(int huidig, int n)) {
  const int n = cxml->deDialoog.count();
  if (n <= 0) return;
  bewaarTurnTekst();
  currentTurn_ = stap(currentTurn_, n);
  toonTurn();
}

// Back and forward wrap around; ten back wraps too; ten forward stops at the last turn.
void TformTrelisso::btPrevClick() {
  stepTurn([](int huidig, int n) { return huidig - 1 < 0 ? n - 1 : huidig - 1; });
}
void TformTrelisso::btNextClick() {
  stepTurn([](int huidig, int n) { return (huidig + 1) % n; });
}
void TformTrelisso::btPrev10Click() {
  stepTurn([](int huidig, int n) { return ((huidig - 10) % n + n) % n; });
}
void TformTrelisso::btNext10Click() {
  stepTurn([](int huidig, int n) { return std::min(huidig + 10, n - 1); });
}

void TformTrelisso::tiMemoClick() {
  const QList<int> maten = spMemo->sizes();
  if (maten.size() == 2 && maten[1] < 475) setColumnWidth(paRechts, 475);
}

void TformTrelisso::showTurn(int index) {
  currentTurn_ = index;
  toonTurn();
}
