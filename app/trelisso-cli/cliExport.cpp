// subtitles, fa-export and word-export: the exports of the window's expert menu.
#include <QFileInfo>

#include "cliCommand.h"
#include "exports/faExport.h"
#include "exports/wordTranscript.h"
#include "subtitles/maakSubtitles.h"
#include "subtitles/uLeesFile.h"
#include "transcript/errors.h"
#include "transcript/obCXML.h"

namespace {
void leesTranscript(TCXMLfile& transcript, const QString& pad) {
  // leesCXMLfile keeps the old document when the file is missing; here that is an error.
  if (!QFileInfo(pad).isFile()) throw FileError(QStringLiteral("Cannot open '%1': no such file").arg(pad));
  transcript.leesCXMLfile(pad);
}

// A default name can equal the input (a transcript called talk.txt); never write over it.
void nietOverInvoer(const QString& invoer, const QString& uitvoer) {
  const QFileInfo in(invoer);
  const QFileInfo uit(uitvoer);
  if (uit.exists() && in.canonicalFilePath() == uit.canonicalFilePath())
    throw FileError(QStringLiteral("'%1' would be written over its own input; choose another --output").arg(uitvoer));
}

const CliRegistration subtitles(
    QStringLiteral("subtitles"),
    {QStringLiteral("subtitles XML [--speakers] [--output SRT]"),
     QStringLiteral("Writes the transcript as SRT subtitles (default: XML with extension .srt); "
                    "--speakers shows the speakers as voice tags"),
     [](const QStringList& args, QTextStream& out) {
       CliArgs a(args);
       const bool sprekers = a.flag(QStringLiteral("--speakers"));
       QString uitvoer = a.option(QStringLiteral("--output"));
       const QString xml = a.positional(1, 1).first();
       if (uitvoer.isEmpty()) uitvoer = srtNaamBij(xml);
       nietOverInvoer(xml, uitvoer);
       TCXMLfile transcript;
       leesTranscript(transcript, xml);
       TleesSRTs srts;
       maakSubtitles(srts, transcript, sprekers);
       srts.fileNaam = uitvoer;
       srts.schrijfBestand();
       out << "Subtitles saved as: " << uitvoer << "\n";
       return 0;
     }});

const CliRegistration faExport(
    QStringLiteral("fa-export"),
    {QStringLiteral("fa-export XML [--output TXT]"),
     QStringLiteral("Writes the text for forced alignment (default: XML with extension .txt); the "
                    "document's speakers are the known speaker marks"),
     [](const QStringList& args, QTextStream& out) {
       CliArgs a(args);
       QString uitvoer = a.option(QStringLiteral("--output"));
       const QString xml = a.positional(1, 1).first();
       if (uitvoer.isEmpty()) uitvoer = faNaamBij(xml);
       nietOverInvoer(xml, uitvoer);
       TCXMLfile transcript;
       leesTranscript(transcript, xml);
       transcript.lijstSprekers = sprekerMarkeringen(transcript);
       schrijfFAexport(maakFAexport(transcript), uitvoer);
       out << "FAexport file saved as: " << uitvoer << "\n";
       return 0;
     }});

const CliRegistration wordExport(
    QStringLiteral("word-export"),
    {QStringLiteral("word-export FA_TXT [--output TXT]"),
     QStringLiteral("Turns an FA export into a transcript for a word processor (default: FA_TXT with "
                    "_word.txt in place of its extension)"),
     [](const QStringList& args, QTextStream& out) {
       CliArgs a(args);
       QString uitvoer = a.option(QStringLiteral("--output"));
       const QString fa = a.positional(1, 1).first();
       if (uitvoer.isEmpty()) uitvoer = wordNaamBij(fa);
       nietOverInvoer(fa, uitvoer);
       schrijfRegels(maakWordTranscript(leesRegels(fa), uitvoer), uitvoer);
       out << "Saved as: " << uitvoer << "\n";
       return 0;
     }});
}  // namespace
