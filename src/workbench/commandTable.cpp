// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/commandTable.h"

#include <QCoreApplication>
#include <QString>

#include "workbench/correctorWindow.h"
#include "workbench/listeningPanel.h"
#include "workbench/turnEditor.h"
#include "workbench/turnShiftPanel.h"

// Holds the commands of the corrector window and the menus they stand in as two fixed tables, so
// that names, keys, conditions and actions are kept in one place. A command refers to its menu by
// that menu's name, and its action is a function that receives the window when it is called.
// allMemoKeys and findCommand only walk the command table and keep nothing of their own. Both
// tables are static, so spans and pointers into them stay valid while the program runs.
std::span<const CommandMenu> commandMenus() {
  // Underlined letters, none of them Q, P, F or S: Alt with those stays the memo's.
  // Exit stands in the File menu, where one click on the menu bar cannot quit.
  static const CommandMenu menus[] = {
      {"miOpen", QT_TRANSLATE_NOOP("Command", "F&ile"), true},         {"miEdit", QT_TRANSLATE_NOOP("Command", "&Edit"), true}, {"miRestructure", QT_TRANSLATE_NOOP("Command", "&Restructure"), true},
      {"miSave", QT_TRANSLATE_NOOP("Command", "Sa&ve"), true},         {"miTurn", QT_TRANSLATE_NOOP("Command", "&Turn"), true}, {"miListen", QT_TRANSLATE_NOOP("Command", "&Listen"), true},
      {"miHelp", QT_TRANSLATE_NOOP("Command", "&Help"), true},         {"pmTranscriptie", "", false},
      {"pmGlue", "", false},
  };
  // The seven titled rows underline I, E, R, V, T, L and H, each once; a new menu needs a letter
  // outside these and the memo's four, or Alt with it no longer picks one menu. The last two rows
  // have an empty title and carry false, yet commands refer to them by name like the others. A
  // span does not own its rows, so the array has to be static: a local one would be gone when the
  // caller reads it.
  return menus;
}

