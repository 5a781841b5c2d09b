// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/testFiles.h"
#include "velomarRun.h"

namespace {
// The recognizer command lines of a saved script, one per file.
QStringList commandLines(const QString& script) {
  // A command line is recognized by holding "--output_dir", so the tests can count recordings by
  // counting these lines. A comment or echo line with that text would be counted too.
  QStringList lines;
  // A batch script may end its lines with \r\n and a shell script with \n. Splitting on both keeps
  // a stray \r off the end of a line, where the endsWith checks would trip over it.
  for (const QString& l : QString::fromUtf8(testfiles::readAll(script)).split(QRegularExpression("\r?\n")))
    if (l.contains("--output_dir")) lines << l;
  return lines;
}

QString languageOf(const QString& commandLine) {
  // The leading space keeps the pattern to a separate option, and \S+ stops at the next blank: "
  // --language en --task translate" gives "en".
  const QRegularExpressionMatch m = QRegularExpression(" --language (\\S+)").match(commandLine);
  // The marker stands for a line without the option, so a test can expect the absence as it
  // expects a value.
  return m.hasMatch() ? m.captured(1) : QStringLiteral("(none)");
}
}  // namespace

// The command line is read from left to right, with language and translation as running settings:
// a file takes what holds at its place. a.wav comes before any option and gets the default nl;
// b.wav and c.wav come after "--language en --translate"; d.wav comes after "--no-translate
// --language ---".
TEST(VelomarCli, LanguageAndTranslationApplyToTheFilesThatFollow) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.script");
  // Both passes compose to the same path, so the second also shows that an existing script is
  // replaced. The rows expected are the same for cmd and sh.
  for (const char* type : {"cmd", "sh"}) {
    // After "--" nothing is read as an option, which is how a file named "--e.wav" gets through.
    // It still takes the last language set before it, Japanese.
    const CliRun r = runCli({"compose", "a.wav", "--language", "en", "--translate", "b.wav", "c.wav",
                             "--no-translate", "--language", "---", "d.wav", "--language", "Japanese", "--output",
                             script, "--script-type", type, "--", "--e.wav"});
    ASSERT_EQ(r.code, 0) << type << ": " << r.err.toStdString();
    const QStringList lines = commandLines(script);
    // This has to be an ASSERT: the loop below reads lines[0] to lines[4] and would run past the
    // end of a shorter list.
    ASSERT_EQ(lines.size(), 5) << type;
    // What one command line must show. The rows stand in the order of the script, not of the
    // arguments: "--e.wav" is given last and comes first, since "-" sorts before the letters.
    struct Row {
      QString file;
      QString language;
      bool translate;
    };
    // In the window's order, sorted regardless of case.
    const Row expected[] = {{"--e.wav", "Japanese", false},
                            {"a.wav", "nl", false},
                            {"b.wav", "en", true},
                            {"c.wav", "en", true},
                            {"d.wav", "(none)", false}};
    for (int i = 0; i < 5; ++i) {
      const Row& e = expected[i];
      // Relative names become full names, as the file dialog gives them.
      EXPECT_TRUE(lines[i].contains(QDir::current().absoluteFilePath(e.file))) << type << lines[i].toStdString();
      EXPECT_EQ(languageOf(lines[i]), e.language) << type << lines[i].toStdString();
      // Comparing with the flag checks both directions: the option must be there for b.wav and
      // c.wav and must be missing from the other three lines.
      EXPECT_EQ(lines[i].contains(" --task translate"), e.translate) << type << lines[i].toStdString();
    }
  }
}

#ifndef Q_OS_WIN
// On other systems "D:\Rec\talk.wav" does not count as an absolute path, so completing it as a
// relative name would put the current folder in front. The test holds only where that could
// happen, hence the #ifndef around it.
TEST(VelomarCli, WindowsNamesStayAsGivenInACmdScript) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.bat");
  const CliRun r = runCli({"compose", "--script-type", "cmd", R"(D:\Rec\talk.wav)", "--output", script});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QStringList lines = commandLines(script);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].startsWith(R"(whisperx "D:\Rec\talk.wav" )")) << lines[0].toStdString();
  // The output folder is the recording's own, cut at the last backslash: "D:\Rec\talk.wav" gives
  // "D:\Rec". The blanks on both sides make sure that the quoted value ends there.
  EXPECT_TRUE(lines[0].contains(R"( --output_dir "D:\Rec" )")) << lines[0].toStdString();
}
#endif

