// SPDX-License-Identifier: GPL-3.0-or-later
// trelisso-cli import: a recognizer result (Whisper-family JSON, SRT, word-level SRT,
// WebVTT, Whisper's TSV, CTM) into a transcript, as the window's import commands make it.
#include "cliCommand.h"
#include "common/errors.h"
#include "import/importFormats.h"
#include "transcript/transcriptDocument.h"

namespace {

// Makes a transcript from one recognizer result. The options are taken out of the argument list
// first, so that positional finds just the input file; then the turn length is checked, a format
// is chosen for the file and its importer fills the document. Two of the importer's exceptions are
// caught to add advice in terms of this command's options, and the rest go on to the caller. The
// static registration at the end enters the function in the shared command table as "import".
int runImport(const QStringList& arguments, QTextStream& out) {
  CliArgs args(arguments);
  const bool minimaal = args.flag(QStringLiteral("--minimal"));
  const bool overwrite = args.flag(QStringLiteral("--overwrite"));
  const bool sprekers = args.flag(QStringLiteral("--use-speakers"));
  const bool woorden = args.flag(QStringLiteral("--keep-words"));
  // Kept as text so that the error below can quote what was typed; the default "250" passes
  // through the same check.
  const QString chars = args.option(QStringLiteral("--chars"), QStringLiteral("250"));
  const QString output = args.option(QStringLiteral("--output"));
  const QString opname = args.option(QStringLiteral("--recording"));
  const QString bron = args.positional(1, 1).first();

  bool ok = false;
  // ok becomes false for "abc", "250.5" or a number too large for an int. The bounds themselves
  // are allowed: 20 and 1000 pass, 19 and 1001 do not.
  const int charLengte = chars.toInt(&ok);
  if (!ok || charLengte < 20 || charLengte > 1000)
    throw TrelissoError(QStringLiteral("--chars must be a whole number from 20 to 1000, not '%1'").arg(chars));

  // Null means that no format takes this file; the message then lists the endings that are known.
  const ImportFormat* formaat = importFormatFor(bron);
  if (!formaat)
    throw TrelissoError(
        QStringLiteral("'%1': unknown kind of file; expected %2").arg(bron, allImportEndings()));

  TranscriptDocument transcript;
  // A transcript that exists may hold a day of corrections: never replaced unasked.
  const WhenTranscriptExists bestaand =
      overwrite ? WhenTranscriptExists::KeepBackup : WhenTranscriptExists::Refuse;
  QString gelezen;
  try {
    // The braces fill the import options by position. minimaal, sprekers and woorden are all
    // bools, so swapping two of them would still compile and quietly change the result. output and
    // opname are empty when not given.
    gelezen = formaat->import(transcript, bron, {charLengte, minimaal, output, bestaand, sprekers, woorden, opname});
  } catch (const SeveralRecordings& e) {
    // The importer knows nothing of command-line options, so its message is completed here with
    // the one that selects a recording.
    throw FormatError(e.message() + QStringLiteral(" with --recording NAME"));
  } catch (const TranscriptExists& e) {
    // arg fills both %1 places with the path: for talk.xml the copy is announced as talk.xml.bak.
    throw FileError(
        QStringLiteral("'%1' exists and may hold corrections; give --overwrite to replace it (a copy "
                       "is kept as '%1.bak') or --output for another name")
            .arg(e.path()));
  }
  // The name is asked of the document, since output is empty when the user left the choice to the
  // importer.
  out << transcript.fileName() << "\n" << transcript.turnCount() << (transcript.turnCount() == 1 ? " turn\n" : " turns\n")
      << "Read as " << gelezen << "\n";
  return 0;
}

const CliRegistration registration(
    QStringLiteral("import"),
    CliCommand{
        QStringLiteral("import FILE [--chars N] [--minimal] [--use-speakers] [--keep-words] [--recording NAME] "
                       "[--output XML] [--overwrite]"),
        QStringLiteral(
            "Makes a transcript of a recognizer's JSON (Whisper, WhisperX, faster-whisper, "
            "whisper-timestamped, whisper.cpp: the shape is recognised by its members), SRT (also "
            ".word.srt), WebVTT, Whisper TSV or CTM (.ctm, .spk) result, saved beside it with extension "
            ".xml or as XML; prints its path, number of turns and what it read it as. "
            "--chars: characters per turn, 20 to 1000 (default 250); --minimal: SRT cues gathered "
            "until a turn has that many; --use-speakers: a turn per change of the recognizer's speaker "
            "(JSON, SRT and WebVTT with [SPEAKER_00]: prefixes or <v> tags), named by its label; "
            "--keep-words: the JSON's word times kept under each turn; --recording: the recording "
            "(first field) to take from a CTM that holds several; --overwrite: replace an existing transcript, keeping it "
            "as NAME.xml.bak"),
        runImport});

}  // namespace
