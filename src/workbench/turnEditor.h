// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QWidget>

#include <memory>

#include "transcript/turnWords.h"

class Speller;
class QTimer;

class IDialogs;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QTableWidget;
class QToolButton;
class TranscriptSession;

// The current turn as the user corrects it: the recognition and transcription memos with
// the speaker bar between them (this widget), the turn's word grid and the navigation bar
// (placed by the window). It shows the turn the session holds and writes the typing back
// into it as steps of the session's history: typing of one visit to a turn is one step.
class TurnEditor : public QWidget {
  Q_OBJECT

 public:
  TurnEditor(TranscriptSession& session, IDialogs& dialogs, QWidget* parent = nullptr);

  QPlainTextEdit* transcription() const { return transcription_; }
  QWidget* wordGrid() const;
  QWidget* navigationBar() const { return navigation_; }
  // A widget of another part shown between the speaker bar and the transcription.
  void insertAboveTranscription(QWidget* widget);
  // The glue menu opens on the navigation bar and the turn number; the memo's own menu
  // gets the speaker entries at its head.
  void offerMenus(QMenu* glueMenu, QMenu* memoMenu);

  // ---- Showing the session's current turn
  void showCurrentTurn();
  // Only the texts, speaker and number of the current turn.
  void showTurnText();
  // The word grid: the transcription's words with their times.
  void showWords();
  // Words the recognizer scored below percent are shaded in the memo.
  void setDoubtThreshold(int percent);
  double doubtThreshold() const { return doubtThreshold_; }
  // Misspelt words are underlined and the memo's menu offers suggestions; none: off.
  void setSpeller(std::shared_ptr<Speller> speller);
  const Speller* speller() const { return speller_.get(); }
  void showSpeaker();
  // Store the typing, then move. Back and forward wrap around, ten back too; ten
  // forward stops at the last turn.
  void goBack();
  void goForward();
  void goBackTen();
  void goForwardTen();
  void goFirst();
  void goLast();

  // ---- Writing back
  void storeTyping();
  // Stores the memo as one step named name (the typing step when empty); typing of one
  // visit to a turn merges into one step.
  void storeMemo(const QString& name, bool typing);
  // Saving tidies the turns: what the memo shows then counts as not typed.
  void storeBeforeTidying();
  // Typing in the memo not yet a step: Undo takes it back first.
  bool hasUnstoredTyping() const;
  QString typingStepName() const;
  // The memo undoes its own typing; once it has none left, Undo and Redo are the window's.
  bool leavesUndoKeyToWindow(QKeyEvent* key) const;

  // ---- Commands of the memo
  // Where the caret is in the turn's stored text (its memo text as stored).
  qsizetype caretInTurnText() const;
  void putCaretAtStart();
  // The memo's cut ('x'), copy ('c') or paste ('v'), as its keys do them.
  void cutCopyPaste(char what);
  void makeSentence();
  void insertEmptySpeakerMark();
  void insertSpeakerMark(const QString& speakerText);
  void chooseSpeaker(const QString& speakerText);
  // The speaker bar's menu and the memo's "Add a speaker" entries, from the document.
  void fillSpeakerMenus();

  // ---- Look
  void reset();
  void showRecognition(bool shown);
  // tab: the tab holding the editor, whose layouts wait while it is hidden.
  void applyFont(int pointSize, QWidget* tab);
  void setPlaying(bool playing);
  QByteArray splitterState() const;
  void restoreSplitterState(const QByteArray& state);

 signals:
  // The current turn (or none) is shown: playback, times and counts follow.
  void turnShown();
  void logLine(const QString& line);

 private:
  void build();
  QWidget* buildNavigation();
  // Moves by rule among the n turns (n > 0).
  void stepTurn(int (*rule)(int current, int n));
  QString memoAsTurnText() const;
  // Shades the doubtful words and underlines the misspelt ones of the memo's text.
  void markWords();
  // The spelling entries at the head of the memo's menu, for the word at the caret.
  void offerSpelling(QMenu* memoMenu);
  // Memo text as the turn stores it.
  static QString storedForm(QString text);
  bool memoDiffersFromTurn() const;
  // Runs a command of the editor's own buttons and menus; errors are shown.
  void run(void (TurnEditor::*command)());

  TranscriptSession& session_;
  IDialogs& dialogs_;
  QSplitter* spMemos = nullptr;  // recognition above, speaker bar and transcription below
  QPlainTextEdit* meHerkenning = nullptr;
  // The speaker bar: red while playing; its picture's menu chooses the turn's speaker.
  QFrame* recSpeelStop = nullptr;
  QToolButton* imSpreker = nullptr;
  QMenu* pmSpreker = nullptr;
  QLabel* laSpreker = nullptr;
  QPlainTextEdit* transcription_ = nullptr;  // meTranscriptie
  // "Add a speaker": one entry per speaker, its text in the entry's data();
  // while there are none, a plain entry stands in (a submenu's own entry cannot be chosen).
  QMenu* miVoegSprekerIn = nullptr;
  QAction* miVoegSprekerInLeeg = nullptr;
  QTableWidget* sgWoorden = nullptr;
  QWidget* navigation_ = nullptr;  // paNavigatie
  QLabel* laTurnNum = nullptr;

  double doubtThreshold_ = 0.5;
  TurnWords shownWords_;  // the words of the turn as last shown, for the marks
  std::shared_ptr<Speller> speller_;
  QTimer* spellTimer_ = nullptr;  // marks again a moment after typing stops
  QList<QAction*> spellingEntries_;
  int turnVisit_ = 0;  // counts the showings of a turn: typing merges within one
  // The memo as it was shown or last stored, in stored form: a memo still holding it was
  // not typed in, so leaving the turn changes nothing.
  QString memoShown_;
};
