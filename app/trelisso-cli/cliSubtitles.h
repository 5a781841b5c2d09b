// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QTextStream>

#include "cliCommand.h"

struct ExportOptions;
struct SubtitleRules;

// The subtitle options of subtitles and vtt: --style classic|rules and the limits of
// the rules style.
void readSubtitleOptions(CliArgs& a, ExportOptions& options);
// The limits given (--max-chars N ...), the rest at their defaults.
SubtitleRules readSubtitleRules(CliArgs& a);
// subtitles --check FILE: the report of the file against the rules; 1 when it breaks any.
int checkSubtitleFile(CliArgs& a, QTextStream& out);
