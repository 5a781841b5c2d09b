// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>

#include "generator/compositionCheck.h"

namespace {
// Builds the settings for one case. The change is applied last, so it can replace the model given
// here as well as the defaults.
ScriptSettings engine(const char* key, const std::function<void(ScriptSettings&)>& change = {}) {
  ScriptSettings s;
  s.engine = key;
  // A model that draws no warning of its own, so that the accepted cases can expect an empty list.
  s.model = "Large-v3";
  // Calling an empty std::function throws, and the cases without a change pass one.
  if (change) change(s);
  return s;
}

// One row is judged with one set of settings. Both texts are parts of a message, so a case fixes
// the words that matter and leaves the rest of the wording free.
struct Case {
  const char* name;
  ScriptSettings settings;
  ScriptRow row;
  const char* refusal;  // a part of it; "" when accepted
  const char* warning;  // a part of one warning; "" when none
};
}  // namespace

// What the recognizers would refuse is refused before a script exists; what they would
// silently do otherwise than asked is said.
TEST(CompositionCheck, RefusalsAndWarnings) {
  // The fields of a row are the path, the language, the task and whether it is ticked. Several
  // cases come in pairs that differ in one point: Mandarin passes for Whisper and is refused for
  // WhisperX, and Base.en warns for Dutch where Tiny.en is silent for English. The unticked row
  // repeats the unknown code xx, to show that an unticked row can't cause a refusal.
  const Case cases[] = {
      {"a code", engine("Whisperx"), {"/r/a.wav", "nl", ""}, "", ""},
      {"a name with a capital", engine("Whisper"), {"/r/a.wav", "Afrikaans", ""}, "", ""},
      {"a name in lower case",
       engine("Whisper"),
       {"/r/a.wav", "dutch", ""},
       "a.wav: 'dutch' is not a language Whisper takes: give a code such as nl, a name with a capital such as Dutch",
       ""},
      {"an unknown code", engine("Whisperx"), {"/r/a.wav", "xx", ""}, "'xx' is not a language WhisperX takes", ""},
      {"an upper-case code", engine("Whisperx"), {"/r/a.wav", "NL", ""}, "'NL' is not a language", ""},
      {"an alias of one recognizer only", engine("Whisperx"), {"/r/a.wav", "Mandarin", ""}, "'Mandarin'", ""},
      {"the same alias where it is known", engine("Whisper"), {"/r/a.wav", "Mandarin", ""}, "", ""},
      {"no alignment model",
       engine("Whisperx"),
       {"/r/a.wav", "Afrikaans", ""},
       "a.wav: WhisperX has no alignment model for Afrikaans: it would stop after transcribing each file and "
       "write nothing. Choose Whisper for Afrikaans",
       ""},
      {"no alignment model, by code", engine("Whisperx"), {"/r/a.wav", "cy", ""}, "no alignment model for Welsh", ""},
      {"no alignment model, translated too", engine("Whisperx"), {"/r/a.wav", "th", "translate"}, "for Thai", ""},
      {"an unticked row is not composed", engine("Whisperx"), {"/r/a.wav", "xx", "", false}, "", ""},
      {"an English-only model for Dutch",
       engine("Whisper", [](ScriptSettings& s) { s.model = "Base.en"; }),
       {"/r/a.wav", "nl", ""},
       "",
       "Base.en is an English-only model: Whisper transcribes the Dutch files as English"},
      {"an English-only model without a language",
       engine("Whisper", [](ScriptSettings& s) { s.model = "Small.en"; }),
       {"/r/a.wav", "---", ""},
       "",
       "transcribes every file as English"},
      {"an English-only model for English", engine("Whisper", [](ScriptSettings& s) { s.model = "Tiny.en"; }),
       {"/r/a.wav", "English", ""}, "", ""},
      {"turbo translating",
       engine("Whisperx", [](ScriptSettings& s) { s.model = "Turbo"; }),
       {"/r/a.wav", "nl", "translate"},
       "",
       "Turbo is not trained for translation"},
      {"turbo transcribing", engine("Whisper", [](ScriptSettings& s) { s.model = "Turbo"; }),
       {"/r/a.wav", "nl", ""}, "", ""},
      {"WhisperX detecting the language",
       engine("Whisperx"),
       {"/r/a.wav", "---", ""},
       "",
       "No language given: WhisperX detects it"},
      {"Whisper diarizing",
       engine("Whisper", [](ScriptSettings& s) { s.diarization = true; }),
       {"/r/a.wav", "nl", ""},
       "Whisper does not diarize",
       ""},
      {"Whisper with a batch size",
       engine("Whisper", [](ScriptSettings& s) { s.batchSize = 8; }),
       {"/r/a.wav", "nl", ""},
       "Whisper takes no batch size",
       ""},
      {"speakers without diarization",
       engine("Whisperx", [](ScriptSettings& s) { s.minSpeakers = 2; }),
       {"/r/a.wav", "nl", ""},
       "apply to diarization only",
       ""},
      {"speakers reversed",
       engine("Whisperx", [](ScriptSettings& s) { s.diarization = true, s.minSpeakers = 3, s.maxSpeakers = 2; }),
       {"/r/a.wav", "nl", ""},
       "The least number of speakers (3) is more than the most (2)",
       ""},
      {"half precision on the processor",
       engine("Whisperx", [](ScriptSettings& s) { s.precision = "FP16"; }),
       {"/r/a.wav", "nl", ""},
       "",
       "FP16 runs on the graphics card only"},
      {"a model folder with a line break",
       engine("Whisperx", [](ScriptSettings& s) { s.modelDir = "/scratch\nrm -rf ~"; }),
       {"/r/a.wav", "nl", ""},
       "The model folder holds a line break",
       ""},
      {"a GPU type without CUDA",
       engine("Whisperx", [](ScriptSettings& s) { s.type = ScriptType::Slurm, s.slurm.gpuType = "a100"; }),
       {"/r/a.wav", "nl", ""},
       "A GPU type asks for a graphics card",
       ""},
      {"a job array that shuts down",
       engine("Whisperx", [](ScriptSettings& s) { s.type = ScriptType::Slurm, s.shutdown = true; }),
       {"/r/a.wav", "nl", ""},
       "not yours to shut down",
       ""},
  };
  for (const Case& c : cases) {
    // The judgement holds a single refusal text and a list of warnings, and both are looked at
    // below.
    const Judgement j = judgeComposition(c.settings, {c.row});
    // Looks at the first character: an empty text starts with the terminating zero, which counts
    // as false, and then the refusal has to be exactly empty.
    if (*c.refusal) {
      EXPECT_TRUE(j.refusal.contains(c.refusal)) << c.name << ": " << j.refusal.toStdString();
    } else {
      EXPECT_EQ(j.refusal, "") << c.name;
    }
    if (*c.warning) {
      // The warnings are joined so that the part is found in whichever of them has it; further
      // warnings do not fail the case.
      EXPECT_TRUE(j.warnings.join('|').contains(c.warning)) << c.name << ": " << j.warnings.join('|').toStdString();
    } else if (!*c.refusal) {
      // Reached by accepted cases that expect silence. For a refused case without an expected
      // warning the list is not looked at, since no script would come of it.
      EXPECT_TRUE(j.warnings.isEmpty()) << c.name << ": " << j.warnings.join('|').toStdString();
    }
  }
}

