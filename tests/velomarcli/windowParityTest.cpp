// SPDX-License-Identifier: GPL-3.0-or-later
// velomar-cli must save the very file the window saves for the same choices.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "generator/scriptType.h"
#include "support/fakeDialogs.h"
#include "support/testFiles.h"
#include "velomar/fakes.h"
#include "velomar/velomarWindow.h"
#include "velomarRun.h"

namespace {
// Makes the same script twice, first through the window and then with velomar-cli, and compares
// the two. Each Choices row holds the settings and groups of files; saveThroughWindow() sets them
// on the controls and at the same time builds the matching command line. The test keeps the
// window's bytes and permissions, removes the file, runs the command line to the same path and
// compares script, permissions, output and warnings. An option must therefore be added on both
// sides at once, or the comparison says nothing about it.
struct FileGroup {
  QString languageName;  // chosen in the language selector before the files are added
  bool translate;
  QStringList files;  // relative to the test folder
};

// One test case. The fields from precision on have defaults, so a row may stop early, as
// CmdWhisper does after its groups.
struct Choices {
  const char* name;
  const char* scriptType;  // "cmd" or "sh"; empty leaves both at the system's type
  QString engine;
  QString model;  // empty: no model selected
  bool cuda;
  bool diarize;
  QString token;
  bool shutdown;
  QList<FileGroup> groups;
  QString precision{};     // empty: none selected
  QString outputFormat{};  // empty: the default
  // For these three numbers, 0 means the option is left off the command line.
  int minSpeakers = 0;
  int maxSpeakers = 0;
  int batchSize = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Choices;
// failures then show the row's name.
void PrintTo(const Choices& c, std::ostream* os) {
  *os << c.name;
}

template <class T>
T* control(QWidget& w, const char* name) {
  T* c = w.findChild<T*>(QLatin1String(name));
  // ADD_FAILURE can be used in a function that returns a value, which the ASSERT macros cannot; it
  // names the control and lets the function go on.
  if (!c) ADD_FAILURE() << "no control " << name;
  return c;
}

class WindowParity : public ::testing::TestWithParam<Choices> {
 protected:
  void SetUp() override {
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName("Velomar");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
  }

  // Composes and saves through the window; returns the CLI arguments for the same choices
  // and fills `status` with what the window showed after composing.
  QStringList saveThroughWindow(const Choices& c, const QString& script, QString* status) {
    // The window and its fakes live only during this call, so the window is gone before
    // velomar-cli runs.
    FakeDialogs dialogs;
    FakeCredentialStore store;
    FakeLauncher launcher;
    VelomarWindow w(dialogs, store, launcher, dir.filePath("settings"));
    QStringList args{"compose", "--engine", c.engine};
    if (*c.scriptType) {
      auto* type = control<QComboBox>(w, "pbScriptType");
      // The optional is dereferenced unchecked: a row's scriptType must be empty or a name
      // scriptTypeFromName() knows.
      type->setCurrentIndex(type->findData(int(*scriptTypeFromName(c.scriptType))));
      args << "--script-type" << c.scriptType;
    }

    control<QComboBox>(w, "pbWhisper")->setCurrentText(c.engine);
    for (const FileGroup& g : c.groups) {
      control<QComboBox>(w, "pbLanguage")->setCurrentText(g.languageName);
      control<QCheckBox>(w, "cbTranslate")->setChecked(g.translate);
      // The language is passed as the window's own label shows it, not by the name in the
      // selector. Options come before the files they apply to, and both states of translate are
      // spelled out: kTwoFiles gives --translate before one.wav and --no-translate before the
      // second file.
      args << "--language" << control<QLabel>(w, "laTaal")->text() << (g.translate ? "--translate" : "--no-translate");
      // One "Open" per file: the window sorts the names chosen together.
      for (const QString& f : g.files) {
        dialogs.fileLists.push_back({dir.filePath(f)});
        control<QAction>(w, "miOpen")->trigger();
        args << dir.filePath(f);
      }
    }
    auto* model = control<QComboBox>(w, "pbModel");
    if (c.model.isEmpty())
      model->setCurrentIndex(-1);
    else
      model->setCurrentText(c.model);
    args << "--model" << c.model;
    control<QCheckBox>(w, "cbCUDA")->setChecked(c.cuda);
    if (c.cuda) args << "--cuda";
    // ShWhisper asks for diarization with the Whisper engine, so neither side is given it.
    if (c.diarize && c.engine == "Whisperx") {
      // click() emits clicked(), which setChecked() would not.
      control<QAbstractButton>(w, "cbDiarization")->click();
      // The token is not added to the arguments; the test passes it in HF_TOKEN.
      control<QLineEdit>(w, "edHFtoken")->setText(c.token);
      args << "--diarize";
    }
    control<QCheckBox>(w, "cbCloseComputer")->setChecked(c.shutdown);
    if (c.shutdown) args << "--shutdown";
    // The window is given the precision even without CUDA, the command line is not: SystemType
    // sets FP16 here but passes no --precision.
    auto* precision = control<QComboBox>(w, "pbFP");
    precision->setCurrentIndex(precision->findText(c.precision));
    // Closed without CUDA: the processor runs in full precision.
    if (!c.precision.isEmpty() && c.cuda) args << "--precision" << c.precision;
    auto* format = control<QComboBox>(w, "pbOutputFormat");
    // findData() gives -1 for a format it does not find; qMax turns that into the first entry.
    format->setCurrentIndex(qMax(0, format->findData(c.outputFormat)));
    if (!c.outputFormat.isEmpty()) args << "--output-format" << c.outputFormat;
    // The first tuple fixes the type for the two braced ones. The window gets every value, zeros
    // included: ShWhisperX with 0, 3 and 16 sets all three boxes but passes only --max-speakers 3
    // and --batch-size 16.
    for (const auto& [name, option, value] : {std::tuple{"spMinSpeakers", "--min-speakers", c.minSpeakers},
                                              {"spMaxSpeakers", "--max-speakers", c.maxSpeakers},
                                              {"spBatchSize", "--batch-size", c.batchSize}}) {
      control<QSpinBox>(w, name)->setValue(value);
      if (value > 0) args << option << QString::number(value);
    }

    control<QAbstractButton>(w, "btWrite")->click();
    *status = control<QLabel>(w, "Label6")->text();
    dialogs.files.push_back(script);
    control<QAction>(w, "miSave")->trigger();
    const QString saved = control<QLabel>(w, "Label5")->text();
    EXPECT_TRUE(saved.startsWith("Saved as") && saved.endsWith(QDir::toNativeSeparators(script))) << saved.toStdString();
    // The same path for both, so a difference in the scripts cannot come from where they were
    // saved.
    return args << "--output" << script;
  }

