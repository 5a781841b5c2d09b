// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/turnEditor.h"

#include "transcript/speakerText.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "spelling/speller.h"
#include "transcript/doubtfulWords.h"
#include "transcript/textHelpers.h"
#include "transcript/timeCode.h"
#include "transcript/turnWords.h"
#include "workbench/commandRunner.h"
#include "workbench/tableCells.h"
#include "workbench/transcriptSession.h"
#include "workbench/undo/transcriptSteps.h"
#include "workbench/widgetHelpers.h"

namespace {
// The memo shows line breaks as the editor keeps them; the document stores CR LF.
QString asMemoText(QString text) {
  // The pairs go first: were the lone CR replaced before them, each CR LF would turn into two line
  // breaks.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

bool isSmallLetter(QChar c) {
  return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}
// Only a to z become capitals; é and the like stay as they are.
QChar capital(QChar c) {
  return isSmallLetter(c) ? QChar(c.unicode() - 32) : c;
}

// A menu caption shows "&" only when doubled.
QString asMenuText(QString text) {
  return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

// The memo's text := text, as one step of the memo's own undo.
void setMemoText(QPlainTextEdit* memo, const QString& text) {
  // Equal text is left alone, so the memo gets no undo step, no textChanged and no moved caret out
  // of it.
  if (memo->toPlainText() == text) return;
  QTextCursor all(memo->document());
  all.beginEditBlock();
  // Inserting over a selection of everything keeps the memo's undo history, which setPlainText
  // would clear.
  all.select(QTextCursor::Document);
  all.insertText(text);
  all.endEditBlock();
}

void setCaret(QPlainTextEdit* memo, int position) {
  QTextCursor cursor = memo->textCursor();
  // characterCount includes the closing paragraph mark, so an empty memo counts 1 and its last
  // caret position is 0.
  const int end = memo->document()->characterCount() - 1;
  cursor.setPosition(std::clamp(position, 0, end));
  memo->setTextCursor(cursor);
}
}  // namespace

// session_ refers to the caller's session, which must outlive this widget. Building shows no turn
// yet; showCurrentTurn does that.
TurnEditor::TurnEditor(TranscriptSession& session, IDialogs& dialogs, QWidget* parent)
    : QWidget(parent), session_(session), dialogs_(dialogs) {
  setObjectName(QStringLiteral("paMemos"));
  build();
}

void TurnEditor::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  spMemos = named(new QSplitter(Qt::Vertical, this), "spMemos");
  meHerkenning = named(new QPlainTextEdit(spMemos), "meHerkenning");
  auto* lower = new QWidget(spMemos);
  auto* lowerColumn = new QVBoxLayout(lower);
  lowerColumn->setContentsMargins(0, 0, 0, 0);
  lowerColumn->setSpacing(0);

  recSpeelStop = named(new QFrame(lower), "recSpeelStop");
  // Without this the frame would not paint the Window colour that setPlaying changes.
  recSpeelStop->setAutoFillBackground(true);
  auto* bar = new QHBoxLayout(recSpeelStop);
  bar->setContentsMargins(4, 1, 4, 1);
  imSpreker = makeToolButton(recSpeelStop, "imSpreker", tr("The turn's speaker: click to choose another"));
  imSpreker->setIcon(style()->standardIcon(QStyle::SP_DialogYesButton));
  imSpreker->setPopupMode(QToolButton::InstantPopup);
  pmSpreker = named(new QMenu(imSpreker), "pmSpreker");
  imSpreker->setMenu(pmSpreker);
  laSpreker = named(new QLabel(recSpeelStop), "laSpreker");
  bar->addWidget(imSpreker);
  bar->addWidget(laSpreker, 1);
  // Colours the bar and the label alike, so it has to follow the creation of laSpreker.
  setPlaying(false);

  transcription_ = named(new QPlainTextEdit(lower), "meTranscriptie");
  spellTimer_ = named(new QTimer(this), "tiSpelling");
  spellTimer_->setSingleShot(true);
  spellTimer_->setInterval(300);
  connect(spellTimer_, &QTimer::timeout, this, &TurnEditor::markWords);
  // Each change restarts the single-shot timer, so the words are marked 300 ms after the last key
  // and not at every one. Setting the marks does not change the text and so does not start it
  // again.
  connect(transcription_, &QPlainTextEdit::textChanged, spellTimer_, qOverload<>(&QTimer::start));
  lowerColumn->addWidget(recSpeelStop);
  lowerColumn->addWidget(transcription_, 1);
  // The order matters: the recognition is pane 0 and the transcription with its bar pane 1, as the
  // stretch factors, reset and showRecognition expect.
  spMemos->addWidget(meHerkenning);
  spMemos->addWidget(lower);
  spMemos->setStretchFactor(0, 1);
  spMemos->setStretchFactor(1, 2);
  // Its room goes to the transcription when the window is short (1: no minimum of its own).
  meHerkenning->setMinimumHeight(1);
  column->addWidget(spMemos, 1);
  for (QPlainTextEdit* memo : {meHerkenning, transcription_}) memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  miVoegSprekerIn = named(new QMenu(tr("Add a speaker"), this), "miVoegSprekerIn");
  miVoegSprekerInLeeg = named(new QAction(tr("Add a speaker"), this), "miVoegSprekerInLeeg");
  connect(miVoegSprekerInLeeg, &QAction::triggered, this, [this] { run(&TurnEditor::insertEmptySpeakerMark); });
  connect(miVoegSprekerIn->menuAction(), &QAction::triggered, this,
          [this] { run(&TurnEditor::insertEmptySpeakerMark); });
  // One connection serves all entries, however often fillSpeakerMenus rebuilds them. The speaker
  // comes from the entry's data, because its caption has "&" doubled.
  connect(miVoegSprekerIn, &QMenu::triggered, this, [this](QAction* entry) {
    runGuarded(dialogs_, this, [this, entry] { insertSpeakerMark(entry->data().toString()); });
  });

  // Made without a parent, as the navigation bar is: this widget's own layout holds just the
  // splitter, and these two are placed elsewhere.
  sgWoorden = makeGrid(nullptr, "sgWoorden",
                       {QStringLiteral("#"), tr("Word"), tr("Start time"),
                        tr("Duration"), tr("Heard (probability)")});
  const int widths[] = {50, 111, 75, 75};
  for (int i = 0; i < 4; ++i) sgWoorden->setColumnWidth(i, widths[i]);
  sgWoorden->horizontalHeader()->setStretchLastSection(true);
  navigation_ = buildNavigation();
}

QWidget* TurnEditor::buildNavigation() {
  auto* bar = named(new QWidget, "paNavigatie");
  auto* row = new QHBoxLayout(bar);
  auto* back10 = makeToolButton(bar, "btPrev10", tr("Ten turns back (Alt+PgUp)"));
  back10->setText(QStringLiteral("-10"));
  auto* back = makeToolButton(bar, "btPrev", tr("Previous turn (Ctrl+PgUp)"));
  back->setArrowType(Qt::LeftArrow);
  laTurnNum = named(new QLabel(bar), "laTurnNum");
  laTurnNum->setFont(largeBoldFont(laTurnNum));
  laTurnNum->setAlignment(Qt::AlignCenter);
  laTurnNum->setToolTip(tr("The turn's number; right-click to glue it to the previous or next turn"));
  auto* forward = makeToolButton(bar, "btNext", tr("Next turn (Ctrl+PgDown)"));
  forward->setArrowType(Qt::RightArrow);
  auto* forward10 = makeToolButton(bar, "btNext10", tr("Ten turns on (Alt+PgDown)"));
  forward10->setText(QStringLiteral("+10"));
  row->addWidget(back10);
  row->addWidget(back);
  row->addWidget(laTurnNum, 1);
  row->addWidget(forward);
  row->addWidget(forward10);
  // Stays disabled until showCurrentTurn finds a turn to show.
  bar->setEnabled(false);
  const std::pair<QToolButton*, void (TurnEditor::*)()> buttons[] = {
      {back10, &TurnEditor::goBackTen}, {back, &TurnEditor::goBack},
      {forward, &TurnEditor::goForward}, {forward10, &TurnEditor::goForwardTen}};
  for (const auto& [button, command] : buttons)
    connect(button, &QToolButton::clicked, this, [this, command = command] { run(command); });
  return bar;
}

QWidget* TurnEditor::wordGrid() const {
  return sgWoorden;
}

void TurnEditor::insertAboveTranscription(QWidget* widget) {
  // The cast relies on build() having given the memo's parent a QVBoxLayout. The widget lands
  // directly above the memo, so a second one inserted later comes below the first.
  auto* column = static_cast<QVBoxLayout*>(transcription_->parentWidget()->layout());
  column->insertWidget(column->indexOf(transcription_), widget);
}

void TurnEditor::offerMenus(QMenu* glueMenu, QMenu* memoMenu) {
  offerMenuOn(laTurnNum, glueMenu);
  offerMenuOn(navigation_, glueMenu);
  // The speaker entries head the memo's menu, before the table's commands.
  QAction* first = memoMenu->actions().value(0);
  // Both entries go before the same old first action, which leaves the submenu ahead of the plain
  // entry. For an empty menu first is null and they are appended.
  memoMenu->insertMenu(first, miVoegSprekerIn);
  memoMenu->insertAction(first, miVoegSprekerInLeeg);
  connect(memoMenu, &QMenu::aboutToShow, this, [this] {
    // Decided at each opening, since the speaker list may have changed: with speakers the submenu
    // shows, without them the plain entry that inserts an empty mark.
    const bool none = miVoegSprekerIn->isEmpty();
    miVoegSprekerIn->menuAction()->setVisible(!none);
    miVoegSprekerInLeeg->setVisible(none);
  });
  // A right-click puts the caret on the word clicked, whose spelling the menu then offers.
  connect(transcription_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // An existing selection is kept, so that cut and copy still act on it. Slots run in the order
    // they were connected, so this one is connected before offerMenuOn is called for the memo.
    if (!transcription_->textCursor().hasSelection()) transcription_->setTextCursor(transcription_->cursorForPosition(at));
  });
  connect(memoMenu, &QMenu::aboutToShow, this, [this, memoMenu] { offerSpelling(memoMenu); });
  offerMenuOn(transcription_, memoMenu);
}

