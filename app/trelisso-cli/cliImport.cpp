// trelisso-cli import: a recognizer result (WhisperX JSON, SRT, word-level SRT, CTM)
// into a transcript, as the window's import commands make it.
#include "cliCommand.h"
#include "import/importers.h"
#include "transcript/errors.h"
#include "transcript/obCXML.h"

namespace {

int runImport(const QStringList& arguments, QTextStream& out) {
  CliArgs args(arguments);
  const bool minimaal = args.flag(QStringLiteral("--minimal"));
  const QString chars = args.option(QStringLiteral("--chars"), QStringLiteral("250"));
  const QString output = args.option(QStringLiteral("--output"));
  const QString bron = args.positional(1, 1).first();

  bool ok = false;
  const int charLengte = chars.toInt(&ok);
  if (!ok || charLengte < 20 || charLengte > 1000)
    throw TrelissoError(QStringLiteral("--chars must be a whole number from 20 to 1000, not '%1'").arg(chars));

  const auto heeft = [&](const char* ext) { return bron.endsWith(QLatin1String(ext), Qt::CaseInsensitive); };
  void (*importeer)(TCXMLfile&, const QString&, const QString&) = nullptr;
  if (heeft(".json"))
    importeer = importeerJSON;
  else if (heeft(".srt"))  // also ".word.srt"
    importeer = importeerSRT;
  else if (heeft(".ctm") || heeft(".spk"))
    importeer = importeerCTM;
  else
    throw TrelissoError(
        QStringLiteral("'%1': unknown kind of file; expected .json, .srt, .word.srt, .ctm or .spk").arg(bron));

  TCXMLfile transcript;
  transcript.charLengte = charLengte;
  transcript.verruim = minimaal;
  importeer(transcript, bron, output.isEmpty() ? xmlNaamVoorImport(bron) : output);
  out << transcript.cxmlFilenaam << "\n" << transcript.aantalTurns << (transcript.aantalTurns == 1 ? " turn\n" : " turns\n");
  return 0;
}

const CliRegistration registration(
    QStringLiteral("import"),
    CliCommand{QStringLiteral("import FILE [--chars N] [--minimal] [--output XML]"),
               QStringLiteral("Makes a transcript of a WhisperX JSON, SRT (also .word.srt) or CTM (.ctm, .spk) result, "
                              "saved beside it with extension .xml or as XML; prints its path and number of turns. "
                              "--chars: characters per turn, 20 to 1000 (default 250); --minimal: SRT cues gathered "
                              "until a turn has that many"),
               runImport});

}  // namespace
