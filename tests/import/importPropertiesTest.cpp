// SPDX-License-Identifier: GPL-3.0-or-later
// Properties every import keeps, over random recognizer results of every format and
// shape: each letter and digit of the recognized text reaches the transcript, in order;
// a turn never ends before it starts and never starts before the turn before it.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <random>

#include "import/importFormats.h"
#include "import/importers.h"
#include "importTestHelpers.h"
#include "transcript/timeCode.h"

namespace {
// Builds random segments of timed words, writes them as a file in one of ten shapes, imports that
// file with random options and compares the saved turns with the segments. maakSegmenten supplies
// the words and times, schrijf turns them into JSON, subtitles, TSV or CTM, and lettersEnCijfers
// reduces both sides to what must survive. One random generator runs through all of it, so each
// case depends on the draws made before it.
struct Woord {
  QString tekst;
  qint64 start;
  qint64 eind;
};

// Needs at least one word, since start and eind read the first and the last; maakSegmenten draws
// one to nine.
struct Segment {
  std::vector<Woord> woorden;
  QString spreker;
  qint64 start() const { return woorden.front().start; }
  qint64 eind() const { return woorden.back().eind; }
  QString tekst() const {
    QStringList t;
    for (const Woord& w : woorden) t << w.tekst;
    return t.join(' ');
  }
};

// Words as recognizers write them: accents, other scripts, digits, punctuation, and
// the characters subtitle markup reserves.
const char* const kWoorden[] = {"goedemiddag,", "café", "Ruïne.", "1987", "één", "Straße", "東京", "naïve?",
                                "A&B", "x<y", "e.g.", "'t", "\"quoted\"", "3.5%", "Ελλάδα", "ok"};

std::vector<Segment> maakSegmenten(std::mt19937& rng) {
  std::vector<Segment> uit;
  // The clock runs on through all segments, so no word starts before the previous one ends. From
  // 1000, a gap of 400 and a length of 900 give 1400-2300. Starts up to 4000000 ms let some files
  // pass the hour, where cue times change form.
  qint64 t = std::uniform_int_distribution<qint64>(0, 4000000)(rng);
  const int aantal = std::uniform_int_distribution<int>(1, 12)(rng);
  for (int s = 0; s < aantal; ++s) {
    Segment seg;
    // Three labels drawn per segment, so neighbouring segments may well have the same speaker.
    seg.spreker = QStringLiteral("SPEAKER_0%1").arg(std::uniform_int_distribution<int>(0, 2)(rng));
    const int woorden = std::uniform_int_distribution<int>(1, 9)(rng);
    for (int w = 0; w < woorden; ++w) {
      t += std::uniform_int_distribution<qint64>(0, 400)(rng);
      const qint64 eind = t + std::uniform_int_distribution<qint64>(1, 900)(rng);
      seg.woorden.push_back({QString::fromUtf8(kWoorden[rng() % std::size(kWoorden)]), t, eind});
      t = eind;
    }
    uit.push_back(std::move(seg));
  }
  return uit;
}

QString seconden(qint64 ms) { return QString::number(double(ms) / 1000.0, 'f', 3); }

QString cueTijd(qint64 ms, QChar punt, bool urenAltijd) {
  const QString code = msToTimeCode(ms);  // hh:nn:ss,zzz
  // Without hours the first three characters, "hh:", are dropped. The mark before the milliseconds
  // is always fourth from the end: 75250 ms becomes 01:15.250 for VTT and 00:01:15,250 for SRT.
  QString uit = urenAltijd || ms >= 3600000 ? code : code.mid(3);
  uit[uit.size() - 4] = punt;
  return uit;
}

// Subtitle text as a writer escapes it, some of it in italics.
QString subtitelTekst(const QString& t, bool cursief) {
  QString e = t;
  // The ampersand has to go first, or the one in &lt; would be escaped again. An entity or tag the
  // import leaves in place adds letters such as "amp" or "i" and so fails the comparison.
  e.replace('&', "&amp;").replace('<', "&lt;");
  return cursief ? "<i>" + e + "</i>" : e;
}

// Recognizers name the same members differently, so the names are parameters. Times are seconds
// here, while the words hold milliseconds.
QJsonObject woordObject(const Woord& w, const char* tekstLid, const char* scoreLid) {
  return QJsonObject{{tekstLid, w.tekst}, {"start", double(w.start) / 1000.0}, {"end", double(w.eind) / 1000.0},
                     {scoreLid, 0.5}};
}

enum class Vorm { WhisperX, WhisperWords, WhisperSegments, Timestamped, FasterSpeakers, WhisperCpp, Srt, Vtt, Tsv, Ctm };

struct Bestand {
  const char* naam;
  QByteArray inhoud;
};

// Each segment is added to the JSON list or to the running text, and the second switch wraps
// whichever one the shape uses. The generator is needed for layout choices: italics, line breaks
// and missing confidences.
Bestand schrijf(Vorm vorm, const std::vector<Segment>& segmenten, std::mt19937& rng) {
  QJsonArray lijst;
  QJsonArray woordSegmenten;
  QByteArray tekst;
  int nr = 0;
  for (const Segment& s : segmenten) {
    QJsonObject seg{{"start", double(s.start()) / 1000.0}, {"end", double(s.eind()) / 1000.0}, {"text", " " + s.tekst()}};
    QJsonArray woorden;
    switch (vorm) {
      case Vorm::WhisperX:
        for (const Woord& w : s.woorden) {
          woorden.append(woordObject(w, "word", "score"));
          // This shape holds each word twice, inside its segment and in the flat list, and the
          // import must not take both.
          woordSegmenten.append(woordObject(w, "word", "score"));
        }
        seg["words"] = woorden;
        seg["speaker"] = s.spreker;
        break;
      case Vorm::WhisperWords:
      case Vorm::Timestamped:
        for (const Woord& w : s.woorden)
          woorden.append(vorm == Vorm::Timestamped ? woordObject(w, "text", "confidence")
                                                   : woordObject(w, "word", "probability"));
        seg["words"] = woorden;
        seg["tokens"] = QJsonArray{1, 2};
        break;
      case Vorm::WhisperSegments:
        seg["tokens"] = QJsonArray{1, 2};
        break;
      case Vorm::FasterSpeakers:
        seg["tokens"] = QJsonArray{1, 2};
        // A null list stands for no word times, so the words have to come from the segment's text.
        seg["words"] = QJsonValue::Null;
        seg["speaker"] = s.spreker;
        break;
      case Vorm::WhisperCpp:
        // Replaces the whole object, because this shape gives its times as whole milliseconds
        // under offsets.
        seg = QJsonObject{{"offsets", QJsonObject{{"from", s.start()}, {"to", s.eind()}}}, {"text", " " + s.tekst()}};
        break;
      case Vorm::Srt:
      case Vorm::Vtt: {
        const bool srt = vorm == Vorm::Srt;
        if (srt) tekst += QByteArray::number(++nr) + "\r\n";
        tekst += (cueTijd(s.start(), srt ? ',' : '.', srt) + " --> " + cueTijd(s.eind(), srt ? ',' : '.', srt))
                     .toUtf8() + "\r\n";
        // The cue's words on one or two lines, sometimes a blank line between.
        const size_t helft = s.woorden.size() / 2;
        for (size_t i = 0; i < s.woorden.size(); ++i) {
          // Five words split as two and three; a single word has half 0 and stays on one line. A
          // blank line inside a cue is written for SRT alone, since in VTT it would end the cue.
          if (i == helft && i > 0) tekst += (srt && rng() % 2 ? "\r\n\r\n" : "\r\n");
          else if (i > 0) tekst += ' ';
          tekst += subtitelTekst(s.woorden[i].tekst, rng() % 3 == 0).toUtf8();
        }
        tekst += "\r\n\r\n";
        break;
      }
      case Vorm::Tsv:
        tekst += QByteArray::number(s.start()) + '\t' + QByteArray::number(s.eind()) + '\t' + s.tekst().toUtf8() + '\n';
        break;
      case Vorm::Ctm:
        for (const Woord& w : s.woorden) {
          // CTM takes a duration: a word of 1400-2300 ms is written as 1.400 0.900. No speaker is
          // written, so the segment borders are lost.
          tekst += "rec A " + seconden(w.start).toUtf8() + ' ' + seconden(w.eind - w.start).toUtf8() + ' ' +
                   w.tekst.toUtf8();
          if (rng() % 2) tekst += " 0.75";
          tekst += '\n';
        }
        break;
    }
    lijst.append(seg);
  }
  switch (vorm) {
    case Vorm::Srt:
      return {"talk.srt", tekst};
    case Vorm::Vtt:
      return {"talk.vtt", "WEBVTT\r\n\r\n" + tekst};
    case Vorm::Tsv:
      return {"talk.tsv", "start\tend\ttext\n" + tekst};
    case Vorm::Ctm:
      return {"talk.ctm", tekst};
    case Vorm::WhisperCpp:
      return {"talk.json", QJsonDocument(QJsonObject{{"result", QJsonObject{{"language", "en"}}},
                                                     {"transcription", lijst}})
                               .toJson()};
    case Vorm::WhisperX:
      return {"talk.json", QJsonDocument(QJsonObject{{"segments", lijst}, {"word_segments", woordSegmenten}})
                               .toJson(QJsonDocument::Compact)};
    default:
      return {"talk.json", QJsonDocument(QJsonObject{{"segments", lijst}, {"language", "nl"}}).toJson()};
  }
}

QString lettersEnCijfers(const QString& t) {
  QString uit;
  // Blanks and punctuation are dropped because line breaks and turn borders may change them;
  // "3.5%" counts as "35".
  for (const QChar c : t)
    if (c.isLetterOrNumber()) uit += c;
  return uit;
}
}  // namespace

