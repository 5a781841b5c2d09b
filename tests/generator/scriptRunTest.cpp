// SPDX-License-Identifier: GPL-3.0-or-later
// Saved scripts run by a real interpreter against fake recognizers and system commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "generator/scriptComposition.h"
#include "generator/scriptFile.h"
#include "support/testFiles.h"

namespace {
const QByteArray kResult =
    R"({"segments": [{"start": 0.5, "end": 1.5, "text": " Hallo daar.", "words": [)"
    R"({"word": "Hallo", "start": 0.5, "end": 0.9, "score": 0.9}, {"word": "daar.", "start": 1.0, "end": 1.5, "score": 0.8}]}],)"
    R"( "word_segments": [{"word": "Hallo", "start": 0.5, "end": 0.9, "score": 0.9}, )"
    R"({"word": "daar.", "start": 1.0, "end": 1.5, "score": 0.8}]})";

// Programs the scripts call, each a small sh script writing what it was given to files in
// its own folder. FAKE_DIR tells them where that is.
class FakeBin {
 public:
  FakeBin() {
    // The recognizer: records its arguments, writes a result beside the recording.
    // WINE_PATHS turns the Windows names it gets under wine into Unix ones.
    // It also keeps its command line as ps shows it and the token it was given, and fails
    // with exit code 3 for a recording whose name holds "fail".
    add("whisperx",
        "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo; } >> \"$FAKE_DIR/whisperx.args\"\n"
        "[ -r /proc/$$/cmdline ] && tr '\\000' ' ' < /proc/$$/cmdline >> \"$FAKE_DIR/whisperx.cmdline\"\n"
        "printf '%s\\n' \"${HF_TOKEN-unset}\" >> \"$FAKE_DIR/whisperx.env\"\n"
        "case \"$1\" in *fail*) exit 3 ;; esac\n"
        "file=$1; out=\n"
        "while [ $# -gt 0 ]; do [ \"$1\" = --output_dir ] && out=$2; shift; done\n"
        "if [ -n \"$WINE_PATHS\" ]; then\n"
        "  file=$(printf '%s' \"$file\" | sed 's/^[Zz]://; s/\\\\/\\//g')\n"
        "  out=$(printf '%s' \"$out\" | sed 's/^[Zz]://; s/\\\\/\\//g')\n"
        "fi\n"
        "base=${file##*/}\n"
        "printf '%s\\n' '" +
            kResult +
            "' > \"$out/${base%.*}.json.part\"\n"
            "mv \"$out/${base%.*}.json.part\" \"$out/${base%.*}.json\"\n");
    // The clock: the times of times.txt one by one; a fixed date line otherwise.
    add("date",
        "if [ \"$1\" = '+%H:%M:%S' ]; then\n"
        "  n=$(($(cat \"$FAKE_DIR/date.count\" 2>/dev/null || echo 0) + 1)); echo $n > "
        "\"$FAKE_DIR/date.count\"\n"
        "  sed -n \"${n}p\" \"$FAKE_DIR/times.txt\"\n"
        "else echo 'Thu Jan  1 12:00:00 CET 2026'; fi\n");
    for (const char* name : {"shutdown", "sleep"})
      add(name, QByteArray("echo \"$*\" >> \"$FAKE_DIR/") + name + ".args\"\n");
    add("sudo", "echo \"$*\" >> \"$FAKE_DIR/sudo.args\"; exec \"$@\"\n");
    add("id", "echo \"${FAKE_UID:-1000}\"\n");
  }
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }
  QString read(const QString& name) const { return QString::fromUtf8(testfiles::readAll(file(name))); }
  void setTimes(const QStringList& times) const {
    testfiles::write(dir_, "times.txt", (times.join('\n') + '\n').toUtf8());
    QFile::remove(file("date.count"));
  }
  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", dir_.path() + ":/usr/bin:/bin");
    env.insert("FAKE_DIR", dir_.path());
    return env;
  }

 private:
  void add(const QString& name, const QByteArray& body) {
    const QString p = testfiles::write(dir_, name, "#!/bin/sh\n" + body);
    QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QTemporaryDir dir_;
};

