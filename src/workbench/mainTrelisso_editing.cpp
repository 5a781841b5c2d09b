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
#include "workbench/mainTrelisso.h"

namespace {
// The bounds are the plain Latin letters, because hoofdletter subtracts a fixed 32, which turns a
// small letter into its capital just in this range: a is 97 and A is 65.
bool isKleineLetter(QChar c) {
  return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
// Only a to z become capitals; é and the like stay as they are.
QChar hoofdletter(QChar c) {
  return isKleineLetter(c) ? QChar(c.unicode() - 32) : c;
}

// The CustomContextMenu policy makes the widget send a signal instead of opening a menu of its
// own, so the memo's built-in edit menu gives way to this one. The signal carries a point in the
// widget's own coordinates, hence the mapping to the screen. With the menu as context object, the
// connection ends when the menu is destroyed.
void toonMenuBij(QWidget* widget, QMenu* menu) {
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                   [widget, menu](const QPoint& punt) { menu->popup(widget->mapToGlobal(punt)); });
}

// The memo's text := tekst, as one step of the memo's undo.
void zetMemoTekst(QPlainTextEdit* memo, const QString& tekst) {
  // Equal text leaves the caret and the undo history alone; replacing it would add an undo step
  // that changes nothing.
  if (memo->toPlainText() == tekst) return;
  // Editing through a cursor keeps the memo's undo history, which setPlainText would clear. The
  // insertion replaces the selected whole, and the edit block joins removal and insertion.
  QTextCursor alles(memo->document());
  alles.beginEditBlock();
  alles.select(QTextCursor::Document);
  alles.insertText(tekst);
  alles.endEditBlock();
}

void zetCaret(QPlainTextEdit* memo, int positie) {
  QTextCursor cursor = memo->textCursor();
  // The character count includes the closing paragraph mark, so the last caret position is one
  // less: "abc" counts 4 and the caret may stand at 0 to 3. A position outside that range is
  // clamped, since setPosition would refuse it and leave the cursor where it was.
  const int einde = memo->document()->characterCount() - 1;
  cursor.setPosition(std::clamp(positie, 0, einde));
  memo->setTextCursor(cursor);
}
}  // namespace

// The speaker and Restructure menus, the buttons and the speaker table must exist before this
// runs: they are hung into menus and connected here, not created.
void TformTrelisso::buildEditingCommands() {
  pmTranscriptie = new QMenu(meTranscriptie);
  pmTranscriptie->setObjectName(QStringLiteral("pmTranscriptie"));
  pmTranscriptie->addMenu(miVoegSprekerIn);
  miVoegSprekerInLeeg = pmTranscriptie->addAction(QStringLiteral("Add a speaker (Ctrl + Q)"));
  miVoegSprekerInLeeg->setObjectName(QStringLiteral("miVoegSprekerInLeeg"));
  miMaakZin = pmTranscriptie->addAction(QStringLiteral("Make a sentence (Ctrl + S)"));
  miMaakZin->setObjectName(QStringLiteral("miMaakZin"));
  // A doubled ampersand shows as one; a single one would mark a shortcut letter.
  miZoekVervang = pmTranscriptie->addAction(QStringLiteral("Search && Replace (Ctrl + F)"));
  miZoekVervang->setObjectName(QStringLiteral("miZoekVervang"));
  // Decided at each opening, because the speaker menu may have been filled or emptied since.
  // Exactly one of the two entries shows: the submenu when it has speakers to choose from, else
  // the plain entry that inserts an empty mark.
  connect(pmTranscriptie, &QMenu::aboutToShow, this, [this] {
    const bool leeg = miVoegSprekerIn->isEmpty();
    miVoegSprekerIn->menuAction()->setVisible(!leeg);
    miVoegSprekerInLeeg->setVisible(leeg);
  });
  toonMenuBij(meTranscriptie, pmTranscriptie);
  connectCommand(miVoegSprekerInLeeg, &TformTrelisso::miVoegSprekerInClick);
  connectCommand(miVoegSprekerIn->menuAction(), &TformTrelisso::miVoegSprekerInClick);
  // One connection on the menu serves whichever speakers it holds at the time; the chosen entry
  // carries the text for between the brackets in its data.
  connect(miVoegSprekerIn, &QMenu::triggered, this, [this](QAction* entry) {
    runCommand([this, entry] { voegSprekerMerkIn(entry->data().toString()); });
  });
  connectCommand(miMaakZin, &TformTrelisso::miMaakZinClick);
  connectCommand(miZoekVervang, &TformTrelisso::miZoekVervangClick);

  pmGlue = new QMenu(this);
  pmGlue->setObjectName(QStringLiteral("pmGlue"));
  miGluePrev = pmGlue->addAction(QStringLiteral("Glue turn with prev one"));
  miGluePrev->setObjectName(QStringLiteral("miGluePrev"));
  miGlueNext = pmGlue->addAction(QStringLiteral("Glue turn with next one"));
  miGlueNext->setObjectName(QStringLiteral("miGlueNext"));
  for (QWidget* drager : {static_cast<QWidget*>(laTurnNum), paNavigatie, static_cast<QWidget*>(tbVideo)})
    toonMenuBij(drager, pmGlue);
  connectCommand(miGluePrev, &TformTrelisso::miGluePrevClick);
  connectCommand(miGlueNext, &TformTrelisso::miGlueNextClick);

  connectCommand(btShiftLeft, &TformTrelisso::btShiftLeftClick);
  connectCommand(btShiftRight, &TformTrelisso::btShiftRightClick);

  miRestructureAlles = new QAction(QStringLiteral("Restructure"), this);
  miRestructureAlles->setObjectName(QStringLiteral("miRestructureAlles"));
  // Both insertions go before miDeleteEmptyTurns, so the order becomes the whole restructuring, a
  // separator, then the single steps.
  miRestructure->insertAction(miDeleteEmptyTurns, miRestructureAlles);
  miRestructure->insertSeparator(miDeleteEmptyTurns);
  connectCommand(miRestructureAlles, &TformTrelisso::miRestructureClick);
  connectCommand(miRestructure->menuAction(), &TformTrelisso::miRestructureClick);
  connectCommand(miDeleteEmptyTurns, &TformTrelisso::miDeleteEmptyTurnsClick);
  connectCommand(miMakeTurnPerSpeaker, &TformTrelisso::miMakeTurnPerSpeakerClick);
  connectCommand(miGlueSameSpeakers, &TformTrelisso::miGlueSameSpeakersClick);

  connectCommand(btSpkNieuw, &TformTrelisso::btSpkNieuwClick);
  connectCommand(btSpkDelete, &TformTrelisso::btSpkDeleteClick);
  connectCommand(btSaveAllSpeakers, &TformTrelisso::btSaveAllSpeakersClick);
  connect(sgSprekers, &QTableWidget::cellClicked, this,
          [this](int rij, int) { runCommand([this, rij] { sgSprekersCellClick(rij); }); });
  // This signal also comes for a click on the tab that is already in front, when the current tab
  // does not change.
  connect(tcMain, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index == tcMain->indexOf(tiSprekers)) tiSprekersClick();
  });
}

