// SPDX-License-Identifier: GPL-3.0-or-later
// Writes large, deterministic recognizer results in the layouts the recognizers write,
// for the import benchmark:
//   make-large-input-import DIR [WORDS] [CTM_LINES]
// DIR/large.json       WhisperX result (compact, non-ASCII escaped, speaker members,
//                      segments with their words and word_segments), WORDS words (100,000,
//                      about 10 hours); one word in fifty is a number left unaligned
// DIR/large.srt        Whisper SRT, WORDS cues of 3 to 14 words, some over two lines
// DIR/large.word.srt   word-level SRT, WORDS one-word cues
// DIR/large.ctm        CTM with a speaker column, CTM_LINES lines (1,000,000)
// DIR/large-<shape>.json  the other recognizers' JSON of WORDS words, as each writes it:
//                      whisper (openai-whisper with word timestamps), whisper-segments
//                      (without), faster (faster-whisper diarized, "words": null),
//                      timestamped (whisper-timestamped), cpp (whisper.cpp -oj),
//                      whisperx-noalign (WhisperX --no_align)
// DIR/large.vtt        Whisper WebVTT, the cues of large.srt
// DIR/large.tsv        Whisper TSV, the same cues
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
const char* const kWoorden[] = {"ja",   "nee",   "dat",   "was",    "toen", "in",  "de",         "oorlog",
                                "mijn", "vader", "werkte", "bij",   "de",   "spoorwegen", "café", "één",
                                "weet", "u",     "nog",   "hoe",    "het",  "begon,", "ruïne.", "zo?"};
constexpr int kAantalWoorden = sizeof kWoorden / sizeof *kWoorden;

// Seconds as Python writes a float rounded to three decimals: 12.5, 0.052, 3.0.
std::string seconden(long ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld.%03ld", ms / 1000, ms % 1000);
  std::string s = buf;
  while (s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

// Python's json.dump escapes every non-ASCII character.
std::string jsonTekst(const std::string& utf8) {
  std::string uit;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      uit += char(c);
      continue;
    }
    const unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);  // two-byte letters only
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", cp);
    uit += buf;
  }
  return uit;
}

std::string tijdcode(long ms) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld,%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return buf;
}

struct Woord {
  std::string tekst;
  long start, eind;  // -1: not aligned
  int score;         // per mille
};

std::FILE* open(const std::string& pad) {
  std::FILE* f = std::fopen(pad.c_str(), "wb");
  if (!f) {
    std::perror(pad.c_str());
    std::exit(1);
  }
  return f;
}

void schrijfJson(const std::string& pad, long aantal, std::mt19937& rng) {
  // Segments of 5 to 24 words; the speaker changes every few segments.
  std::FILE* f = open(pad);
  std::string woordSegmenten;
  long t = 500;
  int spreker = 0;
  std::fputs("{\"segments\": [", f);
  for (long n = 0; n < aantal;) {
    const long lengte = std::min<long>(aantal - n, 5 + long(rng() % 20));
    if (rng() % 3 == 0) spreker = 1 - spreker;
    std::vector<Woord> woorden;
    for (long i = 0; i < lengte; ++i, ++n) {
      const long dur = 120 + long(rng() % 300);
      if (n % 50 == 49)
        woorden.push_back({std::to_string(1900 + rng() % 120), -1, -1, 0});
      else
        woorden.push_back({kWoorden[rng() % kAantalWoorden], t, t + dur, 500 + int(rng() % 500)});
      t += dur + 40;
    }
    t += 600;
    std::string tekst, items;
    for (const Woord& w : woorden) {
      tekst += " " + w.tekst;
      std::string item = "{\"word\": \"" + jsonTekst(w.tekst) + "\"";
      if (w.start >= 0)
        item += ", \"start\": " + seconden(w.start) + ", \"end\": " + seconden(w.eind) + ", \"score\": " +
                seconden(w.score);
      item += ", \"speaker\": \"SPEAKER_0" + std::to_string(spreker) + "\"}";
      items += (items.empty() ? "" : ", ") + item;
      woordSegmenten += (woordSegmenten.empty() ? "" : ", ") + item;
    }
    long begin = -1, einde = -1;  // the segment's times are those of its aligned words
    for (const Woord& w : woorden)
      if (w.start >= 0) {
        if (begin < 0) begin = w.start;
        einde = w.eind;
      }
    if (begin < 0) begin = einde = t;
    std::fprintf(f, "%s{\"start\": %s, \"end\": %s, \"text\": \"%s\", \"words\": [%s], \"speaker\": \"SPEAKER_0%d\"}",
                 n == lengte ? "" : ", ", seconden(begin).c_str(), seconden(einde).c_str(),
                 jsonTekst(tekst).c_str(), items.c_str(), spreker);
  }
  std::fprintf(f, "], \"word_segments\": [%s]}", woordSegmenten.c_str());
  std::fclose(f);
}

