// SPDX-License-Identifier: GPL-3.0-or-later
// The restructure and replace commands: the whole-document operations of the window's
// "Restructure" and "Search & Replace" on a transcript file.

#include "cliCommand.h"
#include "common/errors.h"
#include "exports/faExport.h"
#include "restructure/restructure.h"
#include "restructure/searchReplace.h"
#include "transcript/textHelpers.h"
#include "transcript/transcriptDocument.h"

namespace {
// Changes a transcript file in place: each command checks its options, loads the file, alters the
// document in memory and saves it under the same name. The save comes after all the work, so an
// exception on the way leaves the file as it was. restructure runs a list of named steps over the
// turns, all with the speaker marks collected before the first one; replace makes one search and
// replace over the document. Both enter the command table through the static registrations at the
// end.
int restructure(const QStringList& args, QTextStream& out) {
  CliArgs a(args);
  // tidy is not in the default because it runs before the save in any case.
  const QString stappenTekst = a.option(QStringLiteral("--steps"), QStringLiteral("empty,split,glue"));
  // Has to be asked before option takes the argument out. Afterwards an empty defSpk could mean
  // either "not given" or "given as --default-speaker=", and only the second is an error.
  const bool metDefault = a.has(QStringLiteral("--default-speaker"));
  const QString defSpk = a.option(QStringLiteral("--default-speaker"));
  const QString fn = a.positional(1, 1).first();
  // Empty parts are dropped: "empty,,glue" is two steps, and "--steps=" is none, which leaves just
  // the final tidy.
  const QStringList stappen = stappenTekst.split(QLatin1Char(','), Qt::SkipEmptyParts);
  // The last else in the loop below takes any name other than empty, split and glue for tidy, so a
  // step added here needs its own branch there.
  const QStringList bekend = {QStringLiteral("empty"), QStringLiteral("split"), QStringLiteral("glue"),
                              QStringLiteral("tidy")};
  // The whole list is checked before the file is opened, so a typing error in the last step does
  // not show up halfway through the work.
  for (const QString& s : stappen)
    if (!bekend.contains(s.trimmed()))
      throw TrelissoError(QStringLiteral("Unknown step '%1' (steps: empty, split, glue, tidy)").arg(s));
  if (metDefault && trimText(defSpk).isEmpty())
    throw TrelissoError(QStringLiteral("Option --default-speaker needs a speaker text"));

  TranscriptDocument cx;
  openTranscript(cx, fn);
  const QStringList marks = speakerMarks(cx);
  // Lives outside the lambda because it is reported after the save.
  int metDefaultSpreker = 0;
  opTranscript(fn, [&] {
    for (const QString& s : stappen) {
      const QString stap = s.trimmed();
      if (stap == QLatin1String("empty")) {
        removeEmptyTurns(cx, 0);
      } else if (stap == QLatin1String("split")) {
        splitTurnsAtSpeakers(cx, marks);
      } else if (stap == QLatin1String("glue")) {
        glueTurnsOfOneSpeaker(cx, 0);
      } else {
        tidyTurns(cx, marks);
      }
    }
    // Follows the steps, so turns that a split has just made are considered too.
    if (metDefault) metDefaultSpreker = setDefaultSpeaker(cx, marks, defSpk);
    // As Save in the window: tidy and renumber, then write.
    tidyTurns(cx, marks);
  });
  cx.save(fn);
  if (metDefault) out << "Default speaker given to " << metDefaultSpreker << " turns\n";
  out << "Turns: " << cx.turnCount() << "\n";
  return 0;
}

int replace(const QStringList& args, QTextStream& out) {
  CliArgs a(args);
  // Presence is tested, not content: "--replace=" passes and hands searchReplace an empty
  // replacement.
  for (const char* naam : {"--search", "--replace"})
    if (!a.has(QLatin1String(naam)))
      throw TrelissoError(QStringLiteral("Option %1 is required").arg(QLatin1String(naam)));
  // Trimmed, as the dialog passes them on.
  const QString zoek = trimText(a.option(QStringLiteral("--search")));
  const QString vervang = trimText(a.option(QStringLiteral("--replace")));
  const QString fn = a.positional(1, 1).first();

  TranscriptDocument cx;
  openTranscript(cx, fn);
  const ReplaceResult r = searchReplace(cx, zoek, vervang);
  // Saved even when the count is 0.
  cx.save(fn);
  out << r.replacements << (r.replacements == 1 ? " replacement of \"" : " replacements of \"") << zoek << "\" by \"" << vervang << "\"\n";
  out << "Replaced in turns: " << r.turnNumbers << "\n";
  return 0;
}

const CliRegistration restructureCommand(
    QStringLiteral("restructure"),
    {QStringLiteral("restructure XML [--steps empty,split,glue,tidy] [--default-speaker TEXT]"),
     QStringLiteral("Removes empty turns, splits turns at speaker marks, glues turns of one speaker (steps "
                    "in the order given), optionally gives every turn without a known speaker the default "
                    "speaker, then tidies and saves the transcript and prints the number of turns."),
     restructure});

const CliRegistration replaceCommand(
    QStringLiteral("replace"),
    {QStringLiteral("replace XML --search TEXT --replace TEXT"),
     QStringLiteral("Replaces every whole-word occurrence of TEXT in the transcriptions of all turns, saves "
                    "the transcript and prints the count and the turns."),
     replace});
}  // namespace
