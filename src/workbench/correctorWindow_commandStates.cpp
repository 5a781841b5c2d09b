// SPDX-License-Identifier: GPL-3.0-or-later
// Which commands can be chosen and which are shown, decided in one place: each command
// says once what it needs, and applyCommandStates applies that to every action.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "import/importFormats.h"
#include "workbench/commandTable.h"
#include "workbench/correctorWindow.h"
#include "workbench/wordTranscriptTab.h"
#include "workbench/correctorSettingsPage.h"

void CorrectorWindow::applyCommandStates() {
  unsigned met = NeedsNothing;
  if (hasTranscript()) met |= NeedsTranscript;
  if (settingsPage_->values().expertMode) met |= NeedsExpert;
  if (wordTab_->hasFaLines()) met |= NeedsFaExport;
  const auto pas = [met](QAction* actie, unsigned enabledWhen, unsigned shownWhen) {
    actie->setEnabled((enabledWhen & met) == enabledWhen);
    actie->setVisible((shownWhen & met) == shownWhen);
  };
  for (const Command& c : commandTable())
    if (c.enabledWhen != NeedsNothing || c.shownWhen != NeedsNothing)
      pas(commandAction(c.name), c.enabledWhen, c.shownWhen);
  // Imports: offered in expert mode, and to everyone once a transcript is open (the
  // start screen imports before that).
  for (const ImportFormat& formaat : importFormats())
    pas(commandAction(formaat.menuEntry), NeedsNothing, hasTranscript() ? NeedsNothing : NeedsExpert);
  // A greyed entry says what it waits for.
  QAction* word = commandAction("miExportWord");
  word->setText(word->isEnabled() ? tr("Export Word Transcript")
                                  : tr("Export Word Transcript (after Export for FA)"));
  // The menus themselves, and Restructure as a plain entry.
  pas(miSave->menuAction(), NeedsTranscript, NeedsNothing);
  pas(miRestructure->menuAction(), NeedsTranscript, NeedsNothing);
  pas(miRestructureAlles, NeedsTranscript, NeedsNothing);
  placeRestructureMenu();
}

void CorrectorWindow::placeRestructureMenu() {
  // A submenu's own entry cannot be chosen: outside expert mode, where the submenu would
  // show nothing, the menu bar offers "Restructure" as a plain entry instead.
  QAction* menu = miRestructure->menuAction();
  const bool expert = settingsPage_->values().expertMode;
  QAction* zichtbaar = expert ? menu : miRestructureAlles;
  QAction* weg = expert ? miRestructureAlles : menu;
  const QList<QAction*> balk = menuBar()->actions();
  if (!balk.contains(zichtbaar)) menuBar()->insertAction(balk.contains(weg) ? weg : nullptr, zichtbaar);
  menuBar()->removeAction(weg);
  // The plain entry also heads the submenu, so the whole restructuring stays at hand.
  if (!miRestructure->actions().contains(miRestructureAlles))
    miRestructure->insertAction(miRestructure->actions().value(0), miRestructureAlles);
}