struct Finished {
  int code = -1;
  QString out;
  QString err;
};

Finished run(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             const QString& folder) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(folder);
  p.setStandardInputFile(QProcess::nullDevice());
  p.start(program, args);
  Finished r;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    r.err = "did not finish";
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err += QString::fromUtf8(p.readAllStandardError());
  return r;
}

QString recording(const QTemporaryDir& dir, const QString& name) {
  QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath());
  return testfiles::write(dir, name, "RIFF");
}

// run.sh for WhisperX and the recording a.wav, both in dir.
QString oneFileShellScript(const QTemporaryDir& dir, bool diarize) {
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisperx";
  s.diarization = diarize;
  const QString script = dir.filePath("run.sh");
  saveScriptText(composeScript(s, {{recording(dir, "a.wav"), "nl", ""}}).lines.join('\n'), script,
                 ScriptType::Sh);
  return script;
}

// The report of one file, as the results file holds it.
QString report(const QString& file, const QString& start, const QString& end, const QString& duration) {
  return QString(
             "AV-file  : %1\nDuration : %4\nStart    : %2\nFinish   : %3\n         ---------------\n"
             "Duration : %4\n-----------------------------------------------\n")
      .arg(quoted(file), start, end, duration);
}
}  // namespace

// Two recordings in folders with blanks and quotes, the script saved, run by sh while the
// recognizer writes its JSON beside each recording, which the corrector then imports.
TEST(ScriptRun, ShellScriptEndToEnd) {
  QTemporaryDir dir;
  FakeBin bin;
  const QString one = recording(dir, "Ann's interviews/talk one.wav");
  const QString two = recording(dir, R"(the "second" day/café $HOME `x` \n.wav)");
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisperx";
  s.model = "Large-v2";
  s.diarization = true;
  const QString text = composeScript(s, {{one, "nl", ""}, {two, "en", "translate"}}).lines.join('\n');
  QDir().mkpath(dir.filePath("my scripts"));
  const QString script = dir.filePath("my scripts/whisper.sh");
  saveScriptText(text, script, ScriptType::Sh);

  // The second run passes midnight.
  bin.setTimes({"09:59:00", "10:00:30", "23:59:30", "00:00:15"});
  QProcessEnvironment env = bin.environment();
  env.insert("HF_TOKEN", "hf_abc");
  const Finished r = run("sh", {script}, env, dir.path());
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(r.out.contains("Start running Whisper on: " + quoted(two))) << r.out.toStdString();

  EXPECT_EQ(QString::fromUtf8(testfiles::readAll(dir.filePath("my scripts/Whisper_Results.txt"))),
            "Time results of WhisperX\n" + report(one, "09:59:00", "10:00:30", "00:01:30") +
                report(two, "23:59:30", "00:00:15", "00:00:45") + "Finished: 2 done, 0 failed\n");
  const QString folderOne = QFileInfo(one).absolutePath(), folderTwo = QFileInfo(two).absolutePath();
  EXPECT_EQ(
      bin.read("whisperx.args"),
      QString("[%1]\n[--model]\n[large-v2]\n[--language]\n[nl]\n[--device]\n[cpu]\n[--output_dir]\n[%2]\n[--compute_type]\n"
              "[float32]\n[--diarize]\n\n"
              "[%3]\n[--model]\n[large-v2]\n[--language]\n[en]\n[--device]\n[cpu]\n[--task]\n[translate]\n[--output_dir]\n[%4]\n"
              "[--compute_type]\n[float32]\n[--diarize]\n\n")
          .arg(one, folderOne, two, folderTwo));
  // The token reaches the recognizer through its environment only: not in its command
  // line (what ps shows every user), not in the script.
  EXPECT_EQ(bin.read("whisperx.env"), "hf_abc\nhf_abc\n");
  EXPECT_FALSE(bin.read("whisperx.cmdline").contains("hf_abc"));
  EXPECT_TRUE(bin.read("whisperx.cmdline").contains("--diarize"));
  EXPECT_FALSE(testfiles::readAll(script).contains("hf_abc"));
  EXPECT_FALSE(QFileInfo::exists(script + ".running"));
  const QString jsonOne = dir.filePath("Ann's interviews/talk one.json");
  EXPECT_EQ(testfiles::readAll(jsonOne), kResult + '\n');
  EXPECT_EQ(testfiles::readAll(folderTwo + R"(/café $HOME `x` \n.json)"), kResult + '\n');

#ifdef TRELISSO_CLI
  const Finished import =
      run(TRELISSO_CLI, {"import", jsonOne}, QProcessEnvironment::systemEnvironment(), dir.path());
  ASSERT_EQ(import.code, 0) << import.err.toStdString();
  const QString xml = dir.filePath("Ann's interviews/talk one.xml");
  EXPECT_EQ(import.out, xml + "\n1 turn\nRead as WhisperX JSON with word times\n");
  EXPECT_TRUE(testfiles::readAll(xml).contains("Hallo daar.")) << testfiles::readAll(xml).constData();
#endif
}