void TformTrelisso::meTranscriptieKeyDown(QKeyEvent* toets) {
  // Letters typed plainly arrive as text; the commands are the letters with Ctrl (or Alt).
  const int k = toets->key();
  const bool commando = toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (commando && (k == Qt::Key_Q || k == Qt::Key_P)) {
    runCommand([this] { playOrStop(); });
  } else if (commando && k == Qt::Key_F) {
    runCommand([this] { miZoekVervangClick(); });
  } else if (commando && k == Qt::Key_S) {
    runCommand([this] { miMaakZinClick(); });
  } else {
    // A modifier on its own is no key yet.
    const bool modifier = k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt ||
                          k == Qt::Key_Meta || k == Qt::Key_AltGr;
    // The command branches leave the modified mark alone; miMaakZinClick, for one, sets it itself
    // and just when the text has changed.
    if (!modifier) setModified(true);
  }
}

void TformTrelisso::playOrStop() {
  switch (player.state()) {
    case IMediaPlayer::State::Playing:
      stopSpelen();
      break;
    case IMediaPlayer::State::Stopped:
      speelTurn();
      break;
    case IMediaPlayer::State::Unavailable:
      break;
  }
}

// Splits the memo's text at a blank near the caret: the word before it gets a full stop unless it
// has a mark, the word after it a capital, and a line break goes between. The result is worked out
// in T and put into the memo in one go.
void TformTrelisso::miMaakZinClick() {
  if (currentTurnHandle().isNull()) return;
  bewaarTurnTekst();  // the typing before is a step of its own
  const QString oud = meTranscriptie->toPlainText();
  const int c = meTranscriptie->textCursor().position() + 1;
  QString T = oud;
  T.replace(QLatin1String("  "), QLatin1String(" "));  // one pass: three blanks leave two
  T = trimTekst(T);
  const int i = nearestBlankLeftOnTie(T, c);
  // 1-based positions; those beyond the text are never read or written.
  const auto teken = [&T](int p) { return p >= 1 && p <= T.size() ? QString(T.at(p - 1)) : QString(); };
  QString ervoor;
  QString erna;
  // Position 1 means there is no word before to close, so the text just gets a capital at its
  // start. This branch also keeps the index i - 2 below from going negative.
  if (i == 1) {
    erna = teken(1);
    if (!T.isEmpty()) T[0] = hoofdletter(T.at(0));
  } else {
    ervoor = teken(i - 1);
    erna = teken(i + 1);
    // The capital comes before the insertions, which would shift the letter away from index i. For
    // "ik ga hij komt" with i = 6, index 6 is the h. The stop goes in at 5 and the break at 6,
    // giving "ik ga.", a break, then " Hij komt". For "ik ga, hij komt" i is 7, no stop is added,
    // and the blank stays behind the comma.
    if (i + 1 <= T.size()) T[i] = hoofdletter(T.at(i));
    if (!QStringLiteral(".,!?").contains(T.at(i - 2))) T.insert(i - 1, QLatin1Char('.'));
    // Behind the full stop the blank begins the new line; without one it ends the old.
    T.insert(i, QLatin1Char('\n'));
  }
  zetMemoTekst(meTranscriptie, T);
  // Replacing the text moves the caret. Position i is the end of the first line in both cases,
  // just before the new break.
  zetCaret(meTranscriptie, i);
  logExpert(QStringLiteral("[TURN: %1] Rij woorden gesplitst in een zin.").arg(currentTurn_));
  logExpert(QStringLiteral("Eerste woord links van de invoeging eindigt nu  met een punt"));
  logExpert(QStringLiteral("Eerste woord recht  van de invoeging begint nu met een hoofdletter"));
  logExpert(QStringLiteral("Karakter ervoor: ") + ervoor + QStringLiteral(" Karakter erna: ") + erna);
  logExpert(QString());
  zetCaret(meTranscriptie, i);
  // Compared with the memo as it was, so removing a double blank also counts as a change, while a
  // sentence that was already in order gives no undo step.
  if (T != oud) {
    storeMemo(QStringLiteral("Make a sentence"), false);
    setModified(true);
  }
}