void TurnEditor::run(void (TurnEditor::*command)()) {
  runGuarded(dialogs_, this, [this, command] { (this->*command)(); });
}

// ---- Showing

void TurnEditor::showCurrentTurn() {
  if (session_.turnCount() <= 0) {
    // A dialogue without turns: nothing to show or to move through.
    session_.setCurrentTurn(-1);
    sgWoorden->setRowCount(0);
    transcription_->clear();
    meHerkenning->clear();
    transcription_->setReadOnly(true);
    laSpreker->clear();
    laTurnNum->setText(QStringLiteral("0"));
    navigation_->setEnabled(false);
    emit turnShown();
    return;
  }
  // Not idle: setCurrentTurn clamps. If turns were removed and current is 7 of now 5, it becomes
  // 4; a current of -1 becomes 0.
  session_.setCurrentTurn(session_.currentTurn());
  // Numbers this showing of a turn. storeMemo hands it to the typing step, so that typing from one
  // visit can be told from typing in the same turn on a later visit.
  ++turnVisit_;
  transcription_->setReadOnly(false);
  navigation_->setEnabled(true);

  showTurnText();
}

void TurnEditor::showWords() {
  const XmlTurn turn = session_.turn();
  const std::optional<EnergyEnvelope> envelope = session_.envelopeFor(turn);
  // The word timing takes a pointer, null when there is no envelope; the optional above stays
  // alive for the whole call.
  const TurnWords words = turn.isNull() ? TurnWords() : transcriptionWords(turn, envelope ? &*envelope : nullptr);
  const int count = int(words.size());
  sgWoorden->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    const TurnWord& word = words[i];
    setCell(sgWoorden, i, 0, QString::number(i + 1));
    setCell(sgWoorden, i, 1, word.text);
    setCell(sgWoorden, i, 2, QString::number(word.startMs));
    setCell(sgWoorden, i, 3, QString::number(word.endMs - word.startMs));
    // A negative probability means there is none, and its cell stays empty.
    setCell(sgWoorden, i, 4, word.probability >= 0 ? QString::number(word.probability, 'f', 2) : QString());
  }
  // Kept for markWords, which also runs from the timer and then compares these words with text
  // that may have been typed since.
  shownWords_ = words;
  markWords();
}

