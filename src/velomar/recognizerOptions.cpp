#include "velomar/recognizerOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <utility>

#include "generator/recognizerEngines.h"
#include "generator/settingsFile.h"
#include "generator/slurmJobs.h"
#include "generator/whisperLanguages.h"
#include "platform/scriptLauncher.h"
#include "velomar/controlHelpers.h"

RecognizerOptions::RecognizerOptions(QWidget* parent) : QGroupBox(QStringLiteral("Settings"), parent) {
  setObjectName(QStringLiteral("gbSettings"));
  build();
}

void RecognizerOptions::build() {
  auto* form = new QFormLayout(this);
  pbWhisper = named(new QComboBox(this), "pbWhisper");
  for (const RecognizerEngine& e : recognizerEngines()) pbWhisper->addItem(e.key);
  pbWhisper->setCurrentText(defaultEngine().key);
  form->addRow(QStringLiteral("Whisper(X)"), pbWhisper);
  pbLanguage = named(new QComboBox(this), "pbLanguage");
  laLanguageCode = named(new QLabel(QStringLiteral("nl"), this), "laTaal");
  form->addRow(QStringLiteral("Language"), controlRow(this, {pbLanguage, laLanguageCode}));
  pbModel = named(new QComboBox(this), "pbModel");
  pbModel->addItems(defaultEngine().models);
  form->addRow(QStringLiteral("Model"), pbModel);
  pbFP = named(new QComboBox(this), "pbFP");
  pbFP->addItems({QStringLiteral("FP16"), QStringLiteral("FP32")});
  form->addRow(QStringLiteral("FP16/32"), pbFP);
  cbCUDA = named(new QCheckBox(QStringLiteral("Use CUDA"), this), "cbCUDA");
  form->addRow(QStringLiteral("CUDA"), cbCUDA);
  cbTranslate = named(new QCheckBox(QStringLiteral("Translate into English"), this), "cbTranslate");
  form->addRow(QStringLiteral("Translate"), cbTranslate);
  cbDiarization = named(new QCheckBox(QStringLiteral("Use Diarization"), this), "cbDiarization");
  form->addRow(QStringLiteral("Diarization"), cbDiarization);
  // 0 stands for "not given": the recognizer decides.
  spMinSpeakers = countBox(this, "spMinSpeakers", 50, QStringLiteral("any"),
                           QStringLiteral("At least this many speakers (WhisperX diarization)"));
  spMaxSpeakers = countBox(this, "spMaxSpeakers", 50, QStringLiteral("any"),
                           QStringLiteral("At most this many speakers (WhisperX diarization)"));
  form->addRow(QStringLiteral("Speakers"),
               controlRow(this, {new QLabel(QStringLiteral("from"), this), spMinSpeakers,
                                 new QLabel(QStringLiteral("to"), this), spMaxSpeakers}));
  spBatchSize =
      countBox(this, "spBatchSize", 512, QStringLiteral("default"), QStringLiteral("WhisperX's batch size"));
  form->addRow(QStringLiteral("Batch size"), spBatchSize);
  pbOutputFormat = named(new QComboBox(this), "pbOutputFormat");
  pbOutputFormat->addItem(QStringLiteral("Default"), QString());
  for (const QString& f : kOutputFormats) pbOutputFormat->addItem(f, f);
  form->addRow(QStringLiteral("Output format"), pbOutputFormat);
  pbScriptType = named(new QComboBox(this), "pbScriptType");
  pbScriptType->addItem(QStringLiteral("Windows (cmd)"), int(ScriptType::Cmd));
  pbScriptType->addItem(QStringLiteral("Linux/macOS (sh)"), int(ScriptType::Sh));
  pbScriptType->addItem(QStringLiteral("Slurm job array"), int(ScriptType::Slurm));
  form->addRow(QStringLiteral("Script type"), pbScriptType);
  gbSlurm = named(new QGroupBox(QStringLiteral("Slurm job array"), this), "gbSlurm");
  auto* slurmForm = new QFormLayout(gbSlurm);
  const auto text = [this](const char* name, const QString& hint) {
    auto* edit = named(new QLineEdit(gbSlurm), name);
    edit->setPlaceholderText(hint);
    return edit;
  };
  edSlurmPartition = text("edSlurmPartition", QStringLiteral("the cluster's default"));
  edSlurmTime = text("edSlurmTime", QStringLiteral("minutes or [D-]HH:MM:SS"));
  edSlurmMemory = text("edSlurmMemory", QStringLiteral("e.g. 16G"));
  edSlurmAccount = text("edSlurmAccount", QStringLiteral("your default"));
  spSlurmCpus = countBox(this, "spSlurmCpus", 256, QStringLiteral("default"), QStringLiteral("CPUs per task"));
  spSlurmParallel = countBox(this, "spSlurmParallel", 10000, QStringLiteral("no limit"),
                             QStringLiteral("At most this many tasks at once"));
  for (const auto& [label, control] : {std::pair<const char*, QWidget*>{"Partition", edSlurmPartition},
                                       {"Time per task", edSlurmTime},
                                       {"Memory per task", edSlurmMemory},
                                       {"CPUs per task", spSlurmCpus},
                                       {"Account", edSlurmAccount},
                                       {"Tasks at once", spSlurmParallel}})
    slurmForm->addRow(QLatin1String(label), control);
  form->addRow(gbSlurm);
  btWrite = named(new QPushButton(QStringLiteral("Write to Batch/Bash file"), this), "btWrite");
  form->addRow(btWrite);

  connect(pbScriptType, &QComboBox::currentIndexChanged, this, &RecognizerOptions::showScriptTypeOptions);
  connect(pbLanguage, &QComboBox::currentIndexChanged, this, &RecognizerOptions::pbLanguageChange);
  connect(cbDiarization, &QCheckBox::clicked, this, &RecognizerOptions::cbDiarizationClick);
  connect(pbWhisper, &QComboBox::currentIndexChanged, this, &RecognizerOptions::showEngineOptions);
  connect(btWrite, &QPushButton::clicked, this, &RecognizerOptions::writeRequested);
}

