#include <gtest/gtest.h>

#include "generator/scriptComposition.h"

namespace {
ScriptSettings whisperx(bool cuda) {
  ScriptSettings s;
  s.engine = "Whisperx";
  s.model = "Large-v2";
  s.cuda = cuda;
  return s;
}

const QString kTalk = R"(D:\Rec\talk.wav)";

// Head lines before the first block, and the block's length, for each type.
constexpr int kCmdHead = 6, kShHead = 4, kCmdBlock = 47, kShBlock = 37;

// Line 13 of the only block.
QString commandOf(const ScriptSettings& s, const ScriptRow& row) {
  const QStringList lines = composeScript(s, {row}).lines;
  const bool sh = s.type == ScriptType::Sh;
  const int head = sh ? kShHead : kCmdHead;
  const int size = head + (sh ? kShBlock + 3 : kCmdBlock + 4);
  return lines.size() == size ? lines.at(head + 12) : QStringLiteral("<%1 lines>").arg(lines.size());
}

struct CommandCase {
  const char* name;
  ScriptSettings settings;  // type, engine, model, cuda, diarization, token
  ScriptRow row;
  QString expected;
};

}  // namespace

TEST(Composition, CommandLineOptionsInOrder) {
  const CommandCase cases[] = {
      {"cuda",
       whisperx(true),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec" )"
       R"(--align_model WAV2VEC2_ASR_LARGE_LV60K_960H)"},
      {"no cuda",
       whisperx(false),
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False)"},
      {"whisper never aligns nor takes the token",
       {ScriptType::Cmd, "Whisper", "Large-v2", true, true, "hf_secret", false},
       {kTalk, "nl", ""},
       R"(whisper "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --output_dir "D:\Rec")"},
      {"blank token",
       {ScriptType::Cmd, "Whisperx", "Large-v2", false, true, "   ", false},
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False --hf_token)"},
      {"token trimmed",
       {ScriptType::Cmd, "Whisperx", "Large-v2", false, true, " hf_abc\t", false},
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False )"
       R"(--hf_token hf_abc)"},
      {"token only with diarization",
       {ScriptType::Cmd, "Whisperx", "Large-v2", false, false, "hf_abc", false},
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False)"},
      {"no language",
       whisperx(false),
       {kTalk, "---", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --output_dir "D:\Rec" --fp16 False)"},
      {"language name",
       whisperx(false),
       {kTalk, "Afrikaans", ""},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language Afrikaans --output_dir "D:\Rec" --fp16 False)"},
      {"translate",
       whisperx(true),
       {kTalk, "nl", "translate"},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --device cuda --task translate )"
       R"(--output_dir "D:\Rec" --align_model WAV2VEC2_ASR_LARGE_LV60K_960H)"},
      {"translate mark is exact",
       whisperx(false),
       {kTalk, "nl", "Translate"},
       R"(whisperx "D:\Rec\talk.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False)"},
      {"drive root",
       whisperx(false),
       {R"(D:\talk.wav)", "nl", ""},
       R"(whisperx "D:\talk.wav" --model large-v2 --language nl --output_dir "D:" --fp16 False)"},
      {"empty model",
       {ScriptType::Cmd, "Whisperx", "", false, false, "", false},
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model  --language nl --output_dir "D:\Rec" --fp16 False)"},
      {"model lowered",
       {ScriptType::Cmd, "Whisperx", "Medium.en", false, false, "", false},
       {kTalk, "nl", ""},
       R"(whisperx "D:\Rec\talk.wav" --model medium.en --language nl --output_dir "D:\Rec" --fp16 False)"},
      // A per cent sign would start a variable; the others are literal inside quotes.
      {"special characters",
       whisperx(false),
       {R"(C:\Data\100% (take 1)\A&B ^!.wav)", "nl", ""},
       R"x(whisperx "C:\Data\100%% (take 1)\A&B ^!.wav" --model large-v2 --language nl )x"
       R"x(--output_dir "C:\Data\100%% (take 1)" --fp16 False)x"},
      {"slash delimiters",
       whisperx(false),
       {"/home/ann/rec/talk.wav", "nl", ""},
       R"(whisperx "/home/ann/rec/talk.wav" --model large-v2 --language nl --output_dir "/home/ann/rec" --fp16 False)"},
  };
  for (const CommandCase& c : cases) EXPECT_EQ(commandOf(c.settings, c.row), c.expected) << c.name;
}

