// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/whisperLanguages.h"

#include "generator/recognizerEngines.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
using Code = std::pair<const char*, const char*>;
// Each engine takes the first few by code (RecognizerEngine::languagesByCode).
constexpr std::array<Code, 10> kCodes = {{{"Dutch", "nl"},
                                          {"English", "en"},
                                          {"French", "fr"},
                                          {"German", "de"},
                                          {"Italian", "it"},
                                          {"Portuguese", "pt"},
                                          {"Spanish", "es"},
                                          {"Japanese", "ja"},
                                          {"Ukrainian", "uk"},
                                          {"Chinese", "zh"}}};
// The languages of both recognizers' --language (their LANGUAGES table): code and name.
constexpr std::array<Code, 100> kRecognizerLanguages = {{
    {"en", "english"},   {"zh", "chinese"},    {"de", "german"},       {"es", "spanish"},
    {"ru", "russian"},   {"ko", "korean"},     {"fr", "french"},       {"ja", "japanese"},
    {"pt", "portuguese"}, {"tr", "turkish"},   {"pl", "polish"},       {"ca", "catalan"},
    {"nl", "dutch"},     {"ar", "arabic"},     {"sv", "swedish"},      {"it", "italian"},
    {"id", "indonesian"}, {"hi", "hindi"},     {"fi", "finnish"},      {"vi", "vietnamese"},
    {"he", "hebrew"},    {"uk", "ukrainian"},  {"el", "greek"},        {"ms", "malay"},
    {"cs", "czech"},     {"ro", "romanian"},   {"da", "danish"},       {"hu", "hungarian"},
    {"ta", "tamil"},     {"no", "norwegian"},  {"th", "thai"},         {"ur", "urdu"},
    {"hr", "croatian"},  {"bg", "bulgarian"},  {"lt", "lithuanian"},   {"la", "latin"},
    {"mi", "maori"},     {"ml", "malayalam"},  {"cy", "welsh"},        {"sk", "slovak"},
    {"te", "telugu"},    {"fa", "persian"},    {"lv", "latvian"},      {"bn", "bengali"},
    {"sr", "serbian"},   {"az", "azerbaijani"}, {"sl", "slovenian"},   {"kn", "kannada"},
    {"et", "estonian"},  {"mk", "macedonian"}, {"br", "breton"},       {"eu", "basque"},
    {"is", "icelandic"}, {"hy", "armenian"},   {"ne", "nepali"},       {"mn", "mongolian"},
    {"bs", "bosnian"},   {"kk", "kazakh"},     {"sq", "albanian"},     {"sw", "swahili"},
    {"gl", "galician"},  {"mr", "marathi"},    {"pa", "punjabi"},      {"si", "sinhala"},
    {"km", "khmer"},     {"sn", "shona"},      {"yo", "yoruba"},       {"so", "somali"},
    {"af", "afrikaans"}, {"oc", "occitan"},    {"ka", "georgian"},     {"be", "belarusian"},
    {"tg", "tajik"},     {"sd", "sindhi"},     {"gu", "gujarati"},     {"am", "amharic"},
    {"yi", "yiddish"},   {"lo", "lao"},        {"uz", "uzbek"},        {"fo", "faroese"},
    {"ht", "haitian creole"}, {"ps", "pashto"}, {"tk", "turkmen"},     {"nn", "nynorsk"},
    {"mt", "maltese"},   {"sa", "sanskrit"},   {"lb", "luxembourgish"}, {"my", "myanmar"},
    {"bo", "tibetan"},   {"tl", "tagalog"},    {"mg", "malagasy"},     {"as", "assamese"},
    {"tt", "tatar"},     {"haw", "hawaiian"},  {"ln", "lingala"},      {"ha", "hausa"},
    {"ba", "bashkir"},   {"jw", "javanese"},   {"su", "sundanese"},    {"yue", "cantonese"},
}};

// As Python's str.title(): a capital after every character that is not a letter.
QString titleCase(const QString& name) {
  // Works on a copy, so the caller's string stays as it was.
  QString s = name;
  // Starts as true so that the very first letter gets its capital. For "haitian creole" the H is
  // raised and clears the flag, the space sets it again, and the C is raised in turn: "Haitian
  // Creole".
  bool start = true;
  for (QChar& c : s) {
    if (c.isLetter()) {
      // Letters inside a word are lowered, not merely left alone, so "NL" would come out as "Nl".
      c = start ? c.toUpper() : c.toLower();
      start = false;
    } else {
      start = true;
    }
  }
  return s;
}