TEST(ImportProperties, EveryLetterAndDigitInOrderAndTimesNeverGoBack) {
  // A fixed seed makes a failure repeatable with the same standard library. An extra draw anywhere
  // changes all later cases.
  std::mt19937 rng(34);
  const Vorm vormen[] = {Vorm::WhisperX,  Vorm::WhisperWords, Vorm::WhisperSegments, Vorm::Timestamped, Vorm::FasterSpeakers,
                         Vorm::WhisperCpp, Vorm::Srt,          Vorm::Vtt,             Vorm::Tsv,         Vorm::Ctm};
  for (int ronde = 0; ronde < 40; ++ronde) {
    for (const Vorm vorm : vormen) {
      const std::vector<Segment> segmenten = maakSegmenten(rng);
      const Bestand b = schrijf(vorm, segmenten, rng);
      QString verwacht;
      for (const Segment& s : segmenten) verwacht += lettersEnCijfers(s.tekst());

      QTemporaryDir dir;
      const QString bron = testfiles::write(dir, b.naam, b.inhoud);
      ImportOptions o;
      o.charLengte = std::uniform_int_distribution<int>(20, 300)(rng);
      o.verruim = rng() % 2;
      o.useSpeakers = rng() % 2;
      o.keepWords = rng() % 2;
      TranscriptDocument c;
      // Holds the whole input, because a random file cannot be found again from the test's source.
      const std::string wat = "round " + std::to_string(ronde) + ", " + b.naam + ", shape " +
                              std::to_string(int(vorm)) + ":\n" + b.inhoud.toStdString();
      try {
        importFormatFor(bron)->import(c, bron, o);
      } catch (const TrelissoError& e) {
        ADD_FAILURE() << e.what() << "\n" << wat;
        // A failed import leaves no turns to compare, but the other shapes and rounds still run.
        continue;
      }
      QString gekregen;
      qint64 vorigeStart = 0;
      const std::vector<TurnInhoud> turns = turnsInBestand(c.fileName());
      for (const TurnInhoud& t : turns) {
        gekregen += lettersEnCijfers(t.tekst);
        EXPECT_LE(t.start, t.eind) << wat;
        EXPECT_GE(t.start, vorigeStart) << wat;
        vorigeStart = t.start;
      }
      EXPECT_EQ(gekregen, verwacht) << wat;
      // Has to stop the test here, as front and back below need a turn. Inner borders depend on
      // the options, so just the outermost times are compared exactly.
      ASSERT_FALSE(turns.empty()) << wat;
      EXPECT_EQ(turns.front().start, segmenten.front().start()) << wat;
      EXPECT_EQ(turns.back().eind, segmenten.back().eind()) << wat;
    }
  }
}
