// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/userGuide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/dialogs.h"

// Finds the installed guide by its place relative to the running program and opens it through
// IDialogs, turning each failure into a translated message for the caller to show.
QString userGuidePage() {
  const QDir programFolder(QCoreApplication::applicationDirPath());
  for (const char* share : {"../share", "../../share"}) {
    const QString page =
        programFolder.absoluteFilePath(QLatin1String(share) + QLatin1String("/trelisso/guide/index.html"));
    // The first folder that has the page wins; cleanPath() takes out the "..", so
    // /opt/bin/../share becomes /opt/share.
    if (QFileInfo(page).isFile()) return QDir::cleanPath(page);
  }
  return {};
}

QString openUserGuide(IDialogs& dialogs) {
  const QString page = userGuidePage();
  if (page.isEmpty())
    return QCoreApplication::translate(
               "UserGuide", "The user guide is not installed: %1 was not found beside the program.")
        .arg(QStringLiteral("share/trelisso/guide/index.html"));
  // The guide exists here, so the message gives its full path for opening by hand.
  if (!dialogs.openDocument(page))
    return QCoreApplication::translate("UserGuide", "No program could be started to show the user guide; open %1 in a browser.")
        .arg(QDir::toNativeSeparators(page));
  return {};
}