// Looks a display name up in the first `among` rows of kCodes, with exact case. The order of those
// rows therefore matters: with `among` at 7, "Spanish" in the seventh row gives "es", while
// "Japanese" in the eighth gives null. Moving or inserting a row changes which languages an engine
// gets by code. `among` must not exceed the size of the table, since the loop does not check it.
const char* codeOf(const QString& language, std::size_t among) {
  for (std::size_t i = 0; i < among; ++i)
    if (language == QLatin1String(kCodes[i].first)) return kCodes[i].second;
  return nullptr;
}
}  // namespace

// "Bosnian" is what the recognizer accepts; a misspelt name would make its run fail.
const QStringList& languageList() {
  // Made once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference. Apart from "---", each entry must equal the title-cased name of a row in
  // kRecognizerLanguages, or recognizerLanguageCode finds no row for it.
  static const QStringList list{
      "---",        "Afrikaans", "Arabic",    "Armenian",  "Azerbaijani", "Belarusian", "Bosnian",
      "Bulgarian",  "Catalan",   "Chinese",   "Croatian",  "Czech",       "Danish",     "Dutch",
      "English",    "Estonian",  "Finnish",   "French",    "Galician",    "German",     "Greek",
      "Hebrew",     "Hindi",     "Hungarian", "Icelandic", "Indonesian",  "Italian",    "Japanese",
      "Kannada",    "Kazakh",    "Korean",    "Latvian",   "Lithuanian",  "Macedonian", "Malay",
      "Marathi",    "Maori",     "Nepali",    "Norwegian", "Persian",     "Polish",     "Portuguese",
      "Romanian",   "Russian",   "Serbian",   "Slovak",    "Slovenian",   "Spanish",    "Swahili",
      "Swedish",    "Tagalog",   "Tamil",     "Thai",      "Turkish",     "Ukrainian",  "Urdu",
      "Vietnamese", "Welsh"};
  return list;
}

// Nothing is rebuilt here: the first call to languageList() makes the list, and later calls only
// look at it.
bool buildLanguageList() {
  return !languageList().isEmpty();
}

QString languageCode(const QString& engine, const QString& language, const QString& shownNow) {
  const RecognizerEngine* e = findEngine(engine);
  if (!e) return shownNow;
  // An engine that takes the language names of the table too gets the code all the same:
  // keeping the value shown before would recognize the files in the previous language.
  const char* code = codeOf(language, std::min(kCodes.size(), std::size_t(e->languagesByCode)));
  // A language outside the engine's rows keeps its name. With languagesByCode at 7, "Dutch"
  // becomes "nl" but "Japanese" stays "Japanese". "---" has no row either, so it passes through
  // unchanged.
  return code ? QString::fromLatin1(code) : language;
}

// Tries the shared table first and the engine's own aliases after it, so an alias cannot override
// a code or name the table already holds. Comparisons respect case: "ht" and "Haitian Creole" both
// give "ht", but "haitian creole" matches no row.
std::optional<QString> recognizerLanguageCode(const RecognizerEngine& engine, const QString& value) {
  for (const Code& c : kRecognizerLanguages) {
    if (value == QLatin1String(c.first)) return QString::fromLatin1(c.first);
    if (value == titleCase(QLatin1String(c.second))) return QString::fromLatin1(c.first);
  }
  // Aliases are matched in title case only, and the code paired with one is returned as it stands,
  // without a check against the table.
  for (const auto& [alias, code] : engine.languageAliases)
    if (value == titleCase(alias)) return code;
  return std::nullopt;
}

// The way back from recognizerLanguageCode for codes in the table: "nl" gives "Dutch", which that
// function turns into "nl" again. Engine aliases are not consulted.
QString languageName(const QString& code) {
  for (const Code& c : kRecognizerLanguages)
    if (code == QLatin1String(c.first)) return titleCase(QLatin1String(c.second));
  // A value that is already a name, such as "Dutch", also ends here and comes back unchanged.
  return code;
}

bool isNoLanguage(const QString& value) {
  // A null string counts as empty too. The dashes must stay the same as the first entry of
  // languageList().
  return value.isEmpty() || value == QLatin1String("---");
}
