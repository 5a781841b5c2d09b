// Which commands can be chosen and which are shown, decided in one place: each command
// says once what it needs, and applyCommandStates applies that to every action.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "workbench/mainTrelisso.h"

namespace {
enum Need : unsigned {
  Nothing = 0,
  Transcript = 1,  // a transcript is open
  Expert = 2,      // expert mode is on
  FaExport = 4,    // an FA export was made (the Word transcript is made from it)
};

struct CommandRule {
  QAction* action;
  unsigned enabledWhen;  // all of these needs met
  unsigned shownWhen;
};
}  // namespace

void TformTrelisso::applyCommandStates() {
  const CommandRule rules[] = {
      {miImportJSON, Nothing, Expert},
      {miImportSRT, Nothing, Expert},
      {miOpenCTM, Nothing, Expert},
      {miOpenSoundfile, Transcript, Nothing},
      {miOpenVideofile, Transcript, Nothing},
      {miSave->menuAction(), Transcript, Nothing},
      {miRestructure->menuAction(), Transcript, Nothing},
      {miRestructureAlles, Transcript, Nothing},
      {miDeleteEmptyTurns, Nothing, Expert},
      {miMakeTurnPerSpeaker, Nothing, Expert},
      {miGlueSameSpeakers, Nothing, Expert},
      {miSubtitles, Transcript, Expert},
      {miExportVTT, Transcript, Expert},
      {miFAexport, Transcript, Expert},
      {miExportWord, FaExport, Expert},
      {miExportDOCX, Transcript, Expert},
  };
  unsigned met = Nothing;
  if (hasTranscript()) met |= Transcript;
  if (settings_.expertMode) met |= Expert;
  if (faExportMade_) met |= FaExport;
  for (const CommandRule& r : rules) {
    r.action->setEnabled((r.enabledWhen & met) == r.enabledWhen);
    r.action->setVisible((r.shownWhen & met) == r.shownWhen);
  }
  placeRestructureMenu();
}

void TformTrelisso::placeRestructureMenu() {
  // A submenu's own entry cannot be chosen: outside expert mode, where the submenu would
  // show nothing, the menu bar offers "Restructure" as a plain entry instead.
  QAction* menu = miRestructure->menuAction();
  const bool expert = settings_.expertMode;
  QAction* zichtbaar = expert ? menu : miRestructureAlles;
  QAction* weg = expert ? miRestructureAlles : menu;
  const QList<QAction*> balk = menuBar()->actions();
  if (!balk.contains(zichtbaar)) menuBar()->insertAction(balk.contains(weg) ? weg : nullptr, zichtbaar);
  menuBar()->removeAction(weg);
  // The plain entry also heads the submenu, so the whole restructuring stays at hand.
  if (!miRestructure->actions().contains(miRestructureAlles))
    miRestructure->insertAction(miRestructure->actions().value(0), miRestructureAlles);
}
