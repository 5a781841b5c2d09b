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
const char* codeOf(const QString& language, std::size_t among) {
  for (std::size_t i = 0; i < among; ++i)
    if (language == QLatin1String(kCodes[i].first)) return kCodes[i].second;
  return nullptr;
}
}  // namespace

// "Bosnian" is what the recognizer accepts; a misspelt name would make its run fail.
const QStringList& languageList() {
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

bool buildLanguageList() {
  return !languageList().isEmpty();
}

QString languageCode(const QString& engine, const QString& language, const QString& shownNow) {
  const RecognizerEngine* e = findEngine(engine);
  if (!e) return shownNow;
  // An engine that takes the language names of the table too gets the code all the same:
  // keeping the value shown before would recognize the files in the previous language.
  const char* code = codeOf(language, std::min(kCodes.size(), std::size_t(e->languagesByCode)));
  return code ? QString::fromLatin1(code) : language;
}
