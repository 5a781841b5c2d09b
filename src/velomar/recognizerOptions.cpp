// SPDX-License-Identifier: GPL-3.0-or-later
#include "velomar/recognizerOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <utility>

#include "generator/compositionCheck.h"
#include "generator/recognizerEngines.h"
#include "generator/settingsFile.h"
#include "generator/whisperLanguages.h"
#include "platform/scriptLauncher.h"
#include "velomar/controlHelpers.h"

// Builds the form of recognition settings and turns its controls into values for the settings
// file, options for a composition, and signals for the window. Stored values come in through
// showStored, followed by startOver, which sets the language, the translation and the diarization
// flag that showStored does not touch. A change of engine, CUDA or diarization passes through
// showEngineOptions, which enables or disables controls; scriptSettings relies on that enabled
// state to leave options out, whereas fillValues ignores it. The text of the language label is
// itself the language value, read both for the note and for new file rows.
RecognizerOptions::RecognizerOptions(QWidget* parent) : QGroupBox(tr("Settings"), parent) {
  setObjectName(QStringLiteral("gbSettings"));
  build();
}

// Signals are connected only after every control exists and is filled: adding the first item to a
// combo box already changes its index, and the slots reach for controls further down the form. The
// closing showEngineOptions sets the first enabled states; the signal it emits comes during
// construction, before an owner can have connected to it.
void RecognizerOptions::build() {
  auto* form = new QFormLayout(this);
  pbWhisper = named(new QComboBox(this), "pbWhisper");
  for (const RecognizerEngine& e : recognizerEngines()) pbWhisper->addItem(e.key);
  pbWhisper->setCurrentText(defaultEngine().key);
  form->addRow(QStringLiteral("Whisper(X)"), pbWhisper);
  pbLanguage = named(new QComboBox(this), "pbLanguage");
  laLanguageCode = named(new QLabel(QStringLiteral("nl"), this), "laTaal");
  form->addRow(tr("Language"), controlRow(this, {pbLanguage, laLanguageCode}));
  laLanguageNote = named(new QLabel(this), "laLanguageNote");
  laLanguageNote->setWordWrap(true);
  form->addRow(laLanguageNote);
  pbModel = named(new QComboBox(this), "pbModel");
  pbModel->addItems(defaultEngine().models);
  form->addRow(tr("Model"), pbModel);
  pbFP = named(new QComboBox(this), "pbFP");
  pbFP->addItems({QStringLiteral("FP16"), QStringLiteral("FP32")});
  form->addRow(tr("FP16/32"), pbFP);
  cbCUDA = named(new QCheckBox(tr("Use CUDA"), this), "cbCUDA");
  form->addRow(QStringLiteral("CUDA"), cbCUDA);
  cbTranslate = named(new QCheckBox(tr("Translate into English"), this), "cbTranslate");
  form->addRow(tr("Translate"), cbTranslate);
  cbDiarization = named(new QCheckBox(tr("Use Diarization"), this), "cbDiarization");
  form->addRow(tr("Diarization"), cbDiarization);
  // 0 stands for "not given": the recognizer decides.
  spMinSpeakers = countBox(this, "spMinSpeakers", 50, tr("any"),
                           tr("At least this many speakers (WhisperX diarization)"));
  spMaxSpeakers = countBox(this, "spMaxSpeakers", 50, tr("any"),
                           tr("At most this many speakers (WhisperX diarization)"));
  form->addRow(tr("Speakers"),
               controlRow(this, {new QLabel(tr("from"), this), spMinSpeakers,
                                 new QLabel(tr("to"), this), spMaxSpeakers}));
  spBatchSize =
      countBox(this, "spBatchSize", 512, tr("default"), tr("WhisperX's batch size"));
  form->addRow(tr("Batch size"), spBatchSize);
  pbOutputFormat = named(new QComboBox(this), "pbOutputFormat");
  // The shown text is translated, so the value travels as item data; "Default" carries an empty
  // string, the formats carry themselves.
  pbOutputFormat->addItem(tr("Default"), QString());
  for (const QString& f : kOutputFormats) pbOutputFormat->addItem(f, f);
  form->addRow(tr("Output format"), pbOutputFormat);
  edModelDir = named(new QLineEdit(this), "edModelDir");
  edModelDir->setPlaceholderText(tr("the recognizer's own (~/.cache)"));
  edModelDir->setToolTip(tr(
      "Where the recognizer keeps its models (--model_dir): a shared folder keeps the tasks "
      "of a job array from each downloading them into a home quota"));
  form->addRow(tr("Model folder"), edModelDir);
  pbScriptType = named(new QComboBox(this), "pbScriptType");
  // The type is kept as an int in the item data. scriptType() casts it back and showStored looks
  // it up with findData, so neither depends on the order or wording of the items.
  pbScriptType->addItem(tr("Windows (cmd)"), int(ScriptType::Cmd));
  pbScriptType->addItem(tr("Linux/macOS (sh)"), int(ScriptType::Sh));
  pbScriptType->addItem(tr("Slurm job array"), int(ScriptType::Slurm));
  form->addRow(tr("Script type"), pbScriptType);
  gbSlurm = named(new QGroupBox(tr("Slurm job array"), this), "gbSlurm");
  auto* slurmForm = new QFormLayout(gbSlurm);
  // The hint is a placeholder only: a field left blank still reads as empty text.
  const auto text = [this](const char* name, const QString& hint) {
    auto* edit = named(new QLineEdit(gbSlurm), name);
    edit->setPlaceholderText(hint);
    return edit;
  };
  edSlurmPartition = text("edSlurmPartition", tr("the cluster's default"));
  edSlurmTime = text("edSlurmTime", tr("minutes or [D-]HH:MM:SS"));
  edSlurmMemory = text("edSlurmMemory", QStringLiteral("e.g. 16G"));
  edSlurmAccount = text("edSlurmAccount", tr("your default"));
  // Made with the outer box as parent, but addRow on the form of gbSlurm moves the spin boxes into
  // that group, so they hide along with it.
  spSlurmCpus = countBox(this, "spSlurmCpus", 256, tr("default"), tr("CPUs per task"));
  spSlurmParallel = countBox(this, "spSlurmParallel", 10000, tr("no limit"),
                             tr("At most this many tasks at once"));
  edSlurmQos = text("edSlurmQos", tr("the default"));
  edSlurmConstraint = text("edSlurmConstraint", tr("node features, e.g. a100|h100"));
  edSlurmGpuType = text("edSlurmGpuType", tr("any, or e.g. a100 (with CUDA)"));
  edSlurmMailType = text("edSlurmMailType", tr("e.g. END,FAIL"));
  edSlurmMailUser = text("edSlurmMailUser", tr("your address"));
  meSlurmSetup = named(new QPlainTextEdit(gbSlurm), "meSlurmSetup");
  meSlurmSetup->setPlaceholderText(tr("module load cuda\n. ~/venvs/whisperx/bin/activate"));
  meSlurmSetup->setToolTip(tr(
      "Shell lines each task runs before the recognizer: loading modules, activating a conda or "
      "venv environment (needed where jobs start without your login's environment)"));
  meSlurmSetup->setMaximumHeight(70);
  // QT_TR_NOOP only marks the literals for translation; tr(label) below looks them up at run time.
  for (const auto& [label, control] : {std::pair<const char*, QWidget*>{QT_TR_NOOP("Partition"), edSlurmPartition},
                                       {QT_TR_NOOP("Time per task"), edSlurmTime},
                                       {QT_TR_NOOP("Memory per task"), edSlurmMemory},
                                       {QT_TR_NOOP("CPUs per task"), spSlurmCpus},
                                       {QT_TR_NOOP("Account"), edSlurmAccount},
                                       {QT_TR_NOOP("Tasks at once"), spSlurmParallel},
                                       {QT_TR_NOOP("QOS"), edSlurmQos},
                                       {QT_TR_NOOP("Constraint"), edSlurmConstraint},
                                       {QT_TR_NOOP("GPU type"), edSlurmGpuType},
                                       {QT_TR_NOOP("Mail type"), edSlurmMailType},
                                       {QT_TR_NOOP("Mail user"), edSlurmMailUser},
                                       {QT_TR_NOOP("Environment set-up"), meSlurmSetup}})
    slurmForm->addRow(tr(label), control);
  form->addRow(gbSlurm);
  btWrite = named(new QPushButton(tr("Write to Batch/Bash file"), this), "btWrite");
  form->addRow(btWrite);

  connect(pbScriptType, &QComboBox::currentIndexChanged, this, &RecognizerOptions::showScriptTypeOptions);
  connect(pbLanguage, &QComboBox::currentIndexChanged, this, &RecognizerOptions::pbLanguageChange);
  // clicked, unlike toggled, is not emitted by setChecked, so ticking the box from stored settings
  // leaves diarization_ as it was until startOver brings it into line. CUDA and translation use
  // toggled and react to both.
  connect(cbDiarization, &QCheckBox::clicked, this, &RecognizerOptions::cbDiarizationClick);
  connect(pbWhisper, &QComboBox::currentIndexChanged, this, &RecognizerOptions::showEngineOptions);
  connect(cbCUDA, &QCheckBox::toggled, this, &RecognizerOptions::showEngineOptions);
  connect(pbModel, &QComboBox::currentIndexChanged, this, &RecognizerOptions::showLanguageNote);
  connect(cbTranslate, &QCheckBox::toggled, this, &RecognizerOptions::showLanguageNote);
  connect(btWrite, &QPushButton::clicked, this, &RecognizerOptions::writeRequested);
  showEngineOptions();
}