  QTemporaryDir dir;
};
}  // namespace

TEST_P(WindowParity, SameBytesAsTheWindowSaves) {
  const Choices& c = GetParam();
  const QString script = dir.filePath("out/whisper.script");
  QString status;
  const QStringList args = saveThroughWindow(c, script, &status);
  const QByteArray fromWindow = testfiles::readAll(script);
  // Read before the file is removed below.
  const QFile::Permissions windowPermissions = QFileInfo(script).permissions();
  // Two empty files would compare equal and prove nothing.
  ASSERT_FALSE(fromWindow.isEmpty());
  // With the window's file gone, the comparison below can only read what velomar-cli wrote.
  ASSERT_TRUE(QFile::remove(script));

  const CliRun r = runCli(args, {{"HF_TOKEN", c.token}});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  // The window says its warnings after the status; velomar-cli on standard error.
  const QString warnings = status.section(". Note: ", 1);
  // A status "S. Note: x; y" must give two lines on standard error, one for x and one for y, each
  // with the prefix. Without a note, standard error must be empty.
  EXPECT_EQ(r.err, warnings.isEmpty() ? QByteArray()
                                      : ("velomar-cli: warning: " + warnings.split("; ").join("\nvelomar-cli: warning: ") + "\n").toUtf8());
  EXPECT_EQ(r.out, (status.section(". Note: ", 0, 0) + '\n' + dir.filePath("out/Whisper_Results.txt") + '\n').toUtf8());
  EXPECT_EQ(testfiles::readAll(script), fromWindow);
  EXPECT_EQ(QFileInfo(script).permissions(), windowPermissions);
  // Each byte array contains the empty one, so rows without a token would fail these checks.
  if (!c.token.isEmpty()) {
    EXPECT_FALSE(r.out.contains(c.token.toUtf8()));
    EXPECT_FALSE(fromWindow.contains(c.token.toUtf8()));
  }
}

// Names with blanks, quotes, a per cent sign, shell and interpreter metacharacters and an
// accented letter; groups in an order the window would not sort them in.
const QList<FileGroup> kManyFiles{
    {"Dutch", false, {"Rec 1/zz talk.wav", "Rec 1/it's \"odd\" 50% & (x) caf\u00e9.wav"}},
    {"English", true, {"b.mp3"}},
    {"Chinese", false, {"Rec 2/a.m4a"}}};
// Here the dollar sign, backquotes and exclamation mark are in the group that does not translate.
const QList<FileGroup> kTwoFiles{{"---", true, {"one.wav"}}, {"Japanese", false, {"two $HOME `x` !.wav"}}};

// Covers cmd, sh, slurm and the system's own type. The lambda turns the row's name into part of
// the test name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choices, WindowParity,
    ::testing::Values(Choices{"CmdWhisperX", "cmd", "Whisperx", "Large-v2", true, true, "hf_Parity42", true,
                              kManyFiles, "FP16", "json", 2, 4, 8},
                      Choices{"CmdWhisper", "cmd", "Whisper", "", false, false, "", false, kTwoFiles},
                      Choices{"ShWhisperX", "sh", "Whisperx", "Turbo", true, true, "hf_Parity42", true,
                              kManyFiles, "FP32", "", 0, 3, 16},
                      Choices{"ShWhisper", "sh", "Whisper", "", false, true, "", false, kTwoFiles},
                      Choices{"SystemType", "", "Whisperx", "Tiny", false, false, "", false, kTwoFiles,
                              "FP16", "srt"},
                      Choices{"SlurmWhisperX", "slurm", "Whisperx", "Large-v3", true, true, "hf_Parity42",
                              false, kManyFiles, "FP16", "json", 0, 4, 0}),
    [](const ::testing::TestParamInfo<Choices>& i) { return std::string(i.param.name); });
