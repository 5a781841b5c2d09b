// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QKeySequence>
#include <QList>

#include <span>

class CorrectorWindow;

// What a command needs before it can be chosen or is shown.
enum CommandNeed : unsigned {
  NeedsNothing = 0,
  NeedsTranscript = 1,  // a transcript is open
  NeedsExpert = 2,      // expert mode is on
  NeedsFaExport = 4,    // an FA export was made (the Word transcript is made from it)
};

// One command of the corrector's window, registered once: its menu entry (an action
// with the object name `name`), keys, what it needs and what it runs. Menus, shortcuts,
// the keys of the transcription memo, the "Keyboard shortcuts" list, the pedal keys and
// the enabled and shown states are all made from this table.
struct Command {
  const char* name;  // the action's object name; tests and readers find it by it
  const char* menu;  // the object name of the menu holding it; "" for the menu bar itself
  const char* text;  // English; shown through the "Command" translations
  QList<QKeySequence> keys;      // the action's usual keys
  QList<QKeySequence> memoKeys;  // keys the transcription memo takes for it while typing
  const char* memoHelp;          // its line in the key list for those keys
  unsigned enabledWhen;          // all of these needs met
  unsigned shownWhen;
  bool pedal;                    // may get a key of one's own (a foot pedal) on the Settings tab
  void (*run)(CorrectorWindow& window);
};

// The menus of the menu bar, in the order they stand there, with their captions; the
// pop-up menus of the memo and the turn number.
struct CommandMenu {
  const char* name;
  const char* title;
  bool inMenuBar;
};
std::span<const CommandMenu> commandMenus();
std::span<const Command> commandTable();
// Every key the transcription memo takes for a command.
QList<QKeySequence> allMemoKeys();
// The row of the command named `name`; nullptr when there is none.
const Command* findCommand(const QString& name);
