// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/correctorSettingsPage.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/dialogs.h"
#include "platform/interfaceLanguage.h"
#include "workbench/widgetHelpers.h"

namespace {
// Builds the form of program settings, keeps the values in use and stores each change through
// QSettings. The constructor makes the controls and then connects them, so a changed control first
// updates values_ and then emits a signal for the rest of the window. Some settings have no copy
// in values_ and are read from their control by a getter. applyStartValues() has to run before
// loadRemembered(): once loading has connected the savers, a start value that changes a control
// would be written over the user's stored choice. Loading and resetting both walk the table of
// rememberedSettings(), whose order matters because expert mode enables and unticks other
// controls.
QSettings store() {
  // QSettings can't be copied or moved, so the object must be returned as a temporary; a named
  // local would not compile.
  return QSettings(QStringLiteral("Trelisso"), QStringLiteral("Trelisso"));
}

// Kept apart from the settings: Reset settings leaves the list of recent files alone.
const QString recentKey = QStringLiteral("recentFiles");


}  // namespace

// connectValues() needs the controls that build() makes. Connecting afterwards also keeps the
// values set during building from emitting this page's signals.
CorrectorSettingsPage::CorrectorSettingsPage(IDialogs& dialogs, QWidget* parent) : QWidget(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("tiSettings"));
  build();
  connectValues();
}

