#include "generator/scriptComposition.h"

namespace {
// Only A to Z: the recognizer's model and command names are ASCII.
QString asciiLower(QString s) {
  for (QChar& c : s)
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
  return s;
}

QString commandLine(const ScriptRow& row, const DerivedValues& d, const QString& txAudio) {
  QString line = d.txWhisper + QLatin1Char(' ') + txAudio;
  line += QStringLiteral(" --model ") + d.txModel;
  if (row.language != QLatin1String("---")) line += QStringLiteral(" --language ") + row.language;
  if (d.cuda) line += QStringLiteral(" --device cuda");
  if (row.translate == QLatin1String("translate")) line += QStringLiteral(" --task translate");
  line += QStringLiteral(" --output_dir ") + quoted(batchLiteral(outputFolder(row.fileName)));
  if (d.useWhisperX && d.cuda) line += QStringLiteral(" --align_model WAV2VEC2_ASR_LARGE_LV60K_960H");
  if (!d.cuda) line += QStringLiteral(" --fp16 False");
  line += QLatin1Char(' ') + d.shftoken;
  return trimControls(line);
}
}  // namespace

QString quoted(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + s + QLatin1Char('"');
}

QString batchLiteral(const QString& text) {
  QString s = text;
  return s.replace(QLatin1Char('%'), QLatin1String("%%"));
}

QString outputFolder(const QString& fileName) {
  // A slash counts as a delimiter too: Windows accepts it, and elsewhere it is the only one.
  qsizetype end = qMax(fileName.lastIndexOf(QLatin1Char('\\')), fileName.lastIndexOf(QLatin1Char('/')));
  if (end < 0) end = fileName.indexOf(QLatin1Char(':'));
  if (end < 0) return {};
  QString folder = fileName.left(end + 1);
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  return folder;
}

QString trimControls(const QString& text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text.at(b).unicode() <= 0x20) ++b;
  while (e > b && text.at(e - 1).unicode() <= 0x20) --e;
  return text.mid(b, e - b);
}

DerivedValues deriveValues(const ScriptSettings& s) {
  DerivedValues d;
  d.txWhisper = asciiLower(s.engine);
  d.useWhisperX = d.txWhisper == QLatin1String("whisperx");
  d.displayName = d.useWhisperX ? QStringLiteral("WhisperX") : QStringLiteral("Whisper");
  d.txModel = asciiLower(s.model);
  if (d.useWhisperX && s.diarization) d.shftoken = QStringLiteral("--hf_token ") + trimControls(s.token);
  d.datumTijd = QStringLiteral("echo %DATE% %TIME%");
  d.streepjes = QString(51, QLatin1Char('-'));
  d.cuda = s.cuda;
  return d;
}

QStringList composeFileBlocks(const QList<ScriptRow>& rows, const DerivedValues& d) {
  const QString rf = QLatin1Char(' ') + kResultsPlaceholder;
  QStringList out;
  for (const ScriptRow& row : rows) {
    // An edited cell can leave a row that names no file in a folder; the recognizer
    // could do nothing with it.
    if (trimControls(row.fileName).isEmpty() || outputFolder(row.fileName).isEmpty()) continue;
    const QString txAudio = quoted(batchLiteral(row.fileName));
    out << QStringList{
        "echo " + d.streepjes,
        d.datumTijd,
        "echo " + d.streepjes,
        "echo ",
        "echo Start running Whisper on: " + txAudio,
        "set starttijd=%time%",
        "set hrs=%starttijd:~0,2%",
        "set mns=%starttijd:~3,2%",
        "set scs=%starttijd:~6,2%",
        "set mls=%starttijd:~9,2%",
        "set starttijd=%starttijd:~0,8%",
        "echo Start Time = %starttijd%",
        commandLine(row, d, txAudio),
        "echo End running Whisper on: " + txAudio,
        "set eindtijd=%time%",
        "set hrs=%eindtijd:~0,2%",
        "set mns=%eindtijd:~3,2%",
        "set scs=%eindtijd:~6,2%",
        "set mls=%eindtijd:~9,2%",
        "set eindtijd=%eindtijd:~0,8%",
        "echo End Time = %eindtijd%",
        "rem Change formatting for the start and end times",
        R"(for /F "tokens=1-4 delims=:.," %%a in ("%starttijd%") do ()",
        R"(   set /A "start=(((%%a*60)+1%%b %% 100)*60+1%%c %% 100)*100+1%%d %% 100")",
        ")",
        R"(for /F "tokens=1-4 delims=:.," %%a in ("%eindtijd%") do ()",
        R"(   IF %eindtijd% GTR %starttijd% set /A "end=(((%%a*60)+1%%b %% 100)*60+1%%c %% 100)*100+1%%d %% 100")",
        R"(   IF %eindtijd% LSS %starttijd% set /A "end=((((%%a+24)*60)+1%%b %% 100)*60+1%%c %% 100)*100+1%%d %% 100")",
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
  return out;
}

ComposedScript composeScript(const ScriptSettings& s, const QList<ScriptRow>& rows) {
  ComposedScript c;
  c.derived = deriveValues(s);
  const DerivedValues& d = c.derived;
  c.status = QStringLiteral("Running ") + d.displayName;
  c.lines << QStringLiteral("@echo off")
          << QStringLiteral("echo ") + d.displayName + QStringLiteral(" batch-script")
          << QStringLiteral("echo Start recognitions at: %DATE% %TIME%")
          << QStringLiteral("echo Time results of ") + d.displayName + QStringLiteral(" > ") +
                 kResultsPlaceholder;
  c.lines << composeFileBlocks(rows, d);
  c.lines << QStringLiteral("echo ") + d.streepjes
          << QStringLiteral("echo End recognitions at: %DATE% %TIME%")
          << QStringLiteral("echo ") + d.streepjes;
  if (s.shutdown)
    c.lines << QStringLiteral("echo Your computer will shut down in 30 seconds")
            << QStringLiteral("echo Wil je de PC nu echt uitzetten?")
            << QStringLiteral("choice /t 20 /d y /m \"Shutdown\"")
            << QStringLiteral("if errorlevel 2 (echo dus NIET uitzetten & goto :label_nee)")
            << QStringLiteral("shutdown /s /t 30") << QStringLiteral(":label_nee");
  return c;
}
