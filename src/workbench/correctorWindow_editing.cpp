// Editing commands of the turn view: the memo's keys and pop-up menu (make a sentence,
// speaker marks), the turn shift, the glue menu and the Restructure menu.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include "platform/dialogs.h"
#include "platform/mediaPlayer.h"
#include "restructure/glue.h"
#include "restructure/restructure.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "workbench/commandTable.h"
#include "workbench/correctorWindow.h"
#include "workbench/speakersPage.h"
#include "workbench/footer.h"

namespace {
bool isKleineLetter(QChar c) {
  return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
// Only a to z become capitals; é and the like stay as they are.
QChar hoofdletter(QChar c) {
  return isKleineLetter(c) ? QChar(c.unicode() - 32) : c;
}

void toonMenuBij(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& punt) { menu->popup(widget->mapToGlobal(punt)); });
}

// The memo's text := tekst, as one step of the memo's undo.
void zetMemoTekst(QPlainTextEdit* memo, const QString& tekst) {
  if (memo->toPlainText() == tekst) return;
  QTextCursor alles(memo->document());
  alles.beginEditBlock();
  alles.select(QTextCursor::Document);
  alles.insertText(tekst);
  alles.endEditBlock();
}

void zetCaret(QPlainTextEdit* memo, int positie) {
  QTextCursor cursor = memo->textCursor();
  const int einde = memo->document()->characterCount() - 1;
  cursor.setPosition(std::clamp(positie, 0, einde));
  memo->setTextCursor(cursor);
}
}  // namespace

void CorrectorWindow::buildEditingCommands() {
  // The speaker entries head the memo's menu, before the table's commands.
  QAction* eerste = pmTranscriptie->actions().value(0);
  pmTranscriptie->insertMenu(eerste, miVoegSprekerIn);
  miVoegSprekerInLeeg = new QAction(QStringLiteral("Add a speaker (Ctrl + Q)"), this);
  miVoegSprekerInLeeg->setObjectName(QStringLiteral("miVoegSprekerInLeeg"));
  pmTranscriptie->insertAction(eerste, miVoegSprekerInLeeg);
  connect(pmTranscriptie, &QMenu::aboutToShow, this, [this] {
    const bool leeg = miVoegSprekerIn->isEmpty();
    miVoegSprekerIn->menuAction()->setVisible(!leeg);
    miVoegSprekerInLeeg->setVisible(leeg);
  });
  toonMenuBij(meTranscriptie, pmTranscriptie);
  connectCommand(miVoegSprekerInLeeg, &CorrectorWindow::miVoegSprekerInClick);
  connectCommand(miVoegSprekerIn->menuAction(), &CorrectorWindow::miVoegSprekerInClick);
  connect(miVoegSprekerIn, &QMenu::triggered, this, [this](QAction* entry) {
    runCommand([this, entry] { insertSpeakerMark(entry->data().toString()); });
  });

  for (QWidget* drager : {static_cast<QWidget*>(laTurnNum), paNavigatie, static_cast<QWidget*>(tbVideo)})
    toonMenuBij(drager, pmGlue);

  connectCommand(btShiftLeft, &CorrectorWindow::btShiftLeftClick);
  connectCommand(btShiftRight, &CorrectorWindow::btShiftRightClick);

  miRestructureAlles = new QAction(QStringLiteral("Restructure"), this);
  miRestructureAlles->setObjectName(QStringLiteral("miRestructureAlles"));
  QAction* legeTurns = commandAction("miDeleteEmptyTurns");
  miRestructure->insertAction(legeTurns, miRestructureAlles);
  miRestructure->insertSeparator(legeTurns);
  connectCommand(miRestructureAlles, &CorrectorWindow::miRestructureClick);
  connectCommand(miRestructure->menuAction(), &CorrectorWindow::miRestructureClick);

  connect(tcMain, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index == tcMain->indexOf(speakersPage_)) speakersPage_->updateButtons();
  });
}

