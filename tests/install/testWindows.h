// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Both windows on the fakes of the platform interfaces, as the install tests open them.
#include <QStandardPaths>
#include <QTemporaryDir>

#include "support/fakeDialogs.h"
#include "support/fakeMediaPlayer.h"
#include "velomar/fakes.h"
#include "velomar/velomarWindow.h"
#include "workbench/correctorWindow.h"

struct TestTrelisso {
  FakeDialogs dialogs;
  FakeMediaPlayer player;
  CorrectorWindow window{dialogs, player};
};

struct TestVelomar {
  // Velomar's settings go to a folder of the test's own.
  bool testMode = (QStandardPaths::setTestModeEnabled(true), true);
  QTemporaryDir dir;
  FakeDialogs dialogs;
  FakeCredentialStore store;
  FakeLauncher launcher;
  VelomarWindow window{dialogs, store, launcher, dir.filePath(QStringLiteral("Velomar"))};
};
