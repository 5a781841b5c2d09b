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

namespace {
QSettings opslag() {
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Kept apart from the settings: Reset settings leaves the list of recent files alone.
const QString recentKey = QStringLiteral("recentFiles");
const QString geometryKey = QStringLiteral("window/geometry");
const QString memoSplitterKey = QStringLiteral("window/memoSplitter");
const QString memosSplitterKey = QStringLiteral("window/memosSplitter");
}  // namespace

std::vector<CorrectorWindow::RememberedSetting> CorrectorWindow::rememberedSettings() const {
  // In the order they are applied: expert mode first, as it unticks and disables the
  // settings that belong to it.
  return {
      {QStringLiteral("settings/expertMode"), cbExpertmode, false},
      {QStringLiteral("settings/showSpeakers"), cbShowSpeakers, false},
      {QStringLiteral("settings/minimalChars"), cbVerruim, false},
      {QStringLiteral("settings/charsPerTurn"), spCharLengte, 250},
      {QStringLiteral("import/useSpeakers"), cbUseSpeakers, false},
      {QStringLiteral("import/keepWords"), cbKeepWords, false},
      {QStringLiteral("settings/autoLoadAV"), cbAutoLoadAV, true},
      {QStringLiteral("settings/backTime"), sbTerugtijd, 1500},
      {QStringLiteral("settings/shiftTime"), sbShiftTijd, 4000},
      {QStringLiteral("settings/fontSize"), sbFontSize, 14},
      {QStringLiteral("settings/recoveryCopy"), sbRecoveryCopy, 30},
      {QStringLiteral("settings/undoSteps"), sbUndoSteps, 100},
      {QStringLiteral("settings/glueTurns"), cbGlueTurns, true},
      {QStringLiteral("settings/autoSave"), cbAutoSave, true},
  };
}

void CorrectorWindow::applySetting(const RememberedSetting& s, const QVariant& waarde) {
  if (auto* vink = qobject_cast<QCheckBox*>(s.widget)) {
    // A tick that depends on expert mode can only be set while it is enabled.
    vink->setChecked(waarde.toBool() && vink->isEnabled());
  } else if (auto* spin = qobject_cast<QSpinBox*>(s.widget)) {
    spin->setValue(waarde.toInt());
  }
}

void CorrectorWindow::loadSettings() {
  btResetSettings = new QPushButton(QStringLiteral("Reset settings"), tiSettings);
  btResetSettings->setObjectName(QStringLiteral("btResetSettings"));
  btResetSettings->setToolTip(QStringLiteral("Every setting back to its start value"));
  vormSettings->addRow(btResetSettings);
  connectCommand(btResetSettings, &CorrectorWindow::btResetSettingsClick);

  const QSettings bewaard = opslag();
  for (const RememberedSetting& s : rememberedSettings())
    if (bewaard.contains(s.key)) applySetting(s, bewaard.value(s.key));
  // The minimal-characters tick enables the spin box; its value came after it.
  if (bewaard.contains(QStringLiteral("settings/charsPerTurn")))
    spCharLengte->setValue(bewaard.value(QStringLiteral("settings/charsPerTurn")).toInt());
  if (restoreGeometry(bewaard.value(geometryKey).toByteArray())) keepOnScreen();
  spMemo->restoreState(bewaard.value(memoSplitterKey).toByteArray());
  spMemos->restoreState(bewaard.value(memosSplitterKey).toByteArray());

  // From here on every change is remembered at once: a crash loses none.
  for (const RememberedSetting& s : rememberedSettings()) {
    const QString sleutel = s.key;
    if (auto* vink = qobject_cast<QCheckBox*>(s.widget))
      connect(vink, &QCheckBox::toggled, this, [sleutel](bool aan) { opslag().setValue(sleutel, aan); });
    else if (auto* spin = qobject_cast<QSpinBox*>(s.widget))
      connect(spin, &QSpinBox::valueChanged, this, [sleutel](int w) { opslag().setValue(sleutel, w); });
  }
}

void CorrectorWindow::saveWindowLayout() {
  QSettings bewaard = opslag();
  bewaard.setValue(geometryKey, saveGeometry());
  bewaard.setValue(memoSplitterKey, spMemo->saveState());
  bewaard.setValue(memosSplitterKey, spMemos->saveState());
}

void CorrectorWindow::placeAtStartSize() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  // Most of the height for the memo, but never more than the screen.
  const int hoogte = std::min(vlak.height(), std::max(vlak.height() * 7 / 10 + 1, vlak.height() - 100));
  const int breedte = std::min(vlak.width(), std::max(400, vlak.width() - 100));
  setGeometry(vlak.left() + (vlak.width() - breedte) / 2, vlak.top() + (vlak.height() - hoogte) / 2, breedte,
              hoogte);
}

void CorrectorWindow::keepOnScreen() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  QRect kader = geometry();
  kader.setSize(kader.size().boundedTo(vlak.size()));
  kader.moveTop(std::clamp(kader.top(), vlak.top(), vlak.bottom() - kader.height() + 1));
  kader.moveLeft(std::clamp(kader.left(), vlak.left(), vlak.right() - kader.width() + 1));
  setGeometry(kader);
}

void CorrectorWindow::liftOntoScreen() {
  const QScreen* scherm = screen();
  if (!scherm) return;
  const QRect vlak = scherm->availableGeometry();
  const QRect kader = frameGeometry();
  if (kader.bottom() > vlak.bottom())
    move(kader.left(), std::max(vlak.top(), vlak.bottom() + 1 - kader.height()));
}

void CorrectorWindow::btResetSettingsClick() {
  if (!dialogs.askYesNo(this, QStringLiteral("Trelisso"),
                        QStringLiteral("Reset every setting to its start value?")))
    return;
  QSettings bewaard = opslag();
  const QVariant recent = bewaard.value(recentKey);
  // Everything, the settings other parts of the window remember included.
  bewaard.clear();
  if (recent.isValid()) bewaard.setValue(recentKey, recent);
  bewaard.sync();
  cbExpertmode->setChecked(false);
  for (const RememberedSetting& s : rememberedSettings()) applySetting(s, s.start);
  placeAtStartSize();
  emit settingsReset();
}
