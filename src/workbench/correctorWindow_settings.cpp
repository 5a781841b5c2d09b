// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the window remembers between runs (QSettings), and "Reset settings",
// which brings every remembered setting back to its start value.
#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QSplitter>
#include <variant>

#include "platform/dialogs.h"
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/turnEditor.h"
#include "workbench/correctorSettingsPage.h"

namespace {
// Restores the window's place and splitter positions and writes them back under the same keys,
// each time through a fresh QSettings from opslag. A restored window is fitted to the free area of
// the screen, which may be smaller than when the place was stored. The start size is worked out
// from that same area. Without a screen the placing methods do nothing.
QSettings opslag() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

const QString geometryKey = QStringLiteral("window/geometry");
// The two splitter keys differ by one letter: memoSplitter belongs to memoTab_, memosSplitter to
// turnEditor_.
const QString memoSplitterKey = QStringLiteral("window/memoSplitter");
const QString memosSplitterKey = QStringLiteral("window/memosSplitter");
}  // namespace

void CorrectorWindow::loadSettings() {
  settingsPage_->loadRemembered();
  const QSettings bewaard = opslag();
  // restoreGeometry returns false when nothing is stored, and there is then no restored place to
  // correct.
  if (restoreGeometry(bewaard.value(geometryKey).toByteArray())) keepOnScreen();
  memoTab_->restoreSplitterState(bewaard.value(memoSplitterKey).toByteArray());
  turnEditor_->restoreSplitterState(bewaard.value(memosSplitterKey).toByteArray());
}

void CorrectorWindow::saveWindowLayout() {
  QSettings bewaard = opslag();
  bewaard.setValue(geometryKey, saveGeometry());
  bewaard.setValue(memoSplitterKey, memoTab_->splitterState());
  bewaard.setValue(memosSplitterKey, turnEditor_->splitterState());
}

void CorrectorWindow::placeAtStartSize() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  // Most of the height for the memo, but never more than the screen.
  const int hoogte = std::min(vlak.height(), std::max(vlak.height() * 7 / 10 + 1, vlak.height() - 100));
  // A screen 1920 wide gives 1820 and one 320 wide gives 320: the floor of 400 yields to the
  // screen.
  const int breedte = std::min(vlak.width(), std::max(400, vlak.width() - 100));
  setGeometry(vlak.left() + (vlak.width() - breedte) / 2, vlak.top() + (vlak.height() - hoogte) / 2, breedte,
              hoogte);
}

void CorrectorWindow::keepOnScreen() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  QRect kader = geometry();
  // Shrink first: std::clamp needs a lower bound that is not above the upper one, which holds only
  // once the window fits.
  kader.setSize(kader.size().boundedTo(vlak.size()));
  kader.moveTop(std::clamp(kader.top(), vlak.top(), vlak.bottom() - kader.height() + 1));
  kader.moveLeft(std::clamp(kader.left(), vlak.left(), vlak.right() - kader.width() + 1));
  setGeometry(kader);
}

// Counts the title bar and borders, unlike keepOnScreen. A window taller than the free area gets
// its top at the top of that area, so the title bar stays in reach.
void CorrectorWindow::liftOntoScreen() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  const QRect kader = frameGeometry();
  if (kader.bottom() > vlak.bottom())
    move(kader.left(), std::max(vlak.top(), vlak.bottom() + 1 - kader.height()));
}


const Settings& CorrectorWindow::settings() const {
  return settingsPage_->values();
}
