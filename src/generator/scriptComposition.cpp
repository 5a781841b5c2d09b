// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/scriptComposition.h"

#include "common/trim.h"
#include "generator/whisperLanguages.h"

namespace {
// Only A to Z: the recognizer's model and command names are ASCII.
QString asciiLower(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  return s;
}

// A value of a fixed list (model, language, token) as a shell word: bare when it holds
// nothing the shell would act on, so the common line reads like the Windows one.
QString shValue(const QString& text) {
  for (const QChar c : text)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && !QStringLiteral("._-+,:=@/").contains(c))
      return shQuoted(text);
  return text;
}

// The words of one option value as the script type writes them; a value with more than
// letters, digits, '.', '-' and '_' (a language name with a blank) in double quotes for cmd.
QString optionValue(const QString& text, ScriptType type) {
  if (isPosixShell(type)) return shValue(text);
  for (const QChar c : text)
    if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && !QStringLiteral("._-").contains(c))
      return quoted(batchLiteral(text));
  return text;
}

// An edited cell can leave a row that names no file in a folder; the recognizer could do
// nothing with it.
bool getsBlock(const ScriptRow& row, ScriptType type) {
  return row.checked && !trimText(row.fileName).isEmpty() && !outputFolder(row.fileName, type).isEmpty();
}

QString commandLine(const ScriptRow& row, const DerivedValues& d) {
  const ScriptType t = d.type;
  QString line = optionValue(d.command, t) + QLatin1Char(' ') + scriptWord(row.fileName, t);
  // Without a model the recognizer takes its own default; an empty value it would refuse.
  if (!d.model.isEmpty()) line += QStringLiteral(" --model ") + optionValue(d.model, t);
  if (row.language != QLatin1String("---") && !row.language.isEmpty())
    line += QStringLiteral(" --language ") + optionValue(row.language, t);
  // Both recognizers take the graphics card whenever there is one, unless told otherwise.
  line += d.cuda ? QStringLiteral(" --device cuda") : QStringLiteral(" --device cpu");
  if (row.translate == QLatin1String("translate")) line += QStringLiteral(" --task translate");
  line += QStringLiteral(" --output_dir ") + scriptWord(outputFolder(row.fileName, t), t);
  if (!d.modelDir.isEmpty()) line += QStringLiteral(" --model_dir ") + scriptWord(d.modelDir, t);
  // The large English model only where it knows the words; every other language gets the
  // recognizer's own model for it.
  if (d.cuda && !d.engine->englishAlignModel.isEmpty() &&
      recognizerLanguageCode(*d.engine, row.language) == QLatin1String("en"))
    line += QStringLiteral(" --align_model ") + d.engine->englishAlignModel;
  line += d.precision + d.extraOptions;
  if (d.diarize) line += QStringLiteral(" --diarize");
  return trimText(line);
}