void CorrectorWindow::meTranscriptieKeyDown(QKeyEvent* toets) {
  // Letters typed plainly arrive as text; the commands are the letters with Ctrl (or Alt).
  const int k = toets->key();
  const bool commando = toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (commando) {
    const QKeySequence metCtrl(Qt::CTRL | Qt::Key(k));
    for (const Command& c : commandTable())
      if (c.memoKeys.contains(metCtrl)) {
        const auto run = c.run;
        runCommand([this, run] { run(*this); });
        return;
      }
  }
  // A modifier on its own is no key yet.
  const bool modifier = k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta ||
                        k == Qt::Key_AltGr;
  if (!modifier) session_->markEdited();
}


void CorrectorWindow::miMaakZinClick() {
  if (session_->turn().isNull()) return;
  storeTyping();  // the typing before is a step of its own
  const QString oud = meTranscriptie->toPlainText();
  const int c = meTranscriptie->textCursor().position() + 1;
  QString T = oud;
  T.replace(QLatin1String("  "), QLatin1String(" "));  // one pass: three blanks leave two
  T = trimText(T);
  const int i = nearestBlankLeftOnTie(T, c);
  // 1-based positions; those beyond the text are never read or written.
  const auto teken = [&T](int p) { return p >= 1 && p <= T.size() ? QString(T.at(p - 1)) : QString(); };
  QString ervoor;
  QString erna;
  if (i == 1) {
    erna = teken(1);
    if (!T.isEmpty()) T[0] = hoofdletter(T.at(0));
  } else {
    ervoor = teken(i - 1);
    erna = teken(i + 1);
    if (i + 1 <= T.size()) T[i] = hoofdletter(T.at(i));
    if (!QStringLiteral(".,!?").contains(T.at(i - 2))) T.insert(i - 1, QLatin1Char('.'));
    // Behind the full stop the blank begins the new line; without one it ends the old.
    T.insert(i, QLatin1Char('\n'));
  }
  zetMemoTekst(meTranscriptie, T);
  zetCaret(meTranscriptie, i);
  logExpert(QStringLiteral("[TURN: %1] Words made into a sentence.").arg(session_->currentTurn()));
  logExpert(QStringLiteral("The first word left of the insertion now ends with a full stop"));
  logExpert(QStringLiteral("The first word right of the insertion now begins with a capital"));
  logExpert(QStringLiteral("Character before: ") + ervoor + QStringLiteral(" Character after: ") + erna);
  logExpert(QString());
  zetCaret(meTranscriptie, i);
  if (T != oud) storeMemo(QStringLiteral("Make a sentence"), false);
}

void CorrectorWindow::miVoegSprekerInClick() {
  if (session_->turn().isNull()) return;
  storeTyping();
  QTextCursor cursor = meTranscriptie->textCursor();
  logExpert(QStringLiteral("SelStart: %1").arg(cursor.position()));
  cursor.clearSelection();
  // The memo keeps a line break as one character; it is stored as CR LF.
  cursor.insertText(QStringLiteral("\n[SPK=]\n"));
  meTranscriptie->setTextCursor(cursor);
  storeMemo(QStringLiteral("Insert speaker mark"), false);
}

void CorrectorWindow::insertSpeakerMark(const QString& sprekerTekst) {
  if (session_->turn().isNull()) return;
  storeTyping();
  const QString ingevoegd = QStringLiteral("\n[") + sprekerTekst + QStringLiteral("]\n");
  QTextCursor cursor = meTranscriptie->textCursor();
  cursor.clearSelection();
  const int p = cursor.position();
  const QString tekst = meTranscriptie->toPlainText();
  cursor.beginEditBlock();
  if (p < tekst.size() && isKleineLetter(tekst.at(p))) {
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(QString(hoofdletter(tekst.at(p))));
    cursor.setPosition(p);
  }
  cursor.insertText(ingevoegd);
  cursor.endEditBlock();
  meTranscriptie->setTextCursor(cursor);
  logExpert(QStringLiteral("[TURN: %1] Speaker inserted").arg(session_->currentTurn()));
  logExpert(ingevoegd);
  logExpert(QString());
  storeMemo(QStringLiteral("Insert speaker mark"), false);
}

void CorrectorWindow::btShiftLeftClick() {
  shiftTurn(-sbTimeShift->value());
}
void CorrectorWindow::btShiftRightClick() {
  shiftTurn(sbTimeShift->value());
}

