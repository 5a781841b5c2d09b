// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include "platform/interfaceLanguage.h"

int main(int argc, char** argv) {
  // Widget tests need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Recovery copies and other per-user files go to a test folder, not the user's own.
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  // The windows' English, as the programs show it in an English or C locale.
  installTranslations(app, QStringLiteral("en"), {QStringLiteral(TRELISSO_QM_DIR)});
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