// The 47 lines of a row for the command interpreter. The times are cut to hh:mm:ss and
// read as numbers: each two-digit field as "100" + field modulo 100, so a leading blank
// (split off as a delimiter) or a leading zero (octal to set /A) cannot spoil it. An end
// below the start is a run past midnight: (end-start>>31) is -1 only then, and -1 masks
// in exactly one day of centiseconds.
QStringList cmdFileBlock(const ScriptRow& row, const DerivedValues& d, const QString& rf) {
  const QString txAudio = scriptWord(row.fileName, ScriptType::Cmd);
  return {
      "echo " + d.dashes,
      d.dateLine,
      "echo " + d.dashes,
      "echo.",
      "echo Start running Whisper on: " + txAudio,
      "set starttijd=%time%",
      "set hrs=%starttijd:~0,2%",
      "set mns=%starttijd:~3,2%",
      "set scs=%starttijd:~6,2%",
      "set mls=%starttijd:~9,2%",
      "set starttijd=%starttijd:~0,8%",
      "echo Start Time = %starttijd%",
      commandLine(row, d),
      "set velomarrc=%ERRORLEVEL%",
      "echo End running Whisper on: " + txAudio,
      "set eindtijd=%time%",
      "set hrs=%eindtijd:~0,2%",
      "set mns=%eindtijd:~3,2%",
      "set scs=%eindtijd:~6,2%",
      "set mls=%eindtijd:~9,2%",
      "set eindtijd=%eindtijd:~0,8%",
      "echo End Time = %eindtijd%",
      "rem Change formatting for the start and end times",
      R"(for /F "tokens=1-4 delims=:., " %%a in ("%starttijd%") do ()",
      R"(   set /A "start=((100%%a %% 100*60+100%%b %% 100)*60+100%%c %% 100)*100+100%%d %% 100")",
      ")",
      R"(for /F "tokens=1-4 delims=:., " %%a in ("%eindtijd%") do ()",
      R"(   set /A "end=((100%%a %% 100*60+100%%b %% 100)*60+100%%c %% 100)*100+100%%d %% 100")",
      R"(   set /A "end+=(end-start>>31)&8640000")",
      ")",
      "rem Calculate the elapsed time by subtracting values",
      "set /A elapsed=end-start",
      "rem Format the results for output",
      "set /A hh=elapsed/(60*60*100), rest=elapsed%%(60*60*100), mm=rest/(60*100), "
      "rest%%=60*100, ss=rest/100, cc=rest%%100",
      "if %hh% lss 10 set hh=0%hh%",
      "if %mm% lss 10 set mm=0%mm%",
      "if %ss% lss 10 set ss=0%ss%",
      "set Duur=%hh%:%mm%:%ss%",
      R"(if "%velomarrc%"=="0" (set /A velomardone+=1) else set /A velomarfailed+=1)",
      R"x(if not "%velomarrc%"=="0" set "Duur=Failed (exit %velomarrc%)")x",
      "echo Start    : %starttijd%",
      "echo Finish   : %eindtijd%",
      "echo          ---------------",
      "echo AV-file  : " + txAudio + " >>" + rf,
      "echo Duration : %Duur% >>" + rf,
      "echo Start    : %starttijd% >>" + rf,
      "echo Finish   : %eindtijd% >>" + rf,
      "echo          --------------- >>" + rf,
      "echo Duration : %Duur% >>" + rf,
      "echo " + QString(47, QLatin1Char('-')) + " >>" + rf,
  };
}

// Printing a name: printf, because dash's echo would act on a backslash in it.
QString shPrint(const QString& text) {
  return QStringLiteral("printf '%s\\n' ") + shQuoted(text);
}

// The same block for a POSIX shell, in whole seconds. date gives each field with two
// digits; "1" + field modulo 100 keeps a leading zero from reading as octal.
QStringList shFileBlock(const ScriptRow& row, const DerivedValues& d, const QString& rf) {
  const QString shown = quoted(row.fileName);
  return {
      "echo " + d.dashes,
      d.dateLine,
      "echo " + d.dashes,
      "echo",
      shPrint("Start running Whisper on: " + shown),
      "starttijd=$(date +%H:%M:%S)",
      "hrs=${starttijd%%:*}",
      "mns=${starttijd#*:}",
      "scs=${mns#*:}",
      "mns=${mns%%:*}",
      "start=$(( (1$hrs % 100 * 60 + 1$mns % 100) * 60 + 1$scs % 100 ))",
      R"(echo "Start Time = $starttijd")",
      commandLine(row, d),
      "rc=$?",
      shPrint("End running Whisper on: " + shown),
      "eindtijd=$(date +%H:%M:%S)",
      "hrs=${eindtijd%%:*}",
      "mns=${eindtijd#*:}",
      "scs=${mns#*:}",
      "mns=${mns%%:*}",
      "end=$(( (1$hrs % 100 * 60 + 1$mns % 100) * 60 + 1$scs % 100 ))",
      R"(echo "End Time = $eindtijd")",
      "# A run past midnight ends on the next day",
      R"(if [ "$end" -lt "$start" ]; then end=$((end + 86400)); fi)",
      "# Calculate the elapsed time by subtracting values",
      "elapsed=$((end - start))",
      "# Format the results for output",
      "Duur=$(printf '%02d:%02d:%02d' $((elapsed / 3600)) $((elapsed % 3600 / 60)) $((elapsed % 60)))",
      R"x(if [ "$rc" -eq 0 ]; then ndone=$((ndone + 1)); else nfailed=$((nfailed + 1)); Duur="Failed (exit $rc)"; fi)x",
      R"(echo "Start    : $starttijd")",
      R"(echo "Finish   : $eindtijd")",
      "echo '         ---------------'",
      shPrint("AV-file  : " + shown) + " >>" + rf,
      R"(echo "Duration : $Duur" >>)" + rf,
      R"(echo "Start    : $starttijd" >>)" + rf,
      R"(echo "Finish   : $eindtijd" >>)" + rf,
      "echo '         ---------------' >>" + rf,
      R"(echo "Duration : $Duur" >>)" + rf,
      "echo " + QString(47, QLatin1Char('-')) + " >>" + rf,
  };
}

