// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

class IDialogs;
class QWidget;

// Runs a command; a TrelissoError (or any other exception) ends it and is shown in an
// error box over `parent`, so no exception crosses the event loop.
void runGuarded(IDialogs& dialogs, QWidget* parent, const std::function<void()>& command);