void TurnEditor::setDoubtThreshold(int percent) {
  // A percentage of 85 becomes 0.85, the scale of the words' probabilities.
  doubtThreshold_ = percent / 100.0;
  showWords();
}

void TurnEditor::setSpeller(std::shared_ptr<Speller> speller) {
  speller_ = std::move(speller);
  markWords();
}

void TurnEditor::markWords() {
  // Marks of others (the spoken word's light) stay.
  constexpr int wordMark = QTextFormat::UserProperty + 19;
  QList<QTextEdit::ExtraSelection> marks;
  // Marks carrying the wordMark property are this method's own from the last run. Leaving them out
  // here keeps them from piling up.
  for (const QTextEdit::ExtraSelection& s : transcription_->extraSelections())
    if (!s.format.hasProperty(wordMark)) marks << s;
  const QString text = transcription_->toPlainText();
  if (speller_)
    for (const SpellingSpan& s : speller_->misspelt(text)) {
      QTextEdit::ExtraSelection mark;
      mark.cursor = QTextCursor(transcription_->document());
      mark.cursor.setPosition(int(s.start));
      // KeepAnchor leaves the anchor at the start, so the two positions together select the word.
      mark.cursor.setPosition(int(s.start + s.length), QTextCursor::KeepAnchor);
      mark.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
      mark.format.setUnderlineColor(Qt::red);
      mark.format.setProperty(wordMark, true);
      marks << mark;
    }
  for (const DoubtfulSpan& d : doubtfulSpans(text, shownWords_, doubtThreshold_)) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(transcription_->document());
    mark.cursor.setPosition(int(d.start));
    mark.cursor.setPosition(int(d.start + d.length), QTextCursor::KeepAnchor);
    // Amber, the darker the less sure the recognizer was.
    const double doubt = (doubtThreshold_ - d.probability) / doubtThreshold_;
    // With a threshold of 0.8, a word of probability 0.2 gives doubt 0.75 and opacity 50 + 112 =
    // 162. At the threshold the opacity is 50, at probability 0 it is 200.
    mark.format.setBackground(QColor(255, 170, 0, 50 + int(150 * doubt)));
    mark.format.setProperty(wordMark, true);
    marks << mark;
  }
  // This replaces the whole list, which is why the marks of others were gathered first.
  transcription_->setExtraSelections(marks);
}

