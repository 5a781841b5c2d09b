// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "common/errors.h"
#include "common/trim.h"
#include "generator/scriptComposition.h"
#include "generator/settingsFile.h"
#include "platform/credentialStore.h"

// Runs a saved script as a child process on this terminal and hands back its exit code. runScript
// picks the interpreter from the file's suffix, sets environment, folder and channels before the
// start, then waits for the end. environmentWithStoredToken builds the child's environment and
// serves the submit command too; a token set by the caller wins over the stored one.
const char* const kRunUsage =
    "Usage: velomar-cli run SCRIPT\n"
    "\n"
    "Runs a script Velomar or velomar-cli saved, here and now, its output on this terminal.\n"
    "When HF_TOKEN is not set, the Hugging Face token Velomar keeps in the credential store\n"
    "is given to the script as HF_TOKEN in its environment, never on a command line.\n"
    "A .bat or .cmd script runs through cmd.exe, any other through /bin/sh.\n"
    "\n"
    "Exit code: the script's; 0 when every file was recognized.\n";

// Nothing to add when the caller set one, or when the store has none: the script's head
// then names what is missing, if the script needs it at all.
QProcessEnvironment environmentWithStoredToken() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // A value of blanks alone counts as not set. Returning here also leaves the credential store
  // unopened.
  if (!trimText(env.value(kTokenVariable)).isEmpty()) return env;
  KeychainStore store{QString::fromLatin1(kTokenService)};
  const CredentialResult r = store.read(QLatin1String(kTokenKey));
  if (r.ok() && !trimText(r.value).isEmpty()) env.insert(kTokenVariable, trimText(r.value));
  return env;
}

int runScript(const QStringList& args, QTextStream& out) {
  if (args.size() != 1)
    throw TrelissoError(QStringLiteral("Wrong arguments for run (see velomar-cli run --help)"));
  const QFileInfo script(args.first());
  if (!script.isFile()) throw FileError(QStringLiteral("'%1': no such script").arg(args.first()));
  // Just the part after the last dot, in lower case: "talk.v2.BAT" gives "bat".
  const QString suffix = script.suffix().toLower();
  const bool cmd = suffix == QLatin1String("bat") || suffix == QLatin1String("cmd");

  QProcess p;
  if (cmd) {
    const QString interpreter = QStandardPaths::findExecutable(QStringLiteral("cmd.exe"));
    if (interpreter.isEmpty())
      throw TrelissoError(QStringLiteral("'%1' is a Windows script; this system has no cmd.exe to run it")
                              .arg(script.filePath()));
    p.setProgram(interpreter);
#ifdef Q_OS_WIN
    // cmd's own quoting: /S drops only the outer quotes.
    p.setNativeArguments(
        QStringLiteral("/S /C \"\"%1\"\"").arg(QDir::toNativeSeparators(script.absoluteFilePath())));
#else
    p.setArguments({QStringLiteral("/S"), QStringLiteral("/C"), script.absoluteFilePath()});
#endif
  } else {
    p.setProgram(QStringLiteral("/bin/sh"));
    // The script is an argument of sh, so it needs no execute permission and its #! line does not
    // choose the interpreter.
    p.setArguments({script.absoluteFilePath()});
  }
  p.setProcessEnvironment(environmentWithStoredToken());
  // Relative names in the script resolve from its own folder; its path above is absolute, so this
  // change cannot break it.
  p.setWorkingDirectory(script.absolutePath());
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.setInputChannelMode(QProcess::ForwardedInputChannel);
  // The child writes straight to the same standard output, so text still buffered here would
  // otherwise appear after its output.
  out.flush();
  p.start();
  if (!p.waitForStarted())
    throw TrelissoError(
        QStringLiteral("'%1' could not be started: %2").arg(script.filePath(), p.errorString()));
  // -1 means no time limit. The default of 30 seconds would end the wait early, and destroying p
  // then kills the script.
  p.waitForFinished(-1);
  // After a crash exitCode() means nothing, so 1 stands in.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 1;
}
