// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class IDialogs;

// The user guide's first page, index.html of share/trelisso/guide: installed beside the
// programs (PREFIX/bin -> PREFIX/share), or in the build tree (build/app/NAME ->
// build/share), found from the running program's folder. Empty when it is in neither.
QString userGuidePage();

// Shows the user guide in the desktop's browser. Returns what went wrong, for the window
// to show its way, or an empty text.
QString openUserGuide(IDialogs& dialogs);