void TurnEditor::offerSpelling(QMenu* memoMenu) {
  // The entries belong to the word clicked last time, so they are taken out at each opening, also
  // when no new ones follow.
  for (QAction* a : std::exchange(spellingEntries_, {})) {
    memoMenu->removeAction(a);
    a->deleteLater();
  }
  if (!speller_) return;
  QTextCursor at = transcription_->textCursor();
  // Without a selection the word at the caret is meant, where the right-click has just put it.
  if (!at.hasSelection()) at.select(QTextCursor::WordUnderCursor);
  const QString word = at.selectedText();
  if (word.size() < 2 || speller_->misspelt(word).isEmpty()) return;
  // Read after the old entries are gone, or it could point to one of them. The new entries go
  // above it, and so above the speaker entries.
  QAction* first = memoMenu->actions().value(0);
  for (const QString& s : speller_->suggestions(word).mid(0, 5)) {
    auto* entry = named(new QAction(asMenuText(s), memoMenu), "miSpellSuggestion");
    connect(entry, &QAction::triggered, this, [this, at, s] {
      // The captured cursor still selects the misspelt word, so inserting replaces it. It is
      // copied because the lambda's own copy is const.
      QTextCursor replace = at;
      replace.insertText(s);
      // The replacement counts as typing: it becomes a step when the typing is next stored.
      session_.markEdited();
    });
    spellingEntries_ << entry;
  }
  auto* add = named(new QAction(tr("Add \"%1\" to my dictionary").arg(asMenuText(word)), memoMenu),
                    "miAddToDictionary");
  connect(add, &QAction::triggered, this, [this, word] {
    runGuarded(dialogs_, this, [&] { speller_->addToPersonal(word); });
    // Checks the text again, so that the added word can lose its underline without waiting for a
    // key.
    markWords();
  });
  spellingEntries_ << add;
  auto* line = new QAction(memoMenu);
  line->setSeparator(true);
  spellingEntries_ << line;
  memoMenu->insertActions(first, spellingEntries_);
}