// Fills the controls from the stored settings. Numbers go through toInt, so empty or non-numeric
// text becomes 0, "not given". The language and translation are not restored here.
void RecognizerOptions::showStored(const SettingsNode& w) {
  const auto select = [](QComboBox* box, const QString& text) {
    // An empty text, or one the box does not offer, ends at index -1, nothing selected;
    // MatchFixedString ignores case.
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString));
  };
  // An engine that is not known leaves the current choice standing.
  if (const RecognizerEngine* engine = findEngine(w.engine())) pbWhisper->setCurrentText(engine->key);
  select(pbModel, w.model());
  select(pbFP, w.fp());
  cbCUDA->setChecked(SettingsNode::isTrue(w.cuda()));
  cbDiarization->setChecked(SettingsNode::isTrue(w.diarization()));
  spMinSpeakers->setValue(w.minSpeakers().toInt());
  spMaxSpeakers->setValue(w.maxSpeakers().toInt());
  spBatchSize->setValue(w.batchSize().toInt());
  // findData gives -1 for a format not in the list, which qMax turns into 0, the "Default" item.
  pbOutputFormat->setCurrentIndex(qMax(0, pbOutputFormat->findData(w.outputFormat())));
  edSlurmPartition->setText(w.slurmPartition());
  edSlurmTime->setText(w.slurmTime());
  edSlurmMemory->setText(w.slurmMemory());
  spSlurmCpus->setValue(w.slurmCpus().toInt());
  edSlurmAccount->setText(w.slurmAccount());
  spSlurmParallel->setValue(w.slurmParallel().toInt());
  edSlurmQos->setText(w.slurmQos());
  edSlurmConstraint->setText(w.slurmConstraint());
  edSlurmGpuType->setText(w.slurmGpuType());
  edSlurmMailType->setText(w.slurmMailType());
  edSlurmMailUser->setText(w.slurmMailUser());
  meSlurmSetup->setPlainText(w.slurmSetup());
  edModelDir->setText(w.modelDir());
  // Files without the element, or of other programs, follow this system.
  const ScriptType type = scriptTypeFromName(w.scriptType()).value_or(nativeScriptType());
  pbScriptType->setCurrentIndex(pbScriptType->findData(int(type)));
  // setCurrentIndex signals only a change. When the stored type is already selected, this call is
  // what sets the visibility of the Slurm group and announces the type.
  showScriptTypeOptions();
}