// Under sh and dash: a recognizer that fails is reported with its exit code and counted,
// the run goes on with the next file and ends with a failing exit code of its own.
TEST(ScriptRun, FailedFilesAreReportedAndCounted) {
  QStringList shells{"sh"};
  if (!QStandardPaths::findExecutable("dash").isEmpty()) shells << "dash";
  for (const QString& shell : shells) {
    QTemporaryDir dir;
    FakeBin bin;
    const QString one = recording(dir, "a.wav"), two = recording(dir, "b fail.wav"),
                  three = recording(dir, "c.wav");
    ScriptSettings s;
    s.type = ScriptType::Sh;
    s.engine = "Whisperx";
    const QString script = dir.filePath("run.sh");
    saveScriptText(composeScript(s, {{one, "nl", ""}, {two, "nl", ""}, {three, "nl", ""}}).lines.join('\n'),
                   script, ScriptType::Sh);
    bin.setTimes({"10:00:00", "10:00:10", "10:00:10", "10:00:11", "10:00:11", "10:00:31"});
    const Finished r = run(shell, {script}, bin.environment(), dir.path());
    EXPECT_EQ(r.code, 1) << shell.toStdString() << r.err.toStdString();
    const QString results = QString::fromUtf8(testfiles::readAll(dir.filePath("Whisper_Results.txt")));
    EXPECT_EQ(results.count("Duration : Failed (exit 3)\n"), 2) << results.toStdString();
    EXPECT_TRUE(results.contains(report(three, "10:00:11", "10:00:31", "00:00:20"))) << results.toStdString();
    EXPECT_TRUE(results.endsWith("Finished: 2 done, 1 failed\n")) << results.toStdString();
    EXPECT_TRUE(r.out.contains("Finished: 2 done, 1 failed")) << r.out.toStdString();
  }
}

// Diarization without a token anywhere stops before the first file, with the reason;
// the environment variable or a Hugging Face login's token file lets it run.
TEST(ScriptRun, DiarizationWithoutATokenStopsFirst) {
  QTemporaryDir dir;
  FakeBin bin;
  const QString script = oneFileShellScript(dir, true);
  QProcessEnvironment env = bin.environment();
  for (const char* name : {"HF_TOKEN", "HUGGING_FACE_HUB_TOKEN", "HF_TOKEN_PATH", "XDG_CACHE_HOME"})
    env.remove(name);
  env.insert("HOME", dir.filePath("home"));
  env.insert("HF_HOME", dir.filePath("hf"));
  bin.setTimes({"10:00:00", "10:00:01"});
  Finished r = run("sh", {script}, env, dir.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("Diarization needs a Hugging Face token")) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(bin.file("whisperx.args")));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Whisper_Results.txt")));

  QDir().mkpath(dir.filePath("hf"));
  testfiles::write(dir, "hf/token", "hf_from_login\n");
  r = run("sh", {script}, env, dir.path());
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(bin.read("whisperx.env"), "unset\n");  // the library reads the file itself
}