enum class Vorm { Srt, Vtt, Tsv };

// Whisper's WebVTT time: hours only from the first hour on, "." before the ms.
std::string vttTijd(long ms) {
  std::string t = tijdcode(ms);
  t[8] = '.';
  return ms < 3600000 ? t.substr(3) : t;
}

// cues of minWoorden to maxWoorden words; one word a cue makes word-level SRT.
void schrijfSrt(const std::string& pad, long cues, long minWoorden, long maxWoorden, std::mt19937& rng,
                Vorm vorm = Vorm::Srt) {
  std::FILE* f = open(pad);
  if (vorm == Vorm::Vtt) std::fputs("WEBVTT\n\n", f);
  if (vorm == Vorm::Tsv) std::fputs("start\tend\ttext\n", f);
  long t = 0;
  for (long i = 1; i <= cues; ++i) {
    const long lengte = minWoorden + long(rng() % unsigned(maxWoorden - minWoorden + 1));
    std::string tekst;
    for (long w = 0; w < lengte; ++w) {
      // Whisper breaks long cues over two lines
      if (w > 0) tekst += (w == 8 && vorm != Vorm::Tsv ? '\n' : ' ');
      tekst += kWoorden[rng() % kAantalWoorden];
    }
    const long dur = 120 * lengte + long(rng() % 300);
    if (vorm == Vorm::Srt)
      std::fprintf(f, "%ld\n%s --> %s\n%s\n\n", i, tijdcode(t).c_str(), tijdcode(t + dur).c_str(), tekst.c_str());
    else if (vorm == Vorm::Vtt)
      std::fprintf(f, "%s --> %s\n%s\n\n", vttTijd(t).c_str(), vttTijd(t + dur).c_str(), tekst.c_str());
    else
      std::fprintf(f, "%ld\t%ld\t%s\n", t, t + dur, tekst.c_str());
    t += dur + 40;
  }
  std::fclose(f);
}

enum class JsonVorm { Whisper, WhisperSegments, Faster, Timestamped, Cpp, WhisperXNoAlign };

