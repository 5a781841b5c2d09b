// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <optional>

#include "generator/scriptComposition.h"
#include "generator/slurmJobs.h"

namespace {
// The base settings of most cases here. What is not set keeps its default, which the expected
// lines show as float32, no diarization and no batch size.
ScriptSettings whisperx(bool cuda) {
  ScriptSettings s;
  s.engine = "Whisperx";
  s.model = "Large-v2";
  s.cuda = cuda;
  return s;
}

// Takes the settings by value, so the caller's stay as they were, and a changed copy can be
// written straight into a table of cases.
ScriptSettings with(ScriptSettings s, const std::function<void(ScriptSettings&)>& change) {
  change(s);
  return s;
}

const QString kTalk = R"(D:\Rec\talk.wav)";

// Head lines before the first block, and the block's length, for each type.
constexpr int kCmdHead = 8, kShHead = 14, kCmdBlock = 50, kShBlock = 39;

// The recognizer's line of the only block.
QString commandOf(const ScriptSettings& s, const ScriptRow& row) {
  // The pattern is tied to the start of the line, so the echo lines that mention Whisper do not
  // count. A Slurm script indents its command by four blanks and would give no match here.
  const QStringList lines =
      composeScript(s, {row}).lines.filter(QRegularExpression(QStringLiteral("^(whisper|whisperx) ")));
  // With no match or several, the count is returned as text, such as "<0 lines>". The comparison
  // then fails with a readable message, where first() on an empty list would stop the program.
  return lines.size() == 1 ? lines.first() : QStringLiteral("<%1 lines>").arg(lines.size());
}

// The expected text is the whole command line, so an option that is extra, missing or out of place
// fails the case.
struct CommandCase {
  const char* name;
  ScriptSettings settings;
  ScriptRow row;
  QString expected;
};

}  // namespace

