// SPDX-License-Identifier: GPL-3.0-or-later
// Every command line Velomar composes, checked against the argument rules of the real
// recognizers' command lines (tests/data/recognizer-arguments.txt, written down from their
// own code), and every refusal checked against the same rules.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#include "generator/compositionCheck.h"
#include "generator/scriptComposition.h"
#include "generator/whisperLanguages.h"
#include "support/testFiles.h"

namespace {
// Holds the rules read from the data file and uses them as a second opinion on the generator.
// readRules fills one Program per recognizer; the composed scripts are then split back into words
// as sh or cmd would split them, and breaches checks those words option by option. rulesAccept
// answers the same question for a language alone, so refusals are compared in both directions:
// nothing forbidden is composed and nothing allowed is refused.
struct Program {
  QHash<QString, QStringList> options;  // name -> kind and, for a choice, its values
  QStringList models;
  QHash<QString, QString> aliases;  // name -> code
  QSet<QString> aligned;            // empty: it does not align
};

struct Rules {
  QHash<QString, QString> languages;  // code -> name
  QHash<QString, Program> programs;

  // What --language of the program takes: a code, or a name in title case.
  std::optional<QString> languageCode(const Program& p, const QString& value) const {
    // Codes are tried first and match by exact case, so nl passes here while NL falls through to
    // the names.
    if (languages.contains(value)) return value;
    // Raises only a letter that starts a run of letters and leaves the others alone: "haitian
    // creole" becomes "Haitian Creole". Since the typed value itself is never changed, "dutch"
    // does not equal "Dutch" and is refused.
    const auto title = [](QString s) {
      bool start = true;
      for (QChar& c : s) {
        c = start ? c.toUpper() : c;
        start = !c.isLetter();
      }
      return s;
    };
    for (auto it = languages.cbegin(); it != languages.cend(); ++it)
      if (title(it.value()) == value) return it.key();
    for (auto it = p.aliases.cbegin(); it != p.aliases.cend(); ++it)
      if (title(it.key()) == value) return it.value();
    return std::nullopt;
  }
};

Rules readRules() {
  QFile f(testfiles::dataPath("recognizer-arguments.txt"));
  // A failed open does not stop the function, because gtest's ASSERT macros need a void function.
  // The rules then stay empty, and the size checks in the first test catch that.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  Rules r;
  // Points into r.programs, where an insertion may move the entries. It stays valid because only a
  // "program" line inserts there, and that line sets it anew. Lines about a program must therefore
  // follow its "program" line.
  Program* current = nullptr;
  for (const QString& raw : QString::fromUtf8(f.readAll()).split('\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    QStringList words = line.split(' ', Qt::SkipEmptyParts);
    const QString what = words.takeFirst();
    if (what == "language") {
      const QString code = words.takeFirst();
      // Joined again because a language name may have several words.
      r.languages.insert(code, words.join(' '));
    } else if (what == "program") {
      current = &r.programs[words.first()];
    } else if (what == "alias") {
      current->aliases.insert(words.at(0), words.at(1));
    } else if (what == "models") {
      current->models << words;
    } else if (what == "option") {
      // insert takes its value by reference, so it sees words after takeFirst has removed the
      // name: the kind first, then any choices.
      current->options.insert(words.takeFirst(), words);
    } else if (what == "aligned") {
      for (const QString& w : words) current->aligned.insert(w);
    } else {
      ADD_FAILURE() << "unknown rule line: " << line.toStdString();
    }
  }
  return r;
}

// The words the recognizer receives from one line of the script.
QStringList shWords(const QString& line) {
  QStringList words;
  QString word;
  // Kept apart from the text of the word so that an empty quoted argument, '', still counts as a
  // word.
  bool inWord = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (c == ' ') {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else if (c == '\'') {
      // Between single quotes sh treats no character specially, so the text is copied whole up to
      // the next quote. An apostrophe is written by leaving the quotes: 'it'\''s' gives it, then
      // ', then s, joined into the one word it's.
      const qsizetype close = line.indexOf('\'', i + 1);
      word += line.mid(i + 1, close - i - 1);
      i = close;
      inWord = true;
    } else if (c == '\\') {
      word += line.at(++i);
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

// Splits a batch file line into the recognizer's arguments. Blanks separate words only outside
// quotes, and the quotes themselves are dropped: "a ""b"" 5%%" becomes the single word a "b" 5%.
QStringList cmdWords(const QString& line) {
  QStringList words;
  QString word;
  bool inWord = false, inQuotes = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    // Looked at before the quotes, because a batch file halves a doubled per cent sign inside
    // quotes as well as outside.
    if (c == '%' && i + 1 < line.size() && line.at(i + 1) == '%') {
      word += '%';
      ++i;
      inWord = true;
    } else if (c == '"') {
      // A doubled quote is a literal one only while quotes are open, and it leaves them open.
      // Outside, the same two characters open and close an empty argument, which inWord keeps.
      if (inQuotes && i + 1 < line.size() && line.at(i + 1) == '"') {
        word += '"';
        ++i;
      } else {
        inQuotes = !inQuotes;
      }
      inWord = true;
    } else if (c == ' ' && !inQuotes) {
      if (inWord) words << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words << word;
  return words;
}

// What is wrong with one command line by the rules; empty when nothing.
QString breaches(const Rules& rules, const QStringList& words, const QString& language) {
  const auto program = rules.programs.constFind(words.value(0));
  if (program == rules.programs.cend()) return "unknown program " + words.value(0);
  const Program& p = *program;
  // Counts only the words that are neither options nor their values, since an option that takes a
  // value steps over it below.
  int positional = 0;
  QSet<QString> seen;
  for (qsizetype i = 1; i < words.size(); ++i) {
    const QString& w = words.at(i);
    if (!w.startsWith("--")) {
      ++positional;
      continue;
    }
    if (seen.contains(w)) return w + " given twice";
    seen.insert(w);
    const auto option = p.options.constFind(w);
    if (option == p.options.cend()) return words.first() + " has no option " + w;
    const QString kind = option->first();
    if (kind == "flag") continue;
    if (i + 1 >= words.size()) return w + " without its value";
    // Taken whatever it looks like, so a value beginning with -- is not mistaken for an option.
    const QString v = words.at(++i);
    if (kind == "int") {
      bool ok = false;
      v.toInt(&ok);
      if (!ok) return w + " takes a whole number, not " + v;
    } else if (kind == "bool") {
      if (v != "True" && v != "False") return w + " takes True or False, not " + v;
    } else if (kind == "choice") {
      // The first entry is the kind itself; the permitted values follow it.
      if (!option->mid(1).contains(v)) return w + " has no choice " + v;
    } else if (kind == "model") {
      if (!p.models.contains(v)) return words.first() + " loads no model " + v;
    } else if (kind == "language") {
      const std::optional<QString> code = rules.languageCode(p, v);
      if (!code) return words.first() + " refuses the language " + v;
      // seen holds only the options to the left of this one, so --no_align lifts the need for an
      // alignment model only when it comes before --language.
      if (!p.aligned.isEmpty() && !seen.contains("--no_align") && !p.aligned.contains(*code))
        return words.first() + " has no alignment model for " + v;
    }
  }
  if (positional != 1) return QString("%1 audio files instead of one").arg(positional);
  if (!seen.contains("--device")) return "no --device: the recognizer takes the graphics card whenever there is one";
  // The English alignment model only for English.
  if (seen.contains("--align_model")) {
    // Uses the row's language, not the words, so it also works when the line has no --language. An
    // unresolved language gives an empty optional, which differs from "en" and is reported too.
    const std::optional<QString> code = rules.languageCode(p, language);
    if (code != QString("en")) return "--align_model for " + language;
  }
  return {};
}

// Whether the rules let the recognizer run a file in this language at all.
bool rulesAccept(const Rules& rules, const QString& program, const QString& language) {
  if (isNoLanguage(language)) return true;
  const Program& p = rules.programs.value(program);
  const std::optional<QString> code = rules.languageCode(p, language);
  // A program with an empty aligned set takes every language it can resolve; one that aligns must
  // also have a model for the code.
  return code && (p.aligned.isEmpty() || p.aligned.contains(*code));
}

struct Variant {
  QString engine;
  ScriptType type;
  bool cuda;
  bool diarize;
  bool translate;
};
}  // namespace

TEST(RecognizerArguments, EveryComposedLineFollowsTheRecognizersRules) {
  const Rules rules = readRules();
  // Guards against an unread or shortened rules file, with which the comparisons below would mean
  // little.
  ASSERT_EQ(rules.languages.size(), 100);
  ASSERT_EQ(rules.programs.value("whisperx").aligned.size(), 41);

  // Every language of the selector, each as the window's rule gives it, and values typed
  // into a cell or given to velomar-cli.
  QStringList languages{"nl", "en", "ja", "yue", "Haitian Creole", "Flemish", "Mandarin", "dutch",
                        "NL",  "xx", "English ", "---"};
  ASSERT_TRUE(buildLanguageList());
  for (const QString& name : languageList())
    for (const QString& engine : {QString("Whisper"), QString("Whisperx")})
      languages << languageCode(engine, name, "nl");
  languages.removeDuplicates();

  // Two engines, three script types and three switches give 2 * 3 * 8 = 48 variants.
  QList<Variant> variants;
  for (const QString& engine : {QString("Whisper"), QString("Whisperx")})
    for (ScriptType type : {ScriptType::Cmd, ScriptType::Sh, ScriptType::Slurm})
      for (bool cuda : {false, true})
        for (bool diarize : {false, true})
          for (bool translate : {false, true}) variants.append({engine, type, cuda, diarize, translate});

  int lines = 0, refused = 0;
  for (const Variant& v : variants) {
    const QString program = v.engine.toLower();
    // The added empty name covers settings in which no model is chosen.
    for (const QString& model : recognizerEngines().first().models + QStringList{QString()}) {
      ScriptSettings s;
      s.engine = v.engine;
      s.type = v.type;
      s.cuda = v.cuda;
      s.model = model;
      s.precision = v.cuda ? "FP16" : "FP32";
      s.diarization = v.diarize && v.engine == "Whisperx";
      // The comma keeps both assignments under the one condition.
      if (s.diarization) s.minSpeakers = 1, s.maxSpeakers = 4;
      if (v.engine == "Whisperx") s.batchSize = 16;
      // Moves through the formats as checked lines accumulate, which spares another nested loop.
      s.outputFormat = kOutputFormats.at(lines % kOutputFormats.size());
      s.modelDir = "/scratch/models 100%";
      QList<ScriptRow> accepted;
      for (const QString& language : languages) {
        // The name carries a blank, both kinds of quotes, a command substitution, backticks and a
        // per cent sign, so faulty quoting for either shell changes the words read back.
        const ScriptRow row{"/rec/it's $(x) `y` \"z\" 5%.wav", language, v.translate ? "translate" : ""};
        // Each row is judged alone, so one refused language does not affect the others; the
        // accepted rows are then composed into one script.
        const Judgement j = judgeComposition(s, {row});
        EXPECT_EQ(j.refusal.isEmpty(), rulesAccept(rules, program, language))
            << program.toStdString() << " " << language.toStdString() << ": " << j.refusal.toStdString();
        if (!j.refusal.isEmpty()) {
          ++refused;
          continue;
        }
        accepted << row;
      }
      const ComposedScript c = composeScript(s, accepted);
      int row = 0;
      for (const QString& line : c.lines) {
        const QString trimmed = line.trimmed();
        // The blank after the name keeps "whisper" from matching a line that starts with
        // "whisperx".
        if (!trimmed.startsWith(program + ' ')) continue;
        const QStringList words = v.type == ScriptType::Cmd ? cmdWords(trimmed) : shWords(trimmed);
        // Command lines are paired with rows by position, so they must come in row order; this
        // check keeps the access below within the list.
        ASSERT_LT(row, accepted.size());
        const QString language = accepted.at(row++).language;
        EXPECT_EQ(breaches(rules, words, language), QString())
            << trimmed.toStdString() << " (" << language.toStdString() << ")";
        EXPECT_EQ(words.value(1), "/rec/it's $(x) `y` \"z\" 5%.wav") << trimmed.toStdString();
        ++lines;
      }
      // A row that was accepted but got no command line shows up here.
      EXPECT_EQ(row, accepted.size()) << program.toStdString() << " " << model.toStdString();
    }
  }
  // Lower bounds, so the test cannot pass by having compared next to nothing.
  EXPECT_GT(lines, 10000);
  EXPECT_GT(refused, 1000);
}

// The rules' words for what the generator knows of its own: the languages it offers
// and, for WhisperX, which of them it aligns.
TEST(RecognizerArguments, OfferedLanguagesAndAlignmentAgreeWithTheRules) {
  const Rules rules = readRules();
  ASSERT_TRUE(buildLanguageList());
  const RecognizerEngine& whisperx = *findEngine("Whisperx");
  QStringList unaligned;
  // Skips the leading "---", which stands for no language and has no code.
  for (const QString& name : languageList().mid(1)) {
    const std::optional<QString> code = recognizerLanguageCode(whisperx, name);
    ASSERT_TRUE(code) << name.toStdString();
    EXPECT_EQ(rules.languageCode(rules.programs.value("whisperx"), name), code) << name.toStdString();
    // The code must lead back to the same name, so no two offered names can share a code.
    EXPECT_EQ(languageName(*code), name);
    if (!rules.programs.value("whisperx").aligned.contains(*code)) unaligned << name;
  }
  // In the order of the list. These 21 of the 57 offered names leave 36 aligned ones, so 5 of the
  // 41 aligned codes belong to languages that are not offered.
  EXPECT_EQ(unaligned.join(", "),
            "Afrikaans, Armenian, Azerbaijani, Belarusian, Bosnian, Bulgarian, Estonian, Icelandic, Kannada, "
            "Kazakh, Lithuanian, Macedonian, Malay, Marathi, Maori, Nepali, Serbian, Swahili, Tamil, Thai, Welsh");
  QStringList aligned = whisperx.alignedLanguages;
  QStringList byRules = rules.programs.value("whisperx").aligned.values();
  // A QSet yields its values in no fixed order, so both lists are sorted before comparing.
  aligned.sort();
  byRules.sort();
  EXPECT_EQ(aligned, byRules);
}
