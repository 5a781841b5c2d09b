// SPDX-License-Identifier: GPL-3.0-or-later
// Every export read back by real readers: ffmpeg (SRT and WebVTT, every cue kept) and the
// W3C WebVTT parser (npm's webvtt-parser, installed by tools/setup.sh: no error, every
// cue kept), over the fixtures, a hostile set and a long interview; and the rules style
// held against its own rules on the demo and the interview.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "common/errors.h"
#include "import/importFormats.h"
#include "subtitleTestDocs.h"
#include "subtitles/lineFile.h"
#include "subtitles/srtWriter.h"
#include "subtitles/subtitleCheck.h"
#include "subtitles/vttWriter.h"
#include "support/testFiles.h"

namespace {
const QString kReader = QStringLiteral(TRELISSO_TEST_DATA "/../../tools/webvtt/read-vtt.js");

struct Named {
  QString name;
  std::unique_ptr<TranscriptDocument> doc;
};

// The transcripts of tests/data, the transcripts its recognizer results import to, the
// hostile set and a long interview.
std::vector<Named> transcripts(const QTemporaryDir& dir) {
  std::vector<Named> out;
  const QDir data(QStringLiteral(TRELISSO_TEST_DATA));
  for (const QString& f : data.entryList({"subtitles-*.xml", "exports-*.xml", "restructure-*.xml"}, QDir::Files)) {
    auto doc = std::make_unique<TranscriptDocument>();
    doc->load(data.filePath(f));
    out.push_back({f, std::move(doc)});
  }
  for (const QString& f : data.entryList({"import-*"}, QDir::Files)) {
    const ImportFormat* format = importFormatFor(f);
    if (!format) continue;
    auto doc = std::make_unique<TranscriptDocument>();
    ImportOptions options;
    options.fnXML = dir.filePath(f + ".xml");
    options.keepWords = true;
    try {
      format->import(*doc, data.filePath(f), options);
    } catch (const TrelissoError&) {
      continue;  // the fixtures of broken input
    }
    out.push_back({f, std::move(doc)});
  }
  out.push_back({"hostile", std::make_unique<TranscriptDocument>()});
  subtitletest::makeHostile(*out.back().doc);
  out.push_back({"interview", std::make_unique<TranscriptDocument>()});
  subtitletest::makeInterview(*out.back().doc, 400);
  return out;
}

// The time lines of an SRT or WebVTT file.
int cuesWritten(const QByteArray& bytes) {
  static const QRegularExpression timeLine(QStringLiteral("^[0-9:.,]+ --> [0-9:.,]+"), QRegularExpression::MultilineOption);
  int n = 0;
  for (auto it = timeLine.globalMatch(QString::fromUtf8(bytes)); it.hasNext(); it.next()) ++n;
  return n;
}

// The cues ffmpeg reads from a subtitle file, or -1 with its complaint in why.
int ffmpegCues(const QString& file, QString* why) {
  QProcess p;
  p.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", file, "-f", "srt", "-"});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    *why = QString::fromLocal8Bit(p.readAllStandardError());
    return -1;
  }
  *why = QString::fromLocal8Bit(p.readAllStandardError());
  return cuesWritten(p.readAllStandardOutput());
}