// One warning for many files, the first refusal for many faults.
TEST(CompositionCheck, ManyRowsSayEachThingOnce) {
  // An English-only model makes each of these rows a reason to warn, as their languages are Dutch
  // and German.
  const ScriptSettings s = engine("Whisper", [](ScriptSettings& x) { x.model = "Base.en"; });
  const Judgement j = judgeComposition(s, {{"/r/a.wav", "nl", ""}, {"/r/b.wav", "nl", ""}, {"/r/c.wav", "de", ""}});
  // Three files give two warnings: one for the two Dutch files together and one for the German
  // file. A warning for each file would make this 3.
  EXPECT_EQ(j.warnings.size(), 2) << j.warnings.join('|').toStdString();
  // The first row is in order, the second has a language without an alignment model and the third
  // an unknown code.
  const Judgement bad = judgeComposition(engine("Whisperx"), {{"/r/a.wav", "nl", ""}, {"/r/b.wav", "Thai", ""},
                                                              {"/r/c.wav", "xx", ""}});
  // The rows are judged in list order, so b.wav is named and the fault of c.wav is not reached.
  // The check is on the start of the text, so nothing may come before the file name.
  EXPECT_TRUE(bad.refusal.startsWith("b.wav: WhisperX has no alignment model for Thai")) << bad.refusal.toStdString();
}
