// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of the window's expert menu: one command per row of the export table
// (subtitles, vtt, fa-export, docx-export, json-export, eaf, textgrid, tsv), and word-export, which is made from an FA
// export's lines rather than from a transcript.
#include <QFileInfo>

#include "cliCommand.h"
#include "cliSubtitles.h"
#include "common/errors.h"
#include "exports/exportFormats.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/lineFile.h"
#include "transcript/transcriptDocument.h"

namespace {
// The input file and where the result goes: --output, or the name proposed for the
// input. A proposed name can equal the input (a transcript called talk.txt); the input
// is never written over.
struct Bestanden {
  // The one positional argument as typed, neither made absolute nor cleaned; error messages quote
  // it in this form.
  QString invoer;
  QString uitvoer;
};

// Call this after every other option has been taken out of a: positional throws on anything left
// that starts with "--", so an option read later would be reported as unknown. voorstel makes a
// name from the input's name and is called only when --output gave nothing, which includes an
// empty "--output=".
Bestanden bestanden(CliArgs& a, QString (*voorstel)(const QString&)) {
  Bestanden b;
  b.uitvoer = a.option(QStringLiteral("--output"));
  b.invoer = a.positional(1, 1).first();
  if (b.uitvoer.isEmpty()) b.uitvoer = voorstel(b.invoer);
  const QFileInfo in(b.invoer);
  const QFileInfo uit(b.uitvoer);
  // canonicalFilePath resolves links and "." or ".." parts, so talk.txt, ./talk.txt and a symbolic
  // link to it compare equal. It gives an empty string for a file that does not exist, hence the
  // exists() test first: an output still to be made cannot be the input.
  if (uit.exists() && in.canonicalFilePath() == uit.canonicalFilePath())
    throw FileError(QStringLiteral("'%1' would be written over its own input; choose another --output").arg(b.uitvoer));
  return b;
}

// The command of one export row: read the transcript, render, write, say where.
// more: options of this command besides the row's.
CliCommand exportCommand(const char* key, const QString& usage, const QString& summary,
                         void (*more)(CliArgs&, ExportOptions&) = nullptr) {
  // Looked up when the command is registered, not when it runs. key must name a row of the export
  // table, as the result is dereferenced at once, and the row must outlive the command, since the
  // lambda below keeps a reference to it.
  const ExportFormat& format = *exportFormat(QLatin1String(key));
  // The arguments, the options and the document are made anew inside the lambda, so nothing
  // carries over from one run to another; only the row and the more pointer are captured.
  return {usage, summary, [&format, more](const QStringList& args, QTextStream& out) {
            CliArgs a(args);
            ExportOptions options;
            // Runs before bestanden, which refuses whatever options are still in a.
            if (more) more(a, options);
            // The flag is taken out only for a row that uses it. For another row "--speakers"
            // stays in a and bestanden rejects it as unknown, rather than it being accepted
            // without effect.
            if (format.usesShowSpeakers) options.showSpeakers = a.flag(QStringLiteral("--speakers"));
            if (format.usesWordTimes) options.wordTimes = a.flag(QStringLiteral("--word-times"));
            // All options of the command are gone from a by now. A clash between output and input
            // stops the command here, before the transcript is read.
            const Bestanden b = bestanden(a, format.proposedName);
            TranscriptDocument transcript;
            openTranscript(transcript, b.invoer);
            // The document's own speakers are the known speaker marks.
            if (format.usesSpeakerMarks) options.speakerMarks = speakerMarks(transcript);
            // Rendering can meet a member that does not convert; opTranscript then puts the
            // input's name before the message. Exceptions of other kinds pass through as they are.
            opTranscript(b.invoer, [&] { writeExport(format, transcript, options, b.uitvoer); });
            out << format.savedMessage << b.uitvoer << "\n";
            return 0;
          }};
}

// Has to stand above the registrations: the statics of one source file are initialized in the
// order written, and subtitles and vtt append this text and styleHelp while they are being
// constructed.
const QString styleUsage = QStringLiteral(
    " [--style classic|rules [--max-chars N] [--max-lines N] [--max-cps N] [--min-duration MS] [--max-duration MS] "
    "[--min-gap MS]]");
// The defaults are spelled out here as plain text, while the values in force come from a
// default-constructed SubtitleRules. A change to one needs the same change to the other.
const QString styleHelp = QStringLiteral(
    "; --style rules cuts cues at word times by the delivery rules (defaults: 42 characters a line, 2 lines, "
    "17 characters a second, 833 ms to 7000 ms, 83 ms between cues; with --speakers the text names the "
    "speaker where it changes)");

// The command, or with --check the checker of a subtitle file.
CliCommand withCheck(CliCommand command) {
  // The capture copies the export's run before the assignment replaces it, so write still calls
  // the export and not this wrapper.
  command.run = [write = command.run](const QStringList& args, QTextStream& out) {
    CliArgs a(args);
    // has leaves --check and its file name in a, because checkSubtitleFile takes them out itself.
    // The export gets the untouched args and parses them from the start.
    return a.has(QStringLiteral("--check")) ? checkSubtitleFile(a, out) : write(args, out);
  };
  return command;
}

// "subtitles --check talk.srt --max-chars 37" goes to the checker; without --check the same
// command exports, and readSubtitleOptions is the hook that reads --style and the limits.
const CliRegistration subtitles(
    QStringLiteral("subtitles"),
    withCheck(exportCommand("subtitles",
                  QStringLiteral("subtitles XML [--speakers]") + styleUsage +
                      QStringLiteral(" [--output SRT]\n  subtitles --check FILE.srt|FILE.vtt [--max-chars N ...]"),
                  QStringLiteral("Writes the transcript as SRT subtitles (default: XML with extension .srt); "
                                 "--speakers shows the speakers as voice tags") +
                      styleHelp +
                      QStringLiteral(". --check holds a subtitle file against the rules: per rule the cues that "
                                     "break it and the worst; exit code 1 when any does"),
                  readSubtitleOptions)));

// Not wrapped in withCheck, so --check is no option of this command; a .vtt file is checked
// through "subtitles --check".
const CliRegistration vtt(
    QStringLiteral("vtt"),
    exportCommand("vtt", QStringLiteral("vtt XML [--speakers] [--word-times]") + styleUsage + QStringLiteral(" [--output VTT]"),
                  QStringLiteral("Writes the transcript as WebVTT subtitles, the same cues as the SRT (default: "
                                 "XML with extension .vtt); --speakers shows the speakers as voice tags; "
                                 "--word-times puts each word's start time before it (a long turn is then "
                                 "divided where its words start)") +
                      styleHelp,
                  readSubtitleOptions));

// No hook is passed from here to tsv, so these commands know --output and, beyond it, only the
// flags their row switches on.
const CliRegistration faExport(
    QStringLiteral("fa-export"),
    exportCommand("fa-export", QStringLiteral("fa-export XML [--output TXT]"),
                  QStringLiteral("Writes the text for forced alignment (default: XML with extension .txt); the "
                                 "document's speakers are the known speaker marks")));

const CliRegistration docxExport(
    QStringLiteral("docx-export"),
    exportCommand("docx-export", QStringLiteral("docx-export XML [--output DOCX]"),
                  QStringLiteral("Writes the transcript as a Word document (default: XML with extension .docx): "
                                 "a title, the recording, and per turn the speaker in bold, the start time and "
                                 "the text")));

const CliRegistration jsonExport(
    QStringLiteral("json-export"),
    exportCommand("json-export", QStringLiteral("json-export XML [--output JSON]"),
                  QStringLiteral("Writes the corrected transcript as WhisperX JSON (default: XML with extension "
                                 ".corrected.json): segments with speaker and text, and every word with its "
                                 "start, end and, where it was left as heard, the recognizer's score")));

const CliRegistration eaf(
    QStringLiteral("eaf"),
    exportCommand("eaf", QStringLiteral("eaf XML [--output EAF]"),
                  QStringLiteral("Writes the transcript as an ELAN annotation file (default: XML with extension "
                                 ".eaf): per speaker a tier of turns and under it a tier of their words with their "
                                 "times, linked to the recording")));

const CliRegistration textgrid(
    QStringLiteral("textgrid"),
    exportCommand("textgrid", QStringLiteral("textgrid XML [--output TEXTGRID]"),
                  QStringLiteral("Writes the transcript as a Praat TextGrid (default: XML with extension "
                                 ".TextGrid): per speaker an interval tier of turns and one of their words, from 0 "
                                 "to the end of the recording")));

const CliRegistration tsv(
    QStringLiteral("tsv"),
    exportCommand("tsv", QStringLiteral("tsv XML [--output TSV]"),
                  QStringLiteral("Writes the speakers' turn and word tiers as ELAN's tab-delimited text (default: "
                                 "XML with extension .tiers.tsv): tier, begin, end and duration as hh:mm:ss.ms and "
                                 "seconds, and the text")));

// Registered by hand and not through exportCommand, because its input is plain lines of text, for
// which there is no TranscriptDocument to load.
const CliRegistration wordExport(
    QStringLiteral("word-export"),
    {QStringLiteral("word-export FA_TXT [--output TXT]"),
     QStringLiteral("Turns an FA export into a transcript for a word processor (default: FA_TXT with "
                    "_word.txt in place of its extension)"),
     [](const QStringList& args, QTextStream& out) {
       CliArgs a(args);
       // The same guard as for the exports applies: an --output that is the input itself is
       // refused.
       const Bestanden b = bestanden(a, wordNameFor);
       const QStringList regels = readLines(b.invoer);
       // The conversion is an argument of writeLines, so it is complete before writing starts;
       // when it throws, writeLines is not entered and the error names the input file.
       writeLines(opTranscript(b.invoer, [&] { return makeWordTranscript(regels, b.uitvoer); }), b.uitvoer);
       out << "Saved as: " << b.uitvoer << "\n";
       return 0;
     }});
}  // namespace
