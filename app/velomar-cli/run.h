// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QProcessEnvironment>
#include <QStringList>
#include <QTextStream>

// Runs a saved script in the foreground, with the stored Hugging Face token in its
// environment. Returns the script's exit code. Throws TrelissoError when it cannot start.
int runScript(const QStringList& args, QTextStream& out);

extern const char* const kRunUsage;

// This process's environment, with the Hugging Face token of the credential store as
// HF_TOKEN when the caller set none.
QProcessEnvironment environmentWithStoredToken();