void RecognizerOptions::showStored(const SettingsNode& w) {
  const auto select = [](QComboBox* box, const QString& text) {
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text, Qt::MatchFixedString));
  };
  select(pbModel, w.model());
  select(pbFP, w.fp());
  cbCUDA->setChecked(SettingsNode::isTrue(w.cuda()));
  cbDiarization->setChecked(SettingsNode::isTrue(w.diarization()));
  spMinSpeakers->setValue(w.minSpeakers().toInt());
  spMaxSpeakers->setValue(w.maxSpeakers().toInt());
  spBatchSize->setValue(w.batchSize().toInt());
  pbOutputFormat->setCurrentIndex(qMax(0, pbOutputFormat->findData(w.outputFormat())));
  edSlurmPartition->setText(w.slurmPartition());
  edSlurmTime->setText(w.slurmTime());
  edSlurmMemory->setText(w.slurmMemory());
  spSlurmCpus->setValue(w.slurmCpus().toInt());
  edSlurmAccount->setText(w.slurmAccount());
  spSlurmParallel->setValue(w.slurmParallel().toInt());
  // Files without the element, or of other programs, follow this system.
  const ScriptType type = scriptTypeFromName(w.scriptType()).value_or(nativeScriptType());
  pbScriptType->setCurrentIndex(pbScriptType->findData(int(type)));
  showScriptTypeOptions();
}

void RecognizerOptions::startOver() {
  cbTranslate->setChecked(false);
  if (buildLanguageList()) {
    {
      const QSignalBlocker quiet(pbLanguage);
      pbLanguage->clear();
      pbLanguage->addItems(languageList());
      pbLanguage->setCurrentIndex(-1);
    }
    pbLanguage->setCurrentText(QStringLiteral("Dutch"));
  }
  // The flag follows the box the settings ticked, so that one click changes both.
  cbDiarizationClick(cbDiarization->isChecked());
}

void RecognizerOptions::fillValues(SettingsValues& v) const {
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
  v.slurm = slurmOptions();
}

ScriptSettings RecognizerOptions::scriptSettings() const {
  ScriptSettings s;
  s.type = scriptType();
  s.engine = pbWhisper->currentText();
  s.model = pbModel->currentText();
  s.cuda = cbCUDA->isChecked();
  s.precision = pbFP->currentText();
  s.diarization = diarization_;
  s.outputFormat = pbOutputFormat->currentData().toString();
  s.minSpeakers = spMinSpeakers->value();
  s.maxSpeakers = spMaxSpeakers->value();
  s.batchSize = spBatchSize->value();
  s.slurm = slurmOptions();
  return s;
}

ScriptType RecognizerOptions::scriptType() const {
  return ScriptType(pbScriptType->currentData().toInt());
}

QString RecognizerOptions::refusalToCompose() const {
  if (speakerBoundsReversed(spMinSpeakers->value(), spMaxSpeakers->value()))
    return QStringLiteral("The least number of speakers is more than the most: correct Speakers");
  if (scriptType() == ScriptType::Slurm) return slurmOptionsProblem(slurmOptions());
  return {};
}

QString RecognizerOptions::languageValue() const {
  return laLanguageCode->text();
}

bool RecognizerOptions::translate() const {
  return cbTranslate->isChecked();
}

SlurmOptions RecognizerOptions::slurmOptions() const {
  return {edSlurmPartition->text().trimmed(), edSlurmTime->text().trimmed(),
          edSlurmMemory->text().trimmed(),    spSlurmCpus->value(),
          edSlurmAccount->text().trimmed(),   spSlurmParallel->value()};
}

void RecognizerOptions::pbLanguageChange() {
  laLanguageCode->setText(
      languageCode(pbWhisper->currentText(), pbLanguage->currentText(), laLanguageCode->text()));
}

void RecognizerOptions::cbDiarizationClick(bool checked) {
  diarization_ = checked;
  emit diarizationChanged(checked);
  showEngineOptions();
}

// Options an engine does not take are closed: they would not reach the script.
void RecognizerOptions::showEngineOptions() {
  const RecognizerEngine* engine = findEngine(pbWhisper->currentText());
  spBatchSize->setEnabled(engine && engine->takesBatchSize);
  spMinSpeakers->setEnabled(engine && engine->diarizes && diarization_);
  spMaxSpeakers->setEnabled(engine && engine->diarizes && diarization_);
}

// The cluster's options only for a job array.
void RecognizerOptions::showScriptTypeOptions() {
  gbSlurm->setVisible(scriptType() == ScriptType::Slurm);
  emit scriptTypeChanged(scriptType());
}
