// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <optional>

// The interpreter a composed script is written for.
enum class ScriptType {
  Cmd,    // the Windows command interpreter
  Sh,     // a POSIX shell on Linux and macOS
  Slurm,  // a POSIX shell script handed to Slurm as a job array, one task per recording
};

// sh and Slurm scripts are both read by a POSIX shell: same quoting, same line ends.
inline bool isPosixShell(ScriptType type) {
  return type != ScriptType::Cmd;
}

// The word that names the type in the settings file.
inline QString scriptTypeName(ScriptType type) {
  switch (type) {
    case ScriptType::Sh:
      return QStringLiteral("sh");
    case ScriptType::Slurm:
      return QStringLiteral("slurm");
    case ScriptType::Cmd:
      break;
  }
  return QStringLiteral("cmd");
}

// The type a settings word names; nothing for any other text, which the caller then
// reads as the system's own type.
inline std::optional<ScriptType> scriptTypeFromName(const QString& name) {
  if (name == QLatin1String("cmd")) return ScriptType::Cmd;
  if (name == QLatin1String("sh")) return ScriptType::Sh;
  if (name == QLatin1String("slurm")) return ScriptType::Slurm;
  return std::nullopt;
}