// cmd reads each line of a batch file in the console's code page at the time it reads
// it. The script is UTF-8, so the console is switched to 65001 before the first line
// that may hold a name, and back to the page it had (as chcp reports it) at the end.
const QString kCmdSaveCodePage = QStringLiteral(
    R"(for /F "tokens=2 delims=:" %%p in ('chcp') do for /F "tokens=1 delims=. " %%q in ("%%p") do set "velomarcp=%%q")");
const QString kCmdUtf8 = QStringLiteral("chcp 65001 >nul");
const QString kCmdRestoreCodePage = QStringLiteral("if defined velomarcp chcp %velomarcp% >nul 2>&1");

// Diarization needs a Hugging Face token, which the script never holds: it must be in the
// environment or in the file a Hugging Face login leaves. Without one every file would
// fail after loading its model, so the run stops before the first.
const QString kNoTokenMessage = QStringLiteral(
    "Diarization needs a Hugging Face token: set HF_TOKEN, or log in once with huggingface-cli login");

QStringList cmdTokenCheck() {
  return {QStringLiteral(R"(set "velomarhf=%USERPROFILE%\.cache\huggingface\token")"),
          QStringLiteral(R"(if defined HF_HOME set "velomarhf=%HF_HOME%\token")"),
          QStringLiteral(R"(if defined HF_TOKEN_PATH set "velomarhf=%HF_TOKEN_PATH%")"),
          QStringLiteral(R"(if not defined HF_TOKEN if not exist "%velomarhf%" (echo )") + kNoTokenMessage +
              QStringLiteral(" & exit /b 1)")};
}

QStringList shTokenCheck() {
  return {
      QStringLiteral(
          R"x(if [ -z "${HF_TOKEN:-}${HUGGING_FACE_HUB_TOKEN:-}" ] && )x"
          R"x([ ! -s "${HF_TOKEN_PATH:-${HF_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/huggingface}/token}" ]; then)x"),
      "  echo " + shQuoted(kNoTokenMessage) + " >&2", QStringLiteral("  exit 1"), QStringLiteral("fi")};
}

// One run of a script at a time: a second would truncate the first one's results. The
// file beside the script holds the process number of the run; one left by a run that was
// killed names a process that is gone.
QStringList shRunLock() {
  return {
      QStringLiteral(R"(lock="$0.running")"),
      QStringLiteral(R"x(if ! (set -C; echo $$ > "$lock") 2>/dev/null; then)x"),
      QStringLiteral(R"x(  if kill -0 "$(cat "$lock" 2>/dev/null)" 2>/dev/null; then)x"),
      QStringLiteral(R"x(    echo "This script is already running (process $(cat "$lock"))" >&2; exit 1)x"),
      QStringLiteral("  fi"),
      QStringLiteral(R"(  echo $$ > "$lock")"),
      QStringLiteral("fi"),
      QStringLiteral(R"(trap 'rm -f "$lock"' EXIT)"),
      QStringLiteral("trap 'exit 129' HUP; trap 'exit 130' INT; trap 'exit 143' TERM")};
}

QStringList cmdScript(const DerivedValues& d, const QStringList& blocks, bool shutdown) {
  QStringList lines{QStringLiteral("@echo off")};
  if (d.diarize) lines << cmdTokenCheck();
  lines << kCmdSaveCodePage << kCmdUtf8 << "echo " + d.displayName + " batch-script"
        << QStringLiteral("echo Start recognitions at: %DATE% %TIME%")
        << "echo Time results of " + d.displayName + " > " + kResultsPlaceholder
        << QStringLiteral("set velomardone=0") << QStringLiteral("set velomarfailed=0");
  lines << blocks;
  lines << "echo " + d.dashes << QStringLiteral("echo End recognitions at: %DATE% %TIME%")
        << "echo " + d.dashes
        << QStringLiteral("echo Finished: %velomardone% done, %velomarfailed% failed")
        << QStringLiteral("echo Finished: %velomardone% done, %velomarfailed% failed >> ") +
               kResultsPlaceholder;
  if (shutdown)
    lines << QStringLiteral("echo Your computer will shut down in 30 seconds")
          << QStringLiteral("echo Do you really want to shut down the computer now?")
          // The choices named: choice's own default keys follow the language of Windows.
          << QStringLiteral("choice /c YN /t 20 /d Y /m \"Shutdown\"")
          << QStringLiteral("if errorlevel 2 (echo Not shutting down & goto :label_no)")
          << QStringLiteral("shutdown /s /t 30") << QStringLiteral(":label_no");
  lines << kCmdRestoreCodePage;
  // The exit code tells a caller whether every file was recognized.
  lines << QStringLiteral(R"(if not "%velomarfailed%"=="0" exit /b 1)");
  return lines;
}