TEST(Composition, EmptyListGivesHeadAndTail) {
  ScriptSettings s = whisperx(false);
  const ComposedScript plain = composeScript(s, {});
  const QString dashes(51, '-');
  const QString restore = "if defined velomarcp chcp %velomarcp% >nul 2>&1";
  EXPECT_EQ(
      plain.lines,
      (QStringList{
          "@echo off",
          R"(for /F "tokens=2 delims=:" %%p in ('chcp') do for /F "tokens=1 delims=. " %%q in ("%%p") do set "velomarcp=%%q")",
          "chcp 65001 >nul", "echo WhisperX batch-script", "echo Start recognitions at: %DATE% %TIME%",
          "echo Time results of WhisperX > fnRf", "echo " + dashes, "echo End recognitions at: %DATE% %TIME%",
          "echo " + dashes, restore}));
  EXPECT_EQ(plain.status, "Running WhisperX");

  s.shutdown = true;
  const QStringList lines = composeScript(s, {}).lines;
  ASSERT_EQ(lines.size(), 16);
  EXPECT_EQ(lines.mid(9),
            (QStringList{"echo Your computer will shut down in 30 seconds",
                         "echo Wil je de PC nu echt uitzetten?", R"(choice /t 20 /d y /m "Shutdown")",
                         "if errorlevel 2 (echo dus NIET uitzetten & goto :label_nee)", "shutdown /s /t 30",
                         ":label_nee", restore}));
}

TEST(Composition, DisplayNameFollowsTheEngine) {
  for (const auto& [engine, word, shown] : {std::tuple{"Whisperx", "whisperx", "WhisperX"},
                                            {"Whisper", "whisper", "Whisper"},
                                            {"Other", "other", "Whisper"}}) {
    ScriptSettings s;
    s.engine = engine;
    const ComposedScript c = composeScript(s, {});
    EXPECT_EQ(c.derived.txWhisper, word);
    EXPECT_EQ(c.status, QString("Running ") + shown);
    EXPECT_EQ(c.lines.at(3), QString("echo %1 batch-script").arg(shown));
  }
}

TEST(Composition, FileBlockLineForLine) {
  const QStringList lines = composeScript(whisperx(false), {{R"(D:\Rec\a b.wav)", "nl", ""}}).lines;
  const QString expected = R"(echo ---------------------------------------------------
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
whisperx "D:\Rec\a b.wav" --model large-v2 --language nl --output_dir "D:\Rec" --fp16 False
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
echo Start    : %starttijd%
echo Finish   : %eindtijd%
echo          ---------------
echo AV-file  : "D:\Rec\a b.wav" >> fnRf
echo Duration : %Duur% >> fnRf
echo Start    : %starttijd% >> fnRf
echo Finish   : %eindtijd% >> fnRf
echo          --------------- >> fnRf
echo Duration : %Duur% >> fnRf
echo ----------------------------------------------- >> fnRf)";
  EXPECT_EQ(lines.mid(kCmdHead, kCmdBlock), expected.split('\n'));
}

TEST(Composition, EveryUsableRowInGridOrder) {
  const QList<ScriptRow> rows = {{R"(D:\z.wav)", "nl", ""},
                                 {R"(C:\b\A.wav)", "en", ""},
                                 {"", "nl", ""},            // an emptied cell
                                 {"loose.wav", "nl", ""}};  // no folder to write the results to
  const QStringList blocks = composeFileBlocks(rows, deriveValues(whisperx(false)));
  ASSERT_EQ(blocks.size(), 2 * kCmdBlock);
  for (const auto& [block, name] : {std::pair{0, R"("D:\z.wav")"}, {1, R"("C:\b\A.wav")"}}) {
    const QStringList b = blocks.mid(block * kCmdBlock, kCmdBlock);
    EXPECT_TRUE(b.at(4).endsWith(name));
    EXPECT_TRUE(b.at(12).startsWith(QString("whisperx ") + name));
    EXPECT_TRUE(b.at(13).endsWith(name));
    EXPECT_EQ(b.at(40), QString("echo AV-file  : %1 >> fnRf").arg(name));
  }
}

TEST(Composition, PerCentSignsOfNamesDoubledInEveryLine) {
  const QStringList lines = composeScript(whisperx(false), {{R"(C:\50%\x%y.wav)", "nl", ""}}).lines;
  for (int i : {4, 13, 40}) EXPECT_TRUE(lines.at(kCmdHead + i).contains(R"("C:\50%%\x%%y.wav")")) << i;
  EXPECT_TRUE(lines.at(kCmdHead + 12).contains(R"(--output_dir "C:\50%%")"));
}