void CorrectorSettingsPage::build() {
  // The settings scroll: their length must not make the window taller than the screen.
  auto* scroll = new QScrollArea(this);
  // The tab is still empty when the scroll area takes it over. Being resizable lets it grow with
  // the rows added later and fill the width.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* tab = new QWidget(scroll);
  scroll->setWidget(tab);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(scroll);
  form_ = new QFormLayout(tab);
  form_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  cbExpertmode = named(new QCheckBox(tr("Show expert mode"), tab), "cbExpertmode");
  cbShowSpeakers = named(new QCheckBox(tr("Show the speakers"), tab), "cbShowSpeakers");
  // Stays disabled until expert mode is ticked; applySetting() relies on this to refuse a stored
  // tick outside expert mode.
  cbShowSpeakers->setEnabled(false);
  cbVttWordTimes = named(new QCheckBox(tr("Word times in WebVTT"), tab), "cbVttWordTimes");
  cbVttWordTimes->setToolTip(
      tr("Export WebVTT: each word's start time before it, for captions that follow the speech word by word"));
  cbSubtitleStyle = named(new QComboBox(tab), "cbSubtitleStyle");
  // The position counts as well as the data: subtitleStyle() takes index 1 for the rules style,
  // while the store keeps the data string. A style put in between would change what the getter
  // returns.
  cbSubtitleStyle->addItem(tr("Classic"), QStringLiteral("classic"));
  cbSubtitleStyle->addItem(tr("By the rules"), QStringLiteral("rules"));
  cbSubtitleStyle->setToolTip(
      tr("Classic: one cue per turn, divided by characters. By the rules: cues cut at the words' times "
         "to the limits below, at sentence ends, clauses and pauses, with balanced lines"));
  // The limits start from the defaults of SubtitleRules, but Reset settings takes its numbers from
  // rememberedSettings(), so a changed default has to be changed there too.
  const SubtitleRules rules;
  sbMaxChars = makeSpin(tab, "sbMaxChars", 10, 200, 1, rules.maxChars);
  sbMaxLines = makeSpin(tab, "sbMaxLines", 1, 10, 1, rules.maxLines);
  // The spin box holds whole numbers; a fraction in the default is cut off.
  sbMaxCps = makeSpin(tab, "sbMaxCps", 1, 100, 1, int(rules.maxCps));
  // The ranges of shortest and longest cue overlap, so the user can set the shortest above the
  // longest; subtitleRules() settles that when the limits are read.
  sbMinDuration = makeSpin(tab, "sbMinDuration", 1, 60000, 100, int(rules.minDurationMs));
  sbMaxDuration = makeSpin(tab, "sbMaxDuration", 100, 600000, 500, int(rules.maxDurationMs));
  sbMinGap = makeSpin(tab, "sbMinGap", 0, 10000, 10, int(rules.minGapMs));
  cbVerruim = named(new QCheckBox(tr("Minimal amount of characters per turn"), tab), "cbVerruim");
  cbVerruim->setEnabled(false);
  spCharLengte = makeSpin(tab, "spCharLengte", 20, 1000, 1, 250);
  spCharLengte->setEnabled(false);
  cbUseSpeakers = named(new QCheckBox(tr("Use the recognizer's speakers"), tab), "cbUseSpeakers");
  cbUseSpeakers->setToolTip(tr(
      "Import: a new turn at every change of the speaker the recognizer found, named by its label"));
  cbKeepWords = named(new QCheckBox(tr("Keep the word times"), tab), "cbKeepWords");
  cbKeepWords->setToolTip(tr("Import: every word of a JSON result kept with its times and score"));
  cbAutoLoadAV = named(new QCheckBox(tr("Automatic opening of the AV-file"), tab), "cbAutoLoadAV");
  sbTerugtijd = makeSpin(tab, "sbTerugtijd", 0, 5000, 100, 1500);
  sbTerugtijd->setToolTip(tr("How far playing steps back when it stops, in milliseconds"));
  sbShiftTijd = makeSpin(tab, "sbShiftTijd", 0, 10000, 500, 4000);
  sbFontSize = makeSpin(tab, "sbFontSize", 9, 30, 1, 14);
  sbRecoveryCopy = makeSpin(tab, "sbRecoveryCopy", 0, 3600, 10, 30);
  sbRecoveryCopy->setToolTip(
      tr("While there are unsaved corrections, a copy to recover them after a "
                     "crash is written this often; 0 writes none"));
  sbUndoSteps = makeSpin(tab, "sbUndoSteps", 1, 1000, 10, 100);
  sbUndoSteps->setToolTip(
      tr("How many changes Undo can take back"));
  sbUndoMemory = makeSpin(tab, "sbUndoMemory", 16, 65536, 64, 1024);
  sbUndoMemory->setToolTip(
      tr("The memory Undo may keep, in MB; past it the oldest changes can no longer be taken back"));
  sbDoubt = makeSpin(tab, "sbDoubt", 0, 100, 5, 50);
  sbDoubt->setSuffix(QStringLiteral(" %"));
  sbDoubt->setToolTip(tr(
      "Words the recognizer was less sure of are shaded in the memo, the less sure the darker; 0 shades none"));
  cbSpellLanguage = named(new QComboBox(tab), "cbSpellLanguage");
  cbSpellLanguage->addItem(tr("The transcript's language"), QString());
  cbSpellLanguage->addItem(tr("Dutch"), QStringLiteral("nl"));
  cbSpellLanguage->addItem(tr("English (US)"), QStringLiteral("en_US"));
  cbSpellLanguage->addItem(tr("Off"), QStringLiteral("off"));
  cbSpellLanguage->setToolTip(tr("Misspelt words are underlined in the memo; its menu offers suggestions"));
  cbGlueTurns = named(new QCheckBox(tr("Glue turns to each other"), tab), "cbGlueTurns");
  cbAutoSave = named(new QCheckBox(tr("Auto Save the file"), tab), "cbAutoSave");
  // The start state of this tick is set here, as applyStartValues() leaves it alone.
  cbAutoSave->setChecked(true);

  form_->addRow(cbExpertmode);
  form_->addRow(cbShowSpeakers);
  form_->addRow(cbVttWordTimes);
  form_->addRow(tr("Subtitle style"), cbSubtitleStyle);
  form_->addRow(tr("Subtitles: characters a line"), sbMaxChars);
  form_->addRow(tr("Subtitles: lines a cue"), sbMaxLines);
  form_->addRow(tr("Subtitles: characters a second"), sbMaxCps);
  form_->addRow(tr("Subtitles: shortest cue in milliseconds"), sbMinDuration);
  form_->addRow(tr("Subtitles: longest cue in milliseconds"), sbMaxDuration);
  form_->addRow(tr("Subtitles: gap between cues in milliseconds"), sbMinGap);
  // Called by hand because the style's signal is not connected yet; otherwise the limits would be
  // enabled under Classic until the style was changed.
  followSubtitleStyle();
  form_->addRow(cbVerruim);
  spCharLengte->setMaximumWidth(spCharLengte->sizeHint().width() * 2);
  form_->addRow(spCharLengte);
  form_->addRow(cbUseSpeakers);
  form_->addRow(cbKeepWords);
  form_->addRow(cbAutoLoadAV);
  form_->addRow(tr("Back Time in milliseconds (max 5 sec)"), sbTerugtijd);
  form_->addRow(tr("Shift Time in milliseconds (max 10 sec)"), sbShiftTijd);
  form_->addRow(tr("Font size"), sbFontSize);
  form_->addRow(tr("Recovery copy every ... seconds (0: never)"), sbRecoveryCopy);
  form_->addRow(tr("Undo steps kept"), sbUndoSteps);
  form_->addRow(tr("Undo memory (MB)"), sbUndoMemory);
  form_->addRow(tr("Doubtful words: recognizer's score below"), sbDoubt);
  form_->addRow(tr("Spelling"), cbSpellLanguage);
  form_->addRow(cbGlueTurns);
  form_->addRow(cbAutoSave);
  form_->addRow(tr("Language of the program"), languageRow(tab, QStringLiteral("Trelisso"), cbLanguage));
}