// The question waits 20 seconds for one key, like choice: the terminal is put in
// non-canonical mode with a read timeout (stty's time counts tenths of a second). With
// no terminal to ask, the 20 seconds pass and the answer is yes.
QStringList shScript(const DerivedValues& d, const QStringList& blocks, bool shutdown) {
  QStringList lines{QStringLiteral("#!/bin/sh")};
  if (d.diarize) lines << shTokenCheck();
  lines << shRunLock();
  lines << "echo " + shQuoted(d.displayName + " batch-script")
        << QStringLiteral(R"x(echo "Start recognitions at: $(date)")x")
        << "echo " + shQuoted("Time results of " + d.displayName) + " > " + kResultsPlaceholder
        << QStringLiteral("ndone=0; nfailed=0");
  lines << blocks;
  lines << "echo " + d.dashes << QStringLiteral(R"x(echo "End recognitions at: $(date)")x")
        << "echo " + d.dashes << QStringLiteral(R"(echo "Finished: $ndone done, $nfailed failed")")
        << QStringLiteral(R"(echo "Finished: $ndone done, $nfailed failed" >> )") + kResultsPlaceholder;
  if (shutdown)
    lines
        << QStringLiteral("echo 'Your computer will shut down in 1 minute'")
        << QStringLiteral("echo 'Do you really want to shut down the computer now?'")
        << QStringLiteral("printf '%s' 'Shutdown [Y,N]?'") << QStringLiteral("answer=")
        << QStringLiteral(R"x(if [ -t 0 ]; then ttymode=$(stty -g); stty -icanon min 0 time 200; )x"
                          R"x(answer=$(dd bs=1 count=1 2>/dev/null); stty "$ttymode"; else sleep 20; fi)x")
        << QStringLiteral("echo")
        << QStringLiteral(
               R"x(case "$answer" in [Nn]*) echo 'Not shutting down' ;; )x"
               R"x(*) if [ "$(id -u)" -eq 0 ]; then shutdown -h +1; else sudo shutdown -h +1; fi ;; esac)x");
  // The exit code tells a caller whether every file was recognized.
  lines << QStringLiteral(R"([ "$nfailed" -eq 0 ])");
  return lines;
}
// A job array, one task per recording: each task finds its recording by its index, runs
// the line the sh script would and leaves its outcome in a small file of its own, since
// the tasks may run on different machines at once. The task that finds every outcome
// there writes the results file beside the script, so it is there when the job ends.
QStringList slurmScript(const DerivedValues& d, const SlurmOptions& o, const QList<ScriptRow>& rows) {
  QStringList lines{QStringLiteral("#!/bin/sh"), QStringLiteral("#SBATCH --job-name=") + kSlurmJobName};
  QString array = QStringLiteral("#SBATCH --array=0-%1").arg(qMax(0, int(rows.size()) - 1));
  if (o.parallel > 0) array += QStringLiteral("%%1").arg(o.parallel);
  lines << array;
  const auto option = [&lines](const char* name, const QString& value) {
    if (!value.isEmpty()) lines << QStringLiteral("#SBATCH --%1=%2").arg(QLatin1String(name), value);
  };
  option("partition", o.partition);
  option("time", o.time);
  option("mem", o.memory);
  option("cpus-per-task", o.cpus > 0 ? QString::number(o.cpus) : QString());
  if (d.cuda) option("gres", o.gpuType.isEmpty() ? QStringLiteral("gpu:1") : QStringLiteral("gpu:%1:1").arg(o.gpuType));
  option("account", o.account);
  option("qos", o.qos);
  option("constraint", o.constraint);
  option("mail-type", o.mailType.toUpper());
  option("mail-user", o.mailUser);
  lines << QStringLiteral("#SBATCH --output=logs/%x-%A_%a.out")
        << QStringLiteral("#SBATCH --error=logs/%x-%A_%a.err");
  lines << QStringLiteral("# %1 on %2 recording(s), one array task each.").arg(d.displayName).arg(rows.size())
        << QStringLiteral("# Submit it from this folder: mkdir -p logs && sbatch %1")
               .arg(QStringLiteral("SCRIPT"));
  if (d.diarize) lines << shTokenCheck();
  const QStringList setup = o.setup.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (!setup.isEmpty()) lines << QStringLiteral("# The environment the recognizer runs in") << setup;
  // scancel and the time limit send TERM to the task and the recognizer alike.
  lines << QStringLiteral("stopped=; trap 'stopped=1' TERM");
  lines << QStringLiteral(R"(case "${SLURM_ARRAY_TASK_ID:-}" in)");
  for (int i = 0; i < rows.size(); ++i)
    lines << QStringLiteral("  %1) shown=%2; start=$(date +%s)")
                 .arg(i)
                 .arg(shQuoted(quoted(rows.at(i).fileName)))
          << "    " + commandLine(rows.at(i), d) << QStringLiteral("    rc=$? ;;");
  lines
      << QStringLiteral(
             R"x(  *) echo "No recording for array task ${SLURM_ARRAY_TASK_ID:-(none)}" >&2; exit 2 ;;)x")
      << QStringLiteral("esac") << QStringLiteral("elapsed=$(($(date +%s) - start))")
      << QStringLiteral(R"x(if [ "$rc" -eq 0 ]; then Duur=$(printf '%02d:%02d:%02d' $((elapsed / 3600)) )x"
                        R"x($((elapsed % 3600 / 60)) $((elapsed % 60))); else Duur="Failed (exit $rc)"; fi)x")
      << QStringLiteral(R"(if [ -n "$stopped" ]; then Duur=')") + kStoppedBySlurm + QStringLiteral("'; fi")
      << QStringLiteral(R"(base="${SLURM_SUBMIT_DIR:-.}/logs/${SLURM_JOB_NAME:-)") + kSlurmJobName +
             QStringLiteral(R"(}-${SLURM_ARRAY_JOB_ID}")")
      << QStringLiteral(R"(result="${base}_${SLURM_ARRAY_TASK_ID}.result")")
      << QStringLiteral(
             R"x(printf 'AV-file  : %s\nDuration : %s\n' "$shown" "$Duur" > "$result.part" && mv "$result.part" "$result")x")
      << QStringLiteral(R"(echo "AV-file  : $shown"; echo "Duration : $Duur")")
      << QStringLiteral("i=0")
      << QStringLiteral(R"x(while [ "$i" -lt %1 ]; do [ -s "${base}_$i.result" ] || exit "$rc"; i=$((i + 1)); done)x")
             .arg(rows.size())
      // Two tasks ending at once may both write it, each through a file of its own.
      << QStringLiteral(R"(summary="${SLURM_SUBMIT_DIR:-.}/)") + kResultsFileName + QStringLiteral(R"(")")
      << QStringLiteral("ndone=0; nfailed=0; i=0")
      << QStringLiteral(R"x({ echo "Time results of Slurm job $SLURM_ARRAY_JOB_ID")x")
      << QStringLiteral(R"x(  while [ "$i" -lt %1 ]; do cat "${base}_$i.result"; echo %2)x")
             .arg(rows.size())
             .arg(QString(47, QLatin1Char('-')))
      << QStringLiteral(R"x(    if grep -q '^Duration : [0-9]' "${base}_$i.result"; then ndone=$((ndone + 1)); )x"
                        R"x(else nfailed=$((nfailed + 1)); fi; i=$((i + 1)); done)x")
      << QStringLiteral(R"x(  echo "Finished: $ndone done, $nfailed failed"; } > "$summary.$SLURM_ARRAY_TASK_ID" && )x"
                        R"x(mv "$summary.$SLURM_ARRAY_TASK_ID" "$summary")x")
      << QStringLiteral(R"(exit "$rc")");
  return lines;
}
}  // namespace