// A second start while the first run lasts is refused and leaves the first one's results
// alone; a run killed without cleaning up does not block the next.
TEST(ScriptRun, OneRunOfAScriptAtATime) {
  QTemporaryDir dir;
  FakeBin bin;
  const QString script = oneFileShellScript(dir, false);

  QProcess first;  // a live process that holds the lock
  first.start("sleep", {"30"});
  ASSERT_TRUE(first.waitForStarted());
  testfiles::write(dir, "run.sh.running", QByteArray::number(first.processId()) + "\n");
  testfiles::write(dir, "Whisper_Results.txt", "of the first run\n");
  Finished r = run("sh", {script}, bin.environment(), dir.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("This script is already running (process " + QString::number(first.processId())))
      << r.err.toStdString();
  EXPECT_EQ(testfiles::readAll(dir.filePath("Whisper_Results.txt")), "of the first run\n");
  first.kill();
  first.waitForFinished();

  bin.setTimes({"10:00:00", "10:00:01"});
  r = run("sh", {script}, bin.environment(), dir.path());
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("run.sh.running")));
}

TEST(ScriptRun, ShellShutdownAfterTheQuestion) {
  const QString dash = QStandardPaths::findExecutable("dash");
  if (dash.isEmpty()) GTEST_SKIP() << "dash is not installed";
  QTemporaryDir dir;
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisper";
  s.shutdown = true;
  const QString script = dir.filePath("whisper.sh");
  saveScriptText(composeScript(s, {}).lines.join('\n'), script, ScriptType::Sh);

  // With nobody at a terminal to answer, the 20 seconds pass and the answer is yes;
  // sudo only for a user who is not root.
  for (const auto& [uid, viaSudo] : {std::pair{"1000", true}, {"0", false}}) {
    FakeBin bin;
    QProcessEnvironment env = bin.environment();
    env.insert("FAKE_UID", uid);
    const Finished r = run(dash, {script}, env, dir.path());
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("Do you really want to shut down the computer now?\nShutdown [Y,N]?\n")) << r.out.toStdString();
    EXPECT_EQ(bin.read("sleep.args"), "20\n") << uid;
    EXPECT_EQ(bin.read("shutdown.args"), "-h +1\n") << uid;
    EXPECT_EQ(bin.read("sudo.args"), viaSudo ? "shutdown -h +1\n" : "") << uid;
  }
}

// At a terminal one key answers, as with choice: "n" keeps the computer on.
TEST(ScriptRun, ShellShutdownDeclinedAtATerminal) {
  const QString dash = QStandardPaths::findExecutable("dash");
  const QString script = QStandardPaths::findExecutable("script");  // gives the run a terminal
  if (dash.isEmpty() || script.isEmpty()) GTEST_SKIP() << "needs dash and script";
  QTemporaryDir dir;
  FakeBin bin;
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisper";
  s.shutdown = true;
  saveScriptText(composeScript(s, {}).lines.join('\n'), dir.filePath("whisper.sh"), ScriptType::Sh);

  QProcess p;
  p.setProcessEnvironment(bin.environment());
  p.setWorkingDirectory(dir.path());
  p.start(script, {"-qec", dash + " whisper.sh", "/dev/null"});
  QByteArray out;
  while (!out.contains("Shutdown [Y,N]?") && p.waitForReadyRead(20000)) out += p.readAllStandardOutput();
  p.write("n");
  ASSERT_TRUE(p.waitForFinished(30000));
  out += p.readAllStandardOutput();
  EXPECT_TRUE(out.contains("Not shutting down")) << out.constData();
  EXPECT_FALSE(QFileInfo::exists(bin.file("shutdown.args")));
  EXPECT_FALSE(QFileInfo::exists(bin.file("sleep.args")));
}