TEST(Composition, QuotesInsideNamesAreDoubled) {
  EXPECT_EQ(quoted(R"(a "b" c)"), R"("a ""b"" c")");
  EXPECT_EQ(outputFolder(R"(D:\Rec\)"), R"(D:\Rec)");
  EXPECT_EQ(outputFolder("D:talk.wav"), "D:");
  EXPECT_EQ(outputFolder("talk.wav"), "");
  EXPECT_EQ(outputFolder("/talk.wav"), "/");
  EXPECT_EQ(shQuoted("it's"), R"('it'\''s')");
}

TEST(Composition, ShellCommandLineQuotesWhatTheShellWouldActOn) {
  ScriptSettings sh = whisperx(false);
  sh.type = ScriptType::Sh;
  ScriptSettings diarized = sh;
  diarized.diarization = true;
  diarized.token = " hf_abc ";
  ScriptSettings oddToken = diarized;
  oddToken.token = "a b;c";
  const CommandCase cases[] = {
      {"blanks and a quote",
       sh,
       {"/home/ann/my rec/it's.wav", "nl", ""},
       R"(whisperx '/home/ann/my rec/it'\''s.wav' --model large-v2 --language nl --output_dir '/home/ann/my rec' )"
       R"(--fp16 False)"},
      {"shell characters stay literal",
       sh,
       {R"(/r/$(reboot) `x` \n;&|*.wav)", "---", "translate"},
       R"(whisperx '/r/$(reboot) `x` \n;&|*.wav' --model large-v2 --task translate --output_dir '/r' --fp16 False)"},
      {"root folder",
       sh,
       {"/talk.wav", "nl", ""},
       "whisperx '/talk.wav' --model large-v2 --language nl --output_dir '/' --fp16 False"},
      {"token",
       diarized,
       {"/r/a.wav", "nl", ""},
       "whisperx '/r/a.wav' --model large-v2 --language nl --output_dir '/r' --fp16 False --hf_token hf_abc"},
      {"token that is no word",
       oddToken,
       {"/r/a.wav", "nl", ""},
       "whisperx '/r/a.wav' --model large-v2 --language nl --output_dir '/r' --fp16 False --hf_token 'a "
       "b;c'"},
      {"edited language cell",
       sh,
       {"/r/a.wav", "nl; reboot", ""},
       "whisperx '/r/a.wav' --model large-v2 --language 'nl; reboot' --output_dir '/r' --fp16 False"},
  };
  for (const CommandCase& c : cases) EXPECT_EQ(commandOf(c.settings, c.row), c.expected) << c.name;
}

TEST(Composition, ShellScriptHeadTailAndShutdown) {
  ScriptSettings s;
  s.type = ScriptType::Sh;
  s.engine = "Whisper";
  s.shutdown = true;
  const ComposedScript c = composeScript(s, {{"/r/a.wav", "nl", ""}});
  EXPECT_EQ(c.status, "Running Whisper");
  EXPECT_EQ(c.lines.mid(0, kShHead), (QStringList{"#!/bin/sh", "echo 'Whisper batch-script'",
                                                  R"x(echo "Start recognitions at: $(date)")x",
                                                  "echo 'Time results of Whisper' > fnRf"}));
  const QStringList tail = c.lines.mid(kShHead + kShBlock);
  ASSERT_EQ(tail.size(), 10);
  EXPECT_EQ(tail.at(1), R"x(echo "End recognitions at: $(date)")x");
  EXPECT_TRUE(tail.last().contains("shutdown -h +1")) << tail.last().toStdString();
  // Each report line appends to the results file; only the head starts it afresh.
  int appending = 0;
  for (const QString& l : c.lines) appending += l.endsWith(" >> fnRf");
  EXPECT_EQ(appending, 7);
  EXPECT_EQ(c.lines.filter(" > fnRf").size(), 1);
}

TEST(Composition, ScriptTypeNamesInTheSettingsFile) {
  EXPECT_EQ(scriptTypeName(ScriptType::Cmd), "cmd");
  EXPECT_EQ(scriptTypeName(ScriptType::Sh), "sh");
  EXPECT_EQ(scriptTypeFromName("sh"), ScriptType::Sh);
  EXPECT_EQ(scriptTypeFromName("cmd"), ScriptType::Cmd);
  for (const char* other : {"", "SH", "bash", "Windows (cmd)"})
    EXPECT_EQ(scriptTypeFromName(other), std::nullopt) << other;
}
