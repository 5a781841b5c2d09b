/*
 * Turns the position of the user's answer into the recording's name.
 */
#include "workbench/dialogs/recordingChoice.h"

#include <QFileInfo>

#include "platform/dialogs.h"

QString chooseRecording(IDialogs& dialogs, QWidget* parent, const QString& source, const QStringList& recordings) {
  const int choice = dialogs.askChoice(
      parent, QStringLiteral("Import"),
      QStringLiteral("%1 holds the words of %2 recordings. Which one do you import?")
          .arg(QFileInfo(source).fileName())
          .arg(recordings.size()),
      recordings + QStringList{QStringLiteral("Cancel")});
  // Cancel comes last: with two recordings it is answer 2, outside the list, and gives an empty
  // string like a negative answer.
  return choice >= 0 && choice < recordings.size() ? recordings.at(choice) : QString();
}