void TurnEditor::showTurnText() {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  // setPlainText also clears the memo's undo history, so undoing in the memo cannot bring back the
  // text of the turn shown before.
  transcription_->setPlainText(asMemoText(turn.transcription().utterance()));
  // The baseline for "nothing typed", taken from the memo in stored form. For a turn holding "a
  // b" it is "a b", so just visiting that turn makes no change.
  memoShown_ = memoAsTurnText();
  meHerkenning->setPlainText(asMemoText(turn.recognition().utterance()));
  showSpeaker();
  laTurnNum->setText(QString::number(session_.currentTurn() + 1));
  showWords();
  // Comes last, so that receivers find the texts, speaker, number and words of the new turn in
  // place.
  emit turnShown();
}

void TurnEditor::showSpeaker() {
  const XmlTurn turn = session_.turn();
  // The id as "code - name" when the speaker has a name.
  if (!turn.isNull())
    laSpreker->setText(speakerTextOf(turn.speakerId(), speakerNamesById(session_.document().speakers())));
}

// Moves to the turn that rule picks, given the current index and the count n, both for turns
// numbered from 0. With no turns rule is not called, so it may divide by n.
void TurnEditor::stepTurn(int (*rule)(int current, int n)) {
  const int n = session_.turnCount();
  if (n <= 0) return;
  // Must precede the change of turn: storeMemo writes to whichever turn is current.
  storeTyping();
  session_.setCurrentTurn(rule(session_.currentTurn(), n));
  showCurrentTurn();
}

void TurnEditor::goBack() {
  stepTurn([](int current, int n) { return current - 1 < 0 ? n - 1 : current - 1; });
}
void TurnEditor::goForward() {
  stepTurn([](int current, int n) { return (current + 1) % n; });
}
void TurnEditor::goBackTen() {
  // C++'s % keeps the sign of the dividend, hence the added n. From turn 3 of 25: -7 % 25 is -7,
  // plus 25 is 18, so the step wraps round to 18.
  stepTurn([](int current, int n) { return ((current - 10) % n + n) % n; });
}
void TurnEditor::goForwardTen() {
  // Stops at the last turn instead of wrapping: from 20 of 25 it goes to 24.
  stepTurn([](int current, int n) { return std::min(current + 10, n - 1); });
}
void TurnEditor::goFirst() {
  stepTurn([](int, int) { return 0; });
}
void TurnEditor::goLast() {
  stepTurn([](int, int n) { return n - 1; });
}

// ---- Writing back

qsizetype TurnEditor::caretInTurnText() const {
  // Converts the text left of the caret and measures it, because a line break is one character
  // here and two when stored. In "a\nb" with the caret at 3 the result is 4.
  return storedForm(transcription_->toPlainText().left(transcription_->textCursor().position())).size();
}

void TurnEditor::cutCopyPaste(char what) {
  if (what == 'x') transcription_->cut();
  if (what == 'c') transcription_->copy();
  if (what == 'v') transcription_->paste();
  // Changed text is typing, stored when the turn is left as a key's would be.
  if (what != 'c' && memoDiffersFromTurn()) session_.markEdited();
  transcription_->setFocus();
}

void TurnEditor::putCaretAtStart() {
  QTextCursor start = transcription_->textCursor();
  start.movePosition(QTextCursor::Start);
  transcription_->setTextCursor(start);
}

QString TurnEditor::memoAsTurnText() const {
  return storedForm(transcription_->toPlainText());
}

