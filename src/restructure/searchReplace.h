// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

class TranscriptDocument;

struct ReplaceResult {
  int replacements = 0;
  QString turnNumbers;  // the turns changed, from 1: "2, 5, 12"
};

// Replaces every whole-word occurrence of wZoek by wVervang in the transcriptions of
// all turns (blanks and . , ! ? separate words; letter case counts).
ReplaceResult searchReplace(TranscriptDocument& doc, const QString& wZoek, const QString& wVervang);