TEST(Composition, CommandLineOptionsInOrder) {
  const auto diarized = [](ScriptSettings& s) { s.diarization = true; };
  // The options keep one order: model, language, device, task, output folder, alignment model,
  // precision, output format, batch size, speaker bounds, diarization. An option that does not
  // apply is left out, and the others keep their places. Precision is --compute_type for WhisperX
  // and --fp16 for Whisper.
  const CommandCase cases[] = {
      {"cuda",
       whisperx(true),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec" )"
       R"(--compute_type float32)"},
      {"english on the graphics card: the large English alignment model",
       whisperx(true),
       {kTalk, "en", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language en --device cuda --output_dir "D:\Rec" )"
       R"(--align_model WAV2VEC2_ASR_LARGE_LV60K_960H --compute_type float32)"},
      {"english by name",
       whisperx(true),
       {kTalk, "English", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language English --device cuda --output_dir "D:\Rec" )"
       R"(--align_model WAV2VEC2_ASR_LARGE_LV60K_960H --compute_type float32)"},
      {"english on the processor: WhisperX's own model",
       whisperx(false),
       {kTalk, "en", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language en --device cpu --output_dir "D:\Rec" )"
       R"(--compute_type float32)"},
      {"japanese on the graphics card: WhisperX's own model",
       whisperx(true),
       {kTalk, "ja", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language ja --device cuda --output_dir "D:\Rec" )"
       R"(--compute_type float32)"},
      {"cuda and half precision",
       with(whisperx(true), [](ScriptSettings& s) { s.precision = "FP16"; }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec" )"
       R"(--compute_type float16)"},
      {"half precision needs the graphics card",
       with(whisperx(false), [](ScriptSettings& s) { s.precision = "FP16"; }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"whisper on the graphics card in half precision",
       with(whisperx(true), [](ScriptSettings& s) { s.engine = "Whisper", s.precision = "FP16"; }),
       {kTalk, "nl", ""},
       R"(whisper "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec" --fp16 True)"},
      {"whisper never aligns nor diarizes",
       with(whisperx(true),
            [](ScriptSettings& s) { s.engine = "Whisper", s.precision = "FP32", s.diarization = true; }),
       {kTalk, "nl", ""},
       R"(whisper "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec" --fp16 False)"},
      {"diarization",
       with(whisperx(false), diarized),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32 )"
       R"(--diarize)"},
      {"speaker bounds only with diarization",
       with(whisperx(false), [](ScriptSettings& s) { s.minSpeakers = 2, s.maxSpeakers = 3; }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"speaker bounds, batch size and output format",
       with(whisperx(false),
            [](ScriptSettings& s) {
              // The bounds reach the command because diarization is on; the case before sets the
              // same two numbers without it and expects neither.
              s.diarization = true, s.minSpeakers = 2, s.maxSpeakers = 3, s.batchSize = 8,
              s.outputFormat = "json";
            }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32 )"
       R"(--output_format json --batch_size 8 --min_speakers 2 --max_speakers 3 --diarize)"},
      {"whisper takes no batch size",
       with(whisperx(false),
            [](ScriptSettings& s) { s.engine = "Whisper", s.batchSize = 8, s.outputFormat = "srt"; }),
       {kTalk, "nl", ""},
       R"(whisper "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --fp16 False --output_format srt)"},
      {"no language",
       whisperx(false),
       {kTalk, "---", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"language name",
       whisperx(false),
       {kTalk, "Afrikaans", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language Afrikaans --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"translate",
       whisperx(true),
       {kTalk, "nl", "translate"},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --task translate )"
       R"(--output_dir "D:\Rec" --compute_type float32)"},
      {"translate mark is exact",
       whisperx(false),
       {kTalk, "nl", "Translate"},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"drive root",
       whisperx(false),
       {R"(D:\talk.wav)", "nl", ""},
       R"(whisperx "D:\talk.wav" --model large-v2 --language nl --device cpu --output_dir "D:" --compute_type float32)"},
      {"no model: the recognizer's default",
       with(whisperx(false), [](ScriptSettings& s) { s.model.clear(); }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"model lowered",
       with(whisperx(false), [](ScriptSettings& s) { s.model = "Medium.en"; }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model medium.en --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"turbo by WhisperX's name",
       with(whisperx(false), [](ScriptSettings& s) { s.model = "Turbo"; }),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v3-turbo --language nl --device cpu --output_dir "D:\Rec" --compute_type float32)"},
      {"turbo by Whisper's name",
       with(whisperx(false), [](ScriptSettings& s) { s.model = "Turbo", s.engine = "Whisper"; }),
       {kTalk, "nl", ""},
       R"(whisper "D:\Rec\talk.wav" --model turbo --language nl --device cpu --output_dir "D:\Rec" --fp16 False)"},
      // A per cent sign would start a variable; the others are literal inside quotes.
      {"special characters",
       whisperx(false),
       {R"(C:\Data\100% (take 1)\A&B ^!.wav)", "nl", ""},
       R"x(whisperx "C:\Data\100%% (take 1)\A&B ^!.wav" --model large-v2 --language nl )x"
       R"x(--device cpu --output_dir "C:\Data\100%% (take 1)" --compute_type float32)x"},
      {"slash delimiters",
       whisperx(false),
       {"/home/ann/rec/talk.wav", "nl", ""},
       R"(whisperx "/home/ann/rec/talk.wav" --model large-v2 --language nl --device cpu --output_dir "/home/ann/rec" )"
       R"(--compute_type float32)"},
  };
  for (const CommandCase& c : cases) EXPECT_EQ(commandOf(c.settings, c.row), c.expected) << c.name;
}

// Without files the script is its 8 head lines and 7 closing lines, so the fixed parts can be
// compared in full.
TEST(Composition, EmptyListGivesHeadAndTail) {
  ScriptSettings s = whisperx(false);
  const ComposedScript plain = composeScript(s, {});
  const QString dashes(51, '-');
  // The head stores the console's code page in velomarcp before it changes to 65001, and this line
  // puts it back. The test for "defined" covers a number that could not be read.
  const QString restore = "if defined velomarcp chcp %velomarcp% >nul 2>&1";
  // Has to come last, since exit /b ends the script: it makes the whole run fail when at least one
  // file failed.
  const QString exitCode = R"(if not "%velomarfailed%"=="0" exit /b 1)";
  EXPECT_EQ(
      plain.lines,
      (QStringList{
          "@echo off",
          R"(for /F "tokens=2 delims=:" %%p in ('chcp') do for /F "tokens=1 delims=. " %%q in ("%%p") do set "velomarcp=%%q")",
          "chcp 65001 >nul", "echo WhisperX batch-script", "echo Start recognitions at: %DATE% %TIME%",
          "echo Time results of WhisperX > fnRf", "set velomardone=0", "set velomarfailed=0",
          "echo " + dashes, "echo End recognitions at: %DATE% %TIME%", "echo " + dashes,
          "echo Finished: %velomardone% done, %velomarfailed% failed",
          "echo Finished: %velomardone% done, %velomarfailed% failed >> fnRf", restore, exitCode}));
  // A model is set, so the status carries no note about a default model.
  EXPECT_EQ(plain.status, "Composed for WhisperX: 0 recording(s); save it, then Execute");
  EXPECT_TRUE(plain.files.isEmpty());

  s.shutdown = true;
  const QStringList lines = composeScript(s, {}).lines;
  // Shutting down adds 6 lines to the 15 above. The check is an assertion, because the slice below
  // counts on these positions.
  ASSERT_EQ(lines.size(), 21);
  // The new lines go in at 13, before the last two. choice gives 2 for N, which jumps to the
  // label, and takes Y by itself after 20 seconds. Both ways lead on to restoring the code page
  // and the exit code.
  EXPECT_EQ(lines.mid(13),
            (QStringList{"echo Your computer will shut down in 30 seconds",
                         "echo Do you really want to shut down the computer now?", R"(choice /c YN /t 20 /d Y /m "Shutdown")",
                         "if errorlevel 2 (echo Not shutting down & goto :label_no)", "shutdown /s /t 30",
                         ":label_no", restore, exitCode}));
}

// The token never stands in the script; the head stops a run that has none to give.
TEST(Composition, DiarizationChecksForATokenFirst) {
  ScriptSettings s = whisperx(false);
  s.diarization = true;
  const QStringList cmd = composeScript(s, {{kTalk, "nl", ""}}).lines;
  EXPECT_EQ(cmd.at(0), "@echo off");
  // Either the variable HF_TOKEN or the file named by velomarhf will do. The check stands in the
  // head, so a run without a token ends before the first recording.
  EXPECT_TRUE(
      cmd.at(4).startsWith(R"(if not defined HF_TOKEN if not exist "%velomarhf%" (echo Diarization needs)"))
      << cmd.at(4).toStdString();
  s.type = ScriptType::Sh;
  const QStringList sh = composeScript(s, {{"/r/a.wav", "nl", ""}}).lines;
  // The check follows directly on the interpreter line. The :- form gives empty text for a
  // variable that is not set.
  EXPECT_TRUE(sh.at(1).startsWith(R"(if [ -z "${HF_TOKEN:-})")) << sh.at(1).toStdString();
  // filter minds the case: the variable's name HF_TOKEN may appear, but the option --hf_token,
  // which would carry the token itself, may not.
  for (const QStringList& lines : {cmd, sh}) EXPECT_TRUE(lines.filter("hf_token").isEmpty());
  // Whisper does not diarize: no check.
  s.engine = "Whisper";
  // Diarization is still switched on in these settings; the engine alone takes the check away.
  EXPECT_TRUE(composeScript(s, {{"/r/a.wav", "nl", ""}}).lines.filter("HF_TOKEN").isEmpty());
}

TEST(Composition, DisplayNameFollowsTheEngine) {
  // The three fields are the engine as stored, the command word and the name shown. The command is
  // the stored key in lower case, while a key that is not known is shown as Whisper.
  for (const auto& [engine, word, shown] : {std::tuple{"Whisperx", "whisperx", "WhisperX"},
                                            {"Whisper", "whisper", "Whisper"},
                                            {"Other", "other", "Whisper"}}) {
    ScriptSettings s;
    s.engine = engine;
    s.model = "Base";
    const ComposedScript c = composeScript(s, {});
    EXPECT_EQ(c.derived.command, word);
    EXPECT_EQ(c.status, QString("Composed for %1: 0 recording(s); save it, then Execute").arg(shown));
    EXPECT_EQ(c.lines.at(3), QString("echo %1 batch-script").arg(shown));
  }
}

TEST(Composition, FileBlockLineForLine) {
  const QStringList lines = composeScript(whisperx(false), {{R"(D:\Rec\a b.wav)", "nl", ""}}).lines;
  // The raw string needs its own delimiter, as the text itself contains a parenthesis followed by
  // a quote. The exit code is kept straight after the recognizer, before later commands can change
  // it. The formatting line takes 01:30:00 as 540000 hundredths: hh is 540000/360000 = 1, rest is
  // 180000, mm is 180000/6000 = 30, and nothing is left for ss.
  const QString expected = R"x(echo ---------------------------------------------------
echo %DATE% %TIME%
echo ---------------------------------------------------
echo.
echo Start running Whisper on: "D:\Rec\a b.wav"
set starttijd=%time%
set hrs=%starttijd:~0,2%
set mns=%starttijd:~3,2%
set scs=%starttijd:~6,2%
set mls=%starttijd:~9,2%
set starttijd=%starttijd:~0,8%
echo Start Time = %starttijd%
whisperx "D:\Rec\a b.wav" --model large-v2 --language nl --device cpu --output_dir "D:\Rec" --compute_type float32
set velomarrc=%ERRORLEVEL%
echo End running Whisper on: "D:\Rec\a b.wav"
set eindtijd=%time%
set hrs=%eindtijd:~0,2%
set mns=%eindtijd:~3,2%
set scs=%eindtijd:~6,2%
set mls=%eindtijd:~9,2%
set eindtijd=%eindtijd:~0,8%
echo End Time = %eindtijd%
rem Change formatting for the start and end times
for /F "tokens=1-4 delims=:., " %%a in ("%starttijd%") do (
   set /A "start=((100%%a %% 100*60+100%%b %% 100)*60+100%%c %% 100)*100+100%%d %% 100"
)
for /F "tokens=1-4 delims=:., " %%a in ("%eindtijd%") do (
   set /A "end=((100%%a %% 100*60+100%%b %% 100)*60+100%%c %% 100)*100+100%%d %% 100"
   set /A "end+=(end-start>>31)&8640000"
)
rem Calculate the elapsed time by subtracting values
set /A elapsed=end-start
rem Format the results for output
set /A hh=elapsed/(60*60*100), rest=elapsed%%(60*60*100), mm=rest/(60*100), rest%%=60*100, ss=rest/100, cc=rest%%100
if %hh% lss 10 set hh=0%hh%
if %mm% lss 10 set mm=0%mm%
if %ss% lss 10 set ss=0%ss%
set Duur=%hh%:%mm%:%ss%
if "%velomarrc%"=="0" (set /A velomardone+=1) else set /A velomarfailed+=1
if not "%velomarrc%"=="0" set "Duur=Failed (exit %velomarrc%)"
echo Start    : %starttijd%
echo Finish   : %eindtijd%
echo          ---------------
echo AV-file  : "D:\Rec\a b.wav" >> fnRf
echo Duration : %Duur% >> fnRf
echo Start    : %starttijd% >> fnRf
echo Finish   : %eindtijd% >> fnRf
echo          --------------- >> fnRf
echo Duration : %Duur% >> fnRf
echo ----------------------------------------------- >> fnRf)x";
  // Compared line by line, so the indentation inside the for blocks counts too, and the text must
  // split into exactly 50 lines.
  EXPECT_EQ(lines.mid(kCmdHead, kCmdBlock), expected.split('\n'));
}

TEST(Composition, EveryUsableRowInGridOrder) {
  // Two of the five rows can be used. The order puts D: before C:, so sorting the rows by path
  // would show.
  const QList<ScriptRow> rows = {{R"(D:\z.wav)", "nl", ""},
                                 {R"(C:\b\A.wav)", "en", ""},
                                 {"", "nl", ""},           // an emptied cell
                                 {"loose.wav", "nl", ""},  // no folder to write the results to
                                 {R"(D:\unticked.wav)", "nl", "", false}};
  const QStringList blocks = composeFileBlocks(rows, deriveValues(whisperx(false)));
  // An assertion, because the fixed positions read below would lie outside a shorter list.
  ASSERT_EQ(blocks.size(), 2 * kCmdBlock);
  for (const auto& [block, name] : {std::pair{0, R"("D:\z.wav")"}, {1, R"("C:\b\A.wav")"}}) {
    const QStringList b = blocks.mid(block * kCmdBlock, kCmdBlock);
    EXPECT_TRUE(b.at(4).endsWith(name));
    EXPECT_TRUE(b.at(12).startsWith(QString("whisperx ") + name));
    EXPECT_TRUE(b.at(14).endsWith(name));
    EXPECT_EQ(b.at(43), QString("echo AV-file  : %1 >> fnRf").arg(name));
  }
}

TEST(Composition, PerCentSignsOfNamesDoubledInEveryLine) {
  const QStringList lines = composeScript(whisperx(false), {{R"(C:\50%\x%y.wav)", "nl", ""}}).lines;
  // The same three lines that print the name, counted from the end of the head.
  for (int i : {4, 14, 43}) EXPECT_TRUE(lines.at(kCmdHead + i).contains(R"("C:\50%%\x%%y.wav")")) << i;
  // The output folder is taken from the path and needs the doubling as well.
  EXPECT_TRUE(lines.at(kCmdHead + 12).contains(R"(--output_dir "C:\50%%")"));
}

TEST(Composition, QuotesInsideNamesAreDoubled) {
  // Doubled quotes are the batch form; the shell form is shown by shQuoted at the end of this
  // test.
  EXPECT_EQ(quoted(R"(a "b" c)"), R"("a ""b"" c")");
  EXPECT_EQ(outputFolder(R"(D:\Rec\)"), R"(D:\Rec)");
  // A drive letter without a backslash still gives a folder, as the colon belongs to it.
  EXPECT_EQ(outputFolder("D:talk.wav"), "D:");
  // An empty folder is what keeps a row such as loose.wav out of the script.
  EXPECT_EQ(outputFolder("talk.wav"), "");
  // Cutting before the slash would leave nothing here, so the root keeps its slash.
  EXPECT_EQ(outputFolder("/talk.wav"), "/");
  // Inside single quotes the shell has no escape, so the quoted text is closed, an escaped quote
  // is added, and the quoted text is opened again.
  EXPECT_EQ(shQuoted("it's"), R"('it'\''s')");
}

TEST(Composition, ShellCommandLineQuotesWhatTheShellWouldActOn) {
  ScriptSettings sh = whisperx(false);
  sh.type = ScriptType::Sh;
  // Paths are put in single quotes whatever they hold, so $( ), backticks and ; reach the
  // recognizer as plain characters. The language is quoted when it needs it: nl stays bare, and
  // 'nl; reboot' becomes one argument.
  const CommandCase cases[] = {
      {"blanks and a quote",
       sh,
       {"/home/ann/my rec/it's.wav", "nl", ""},
       R"(whisperx '/home/ann/my rec/it'\''s.wav' --model large-v2 --language nl --device cpu --output_dir '/home/ann/my rec' )"
       R"(--compute_type float32)"},
      {"shell characters stay literal",
       sh,
       {R"(/r/$(reboot) `x` \n;&|*.wav)", "---", "translate"},
       R"(whisperx '/r/$(reboot) `x` \n;&|*.wav' --model large-v2 --device cpu --task translate --output_dir '/r' )"
       R"(--compute_type float32)"},
      {"root folder",
       sh,
       {"/talk.wav", "nl", ""},
       "whisperx '/talk.wav' --model large-v2 --language nl --device cpu --output_dir '/' --compute_type float32"},
      {"edited language cell",
       sh,
       {"/r/a.wav", "nl; reboot", ""},
       "whisperx '/r/a.wav' --model large-v2 --language 'nl; reboot' --device cpu --output_dir '/r' --compute_type "
       "float32"},
  };
  for (const CommandCase& c : cases) EXPECT_EQ(commandOf(c.settings, c.row), c.expected) << c.name;
}

TEST(Composition, ShellScriptHeadTailAndShutdown) {
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisper";
  s.shutdown = true;
  const ComposedScript c = composeScript(s, {{"/r/a.wav", "nl", ""}});
  // No model is set here, so the status adds the note in parentheses.
  EXPECT_EQ(c.status,
            "Composed for Whisper: 1 recording(s); save it, then Execute (no model chosen: the recognizer's "
            "default model)");
  EXPECT_EQ(c.files, QStringList{"/r/a.wav"});
  EXPECT_EQ(c.lines.first(), "#!/bin/sh");
  // The last four of the 14 head lines; the counters have to be 0 before the first block adds to
  // them.
  EXPECT_EQ(c.lines.mid(kShHead - 4, 4),
            (QStringList{"echo 'Whisper batch-script'", R"x(echo "Start recognitions at: $(date)")x",
                         "echo 'Time results of Whisper' > fnRf", "ndone=0; nfailed=0"}));
  // What follows the 14 head lines and the 39 lines of the only block.
  const QStringList tail = c.lines.mid(kShHead + kShBlock);
  ASSERT_EQ(tail.size(), 13);
  EXPECT_EQ(tail.at(1), R"x(echo "End recognitions at: $(date)")x");
  EXPECT_EQ(tail.at(4), R"(echo "Finished: $ndone done, $nfailed failed" >> fnRf)");
  EXPECT_TRUE(tail.at(11).contains("shutdown -h +1")) << tail.at(11).toStdString();
  // A shell script ends with the status of its last command, so this test, which is false after a
  // failure, becomes the exit code and has to stay last.
  EXPECT_EQ(tail.last(), R"([ "$nfailed" -eq 0 ])");
  // Each report line appends to the results file; only the head starts it afresh.
  int appending = 0;
  for (const QString& l : c.lines) appending += l.endsWith(" >> fnRf");
  EXPECT_EQ(appending, 8);
  // The pattern wants a blank before a single >, so the appending lines with >> do not match.
  EXPECT_EQ(c.lines.filter(" > fnRf").size(), 1);
}

TEST(Composition, ScriptTypeNamesInTheSettingsFile) {
  EXPECT_EQ(scriptTypeName(ScriptType::Cmd), "cmd");
  EXPECT_EQ(scriptTypeName(ScriptType::Sh), "sh");
  EXPECT_EQ(scriptTypeFromName("sh"), ScriptType::Sh);
  EXPECT_EQ(scriptTypeFromName("cmd"), ScriptType::Cmd);
  // The match is exact: another case, another shell's name and a label for display all give no
  // type, so a caller has to deal with an empty result.
  for (const char* other : {"", "SH", "bash", "Windows (cmd)"})
    EXPECT_EQ(scriptTypeFromName(other), std::nullopt) << other;
}

// The #SBATCH lines: only what is given, and one task per ticked recording.
TEST(Composition, SlurmJobArrayHead) {
  ScriptSettings s = whisperx(true);
  s.type = ScriptType::Slurm;
  // In order: partition, time limit, memory, processors, account, and how many tasks may run at
  // once, which becomes the %2 behind the array. The empty account gives no line.
  s.slurm = {"gpu", "1-02:00:00", "16G", 4, "", 2};
  // The middle row is not ticked, so two files remain and the array runs from 0 to 1.
  const ComposedScript c =
      composeScript(s, {{"/r/a.wav", "nl", ""}, {"/r/x.wav", "nl", "", false}, {"/r/it's b.wav", "en", ""}});
  EXPECT_EQ(c.lines.mid(0, 11),
            (QStringList{"#!/bin/sh", "#SBATCH --job-name=velomar", "#SBATCH --array=0-1%2",
                         "#SBATCH --partition=gpu", "#SBATCH --time=1-02:00:00", "#SBATCH --mem=16G",
                         "#SBATCH --cpus-per-task=4", "#SBATCH --gres=gpu:1", "#SBATCH --output=logs/%x-%A_%a.out",
                         "#SBATCH --error=logs/%x-%A_%a.err", "# WhisperX on 2 recording(s), one array task each."}));
  // Reads the file list back from the script's text, and the name with a quote and a blank has to
  // come back unchanged.
  EXPECT_EQ(slurmScriptFiles(c.lines.join('\n')), (QStringList{"/r/a.wav", "/r/it's b.wav"}));
  // A task runs the same command as a plain shell script, indented by four blanks. The type is
  // changed to Sh for the comparison, since commandOf looks for a line that starts with the
  // command.
  EXPECT_TRUE(c.lines.contains("    " + commandOf(with(s, [](ScriptSettings& t) { t.type = ScriptType::Sh; }),
                                               {"/r/it's b.wav", "en", ""})));
  // With no options given and no graphics card asked for, all the optional #SBATCH lines have to
  // go, and the cluster's defaults apply.
  s.slurm = {};
  s.cuda = false;
  EXPECT_TRUE(composeScript(s, {{"/r/a.wav", "nl", ""}}).lines.filter(QRegularExpression("^#SBATCH --(partition|time|mem|cpus|gres|account)")).isEmpty());
}

TEST(Composition, SlurmOptionsThatCouldChangeTheScriptAreRefused) {
  // Each refused set of options has one bad value, and the word beside it names the field that the
  // message must mention. A null pointer marks options that are accepted; the empty fields in them
  // show that leaving something out is no problem.
  const std::pair<SlurmOptions, const char*> cases[] = {
      {{"gpu\n#SBATCH --x", "", "", 0, "", 0}, "partition"},
      {{"", "10; reboot", "", 0, "", 0}, "time limit"},
      {{"", "", "4$G", 0, "", 0}, "memory"},
      {{"", "", "", 0, "lab'a", 0}, "account"},
      {{"", "90", "4G", 1, "lab-a", 3}, nullptr},
      {{"p_1.x", "2-00:30:00", "512M", 0, "", 0}, nullptr},
  };
  for (const auto& [options, problem] : cases) {
    const QString why = slurmOptionsProblem(options);
    if (problem)
      EXPECT_TRUE(why.contains(problem)) << problem << ": " << why.toStdString();
    else
      EXPECT_EQ(why, "");
  }
}

// What a task of a cancelled job reads as, whatever the queue says of it at that moment.
TEST(SlurmJobs, CancelledTasks) {
  // The first member says whether the recording failed, the second is the text kept with it: a
  // reason or a duration.
  const FileOutcome stopped{true, kStoppedBySlurm};
  const FileOutcome done{false, "00:01:00"};
  struct Case {
    const char* name;
    // Empty when the task left no result, which is something else than a result that says it
    // failed.
    std::optional<FileOutcome> outcome;
    const char* queued;  // the queue's state; "" when the task has left it
    bool cancelled;
    const char* shown;
  };
  // The flag decides how the same facts read: a task that is gone without a result is "cancelled"
  // after a cancel and "failed (no result)" otherwise. A recording that was done keeps its
  // duration in spite of the cancel, and a task still pending is shown as pending until it leaves
  // the queue.
  const Case cases[] = {
      {"stopped, still cleaned up", stopped, "COMPLETING", true, "cancelled"},
      {"stopped, gone", stopped, "", true, "cancelled"},
      {"never ran", std::nullopt, "", true, "cancelled"},
      {"still pending while cancelling", std::nullopt, "PENDING", true, "pending"},
      {"done before the cancel", done, "", true, "done (00:01:00)"},
      {"stopped without a cancel here", stopped, "", false, "stopped by slurm (cancelled or out of time)"},
      {"gone without a result", std::nullopt, "", false, "failed (no result)"},
  };
  for (const Case& c : cases) {
    QHash<int, QString> queue;
    // The key is the task's index in the array; a task that has left the queue has no entry, so
    // the table stays empty.
    if (*c.queued) queue.insert(0, c.queued);
    const RunProgress p = slurmProgress("7", {"/r/a.wav"}, queue, {c.outcome}, c.cancelled);
    // The one file is task 0, so its text is the first.
    EXPECT_EQ(p.texts.value(0), c.shown) << c.name << ": " << p.texts.value(0).toStdString();
  }
}