// The script holds no token, whatever the environment holds: it asks for one at run time.
TEST(VelomarCli, DiarizationWithoutAToken) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.bat");
  // runCli drops HF_TOKEN from the inherited environment and then adds the pairs given here, so
  // the tool does see this token while it composes.
  const CliRun r = runCli({"compose", "--diarize", "--min-speakers", "2", "a.wav", "--output", script},
                          {{"HF_TOKEN", "hf_fromEnv42"}});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QStringList lines = commandLines(script);
  ASSERT_EQ(lines.size(), 1);
  // Matching the end of the line fixes the order of these options and also shows that no token
  // option follows --diarize.
  EXPECT_TRUE(lines[0].endsWith(" --compute_type float32 --min_speakers 2 --diarize"))
      << lines[0].toStdString();
  EXPECT_FALSE(testfiles::readAll(script).contains("hf_fromEnv42"));
  // In the shell, ${HF_TOKEN:-} gives the variable's value, or nothing when it is unset or empty,
  // so the script can test for a token without failing on an unset variable.
  EXPECT_TRUE(testfiles::readAll(script).contains("${HF_TOKEN:-}"));
  EXPECT_EQ(r.err, "");

}

// A diarizing job array is not submitted without a token for its tasks: each would stop
// at once, after its wait in the queue.
TEST(VelomarCli, SubmitRefusesADiarizingJobWithoutAToken) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.sh");
  // Composing a diarizing job succeeds without a token; the check belongs to submit. The script
  // must exist for the refusal below to be about the token.
  ASSERT_EQ(runCli({"compose", "--script-type", "slurm", "--diarize", "a.wav", "--output", script}).code, 0);
  QDir().mkpath(dir.filePath("home"));
  // A name paired with nullopt is removed from the environment by runCli. With these variables
  // gone and HOME an empty folder, a token of the person running the tests cannot be found.
  // HF_TOKEN needs no entry, because runCli removes it in each run.
  const std::map<QString, std::optional<QString>> bare{{"HOME", dir.filePath("home")},
                                                       {"XDG_CACHE_HOME", std::nullopt},
                                                       {"HF_HOME", std::nullopt},
                                                       {"HF_TOKEN_PATH", std::nullopt},
                                                       {"HUGGING_FACE_HUB_TOKEN", std::nullopt}};
  CliRun r = runCli({"submit", script}, bare);
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("The script diarizes, and no Hugging Face token is there for its tasks"))
      << r.err.toStdString();
  // The refusal has to come before anything is prepared: no logs folder may be left beside the
  // script.
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("logs")));
  // With a login's token file it goes on (here to the missing sbatch).
  QDir().mkpath(dir.filePath("home/.cache/huggingface"));
  // This is the default place of the Hugging Face token file when none of the variables removed
  // above points elsewhere.
  testfiles::write(dir, "home/.cache/huggingface/token", "hf_file");
  r = runCli({"submit", script}, std::map<QString, std::optional<QString>>(bare));
  // Only the absence of the refusal is checked, not the exit code, since what follows depends on
  // sbatch.
  EXPECT_FALSE(r.err.contains("no Hugging Face token")) << r.err.toStdString();
}

// What the recognizer would do otherwise than asked, without a word, is said.
TEST(VelomarCli, WarnsWhereTheRecognizerWouldSilentlyDoOtherwise) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.sh");
  // `warning` is the start of the expected error output, not the whole of it, so a row may leave
  // out the rest of a long sentence.
  struct Case {
    QStringList args;
    const char* warning;
  };
  const Case cases[] = {
      {{"--engine", "Whisper", "--model", "Base.en", "--language", "nl"},
       "velomar-cli: warning: Base.en is an English-only model: Whisper transcribes the Dutch files as English\n"},
      {{"--model", "Turbo", "--translate"}, "velomar-cli: warning: Turbo is not trained for translation"},
      {{"--language", "---"}, "velomar-cli: warning: No language given: WhisperX detects it"},
  };
  for (const Case& c : cases) {
    // The case's options go before a.wav because they apply to the files after them; behind the
    // last file, --translate would be an error.
    const CliRun r = runCli(QStringList{"compose", "--output", script} + c.args + QStringList{"a.wav"});
    // A warning does not stop the work: the exit code stays 0.
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(c.warning)) << r.err.toStdString();
  }
  // The counterpart of the cases: with the default engine, model and language there is nothing to
  // warn about.
  EXPECT_EQ(runCli({"compose", "--output", script, "a.wav"}).err, "");
}

