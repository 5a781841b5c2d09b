#pragma once
#include <QString>
#include <optional>

// The interpreter a composed script is written for.
enum class ScriptType {
  Cmd,  // the Windows command interpreter
  Sh,   // a POSIX shell on Linux and macOS
};

// The word that names the type in the settings file.
inline QString scriptTypeName(ScriptType type) {
  return type == ScriptType::Sh ? QStringLiteral("sh") : QStringLiteral("cmd");
}

// The type a settings word names; nothing for any other text, which the caller then
// reads as the system's own type.
inline std::optional<ScriptType> scriptTypeFromName(const QString& name) {
  if (name == QLatin1String("cmd")) return ScriptType::Cmd;
  if (name == QLatin1String("sh")) return ScriptType::Sh;
  return std::nullopt;
}