// The form in which memo text is compared and stored. The control characters become blanks before
// runs of blanks are collapsed, so those they leave are collapsed too. Thus " a", a blank,
// character 17, a blank, "b\nc " ends as "a b\r\nc".
QString TurnEditor::storedForm(QString text) {
  // What Ctrl+Q and Ctrl+S may leave in the memo is never stored.
  text.replace(QChar(17), QLatin1Char(' '));
  text.replace(QChar(19), QLatin1Char(' '));
  while (text.contains(QLatin1String("  "))) text.replace(QLatin1String("  "), QLatin1String(" "));
  text = trimText(text);
  // The memo gives line breaks as a bare LF, so this cannot double a CR.
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return text;
}

bool TurnEditor::memoDiffersFromTurn() const {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return false;
  const QString text = memoAsTurnText();
  // Text equal to memoShown_ is untouched even where the turn holds an untidier form of it; text
  // equal to the utterance is already stored.
  return text != memoShown_ && text != turn.transcription().utterance();
}

bool TurnEditor::hasUnstoredTyping() const {
  // Showing a turn clears the memo's undo history, so an available undo means the memo was edited
  // since.
  return transcription_->document()->isUndoAvailable() && memoDiffersFromTurn();
}

QString TurnEditor::typingStepName() const {
  return tr("Typing in turn %1").arg(session_.currentTurn() + 1);
}

bool TurnEditor::leavesUndoKeyToWindow(QKeyEvent* key) const {
  // The memo undoes its own typing first. Once it has nothing left to undo, the key goes to the
  // window.
  if (key->matches(QKeySequence::Undo)) return !transcription_->document()->isUndoAvailable();
  if (key->matches(QKeySequence::Redo)) return !transcription_->document()->isRedoAvailable();
  return false;
}

void TurnEditor::storeTyping() {
  // The empty name makes storeMemo use typingStepName().
  storeMemo(QString(), true);
}

void TurnEditor::storeMemo(const QString& name, bool typing) {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  const QString before = turn.transcription().utterance();
  const QString after = memoAsTurnText();
  // A text read from a file has its line breaks as LF (XML reads CR LF so): the memo's
  // CR LF for them is no change, and writing it would change the turn outside the history.
  if (after == before || QString(after).replace(QLatin1String("\r\n"), QLatin1String("\n")) == before) return;
  // Nothing typed since the turn was shown: the memo's tidier form of the same text
  // (trimmed, single blanks) is no change either; saving tidies every turn anyway.
  if (typing && after == memoShown_) return;
  // Set before the push, which applies the step and emits signals: a receiver that asks
  // memoDiffersFromTurn() then already sees the new baseline.
  memoShown_ = after;
  // A command passes -1 in place of the visit number, which keeps its step apart from typing.
  session_.push(std::make_unique<TurnValueStep>(session_, name.isEmpty() ? typingStepName() : name,
                                                TurnValueStep::Field::Text, session_.currentTurn(), before,
                                                after, typing ? turnVisit_ : -1));
}

void TurnEditor::storeBeforeTidying() {
  storeTyping();
  // storeTyping leaves memoShown_ alone when it finds no change, so it is set here in either case.
  // If tidying then rewrites the turn, the memo's text is not taken for typing.
  memoShown_ = memoAsTurnText();
}

// ---- Commands of the memo