void CorrectorSettingsPage::followSubtitleStyle() {
  // The limits belong to the rules style.
  const bool rules = subtitleStyle() == SubtitleStyle::Rules;
  // A disabled box keeps its number, and applySetting() fills it regardless, so the limits are
  // there again when the rules style is chosen.
  for (QSpinBox* box : {sbMaxChars, sbMaxLines, sbMaxCps, sbMinDuration, sbMaxDuration, sbMinGap}) box->setEnabled(rules);
}

// Each handler stores the new value before it emits, so a receiver that reads values() finds it
// there. Qt emits these signals only on a real change: setting a control to what it already shows
// runs nothing.
void CorrectorSettingsPage::connectValues() {
  connect(cbSubtitleStyle, &QComboBox::currentIndexChanged, this, &CorrectorSettingsPage::followSubtitleStyle);
  connect(cbExpertmode, &QCheckBox::toggled, this, [this](bool on) {
    values_.expertMode = on;
    cbShowSpeakers->setEnabled(on);
    // Unticked when expert mode goes on as well as off. A remembered tick therefore has to be
    // applied after expert mode, or it would be lost here.
    cbShowSpeakers->setChecked(false);
    emit expertModeChanged(on);
  });
  connect(cbVerruim, &QCheckBox::toggled, this, [this](bool on) {
    values_.minimalChars = on;
    spCharLengte->setEnabled(on);
  });
  connect(spCharLengte, &QSpinBox::valueChanged, this, [this](int value) {
    values_.charsPerTurn = value;
    emit charsPerTurnChanged(value);
  });
  connect(cbAutoLoadAV, &QCheckBox::toggled, this, [this](bool on) { values_.autoLoadAV = on; });
  // The back step follows its spin box, so the setting the user sees is the one in use.
  connect(sbTerugtijd, &QSpinBox::valueChanged, this, [this](int value) { values_.backTimeMs = value; });
  connect(sbShiftTijd, &QSpinBox::valueChanged, this, [this](int value) { values_.shiftTimeMs = value; });
  connect(sbRecoveryCopy, &QSpinBox::valueChanged, this, [this](int value) {
    values_.recoverySeconds = value;
    emit recoverySecondsChanged(value);
  });
  connect(sbUndoSteps, &QSpinBox::valueChanged, this, [this](int value) {
    values_.undoSteps = value;
    // Carries no number, since one signal serves both limits; the receiver reads steps and memory
    // from values().
    emit undoLimitsChanged();
  });
  connect(sbUndoMemory, &QSpinBox::valueChanged, this, [this](int value) {
    values_.undoMemoryMb = value;
    emit undoLimitsChanged();
  });
  // There is no copy of this one in values_; spellLanguage() reads the chosen item's data.
  connect(cbSpellLanguage, &QComboBox::currentIndexChanged, this, [this] { emit spellLanguageChanged(); });
  connect(sbDoubt, &QSpinBox::valueChanged, this, [this](int value) {
    values_.doubtPercent = value;
    emit doubtPercentChanged(value);
  });
  connect(sbFontSize, &QSpinBox::valueChanged, this, [this](int value) {
    values_.fontSize = value;
    emit fontSizeChanged(value);
  });
}