void TformTrelisso::miVoegSprekerInClick() {
  if (currentTurnHandle().isNull()) return;
  bewaarTurnTekst();
  QTextCursor cursor = meTranscriptie->textCursor();
  logExpert(QStringLiteral("SelStart: %1").arg(cursor.position()));
  // Without this, the insertion would replace the selected words; now they stay and the mark goes
  // in at the caret.
  cursor.clearSelection();
  // The memo keeps a line break as one character; it is stored as CR LF.
  cursor.insertText(QStringLiteral("\n[SPK=]\n"));
  meTranscriptie->setTextCursor(cursor);
  storeMemo(QStringLiteral("Insert speaker mark"), false);
  setModified(true);
}

// Puts the mark on a line of its own at the caret and gives the text behind it a capital. Both
// edits share one edit block, so the memo undoes them together.
void TformTrelisso::voegSprekerMerkIn(const QString& sprekerTekst) {
  if (currentTurnHandle().isNull()) return;
  bewaarTurnTekst();
  const QString ingevoegd = QStringLiteral("\n[") + sprekerTekst + QStringLiteral("]\n");
  QTextCursor cursor = meTranscriptie->textCursor();
  cursor.clearSelection();
  const int p = cursor.position();
  const QString tekst = meTranscriptie->toPlainText();
  cursor.beginEditBlock();
  // At the end of the text there is no letter to raise, and the size test keeps the lookup inside
  // the text.
  if (p < tekst.size() && isKleineLetter(tekst.at(p))) {
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(QString(hoofdletter(tekst.at(p))));
    // Writing the capital left the cursor behind it. Without going back to p, the mark would
    // separate the first letter from its word.
    cursor.setPosition(p);
  }
  cursor.insertText(ingevoegd);
  cursor.endEditBlock();
  meTranscriptie->setTextCursor(cursor);
  logExpert(QStringLiteral("[TURN: %1] Speaker inserted").arg(currentTurn_));
  logExpert(ingevoegd);
  logExpert(QString());
  storeMemo(QStringLiteral("Insert speaker mark"), false);
  setModified(true);
}

void TformTrelisso::btShiftLeftClick() {
  shiftTurn(-sbTimeShift->value());
}
void TformTrelisso::btShiftRightClick() {
  shiftTurn(sbTimeShift->value());
}