void RecognizerOptions::startOver() {
  cbTranslate->setChecked(false);
  if (buildLanguageList()) {
    {
      // Clearing and refilling move the index, and each move would run pbLanguageChange on a
      // passing language.
      const QSignalBlocker quiet(pbLanguage);
      pbLanguage->clear();
      pbLanguage->addItems(languageList());
      // addItems has selected the first entry; going back to -1 makes the choice of Dutch, after
      // the blocker is gone, a real change that runs pbLanguageChange and so sets the code and the
      // note.
      pbLanguage->setCurrentIndex(-1);
    }
    pbLanguage->setCurrentText(QStringLiteral("Dutch"));
  }
  // The flag follows the box the settings ticked, so that one click changes both.
  cbDiarizationClick(cbDiarization->isChecked());
}

// Takes the choices as they stand, closed ones included, so that a speaker count or precision is
// kept while another engine is selected. Diarization is read from the box here, not from the flag.
void RecognizerOptions::fillValues(SettingsValues& v) const {
  v.engine = pbWhisper->currentText();
  v.language = pbLanguage->currentText();
  v.model = pbModel->currentText();
  v.fp = pbFP->currentText();
  v.cuda = cbCUDA->isChecked();
  v.translate = cbTranslate->isChecked();
  v.diarization = cbDiarization->isChecked();
  v.scriptType = scriptType();
  v.outputFormat = pbOutputFormat->currentData().toString();
  v.minSpeakers = spMinSpeakers->value();
  v.maxSpeakers = spMaxSpeakers->value();
  v.batchSize = spBatchSize->value();
  v.modelDir = edModelDir->text().trimmed();
  v.slurm = slurmOptions();
}

