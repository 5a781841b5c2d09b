// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/dialogs/recordingChoice.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/dialogs.h"

// Offers the recordings and a closing Cancel as one list of answers, and turns the index that
// comes back into the recording's name.
QString chooseRecording(IDialogs& dialogs, QWidget* parent, const QString& source, const QStringList& recordings) {
  const int choice = dialogs.askChoice(
      parent, QCoreApplication::translate("RecordingChoice", "Import"),
      QCoreApplication::translate("RecordingChoice", "%1 holds the words of %2 recordings. Which one do you import?")
          .arg(QFileInfo(source).fileName())
          .arg(recordings.size()),
      recordings + QStringList{QCoreApplication::translate("RecordingChoice", "Cancel")});
  // With two recordings, 0 and 1 pick one; 2 is Cancel, and that or a negative answer gives an
  // empty string.
  return choice >= 0 && choice < recordings.size() ? recordings.at(choice) : QString();
}