// Moves the current turn's start, end or both by s milliseconds, and its neighbours' borders
// along. With neither side button checked, a turn of 2000 to 5000 shifted by 250 becomes 2250 to
// 5250; the turn before then ends at 2250 and the one after starts at 5250.
void TformTrelisso::shiftTurn(int s) {
  const int n = cxml->deDialoog.isNull() ? 0 : cxml->deDialoog.count();
  const int t = currentTurn_;
  if (t < 0 || t >= n) return;
  const IXMLTurn turn = cxml->deDialoog.turn(t);
  // The left button means the start alone and the right one the end alone, so each test asks
  // whether the other side was chosen.
  const bool start = !rbRight->isChecked();
  const bool eind = !rbLeft->isChecked();
  // No limit is applied, but a time the document cannot hold stops before anything moves.
  const qint32 nieuwStart = msTo32(qint64(turn.startTime()) + (start ? s : 0));
  const qint32 nieuwEind = msTo32(qint64(turn.endTime()) + (eind ? s : 0));
  // Taken before the first write, because the undo step needs the old times of the neighbours too.
  auto voor = TurnTimesStep::timesOf(*cxml, t - 1, t + 1);
  if (start) {
    turn.setStartTime(nieuwStart);
    // The neighbour's border is set to the new time, not shifted by s, so a gap or overlap between
    // the two turns disappears.
    if (t > 0) cxml->deDialoog.turn(t - 1).setEndTime(nieuwStart);
  }
  if (eind) {
    turn.setEndTime(nieuwEind);
    if (t < n - 1) cxml->deDialoog.turn(t + 1).setStartTime(nieuwEind);
  }
  laStarttijd->setText(msNaarTijdcode(turn.startTime()));
  laEndtijd->setText(msNaarTijdcode(turn.endTime()));
  if (s != 0) {
    pushStep(new TurnTimesStep(*cxml, stepShower(),
                               QStringLiteral("Turn shift %1%2 ms").arg(s > 0 ? "+" : "").arg(s), t,
                               std::move(voor), TurnTimesStep::timesOf(*cxml, t - 1, t + 1)));
    setModified(true);
  }
}

void TformTrelisso::miGluePrevClick() {
  glue(GlueWithPrev);
}
void TformTrelisso::miGlueNextClick() {
  glue(GlueWithNext);
}

// The typed text is written back first, so that the gluing works on what the memo shows. The
// function passed in does the gluing and returns the turn to show next.
void TformTrelisso::glue(int (*lijm)(TCXMLfile&, int)) {
  if (currentTurnHandle().isNull()) return;
  bewaarTurnTekst();
  const int voor = cxml->deDialoog.count();
  const int t = currentTurn_;
  // Turns named from 1, the earlier first.
  const int eerste = lijm == GlueWithPrev ? t : t + 1;
  changeDocument(QStringLiteral("Glue turn %1 with %2").arg(eerste).arg(eerste + 1), [&](QUndoCommand&) {
    currentTurn_ = lijm(*cxml, currentTurn_);
    // At the first or last turn nothing is glued.
    return cxml->deDialoog.count() != voor;
  });
  if (cxml->deDialoog.count() != voor) setModified(true);
  toonTurnTekst();
}

void TformTrelisso::miRestructureClick() {
  if (!hasTranscript()) return;
  if (!dialogs.askYesNo(
          this, QStringLiteral("Trelisso"),
          QStringLiteral("Are you sure to take the following steps: Remove empty turns, Make a turn "
                         "per speaker and Combine all turns with the same speaker?")))
    return;
  restructure(QStringLiteral("Restructure"), [this] {
    // The memo shows the turn with the number it had, as far as there are turns.
    verwijderLegeTurns(*cxml, currentTurn_);
    // Gluing comes last, so that it also takes in the turns this split has just made.
    maakTurnPerSpreker(*cxml, lijstSprekers);
    plakTurnsMetZelfdeSpreker(*cxml, currentTurn_);
  });
}

void TformTrelisso::miDeleteEmptyTurnsClick() {
  // The menu text doubles as the name of the undo step. The returned number becomes the current
  // turn, as deleting turns before it changes its place.
  restructure(miDeleteEmptyTurns->text(), [this] { currentTurn_ = verwijderLegeTurns(*cxml, currentTurn_); });
}
void TformTrelisso::miMakeTurnPerSpeakerClick() {
  restructure(miMakeTurnPerSpeaker->text(), [this] { maakTurnPerSpreker(*cxml, lijstSprekers); });
}
void TformTrelisso::miGlueSameSpeakersClick() {
  restructure(miGlueSameSpeakers->text(), [this] { currentTurn_ = plakTurnsMetZelfdeSpreker(*cxml, currentTurn_); });
}

// The shared frame for the restructuring commands: write back the memo, run the steps as one named
// change, then show the outcome. The write-back must come first, or the steps would work on text
// older than the memo's.
void TformTrelisso::restructure(const QString& naam, const std::function<void()>& stappen) {
  if (!hasTranscript()) return;
  bewaarTurnTekst();
  // The steps delete turns: afterwards, also after an error (which
  // puts the document back), the memo must show a turn of the document again, or the
  // next write-back would go into another turn.
  const auto toonWeer = [this] {
    laNofT->setText(QStringLiteral("Number of turns is: %1").arg(cxml->turnCount()));
    toonTurn();
  };
  try {
    changeDocument(naam, [&](QUndoCommand&) {
      stappen();
      return true;
    });
  } catch (...) {
    // The view is refreshed before the error travels on to the caller; the modified mark below is
    // skipped in that case.
    toonWeer();
    throw;
  }
  setModified(true);
  toonWeer();
}