// velomar-cli run: the script's own exit code, the token in its environment only.
TEST(VelomarCli, RunGivesTheTokenThroughTheEnvironment) {
  QTemporaryDir dir;
  // ${HF_TOKEN-unset}, without a colon, prints "unset" only for a missing variable; an empty one
  // would give "token:". Printing $* shows whether anything was passed as an argument. The blank
  // in the file name checks that the path reaches the shell in one piece.
  const QString script = testfiles::write(dir, "run me.sh",
                                          "echo \"token:${HF_TOKEN-unset} args:$*\"\n"
                                          "[ -n \"$HF_TOKEN\" ] || exit 4\n");
  CliRun r = runCli({"run", script}, {{"HF_TOKEN", "hf_given"}});
  EXPECT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "token:hf_given args:\n");
  // No store reachable and no variable: the script runs without and says so itself.
  r = runCli({"run", script});
  // 4 is the script's own exit code, from its second line, handed on by run. Problems that the
  // tool finds itself give 1, as below.
  EXPECT_EQ(r.code, 4);
  EXPECT_EQ(r.out, "token:unset args:\n");

  r = runCli({"run", dir.filePath("missing.sh")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("no such script")) << r.err.toStdString();
#ifndef Q_OS_WIN
  // The file is really there, so the refusal must come from its kind and not from the check for a
  // missing script.
  testfiles::write(dir, "run.bat", "@echo off\r\n");
  r = runCli({"run", dir.filePath("run.bat")}, {{"PATH", "/usr/bin:/bin"}});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("is a Windows script")) << r.err.toStdString();
#endif
}

