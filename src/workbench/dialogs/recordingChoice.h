// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

class IDialogs;
class QWidget;

// Which recording of a word list that holds several the user imports: one answer per
// recording, and Cancel. Empty when the user cancels.
QString chooseRecording(IDialogs& dialogs, QWidget* parent, const QString& source, const QStringList& recordings);