void TurnEditor::makeSentence() {
  if (session_.turn().isNull()) return;
  storeTyping();  // the typing before is a step of its own
  const QString before = transcription_->toPlainText();
  // Positions count from 1 from here on, so a caret before the first character is 1.
  const int c = transcription_->textCursor().position() + 1;
  QString T = before;
  T.replace(QLatin1String("  "), QLatin1String(" "));  // one pass: three blanks leave two
  T = trimText(T);
  const int i = nearestBlankLeftOnTie(T, c);
  // 1-based positions; those beyond the text are never read or written.
  const auto at = [&T](int p) { return p >= 1 && p <= T.size() ? QString(T.at(p - 1)) : QString(); };
  QString charBefore;
  QString charAfter;
  // At position 1 there is no word before the caret: the first letter becomes a capital, with no
  // full stop or line break.
  if (i == 1) {
    charAfter = at(1);
    if (!T.isEmpty()) T[0] = capital(T.at(0));
  } else {
    charBefore = at(i - 1);
    charAfter = at(i + 1);
    if (i + 1 <= T.size()) T[i] = capital(T.at(i));
    // Take "it rains we go" with the caret behind "rains": i is 9, T.at(7) is "s", so a stop goes
    // in at index 8. The break at index 9 then gives "it rains.\n We go". In "it rains. we go" the
    // stop is there already, i is 10, and the result is "it rains. \nWe go".
    if (!QStringLiteral(".,!?").contains(T.at(i - 2))) T.insert(i - 1, QLatin1Char('.'));
    // Behind the full stop the blank begins the new line; without one it ends the old.
    T.insert(i, QLatin1Char('\n'));
  }
  setMemoText(transcription_, T);
  setCaret(transcription_, i);
  // The log counts turns from 0, while the label and the step names count from 1.
  emit logLine(QStringLiteral("[TURN: %1] Words made into a sentence.").arg(session_.currentTurn()));
  emit logLine(QStringLiteral("The first word left of the insertion now ends with a full stop"));
  emit logLine(QStringLiteral("The first word right of the insertion now begins with a capital"));
  emit logLine(QStringLiteral("Character before: ") + charBefore + QStringLiteral(" Character after: ") + charAfter);
  emit logLine(QString());
  setCaret(transcription_, i);
  // Compared with the text before blanks were tidied; storeMemo still drops the step if the stored
  // form is the same.
  if (T != before) storeMemo(tr("Make a sentence"), false);
}

void TurnEditor::insertEmptySpeakerMark() {
  if (session_.turn().isNull()) return;
  storeTyping();
  QTextCursor cursor = transcription_->textCursor();
  emit logLine(QStringLiteral("SelStart: %1").arg(cursor.position()));
  // Otherwise insertText would replace the selected words with the mark.
  cursor.clearSelection();
  // The memo keeps a line break as one character; it is stored as CR LF.
  cursor.insertText(QStringLiteral("\n[SPK=]\n"));
  transcription_->setTextCursor(cursor);
  storeMemo(tr("Insert speaker mark"), false);
}

void TurnEditor::insertSpeakerMark(const QString& speakerText) {
  if (session_.turn().isNull()) return;
  // Typing up to here becomes its own step, so undoing the mark does not take it away as well.
  storeTyping();
  const QString inserted = QStringLiteral("\n[") + speakerText + QStringLiteral("]\n");
  QTextCursor cursor = transcription_->textCursor();
  cursor.clearSelection();
  const int p = cursor.position();
  const QString text = transcription_->toPlainText();
  cursor.beginEditBlock();
  // The word behind the mark starts a new line and gets a capital: "yes no" with the caret at 4
  // becomes "yes \n[...]\nNo". At the end of the text there is no letter to change.
  if (p < text.size() && isSmallLetter(text.at(p))) {
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    cursor.insertText(QString(capital(text.at(p))));
    // Inserting the capital left the cursor behind it; the mark belongs in front.
    cursor.setPosition(p);
  }
  cursor.insertText(inserted);
  cursor.endEditBlock();
  transcription_->setTextCursor(cursor);
  emit logLine(QStringLiteral("[TURN: %1] Speaker inserted").arg(session_.currentTurn()));
  emit logLine(inserted);
  emit logLine(QString());
  storeMemo(tr("Insert speaker mark"), false);
}

void TurnEditor::chooseSpeaker(const QString& speakerText) {
  const XmlTurn turn = session_.turn();
  if (turn.isNull()) return;
  const QString before = turn.speakerId();
  // The turn keeps the speaker's id; the bar shows its name.
  const QString id = speakerIdOf(speakerText, session_.document().speakers());
  // Choosing the speaker the turn already has leaves no step in the history.
  if (before == id) return;
  const int t = session_.currentTurn();
  session_.push(std::make_unique<TurnValueStep>(session_, tr("Speaker of turn %1").arg(t + 1),
                                                TurnValueStep::Field::Speaker, t, before, id));
  showSpeaker();
}