// Each row is a faulty call of compose. It must end with exit code 1, one line on the error
// output, nothing on the standard output, and the existing script left as it was.
TEST(VelomarCli, ProblemsWriteNothing) {
  QTemporaryDir dir;
  const QString script = dir.filePath("run.bat");
  // `what` names the row in a failure message, and `message` is a part of the text expected, not
  // the whole.
  struct Case {
    const char* what;
    QStringList args;
    std::map<QString, std::optional<QString>> env;
    QString message;
  };
  const Case cases[] = {
      {"no files", {"--output", script}, {}, "No files to compose"},
      {"no output", {"a.wav"}, {}, "--output SCRIPT is required"},
      {"token as an argument",
       {"--hf-token=hf_secret99", "a.wav", "--output", script},
       {},
       "Unknown option --hf-token"},
      {"precision",
       {"--precision", "FP8", "a.wav", "--output", script},
       {},
       "--precision must be FP16 or FP32"},
      {"output format",
       {"--output-format", "docx", "a.wav", "--output", script},
       {},
       "--output-format must be one of"},
      {"speaker count",
       {"--min-speakers", "two", "a.wav", "--output", script},
       {},
       "--min-speakers needs a whole number"},
      {"speaker bounds",
       {"--min-speakers", "3", "--max-speakers", "2", "a.wav", "--output", script},
       {},
       "--min-speakers 3 is more than --max-speakers 2"},
      {"batch size",
       {"--batch-size", "0", "a.wav", "--output", script},
       {},
       "--batch-size needs a whole number"},
      {"unwritable folder", {"a.wav", "--output", dir.filePath("missing/run.bat")}, {}, "cannot write"},
      {"option after the last file",
       {"a.wav", "--translate", "--output", script},
       {},
       "--translate follows the last file"},
      {"engine",
       {"--engine", "faster-whisper", "a.wav", "--output", script},
       {},
       "--engine must be Whisper or Whisperx"},
      {"model that is a command",
       {"--model", "x & del *", "a.wav", "--output", script},
       {},
       "--model 'x & del *'"},
      {"language that is a command",
       {"--language", "nl|calc", "a.wav", "--output", script},
       {},
       "--language 'nl|calc'"},
      {"language without value", {"a.wav", "--output", script, "--language"}, {}, "--language needs a value"},
      {"line break in a name", {"a\nb.wav", "--output", script}, {}, "control character"},
      {"flag with a value", {"--cuda=yes", "a.wav", "--output", script}, {}, "--cuda takes no value"},
      {"script type",
       {"--script-type", "bat", "a.wav", "--output", script},
       {},
       "--script-type must be cmd, sh or slurm"},
      {"language in lower case",
       {"--language", "dutch", "a.wav", "--output", script},
       {},
       "a.wav: 'dutch' is not a language WhisperX takes: give a code such as nl, a name with a capital such as "
       "Dutch, or ---"},
      {"unknown code", {"--engine", "whisper", "--language", "xx", "a.wav", "--output", script}, {}, "'xx' is not"},
      {"no alignment model",
       {"--language", "Afrikaans", "a.wav", "--output", script},
       {},
       "WhisperX has no alignment model for Afrikaans: it would stop after transcribing each file and write "
       "nothing. Choose Whisper for Afrikaans"},
      {"whisper diarizing",
       {"--engine", "Whisper", "--diarize", "a.wav", "--output", script},
       {},
       "Whisper does not diarize"},
      {"whisper batch size",
       {"--engine", "Whisper", "--batch-size", "8", "a.wav", "--output", script},
       {},
       "Whisper takes no batch size"},
      {"speakers without diarization",
       {"--max-speakers", "2", "a.wav", "--output", script},
       {},
       "Numbers of speakers apply to diarization only"},
      {"slurm option for sh",
       {"--script-type", "sh", "--qos", "high", "a.wav", "--output", script},
       {},
       "The Slurm options apply to --script-type slurm only"},
      {"qos", {"--script-type", "slurm", "--qos", "hi gh", "a.wav", "--output", script}, {}, "The QOS 'hi gh'"},
      {"constraint",
       {"--script-type", "slurm", "--constraint", "a100;reboot", "a.wav", "--output", script},
       {},
       "The constraint 'a100;reboot'"},
      {"gpu type",
       {"--script-type", "slurm", "--cuda", "--gpu-type", "a100:8", "a.wav", "--output", script},
       {},
       "The GPU type 'a100:8'"},
      {"gpu type without cuda",
       {"--script-type", "slurm", "--gpu-type", "a100", "a.wav", "--output", script},
       {},
       "A GPU type asks for a graphics card"},
      {"mail type",
       {"--script-type", "slurm", "--mail-type", "END,SOMETIMES", "a.wav", "--output", script},
       {},
       "The mail type 'END,SOMETIMES' is not one of"},
      {"mail user",
       {"--script-type", "slurm", "--mail-user", "ann@x.org --partition=big", "a.wav", "--output", script},
       {},
       "The mail user"},
      {"setup quote left open",
       {"--script-type", "slurm", "--setup", "module load 'cuda", "a.wav", "--output", script},
       {},
       "Environment set-up, line 1: a quote (') is not closed"},
      {"setup continued",
       {"--script-type", "slurm", "--setup", "ok", "--setup", "module load \\", "a.wav", "--output", script},
       {},
       "Environment set-up, line 2: a line that ends in"},
      {"setup sbatch line",
       {"--script-type", "slurm", "--setup", "#SBATCH --partition=big", "a.wav", "--output", script},
       {},
       "#SBATCH lines belong to the Slurm options"},
      {"setup here-document",
       {"--script-type", "slurm", "--setup", "cat <<END", "a.wav", "--output", script},
       {},
       "a here-document"},
      {"setup two lines in one", {"--script-type", "slurm", "--setup", "a\nb", "a.wav", "--output", script}, {},
       "--setup takes one line"},
      {"model folder line break", {"--model-dir", "/m\nx", "a.wav", "--output", script}, {}, "control character"},
  };
  for (const Case& c : cases) {
    // The old content is written anew for each row, so a row that spoils the script does not make
    // the later ones fail.
    testfiles::write(dir, "run.bat", "old");
    const CliRun r = runCli(QStringList{"compose"} + c.args, c.env);
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_TRUE(r.err.startsWith("velomar-cli: ")) << c.what << ": " << r.err.toStdString();
    // Exactly one line break means a single message without further warnings, and also that the
    // break in a name such as "a\nb.wav" is not printed raw.
    EXPECT_EQ(r.err.count('\n'), 1) << c.what << ": " << r.err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(c.message)) << c.what << ": " << r.err.toStdString();
    // The refused --hf-token=hf_secret99 must be named without its value, or the token would end
    // up in terminals and logs.
    EXPECT_FALSE(r.err.contains("hf_secret99") || r.err.contains("hf_x")) << c.what;
    EXPECT_EQ(testfiles::readAll(script), "old") << c.what;
    // An output path in a folder that does not exist is an error; the folder must not be created
    // on the way.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing"))) << c.what;
  }