// A recognizer's JSON of `aantal` words in segments of 5 to 24, as Python's json.dump
// writes it (", " and ": ", non-ASCII escaped; whisper.cpp writes UTF-8 with tabs).
void schrijfWhisperJson(const std::string& pad, long aantal, std::mt19937& rng, JsonVorm vorm) {
  std::FILE* f = open(pad);
  const bool cpp = vorm == JsonVorm::Cpp;
  std::fputs(cpp ? "{\n\t\"systeminfo\": \"AVX = 1\",\n\t\"result\": {\"language\": \"nl\"},\n\t\"transcription\": [\n"
                 : "{\"text\": \"\", \"segments\": [",
             f);
  long t = 500;
  int spreker = 0;
  for (long n = 0, id = 0; n < aantal; ++id) {
    const long lengte = std::min<long>(aantal - n, 5 + long(rng() % 20));
    if (rng() % 3 == 0) spreker = 1 - spreker;
    std::string tekst, woorden;
    const long begin = t;
    for (long i = 0; i < lengte; ++i, ++n) {
      const long dur = 120 + long(rng() % 300);
      const std::string w = kWoorden[rng() % kAantalWoorden];
      tekst += " " + w;
      const std::string kans = "0." + std::to_string(100000 + rng() % 899999);
      if (vorm == JsonVorm::Whisper)
        woorden += (i ? ", " : "") + std::string("{\"word\": \" ") + jsonTekst(w) + "\", \"start\": " + seconden(t) +
                   ", \"end\": " + seconden(t + dur) + ", \"probability\": " + kans + "}";
      else if (vorm == JsonVorm::Timestamped)
        woorden += (i ? ", " : "") + std::string("{\"text\": \"") + jsonTekst(w) + "\", \"start\": " + seconden(t) +
                   ", \"end\": " + seconden(t + dur) + ", \"confidence\": " + kans.substr(0, 5) + "}";
      t += dur + 40;
    }
    const long einde = t - 40;
    t += 600;
    if (cpp) {
      std::fprintf(f, "%s\t\t{\n\t\t\t\"timestamps\": {\"from\": \"%s\", \"to\": \"%s\"},\n\t\t\t\"offsets\": "
                      "{\"from\": %ld, \"to\": %ld},\n\t\t\t\"text\": \"%s\"\n\t\t}",
                   id ? ",\n" : "", tijdcode(begin).c_str(), tijdcode(einde).c_str(), begin, einde, tekst.c_str());
      continue;
    }
    std::string seg = (id ? ", " : "") + std::string("{");
    if (vorm != JsonVorm::WhisperXNoAlign) {
      seg += "\"id\": " + std::to_string(id) + ", \"seek\": " + std::to_string(begin / 30000 * 3000) +
             ", \"start\": " + seconden(begin) + ", \"end\": " + seconden(einde) + ", \"text\": \"" +
             jsonTekst(tekst) + "\", \"tokens\": [";
      for (long i = 0; i < lengte + 2; ++i) seg += (i ? ", " : "") + std::to_string(50364 + rng() % 1000);
      seg += "], \"temperature\": 0.0, \"avg_logprob\": -0.2531, \"compression_ratio\": 1.4567, "
             "\"no_speech_prob\": 0.0123";
      if (vorm == JsonVorm::Whisper || vorm == JsonVorm::Timestamped) seg += ", \"words\": [" + woorden + "]";
      if (vorm == JsonVorm::Faster)
        seg += ", \"words\": null, \"speaker\": \"SPEAKER_0" + std::to_string(spreker) + "\"";
    } else {
      seg += "\"text\": \"" + jsonTekst(tekst) + "\", \"start\": " + seconden(begin) + ", \"end\": " + seconden(einde);
    }
    std::fputs((seg + "}").c_str(), f);
  }
  std::fputs(cpp ? "\n\t]\n}\n" : "], \"language\": \"nl\"}", f);
  std::fclose(f);
}

void schrijfCtm(const std::string& pad, long regels, std::mt19937& rng) {
  std::FILE* f = open(pad);
  long t = 0;
  int spreker = 1;
  long run = 0;
  for (long i = 0; i < regels; ++i) {
    if (run-- <= 0) {
      spreker = 3 - spreker;
      run = 5 + long(rng() % 60);
    }
    const long dur = 120 + long(rng() % 300);
    std::fprintf(f, "large 1 %s %s %s 0.%02u spk%d\n", seconden(t).c_str(), seconden(dur).c_str(),
                 kWoorden[rng() % kAantalWoorden], 10 + unsigned(rng() % 90), spreker);
    t += dur + 40;
  }
  std::fclose(f);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s DIR [WORDS] [CTM_LINES]\n", argv[0]);
    return 1;
  }
  const std::string dir = argv[1];
  const long woorden = argc > 2 ? std::atol(argv[2]) : 100000;
  const long ctmRegels = argc > 3 ? std::atol(argv[3]) : 1000000;
  std::mt19937 rng(31337);
  schrijfJson(dir + "/large.json", woorden, rng);
  schrijfSrt(dir + "/large.srt", woorden, 3, 14, rng);
  schrijfSrt(dir + "/large.word.srt", woorden, 1, 1, rng);
  schrijfCtm(dir + "/large.ctm", ctmRegels, rng);
  const struct {
    const char* naam;
    JsonVorm vorm;
  } vormen[] = {{"whisper", JsonVorm::Whisper}, {"whisper-segments", JsonVorm::WhisperSegments},
                {"faster", JsonVorm::Faster},   {"timestamped", JsonVorm::Timestamped},
                {"cpp", JsonVorm::Cpp},         {"whisperx-noalign", JsonVorm::WhisperXNoAlign}};
  for (const auto& v : vormen) schrijfWhisperJson(dir + "/large-" + v.naam + ".json", woorden, rng, v.vorm);
  schrijfSrt(dir + "/large.vtt", woorden / 8, 3, 14, rng, Vorm::Vtt);
  schrijfSrt(dir + "/large.tsv", woorden / 8, 3, 14, rng, Vorm::Tsv);
  return 0;
}