bool CorrectorSettingsPage::showSpeakers() const {
  return cbShowSpeakers->isChecked();
}
bool CorrectorSettingsPage::vttWordTimes() const {
  return cbVttWordTimes->isChecked();
}
SubtitleStyle CorrectorSettingsPage::subtitleStyle() const {
  return cbSubtitleStyle->currentIndex() == 1 ? SubtitleStyle::Rules : SubtitleStyle::Classic;
}
SubtitleRules CorrectorSettingsPage::subtitleRules() const {
  SubtitleRules r;
  r.maxChars = sbMaxChars->value();
  r.maxLines = sbMaxLines->value();
  r.maxCps = sbMaxCps->value();
  r.maxDurationMs = sbMaxDuration->value();
  // The shortest cue never exceeds the longest: with 9000 set as shortest and 7000 as longest,
  // both become 7000. The longest must be filled in first, as this line reads it.
  r.minDurationMs = std::min<qint64>(sbMinDuration->value(), r.maxDurationMs);
  r.minGapMs = sbMinGap->value();
  return r;
}
bool CorrectorSettingsPage::useSpeakers() const {
  return cbUseSpeakers->isChecked();
}
bool CorrectorSettingsPage::keepWords() const {
  return cbKeepWords->isChecked();
}
bool CorrectorSettingsPage::glueTurns() const {
  return cbGlueTurns->isChecked();
}
bool CorrectorSettingsPage::autoSave() const {
  return cbAutoSave->isChecked();
}
QString CorrectorSettingsPage::spellLanguage() const {
  return cbSpellLanguage->currentData().toString();
}

void CorrectorSettingsPage::setExpertMode(bool on) {
  // Goes through the tick, so the toggled handler updates values_ and emits; nothing happens when
  // the mode is already as asked.
  cbExpertmode->setChecked(on);
}

// Switching on only makes the minimal-characters tick available; it doesn't tick it.
void CorrectorSettingsPage::followExpertMode(bool on) {
  cbVerruim->setEnabled(on);
  if (!on) {
    cbVerruim->setChecked(false);
    // Unticking disables the spin box through its handler, but only if the tick was on; this line
    // covers the case where it was already off.
    spCharLengte->setEnabled(false);
  }
}

// Values and controls are both set, because a control that already shows the start value emits
// nothing and would leave values_ as it was. Settings not named here keep what build() gave them.
void CorrectorSettingsPage::applyStartValues() {
  values_.backTimeMs = 1500;
  sbTerugtijd->setValue(1500);
  values_.fontSize = 14;
  sbFontSize->setValue(14);
  values_.autoLoadAV = true;
  cbAutoLoadAV->setChecked(true);
  cbGlueTurns->setChecked(true);
  values_.expertMode = false;
  cbExpertmode->setChecked(false);
  values_.shiftTimeMs = 4000;
  sbShiftTijd->setValue(4000);
}

// Rows go to the end of the form. loadRemembered() appends the reset button, so a row meant to
// stand above it must be added before that call.
void CorrectorSettingsPage::addRow(QWidget* row) {
  form_->addRow(row);
}

// The start value in a row serves only Reset settings; loading skips a key that was never stored.
// The widget's type decides how a value is applied and saved, and a renamed key loses what users
// had stored under the old one.
std::vector<CorrectorSettingsPage::RememberedSetting> CorrectorSettingsPage::rememberedSettings() const {
  // In the order they are applied: expert mode first, as it unticks and disables the
  // settings that belong to it.
  return {
      {QStringLiteral("settings/expertMode"), cbExpertmode, false},
      {QStringLiteral("settings/showSpeakers"), cbShowSpeakers, false},
      {QStringLiteral("export/vttWordTimes"), cbVttWordTimes, false},
      {QStringLiteral("export/subtitleStyle"), cbSubtitleStyle, QStringLiteral("classic")},
      {QStringLiteral("export/maxChars"), sbMaxChars, 42},
      {QStringLiteral("export/maxLines"), sbMaxLines, 2},
      {QStringLiteral("export/maxCps"), sbMaxCps, 17},
      {QStringLiteral("export/minDuration"), sbMinDuration, 833},
      {QStringLiteral("export/maxDuration"), sbMaxDuration, 7000},
      {QStringLiteral("export/minGap"), sbMinGap, 83},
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
      {QStringLiteral("settings/undoMemoryMb"), sbUndoMemory, 1024},
      {QStringLiteral("settings/doubtPercent"), sbDoubt, 50},
      {QStringLiteral("settings/spellLanguage"), cbSpellLanguage, QString()},
      {QStringLiteral("settings/glueTurns"), cbGlueTurns, true},
      {QStringLiteral("settings/autoSave"), cbAutoSave, true},
      {QStringLiteral("settings/language"), cbLanguage, QString()},
  };
}