#ifdef Q_OS_UNIX
  // A Latin-1 name on a UTF-8 system: the bytes reach the tool only through a shell.
  testfiles::write(dir, "run.bat", "old");
  // QProcess encodes its arguments from QString and cannot send the lone byte 0xE9, so printf
  // makes it from \351. For sh -c the first extra argument is $0, here the tool, and the next is
  // $1, the script. With exec the tool takes the shell's place, and its exit code is the one read.
  const CliRun latin1 = runCli({"-c", "exec \"$0\" compose \"$(printf 'caf\\351.wav')\" --output \"$1\"",
                                VELOMAR_CLI, script},
                               {}, "/bin/sh");
  EXPECT_EQ(latin1.code, 1);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character that stands in the message for
  // the byte that could not be decoded.
  EXPECT_TRUE(latin1.err.contains("caf\xEF\xBF\xBD.wav': the name is not valid text")) << latin1.err.toStdString();
  EXPECT_EQ(testfiles::readAll(script), "old");
#endif
}

TEST(VelomarCli, LanguageCommands) {
  const CliRun list = runCli({"languages"});
  ASSERT_EQ(list.code, 0);
  const QStringList names = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
  // The count includes the "---" entry, so there are 57 languages by name. Adding or dropping a
  // language means changing this number.
  ASSERT_EQ(names.size(), 58);
  EXPECT_EQ(names.first(), "---");
  EXPECT_EQ(names.last(), "Welsh");
  // The list is not strictly alphabetical: Marathi stands directly before Maori. If Marathi were
  // missing, indexOf would give -1 and the sum 0, which is the place of "---", so the check would
  // fail as it should.
  EXPECT_EQ(names.indexOf("Marathi") + 1, names.indexOf("Maori"));

  // `args` are the engine, the language and, in some rows, a third value; `printed` is the whole
  // standard output with its line break.
  struct Case {
    QStringList args;
    QByteArray printed;
  };
  // A language name is not always turned into a code: Chinese gives zh for Whisperx, while
  // Afrikaans comes back as the name. That row gives the same result with and without "de" as
  // third value, and "---" stays "---".
  const Case cases[] = {
      {{"Whisperx", "Chinese"}, "zh\n"},
      {{"Whisperx", "Afrikaans"}, "Afrikaans\n"},
      {{"Whisperx", "Afrikaans", "de"}, "Afrikaans\n"},
      {{"Whisperx", "---", "fr"}, "---\n"},
      {{"Whisper", "Japanese"}, "Japanese\n"},
      {{"Whisper", "---"}, "---\n"},
      {{"Whisper", "German", "en"}, "de\n"},
  };
  for (const Case& c : cases) {
    const CliRun r = runCli(QStringList{"language-code"} + c.args);
    EXPECT_EQ(r.code, 0) << c.args.join(' ').toStdString();
    EXPECT_EQ(r.out, c.printed) << c.args.join(' ').toStdString();
  }
  // A missing language and an unknown engine are both errors.
  EXPECT_EQ(runCli({"language-code", "Whisperx"}).code, 1);
  EXPECT_EQ(runCli({"language-code", "Vosk", "Dutch"}).code, 1);
}

TEST(VelomarCli, Help) {
  const CliRun help = runCli({"--help"});
  // Help that was asked for is a success and goes to the standard output, whereas an unknown
  // command, as in the last check, gives 1.
  EXPECT_EQ(help.code, 0);
  EXPECT_TRUE(help.out.contains("compose [OPTIONS] FILE... --output SCRIPT"));
  const CliRun compose = runCli({"compose", "--help"});
  EXPECT_EQ(compose.code, 0);
  EXPECT_TRUE(compose.out.contains("HF_TOKEN"));
  EXPECT_EQ(runCli({"transcribe"}).code, 1);
}