QString quoted(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString unquoted(const QString& text) {
  QString s = text.trimmed();
  if (s.size() < 2 || !s.startsWith(QLatin1Char('"')) || !s.endsWith(QLatin1Char('"'))) return s;
  return s.mid(1, s.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
}

QString batchLiteral(const QString& text) {
  QString s = text;
  return s.replace(QLatin1Char('%'), QLatin1String("%%"));
}

QString shQuoted(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString scriptWord(const QString& text, ScriptType type) {
  return isPosixShell(type) ? shQuoted(text) : quoted(batchLiteral(text));
}

QString outputFolder(const QString& fileName, ScriptType type) {
  if (isPosixShell(type)) {
    const qsizetype end = fileName.lastIndexOf(QLatin1Char('/'));
    return end < 0 ? QString() : end == 0 ? QStringLiteral("/") : fileName.left(end);
  }
  // A slash counts as a delimiter too: Windows accepts it.
  qsizetype end = qMax(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
  if (end < 0) end = fileName.indexOf(QLatin1Char(':'));
  if (end < 0) return {};
  QString folder = fileName.left(end + 1);
  if (folder == QLatin1String("/")) return folder;
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

DerivedValues deriveValues(const ScriptSettings& s) {
  DerivedValues d;
  d.type = s.type;
  // A key no engine has runs as its own command word with the first engine's options.
  const RecognizerEngine* known = nullptr;
  for (const RecognizerEngine& e : recognizerEngines())
    if (asciiLower(e.key) == asciiLower(s.engine)) known = &e;
  d.engine = known ? known : &recognizerEngines().first();
  d.command = known ? known->executable : asciiLower(s.engine);
  d.displayName = d.engine->displayName;
  d.model = asciiLower(s.model);
  for (const auto& [name, alias] : d.engine->modelAliases)
    if (d.model == name) d.model = alias;
  // Half precision only where it can run: on the graphics card.
  const bool half = s.cuda && s.precision == QLatin1String("FP16");
  d.precision = half ? d.engine->halfPrecision : d.engine->fullPrecision;
  if (!s.outputFormat.isEmpty())
    d.extraOptions += QStringLiteral(" --output_format ") + optionValue(s.outputFormat, s.type);
  if (d.engine->takesBatchSize && s.batchSize > 0) d.extraOptions += QStringLiteral(" --batch_size %1").arg(s.batchSize);
  d.diarize = d.engine->diarizes && s.diarization;
  if (d.diarize && s.minSpeakers > 0)
    d.extraOptions += QStringLiteral(" --min_speakers %1").arg(s.minSpeakers);
  if (d.diarize && s.maxSpeakers > 0)
    d.extraOptions += QStringLiteral(" --max_speakers %1").arg(s.maxSpeakers);
  d.dateLine = isPosixShell(s.type) ? QStringLiteral("date") : QStringLiteral("echo %DATE% %TIME%");
  d.dashes = QString(51, QLatin1Char('-'));
  d.cuda = s.cuda;
  d.modelDir = s.modelDir;
  return d;
}

bool speakerBoundsReversed(int minSpeakers, int maxSpeakers) {
  return minSpeakers > 0 && maxSpeakers > 0 && minSpeakers > maxSpeakers;
}

QStringList composeFileBlocks(const QList<ScriptRow>& rows, const DerivedValues& d) {
  const QString rf = QLatin1Char(' ') + kResultsPlaceholder;
  QStringList out;
  for (const ScriptRow& row : rows) {
    if (!getsBlock(row, d.type)) continue;
    out << (d.type == ScriptType::Cmd ? cmdFileBlock(row, d, rf) : shFileBlock(row, d, rf));
  }
  return out;
}

ComposedScript composeScript(const ScriptSettings& s, const QList<ScriptRow>& rows) {
  ComposedScript c;
  c.derived = deriveValues(s);
  const DerivedValues& d = c.derived;
  const QStringList blocks = composeFileBlocks(rows, d);
  for (const ScriptRow& row : rows)
    if (getsBlock(row, d.type)) c.files << row.fileName;
  // Nothing runs yet: the script is only composed.
  c.status = QStringLiteral("Composed for %1: %2 recording(s); save it, then Execute")
                 .arg(d.displayName)
                 .arg(c.files.size());
  if (d.model.isEmpty()) c.status += QStringLiteral(" (no model chosen: the recognizer's default model)");
  if (d.type == ScriptType::Slurm) {
    QList<ScriptRow> used;
    for (const ScriptRow& row : rows)
      if (getsBlock(row, d.type)) used << row;
    c.lines = slurmScript(d, s.slurm, used);
  } else {
    c.lines = d.type == ScriptType::Sh ? shScript(d, blocks, s.shutdown) : cmdScript(d, blocks, s.shutdown);
  }
  return c;
}