// What the W3C parser read of each file: its cues and errors, by file.
std::map<QString, QJsonObject> w3cRead(const QStringList& files) {
  QProcess p;
  p.start(QStringLiteral("node"), QStringList{kReader} + files);
  EXPECT_TRUE(p.waitForFinished(120000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  std::map<QString, QJsonObject> out;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (!line.isEmpty()) {
      const QJsonObject o = QJsonDocument::fromJson(line).object();
      out[o["file"].toString()] = o;
    }
  return out;
}

bool readersInstalled() {
  return !QStandardPaths::findExecutable("ffmpeg").isEmpty() && !QStandardPaths::findExecutable("node").isEmpty() &&
         QFile::exists(QFileInfo(kReader).dir().filePath("node_modules/webvtt-parser/parser.js"));
}
}  // namespace

TEST(ReadBack, FfmpegAndTheW3cParserReadEveryCueOfBothStyles) {
  ASSERT_TRUE(readersInstalled()) << "ffmpeg, node and tools/webvtt's webvtt-parser are needed: run tools/setup.sh "
                                     "(test.sh does)";
  QTemporaryDir dir;
  std::map<QString, int> written;  // file -> cues in it
  QStringList vttFiles;
  int n = 0;
  for (const Named& t : transcripts(dir))
    for (const SubtitleStyle style : {SubtitleStyle::Classic, SubtitleStyle::Rules})
      for (const bool speakers : {false, true}) {
        SubtitleOptions o;
        o.style = style;
        o.showSpeakers = speakers;
        o.wordTimes = speakers;  // WebVTT's timestamps too, once per style
        const QString base = dir.filePath(QStringLiteral("%1-%2").arg(n++).arg(t.name));
        QByteArray srt, vtt;
        try {
          srt = lineFileBytes(makeSubtitles(*t.doc, o));
          vtt = lineFileBytes(makeVtt(*t.doc, o));
        } catch (const ConversionError&) {
          continue;  // turns without times: no subtitles
        }
        // The same cues in both formats.
        EXPECT_EQ(cuesWritten(srt), cuesWritten(vtt)) << base.toStdString();
        testfiles::write(dir, QFileInfo(base).fileName() + ".srt", srt);
        testfiles::write(dir, QFileInfo(base).fileName() + ".vtt", vtt);
        written[base + ".srt"] = cuesWritten(srt);
        written[base + ".vtt"] = cuesWritten(vtt);
        vttFiles << base + ".vtt";
      }
  for (const auto& [file, cues] : written) {
    QString why;
    EXPECT_EQ(ffmpegCues(file, &why), cues) << file.toStdString() << ": " << why.toStdString();
    EXPECT_TRUE(why.isEmpty()) << file.toStdString() << ": " << why.toStdString();
  }
  const std::map<QString, QJsonObject> read = w3cRead(vttFiles);
  for (const QString& file : vttFiles) {
    const QJsonObject o = read.count(file) ? read.at(file) : QJsonObject();
    EXPECT_EQ(o["cues"].toArray().size(), written[file]) << file.toStdString();
    EXPECT_TRUE(o["errors"].toArray().isEmpty())
        << file.toStdString() << ": " << QJsonDocument(o["errors"].toArray()).toJson().toStdString();
    for (const QJsonValue cue : o["cues"].toArray())
      EXPECT_FALSE(cue["text"].toString().contains(QRegularExpression("<i>|font|\\{\\\\|<v|\\n\\n"))) << cue["text"].toString().toStdString();
  }
}

// On the demo and a long interview the rules style breaks a rule only where it cannot do
// better, and the checker says so.
TEST(ReadBack, TheRulesStyleKeepsItsRulesOnTheDemoAndALongInterview) {
  QTemporaryDir dir;
  std::vector<Named> docs;
  docs.push_back({"demo", std::make_unique<TranscriptDocument>()});
  ImportOptions options;
  options.fnXML = dir.filePath("demo.xml");
  options.useSpeakers = true;
  options.keepWords = true;
  importFormatFor("interview.json")->import(*docs.back().doc, TRELISSO_TEST_DATA "/../../data/demo/interview.json", options);
  docs.push_back({"interview", std::make_unique<TranscriptDocument>()});
  subtitletest::makeInterview(*docs.back().doc, 3000, 7);
  for (const Named& d : docs)
    for (const bool speakers : {false, true}) {
      SubtitleOptions o;
      o.style = SubtitleStyle::Rules;
      o.showSpeakers = speakers;
      for (const char* ending : {".srt", ".vtt"}) {
        const QString file = dir.filePath(d.name + ending);
        writeLines(QString(ending) == ".srt" ? makeSubtitles(*d.doc, o) : makeVtt(*d.doc, o), file);
        const std::vector<ShownCue> cues = readShownCues(file);
        ASSERT_GT(cues.size(), 10u);
        const std::vector<RuleResult> results = checkCues(cues, o.rules);
        for (const RuleResult& r : results)
          EXPECT_EQ(r.broken, r.excused) << d.name.toStdString() << ending << " speakers " << speakers << ": "
                                         << checkReport({r}).join("").toStdString();
      }
    }
}