void CorrectorSettingsPage::applySetting(const RememberedSetting& s, const QVariant& value) {
  if (auto* tick = qobject_cast<QCheckBox*>(s.widget)) {
    // A tick that depends on expert mode can only be set while it is enabled.
    tick->setChecked(value.toBool() && tick->isEnabled());
  } else if (auto* box = qobject_cast<QSpinBox*>(s.widget)) {
    // The spin box clamps to its range: a stored font size of 50 becomes 30, and text that is no
    // number gives 0 and so becomes 9.
    box->setValue(value.toInt());
  } else if (auto* choice = qobject_cast<QComboBox*>(s.widget)) {
    // findData() gives -1 for data no item has, and the first item is then chosen: a stored style
    // other than "classic" or "rules" becomes Classic.
    choice->setCurrentIndex(std::max(0, choice->findData(value.toString())));
  }
}

// Meant to be called once: a second call would add another reset button and connect every saver
// again.
void CorrectorSettingsPage::loadRemembered() {
  auto* reset = named(new QPushButton(tr("Reset settings"), this), "btResetSettings");
  reset->setToolTip(tr("Every setting back to its start value"));
  form_->addRow(reset);
  connect(reset, &QPushButton::clicked, this, &CorrectorSettingsPage::resetClicked);

  // Applying the values runs the handlers of connectValues(), so values_ and the window follow,
  // but nothing is written back, as the savers are connected only afterwards.
  const QSettings stored = store();
  for (const RememberedSetting& s : rememberedSettings())
    if (stored.contains(s.key)) applySetting(s, stored.value(s.key));
  // The minimal-characters tick enables the spin box; its value came after it.
  if (stored.contains(QStringLiteral("settings/charsPerTurn")))
    spCharLengte->setValue(stored.value(QStringLiteral("settings/charsPerTurn")).toInt());

  // From here on every change is remembered at once: a crash loses none.
  for (const RememberedSetting& s : rememberedSettings()) {
    // Copied for the lambdas, which outlive the list that s refers to.
    const QString key = s.key;
    if (auto* tick = qobject_cast<QCheckBox*>(s.widget))
      connect(tick, &QCheckBox::toggled, this, [key](bool on) { store().setValue(key, on); });
    else if (auto* box = qobject_cast<QSpinBox*>(s.widget))
      connect(box, &QSpinBox::valueChanged, this, [key](int value) { store().setValue(key, value); });
    else if (auto* choice = qobject_cast<QComboBox*>(s.widget))
      connect(choice, &QComboBox::currentIndexChanged, this,
              [key, choice] { store().setValue(key, choice->currentData().toString()); });
  }
}

void CorrectorSettingsPage::resetClicked() {
  if (!dialogs_.askYesNo(window(), QStringLiteral("Trelisso"),
                         tr("Reset every setting to its start value?")))
    return;
  QSettings stored = store();
  // Read before the clearing, which removes this key along with the others.
  const QVariant recent = stored.value(recentKey);
  // Everything, the settings other parts of the window remember included.
  stored.clear();
  // An absent key reads as an invalid value; without the test an empty entry would be created for
  // it.
  if (recent.isValid()) stored.setValue(recentKey, recent);
  stored.sync();
  cbExpertmode->setChecked(false);
  // The savers are connected by now, so each control that changes here writes its start value to
  // the store again; controls already at their start value leave no key.
  for (const RememberedSetting& s : rememberedSettings()) applySetting(s, s.start);
  // Emitted last, when the store is cleared and the controls are back, so receivers don't read old
  // values.
  emit settingsReset();
}