// Closed options go out as empty text, 0 or false. With a minimum of 2 speakers entered and an
// engine that does not diarize, spMinSpeakers is disabled and minSpeakers becomes 0. isEnabled()
// is also false while a parent is disabled, so this must be called with the group box itself
// enabled.
ScriptSettings RecognizerOptions::scriptSettings() const {
  ScriptSettings s;
  s.type = scriptType();
  s.engine = pbWhisper->currentText();
  s.model = pbModel->currentText();
  s.cuda = cbCUDA->isChecked();
  s.precision = pbFP->isEnabled() ? pbFP->currentText() : QString();
  const auto given = [](const QWidget* control, int value) { return control->isEnabled() ? value : 0; };
  // Both are needed: the flag outlives a switch to an engine without diarization, where only the
  // box is closed.
  s.diarization = diarization_ && cbDiarization->isEnabled();
  s.outputFormat = pbOutputFormat->currentData().toString();
  s.minSpeakers = given(spMinSpeakers, spMinSpeakers->value());
  s.maxSpeakers = given(spMaxSpeakers, spMaxSpeakers->value());
  s.batchSize = given(spBatchSize, spBatchSize->value());
  s.modelDir = edModelDir->text().trimmed();
  s.slurm = slurmOptions();
  return s;
}

ScriptType RecognizerOptions::scriptType() const {
  return ScriptType(pbScriptType->currentData().toInt());
}

QString RecognizerOptions::languageValue() const {
  return laLanguageCode->text();
}

bool RecognizerOptions::translate() const {
  return cbTranslate->isChecked();
}

// Read whatever the script type is, since hiding the group does not clear its fields. Single-line
// fields are trimmed; the set-up lines are passed on exactly as typed.
SlurmOptions RecognizerOptions::slurmOptions() const {
  SlurmOptions o;
  o.partition = edSlurmPartition->text().trimmed();
  o.time = edSlurmTime->text().trimmed();
  o.memory = edSlurmMemory->text().trimmed();
  o.cpus = spSlurmCpus->value();
  o.account = edSlurmAccount->text().trimmed();
  o.parallel = spSlurmParallel->value();
  o.qos = edSlurmQos->text().trimmed();
  o.constraint = edSlurmConstraint->text().trimmed();
  o.gpuType = edSlurmGpuType->text().trimmed();
  o.mailType = edSlurmMailType->text().trimmed();
  o.mailUser = edSlurmMailUser->text().trimmed();
  o.setup = meSlurmSetup->toPlainText();
  return o;
}

// The label is both input and result: its present text is handed to languageCode along with the
// engine and language. It has to be set before the note, which judges the label's text.
void RecognizerOptions::pbLanguageChange() {
  laLanguageCode->setText(
      languageCode(pbWhisper->currentText(), pbLanguage->currentText(), laLanguageCode->text()));
  showLanguageNote();
}

// Said when the language is chosen, not only when Write refuses it.
void RecognizerOptions::showLanguageNote() {
  const RecognizerEngine* engine = findEngine(pbWhisper->currentText());
  if (!engine) return laLanguageNote->clear();
  const Judgement j =
      judgeLanguage(*engine, pbModel->currentText(), laLanguageCode->text(), cbTranslate->isChecked());
  // A refusal displaces the warnings; otherwise they stand one to a line, and with neither the
  // note is empty.
  laLanguageNote->setText(j.refusal.isEmpty() ? j.warnings.join(QLatin1Char('\n')) : j.refusal);
}

// The flag is set first because showEngineOptions reads it to open or close the speaker boxes.
void RecognizerOptions::cbDiarizationClick(bool checked) {
  diarization_ = checked;
  showEngineOptions();
}

// Options that do not apply are closed: the engine does not take them, or (precision)
// the processor runs in full precision whatever is chosen.
void RecognizerOptions::showEngineOptions() {
  const RecognizerEngine* engine = findEngine(pbWhisper->currentText());
  const bool diarizes = engine && engine->diarizes;
  // The box is disabled but not unticked, so tick and flag are back in force when an engine that
  // diarizes is chosen again.
  cbDiarization->setEnabled(diarizes);
  // Sends what is in effect, which can be false while diarization() returns true. It is emitted on
  // every call, changed or not.
  emit diarizationChanged(diarizes && diarization_);
  spBatchSize->setEnabled(engine && engine->takesBatchSize);
  spMinSpeakers->setEnabled(diarizes && diarization_);
  spMaxSpeakers->setEnabled(diarizes && diarization_);
  pbFP->setEnabled(cbCUDA->isChecked());
  // The engine is part of the judgement, so the note is renewed here too.
  showLanguageNote();
}

// The cluster's options only for a job array.
void RecognizerOptions::showScriptTypeOptions() {
  gbSlurm->setVisible(scriptType() == ScriptType::Slurm);
  emit scriptTypeChanged(scriptType());
}
