// Writes large, deterministic recognizer results in the layouts the recognizers write,
// for the import benchmark:
//   make-large-input-import DIR [WORDS] [CTM_LINES]
// DIR/large.json       WhisperX result (compact, non-ASCII escaped, speaker members,
//                      segments with their words and word_segments), WORDS words (100,000,
//                      about 10 hours); one word in fifty is a number left unaligned
// DIR/large.srt        Whisper SRT, WORDS cues of 3 to 14 words, some over two lines
// DIR/large.word.srt   word-level SRT, WORDS one-word cues
// DIR/large.ctm        CTM with a speaker column, CTM_LINES lines (1,000,000)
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

// cues of minWoorden to maxWoorden words; one word a cue makes word-level SRT.
void schrijfSrt(const std::string& pad, long cues, long minWoorden, long maxWoorden, std::mt19937& rng) {
  std::FILE* f = open(pad);
  long t = 0;
  for (long i = 1; i <= cues; ++i) {
    const long lengte = minWoorden + long(rng() % unsigned(maxWoorden - minWoorden + 1));
    std::string tekst;
    for (long w = 0; w < lengte; ++w) {
      if (w > 0) tekst += (w == 8 ? '\n' : ' ');  // Whisper breaks long cues over two lines
      tekst += kWoorden[rng() % kAantalWoorden];
    }
    const long dur = 120 * lengte + long(rng() % 300);
    std::fprintf(f, "%ld\n%s --> %s\n%s\n\n", i, tijdcode(t).c_str(), tijdcode(t + dur).c_str(), tekst.c_str());
    t += dur + 40;
  }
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
  return 0;
}