// A row gives the command's name, its menu, its label, its shortcuts, the keys left to the memo, a
// plain text, two conditions, a flag and the action. The plain text repeats the label without
// underline mark or key, and is filled in for exactly the rows with memo keys. QT_TRANSLATE_NOOP
// only marks a label for translation, so whoever shows it must look it up in the context
// "Command". Undo and Redo take the platform's own first key when the table is built, so the first
// call has to come after the application object exists.
std::span<const Command> commandTable() {
  using K = QKeySequence;
  using W = CorrectorWindow;
  // Short names for the two condition columns. The first column holds T, N or, for miExportWord
  // alone, NeedsFaExport; the second holds E for the rows of miRestructure and those with an empty
  // menu name, and N for the others.
  const unsigned T = NeedsTranscript;
  const unsigned E = NeedsExpert;
  const unsigned N = NeedsNothing;
  // In the order of the menu bar and, within a menu, of its entries.
  static const Command table[] = {
      {"miOpenXML", "miOpen", QT_TRANSLATE_NOOP("Command", "Open XML"), {}, {}, nullptr, N, N, false, [](W& w) { w.miOpenXMLClick(); }},
      {"miOpenSoundfile", "miOpen", QT_TRANSLATE_NOOP("Command", "Open Soundfile"), {}, {}, nullptr, T, N, false, [](W& w) { w.miOpenSoundfileClick(); }},
      {"miOpenVideofile", "miOpen", QT_TRANSLATE_NOOP("Command", "Open Videofile"), {}, {}, nullptr, T, N, false, [](W& w) { w.miOpenVideofileClick(); }},
      {"miExit", "miOpen", QT_TRANSLATE_NOOP("Command", "E&xit"), {}, {}, nullptr, N, N, false, [](W& w) { w.miExitClick(); }},
      {"miUndo", "miEdit", QT_TRANSLATE_NOOP("Command", "Undo"), {K(K::Undo)}, {}, nullptr, N, N, false, [](W& w) { w.miUndoClick(); }},
      {"miRedo", "miEdit", QT_TRANSLATE_NOOP("Command", "Redo"), {K(K::Redo)}, {}, nullptr, N, N, false, [](W& w) { w.miRedoClick(); }},
      // The memo's own keys do these; the entries show them (the memo's menu has them too).
      {"miCut", "miEdit", QT_TRANSLATE_NOOP("Command", "Cu&t\tCtrl+X"), {}, {}, nullptr, T, N, false, [](W& w) { w.turnEditor_->cutCopyPaste('x'); }},
      {"miCopy", "miEdit", QT_TRANSLATE_NOOP("Command", "&Copy\tCtrl+C"), {}, {}, nullptr, T, N, false, [](W& w) { w.turnEditor_->cutCopyPaste('c'); }},
      {"miPaste", "miEdit", QT_TRANSLATE_NOOP("Command", "P&aste\tCtrl+V"), {}, {}, nullptr, T, N, false, [](W& w) { w.turnEditor_->cutCopyPaste('v'); }},
      {"miFind", "miEdit", QT_TRANSLATE_NOOP("Command", "&Find ..."), {K(Qt::CTRL | Qt::Key_F)}, {}, nullptr, T, N, false, [](W& w) { w.miFindClick(); }},
      {"miFindNext", "miEdit", QT_TRANSLATE_NOOP("Command", "Find &next"), {K(Qt::Key_F3)}, {}, nullptr, T, N, true, [](W& w) { w.findNext(false); }},
      {"miFindPrev", "miEdit", QT_TRANSLATE_NOOP("Command", "Find pre&vious"), {K(Qt::SHIFT | Qt::Key_F3)}, {}, nullptr, T, N, true,
       [](W& w) { w.findNext(true); }},
      {"miDeleteEmptyTurns", "miRestructure", QT_TRANSLATE_NOOP("Command", "Delete Empty Turns"), {}, {}, nullptr, N, E, false,
       [](W& w) { w.miDeleteEmptyTurnsClick(); }},
      {"miMakeTurnPerSpeaker", "miRestructure", QT_TRANSLATE_NOOP("Command", "Make a turn/speaker"), {}, {}, nullptr, N, E, false,
       [](W& w) { w.miMakeTurnPerSpeakerClick(); }},
      {"miGlueSameSpeakers", "miRestructure", QT_TRANSLATE_NOOP("Command", "Glue turns with same speaker"), {}, {}, nullptr, N, E, false,
       [](W& w) { w.miGlueSameSpeakersClick(); }},
      // Ctrl+S stays the memo's "Make a sentence": Save takes Word's other Save key.
      {"miSaveXML", "miSave", QT_TRANSLATE_NOOP("Command", "Save XML"), {K(Qt::SHIFT | Qt::Key_F12)}, {}, nullptr, N, N, false,
       [](W& w) { w.miSaveXMLClick(); }},
      {"miSaveAs", "miSave", QT_TRANSLATE_NOOP("Command", "Save XML as ..."), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, {}, nullptr, N, N, false,
       [](W& w) { w.miSaveAsClick(); }},
      {"miSubtitles", "", QT_TRANSLATE_NOOP("Command", "Make subtitles"), {}, {}, nullptr, T, E, false, [](W& w) { w.miSubtitlesClick(); }},
      {"miExportVTT", "", QT_TRANSLATE_NOOP("Command", "Export WebVTT"), {}, {}, nullptr, T, E, false, [](W& w) { w.miExportVTTClick(); }},
      {"miFAexport", "", QT_TRANSLATE_NOOP("Command", "Export for FA"), {}, {}, nullptr, T, E, false, [](W& w) { w.miFAexportClick(); }},
      {"miExportWord", "", QT_TRANSLATE_NOOP("Command", "Export Word Transcript"), {}, {}, nullptr, NeedsFaExport, E, false,
       [](W& w) { w.miExportWordClick(); }},
      {"miExportDOCX", "", QT_TRANSLATE_NOOP("Command", "Export DOCX"), {}, {}, nullptr, T, E, false, [](W& w) { w.miExportDOCXClick(); }},
      {"miExportJSON", "", QT_TRANSLATE_NOOP("Command", "Export WhisperX JSON"), {}, {}, nullptr, T, E, false, [](W& w) { w.miExportJSONClick(); }},
      {"miExportEAF", "", QT_TRANSLATE_NOOP("Command", "Export ELAN (EAF)"), {}, {}, nullptr, T, E, false, [](W& w) { w.exportAs("eaf", false); }},
      {"miExportTextGrid", "", QT_TRANSLATE_NOOP("Command", "Export Praat TextGrid"), {}, {}, nullptr, T, E, false,
       [](W& w) { w.exportAs("textgrid", false); }},
      {"miExportTSV", "", QT_TRANSLATE_NOOP("Command", "Export tab-delimited tiers"), {}, {}, nullptr, T, E, false,
       [](W& w) { w.exportAs("tsv", false); }},
      {"miNextTurn", "miTurn", QT_TRANSLATE_NOOP("Command", "&Next turn"),
       {K(Qt::CTRL | Qt::Key_PageDown), K(Qt::ALT | Qt::Key_Right), K(Qt::Key_MediaNext)}, {}, nullptr, N, N,
       true, [](W& w) { w.turnEditor_->goForward(); }},
      {"miPrevTurn", "miTurn", QT_TRANSLATE_NOOP("Command", "&Previous turn"),
       {K(Qt::CTRL | Qt::Key_PageUp), K(Qt::ALT | Qt::Key_Left), K(Qt::Key_MediaPrevious)}, {}, nullptr, N, N,
       true, [](W& w) { w.turnEditor_->goBack(); }},
      {"miFirstTurn", "miTurn", QT_TRANSLATE_NOOP("Command", "&First turn"), {K(Qt::ALT | Qt::Key_Home)}, {}, nullptr, N, N, true,
       [](W& w) { w.turnEditor_->goFirst(); }},
      {"miLastTurn", "miTurn", QT_TRANSLATE_NOOP("Command", "&Last turn"), {K(Qt::ALT | Qt::Key_End)}, {}, nullptr, N, N, true,
       [](W& w) { w.turnEditor_->goLast(); }},
      {"miSplitTurn", "miTurn", QT_TRANSLATE_NOOP("Command", "S&plit the turn at the caret"), {K(Qt::CTRL | Qt::Key_Return)}, {}, nullptr, T, N,
       true, [](W& w) { w.miSplitTurnClick(); }},
      {"miMergeNext", "miTurn", QT_TRANSLATE_NOOP("Command", "&Merge with the next turn"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Return)}, {}, nullptr,
       T, N, true, [](W& w) { w.miGlueNextClick(); }},
      {"miNextDoubtful", "miTurn", QT_TRANSLATE_NOOP("Command", "Next &doubtful word"), {K(Qt::Key_F4)}, {}, nullptr, T, N, true,
       [](W& w) { w.nextDoubtfulWord(); }},
      {"miGoToTime", "miTurn", QT_TRANSLATE_NOOP("Command", "&Go to a time ..."), {K(Qt::CTRL | Qt::Key_G)}, {}, nullptr, T, N, false,
       [](W& w) { w.miGoToTimeClick(); }},
      // The neighbour follows: no time is lost or doubled.
      {"miStartEarlier", "miTurn", QT_TRANSLATE_NOOP("Command", "Start of the turn earlier"), {K(Qt::ALT | Qt::SHIFT | Qt::Key_Left)}, {}, nullptr, T,
       N, true, [](W& w) { w.turnShift_->stepEdge(true, -1); }},
      {"miStartLater", "miTurn", QT_TRANSLATE_NOOP("Command", "Start of the turn later"), {K(Qt::ALT | Qt::SHIFT | Qt::Key_Right)}, {}, nullptr, T,
       N, true, [](W& w) { w.turnShift_->stepEdge(true, 1); }},
      {"miEndEarlier", "miTurn", QT_TRANSLATE_NOOP("Command", "End of the turn earlier"), {K(Qt::CTRL | Qt::ALT | Qt::Key_Left)}, {}, nullptr, T, N,
       true, [](W& w) { w.turnShift_->stepEdge(false, -1); }},
      {"miEndLater", "miTurn", QT_TRANSLATE_NOOP("Command", "End of the turn later"), {K(Qt::CTRL | Qt::ALT | Qt::Key_Right)}, {}, nullptr, T, N,
       true, [](W& w) { w.turnShift_->stepEdge(false, 1); }},
      {"miNext10Turns", "miTurn", QT_TRANSLATE_NOOP("Command", "Ten turns &on"), {K(Qt::ALT | Qt::Key_PageDown)}, {}, nullptr, N, N, true,
       [](W& w) { w.turnEditor_->goForwardTen(); }},
      {"miPrev10Turns", "miTurn", QT_TRANSLATE_NOOP("Command", "Ten turns &back"), {K(Qt::ALT | Qt::Key_PageUp)}, {}, nullptr, N, N, true,
       [](W& w) { w.turnEditor_->goBackTen(); }},
      {"miPlayStop", "miListen", QT_TRANSLATE_NOOP("Command", "&Play / stop"),
       {K(Qt::Key_F5), K(Qt::Key_MediaTogglePlayPause), K(Qt::Key_MediaPlay), K(Qt::Key_MediaPause)},
       {K(Qt::CTRL | Qt::Key_Q), K(Qt::CTRL | Qt::Key_P)}, QT_TRANSLATE_NOOP("Command", "Play / stop"), N, N, true, [](W& w) { w.listening_->playOrStop(); }},
      {"miReplayTurn", "miListen", QT_TRANSLATE_NOOP("Command", "&Replay the turn"), {K(Qt::Key_F6)}, {}, nullptr, N, N, true,
       [](W& w) { w.listening_->replayTurn(); }},
      {"miStepBack", "miListen", QT_TRANSLATE_NOOP("Command", "Step &back"), {K(Qt::Key_F7)}, {}, nullptr, N, N, true, [](W& w) { w.listening_->stepBack(); }},
      {"miStepForward", "miListen", QT_TRANSLATE_NOOP("Command", "Step &forward"), {K(Qt::Key_F8)}, {}, nullptr, N, N, true, [](W& w) { w.listening_->stepForward(); }},
      {"miSlower", "miListen", QT_TRANSLATE_NOOP("Command", "&Slower"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)}, {}, nullptr, N, N, true,
       [](W& w) { w.listening_->stepPlaybackSpeed(-1); }},
      {"miFaster", "miListen", QT_TRANSLATE_NOOP("Command", "F&aster"), {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)}, {}, nullptr, N, N, true,
       [](W& w) { w.listening_->stepPlaybackSpeed(1); }},
      {"miUserGuide", "miHelp", QT_TRANSLATE_NOOP("Command", "&User guide"), {K(Qt::Key_F1)}, {}, nullptr, N, N, false, [](W& w) { w.miUserGuideClick(); }},
      {"miShortcuts", "miHelp", QT_TRANSLATE_NOOP("Command", "&Keyboard shortcuts"), {}, {}, nullptr, N, N, false, [](W& w) { w.miShortcutsClick(); }},
      {"miAbout", "miHelp", QT_TRANSLATE_NOOP("Command", "About Trelisso"), {}, {}, nullptr, N, N, false, [](W& w) { w.miAboutClick(); }},
      {"miZoekVervang", "pmTranscriptie", QT_TRANSLATE_NOOP("Command", "Search && Replace\tCtrl+H"), {}, {K(Qt::CTRL | Qt::Key_H)},
       QT_TRANSLATE_NOOP("Command", "Search & Replace"), N, N, false, [](W& w) { w.miZoekVervangClick(); }},
      {"miMaakZin", "pmTranscriptie", QT_TRANSLATE_NOOP("Command", "Make a sentence\tCtrl+S"), {}, {K(Qt::CTRL | Qt::Key_S)},
       QT_TRANSLATE_NOOP("Command", "Make a sentence"), N, N, false, [](W& w) { w.turnEditor_->makeSentence(); }},
      {"miGluePrev", "pmGlue", QT_TRANSLATE_NOOP("Command", "Glue turn with prev one"), {}, {}, nullptr, N, N, false, [](W& w) { w.miGluePrevClick(); }},
      {"miGlueNext", "pmGlue", QT_TRANSLATE_NOOP("Command", "Glue turn with next one"), {}, {}, nullptr, N, N, false, [](W& w) { w.miGlueNextClick(); }},
  };
  // A key written after a tab in a label, as in Search && Replace, is text only: the menu shows it
  // and binds nothing, so a change to a memo key must be made in the label as well. No shortcut
  // written out here stands in two rows; Qt calls a doubled one ambiguous and triggers neither
  // action. The nine rows from miSubtitles to miExportTSV name no menu. miMergeNext and miGlueNext
  // run the same window method under different conditions, so a change there reaches both.
  return table;
}

// Gathers the memo's keys in table order: Ctrl+Q and Ctrl+P from miPlayStop, then Ctrl+H and
// Ctrl+S, four in all. Rows without memo keys add nothing, so Cut, Copy and Paste are not in the
// list although their labels show a key. Each call builds a new list.
QList<QKeySequence> allMemoKeys() {
  QList<QKeySequence> keys;
  // Keys are appended without a check for doubles, so one given to two rows would come back twice.
  for (const Command& c : commandTable()) keys += c.memoKeys;
  return keys;
}

// Compares the names row by row, exactly and with regard to case. The result points into the
// static table, so the caller must not delete it. Menu names are not commands: "miOpen" finds
// nothing while "miOpenXML" does.
const Command* findCommand(const QString& name) {
  // The loop variable has to be a reference: with a copy, the address returned would be that of a
  // local that is gone. The first match wins, so a second row of the same name could not be found.
  for (const Command& c : commandTable())
    if (name == QLatin1String(c.name)) return &c;
  // Reached for an unknown or empty name, as no row has an empty one; callers must test for null
  // before they use the result.
  return nullptr;
}