void CorrectorWindow::shiftTurn(int s) {
  const int n = session_->turnCount();
  const int t = session_->currentTurn();
  if (t < 0 || t >= n) return;
  const XmlTurn turn = doc().dialogue().turn(t);
  const bool start = !rbRight->isChecked();
  const bool eind = !rbLeft->isChecked();
  // No limit is applied, but a time the document cannot hold stops before anything moves.
  const qint32 nieuwStart = msTo32(qint64(turn.startTime()) + (start ? s : 0));
  const qint32 nieuwEind = msTo32(qint64(turn.endTime()) + (eind ? s : 0));
  if (s == 0) return;
  const auto voor = TurnTimesStep::timesOf(doc(), t - 1, t + 1);
  auto na = voor;
  // The neighbours follow: no gap or overlap opens between them.
  for (TurnTimesStep::Times& x : na) {
    if (start && x.turn == t) x.start = nieuwStart;
    if (start && x.turn == t - 1) x.end = nieuwStart;
    if (eind && x.turn == t) x.end = nieuwEind;
    if (eind && x.turn == t + 1) x.start = nieuwEind;
  }
  session_->push(std::make_unique<TurnTimesStep>(
      *session_, QStringLiteral("Turn shift %1%2 ms").arg(s > 0 ? "+" : "").arg(s), t, voor, std::move(na)));
}

void CorrectorWindow::miGluePrevClick() {
  glue(glueWithPrevious);
}
void CorrectorWindow::miGlueNextClick() {
  glue(glueWithNext);
}

void CorrectorWindow::glue(int (*lijm)(TranscriptDocument&, int)) {
  if (session_->turn().isNull()) return;
  const int t = session_->currentTurn();
  // Turns named from 1, the earlier first.
  const int eerste = lijm == glueWithPrevious ? t : t + 1;
  bool gelijmd = false;
  session_->changeDocument(QStringLiteral("Glue turn %1 with %2").arg(eerste).arg(eerste + 1),
                           [&](TranscriptDocument& d, int& turn, QUndoCommand&) {
                             const int voor = d.dialogue().count();
                             turn = lijm(d, turn);
                             // At the first or last turn nothing is glued.
                             return gelijmd = d.dialogue().count() != voor;
                           });
  if (!gelijmd) showTurnText();
}

void CorrectorWindow::miRestructureClick() {
  if (!hasTranscript()) return;
  if (!dialogs.askYesNo(
          this, QStringLiteral("Trelisso"),
          QStringLiteral("Are you sure to take the following steps: Remove empty turns, Make a turn "
                         "per speaker and Combine all turns with the same speaker?")))
    return;
  restructure(QStringLiteral("Restructure"), [this](TranscriptDocument& d, int turn) {
    removeEmptyTurns(d, turn);
    splitTurnsAtSpeakers(d, speakersPage_->marks());
    glueTurnsOfOneSpeaker(d, turn);
    // The turn shown before, as far as the dialogue still reaches.
    return turnInside(d, turn);
  });
}

void CorrectorWindow::miDeleteEmptyTurnsClick() {
  restructure(commandAction("miDeleteEmptyTurns")->text(), [](TranscriptDocument& d, int turn) { return removeEmptyTurns(d, turn); });
}
void CorrectorWindow::miMakeTurnPerSpeakerClick() {
  restructure(commandAction("miMakeTurnPerSpeaker")->text(), [this](TranscriptDocument& d, int turn) {
    splitTurnsAtSpeakers(d, speakersPage_->marks());
    return turnInside(d, turn);
  });
}
void CorrectorWindow::miGlueSameSpeakersClick() {
  restructure(commandAction("miGlueSameSpeakers")->text(), [](TranscriptDocument& d, int turn) { return glueTurnsOfOneSpeaker(d, turn); });
}

void CorrectorWindow::restructure(const QString& naam, const std::function<int(TranscriptDocument&, int)>& stappen) {
  if (!hasTranscript()) return;
  try {
    session_->changeDocument(naam, [&](TranscriptDocument& d, int& turn, QUndoCommand&) {
      turn = stappen(d, turn);
      return true;
    });
  } catch (...) {
    // After an error (which puts the document back) the memo shows a turn of it again,
    // or the next write-back would go into another turn.
    footer_->showTurnCount(session_->turnCount());
    showCurrentTurn();
    throw;
  }
}