// The Windows script run by wine's cmd, which tools/setup.sh installs for every test run.
// What wine's cmd cannot do, and so this test does not check:
// - chcp: without a console it reports no code page, and it reads a batch file in its OEM
//   code page whatever chcp says. The switch to UTF-8 and back is not seen, so the names
//   here stay ASCII; putting the page back fails, and cmd ends with that failure's 1
//   where Windows ends with 0.
// - %TIME% comes without seconds, so TIME is set.
// - cmd does not wait for a Unix program, so the fake recognizer's results are waited for.
// The rest is checked: the quoting of names with & ( ) ^ @ %, the recognizer's arguments,
// the results file with its reports and counts.
TEST(ScriptRun, WindowsScriptUnderWine) {
  const QString wine = QStandardPaths::findExecutable("wine");
#ifdef Q_OS_LINUX
  ASSERT_FALSE(wine.isEmpty()) << "wine is not installed: tools/setup.sh installs it (Debian package wine)";
#else
  if (wine.isEmpty()) GTEST_SKIP() << "wine is not installed; the Windows script is checked by composition only";
#endif
  QTemporaryDir dir;
  FakeBin bin;
  QFile::copy(bin.file("whisperx"), bin.file("whisperx.exe"));
  const auto windows = [](const QString& unixPath) {
    return "Z:" + QDir::toNativeSeparators(unixPath).replace('/', '\\');
  };
  const QString one = recording(dir, "rec A&B (1)/talk one.wav");
  const QString two = recording(dir, "rec ^2 @x/talk%20two.wav");
  ScriptSettings s;
  s.engine = "Whisperx";
  s.model = "Base";
  const QString text =
      composeScript(s, {{windows(one), "nl", ""}, {windows(two), "nl", ""}}).lines.join('\n');
  const QString script = dir.filePath("run.bat");
  const QString resolved =
      resolveResultsPlaceholder(text, windows(dir.filePath("Whisper_Results.txt")), ScriptType::Cmd);
  writeScriptFile(script, encodeScript(resolved.split('\n'), ScriptType::Cmd));

  // The fakes reach wine's cmd through WINEPATH only: wine's own start-up may call date or id.
  QProcessEnvironment env = bin.environment();
  env.insert("PATH", qEnvironmentVariable("PATH"));
  env.insert("WINEPREFIX", dir.filePath("wineprefix"));
  env.insert("WINEDEBUG", "-all");
  env.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
  env.insert("WINEPATH", windows(bin.path()));
  env.insert("WINE_PATHS", "1");
  env.insert("TIME", " 9:15:00,42");
  const Finished r = run(wine, {"cmd", "/c", windows(script)}, env, dir.path());
  // 1 only for wine's chcp (above); a failed recognition would give 1 as well, which the
  // counts below rule out.
  ASSERT_TRUE(r.code == 0 || r.code == 1) << r.code << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("Finished: 2 done, 0 failed")) << r.out.toStdString();

  EXPECT_EQ(QString::fromUtf8(testfiles::readAll(dir.filePath("Whisper_Results.txt"))).remove('\r'),
            "Time results of WhisperX \n" +
                report(windows(one), " 9:15:00", " 9:15:00", "00:00:00").replace("\n", " \n") +
                report(windows(two), " 9:15:00", " 9:15:00", "00:00:00").replace("\n", " \n") +
                "Finished: 2 done, 0 failed \n");
  for (const QString& json :
       {dir.filePath("rec A&B (1)/talk one.json"), dir.filePath("rec ^2 @x/talk%20two.json")}) {
    for (int i = 0; i < 300 && !QFileInfo::exists(json); ++i) QThread::msleep(100);
    EXPECT_EQ(testfiles::readAll(json), kResult + '\n') << json.toStdString();
  }
  EXPECT_TRUE(bin.read("whisperx.args").contains("[" + windows(one) + "]\n[--model]\n[base]\n"))
      << bin.read("whisperx.args").toStdString();
  EXPECT_TRUE(bin.read("whisperx.args").contains("[" + windows(two) + "]\n"))
      << bin.read("whisperx.args").toStdString();
  const QString server = QStandardPaths::findExecutable("wineserver");
  if (!server.isEmpty()) run(server, {"-k"}, env, dir.path());  // the prefix goes with the folder
}