void TurnEditor::fillSpeakerMenus() {
  // clear() deletes the actions the menu owns, and their connections go with them, so refilling
  // does not connect anything twice.
  miVoegSprekerIn->clear();
  pmSpreker->clear();
  const XmlSpeakers speakers = session_.document().speakers();
  const int n = speakers.isNull() ? 0 : speakers.count();
  for (int i = 0; i < n; ++i) {
    const QString text = speakers.speaker(i).id() + QLatin1String(" - ") + speakers.speaker(i).name();
    QAction* mark = miVoegSprekerIn->addAction(asMenuText(text));
    // The data keeps the text with single "&", as insertSpeakerMark needs it.
    mark->setData(text);
    QAction* choice = pmSpreker->addAction(asMenuText(text));
    choice->setData(text);
    connect(choice, &QAction::triggered, this,
            [this, text] { runGuarded(dialogs_, this, [&] { chooseSpeaker(text); }); });
  }
}

// ---- Look

void TurnEditor::reset() {
  const QList<int> heights = spMemos->sizes();
  // Before the first layout the sizes may add up to 0, and there is nothing to divide.
  if (heights.size() == 2 && heights[0] + heights[1] > 0) {
    // Evens out the memos, not the panes, as the lower pane also holds the speaker bar. With memos
    // of 100 and 300 and a bar of 30, the panes become 200 and 230, which leaves 200 for each
    // memo.
    const int even = int(roundHalfEven((meHerkenning->height() + transcription_->height()) / 2.0));
    spMemos->setSizes({even, std::max(0, heights[0] + heights[1] - even)});
  }
  meHerkenning->clear();
  transcription_->clear();
}

void TurnEditor::showRecognition(bool shown) {
  meHerkenning->setVisible(shown);
  // Handle 1 lies between the two panes; without the recognition there is nothing to drag.
  if (spMemos->count() > 1) spMemos->handle(1)->setVisible(shown);
}

void TurnEditor::applyFont(int pointSize, QWidget* tab) {
  QFont font(QStringLiteral("Courier New"));
  // Asks for another typewriter face where Courier New is not installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(pointSize);
  meHerkenning->setFont(font);
  transcription_->setFont(font);
  // Six lines of the transcription at any font size (the memo takes all the room there
  // is): the support column and the recognition memo of expert mode give way first;
  // the waveform and the footer keep their minimum, so a large font fits 1024x700.
  const int margin = int(std::ceil(2 * transcription_->document()->documentMargin()));
  // The margin and frame count at top and bottom: a line spacing of 20, a document margin of 4 and
  // a frame of 1 give 120 + 8 + 2 = 130.
  transcription_->setMinimumHeight(6 * transcription_->fontMetrics().lineSpacing() + margin +
                                   2 * transcription_->frameWidth());
  // Layouts of a hidden tab wait until it is shown; the tab's old minimum would
  // meanwhile hold the other tabs (changed on the Settings tab): pass it up now.
  if (tab->isVisible()) return;
  // Goes from the inside out, so that each outer layout reckons with the minimum its inner one has
  // just worked out. It stops at the tab, or at the topmost widget if the tab is not among the
  // parents.
  for (QWidget* w = transcription_->parentWidget(); w; w = w->parentWidget()) {
    w->updateGeometry();
    if (QLayout* l = w->layout()) {
      l->invalidate();
      l->activate();
    }
    if (w == tab) break;
  }
}

void TurnEditor::setPlaying(bool playing) {
  // Red while playing, beige otherwise.
  QPalette colours = recSpeelStop->palette();
  colours.setColor(QPalette::Window, playing ? QColor(0xFF, 0x00, 0x00) : QColor(0xF5, 0xF5, 0xDC));
  // Black on both: 5.3:1 on the red, 17:1 on the beige, whatever the style's text colour.
  colours.setColor(QPalette::WindowText, Qt::black);
  recSpeelStop->setPalette(colours);
  laSpreker->setPalette(colours);
}

QByteArray TurnEditor::splitterState() const {
  return spMemos->saveState();
}

void TurnEditor::restoreSplitterState(const QByteArray& state) {
  // QSplitter refuses a state it cannot read, such as an empty one, and keeps its present sizes.
  spMemos->restoreState(state);
}
