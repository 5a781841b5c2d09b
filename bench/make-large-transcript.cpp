// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large, deterministic transcript in the corrector's own layout:
//   make-large-transcript OUT.xml [TURNS] [WORDS_PER_TURN]
// The default, 100,000 turns of 10 words at about 4 s a turn, is some 110 hours of speech.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {
// The words go into the XML as they stand, so an added one must hold no character that needs
// escaping, such as & or <.
const char* const kWords[] = {"ja",   "nee",    "dat",       "was",   "toen",   "in",    "de",
                              "oorlog", "mijn", "vader",     "werkte", "bij",   "spoorwegen",
                              "café", "weet",  "u",         "nog",   "hoe",    "het",   "begon"};
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.xml [TURNS] [WORDS_PER_TURN]\n", argv[0]);
    return 1;
  }
  // atol gives 0 for text that is not a number: 0 turns leave an empty dialogue, 0 words leave
  // turns with an empty utterance and equal start and end.
  const long turns = argc > 2 ? std::atol(argv[2]) : 100000;
  const long perTurn = argc > 3 ? std::atol(argv[3]) : 10;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  // With a fixed seed and plain % draws, the same arguments give the same file on every platform;
  // another draw, or another order of draws, changes everything after it.
  std::mt19937 rng(12345);
  std::fputs("<?xml version=\"1.0\"?>\n<conversation>\n  <speakers>\n"
             "    <speaker id=\"SP_1\" name=\"Interviewer\" />\n    <speaker id=\"SP_2\" name=\"Verteller\" />\n"
             "  </speakers>\n  <audioFile filename=\"large.wav\" uri=\"\" sampleSize=\"16\" sampleRate=\"16000\" "
             "duration=\"0\" />\n  <dialogue language=\"nl\">\n",
             f);
  // One clock in ms runs through the whole file, so times never go back between turns.
  long t = 0;
  std::string text;
  for (long i = 1; i <= turns; ++i) {
    const long start = t;
    text.clear();
    std::string words;
    for (long w = 1; w <= perTurn; ++w) {
      const char* word = kWords[rng() % (sizeof kWords / sizeof *kWords)];
      const long dur = 200 + long(rng() % 300);
      if (!text.empty()) text += ' ';
      text += word;
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "        <word nr=\"%ld\" startMs=\"%ld\" endMs=\"%ld\" prob=\"%u\">\n"
                    "          <text>%s</text>\n        </word>\n",
                    w, t, t + dur, 50 + unsigned(rng() % 50), word);
      words += buf;
      // A pause of 60 ms follows each word, the last one too: a single word of 300 ms from 0 ends
      // at 300, its turn at 360, where the next turn starts.
      t += dur + 60;
    }
    std::fprintf(f,
                 "    <turn id=\"%04ld\" sequenceNr=\"%ld\" startTime=\"%ld\" endTime=\"%ld\" speakerId=\"%s\">\n"
                 "      <recognition id=\"%04ld\">\n        <utterance>%s</utterance>\n%s      </recognition>\n"
                 "      <transcription id=\"%04ld\">\n        <utterance>%s</utterance>\n      </transcription>\n"
                 "    </turn>\n",
                 i, i, start, t, (i % 2) ? "A" : "B", i, text.c_str(), words.c_str(), i, text.c_str());
  }
  std::fputs("  </dialogue>\n</conversation>\n", f);
  // Closing writes out what is still buffered, so a failure there must also reach the exit code.
  return std::fclose(f) == 0 ? 0 : 1;
}
