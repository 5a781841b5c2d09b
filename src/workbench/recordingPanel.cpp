// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbench/recordingPanel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/errors.h"
#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "transcript/transcriptDocument.h"
#include "workbench/listeningPanel.h"

namespace {
// Opens a recording by its file extension and writes a text report about it. open() sorts the path
// into a kind; a WAV has its header read and reported at once, while other sound and video are
// reported when the player says it has opened them. In between, pendingKind_ and pendingPath_ hold
// what is being waited for, and playerOpened() compares them with the player's own file name.
// media_ carries the result to the rest of the program. A WAV that fails to read throws to the
// caller of open(), whereas a player failure becomes a line in the report and a signal.
constexpr qint64 unitsPerMs = 10000;  // the player counts in 100 ns

FileError readError(const QString& path, const QString& why) {
  return FileError(
      QCoreApplication::translate("RecordingPanel", "Error: Problems with file reading. %1 (%2)").arg(why, QDir::toNativeSeparators(path)));
}

// The length is passed because a four-character chunk id has no closing zero to stop at.
QString id4(const char* id) {
  return QString::fromLatin1(id, 4);
}

// One line of the report: the labels padded, so the values form a column in the
// report's fixed-width font.
QString reportLine(const QString& label, const QString& value) {
  // leftJustified pads but does not cut: "Channels:" has 9 characters and gets 7 spaces, while a
  // label over 16 would push its value out of the column.
  return label.leftJustified(16) + value;
}
QString reportLine(const QString& label, qint64 value) {
  return reportLine(label, QString::number(value));
}

// The same file unchanged is the same report: path, size and time of the last change.
QString reportKey(const QString& path) {
  // The absolute path makes a relative and a full name of one file give the same key.
  const QFileInfo info(path);
  return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
         QString::number(info.lastModified().toMSecsSinceEpoch());
}
}  // namespace

RecordingPanel::RecordingPanel(IMediaPlayer& player, ListeningPanel& listening, QWidget* parent)
    : QWidget(parent), player_(player), listening_(listening) {
  setObjectName(QStringLiteral("tiSoundData"));
  auto* column = new QVBoxLayout(this);
  meSoundFile = new QPlainTextEdit(this);
  meSoundFile->setObjectName(QStringLiteral("meSoundFile"));
  meSoundFile->setReadOnly(true);
  // Fixed width: the report's values line up under each other.
  QFont fixed(QStringLiteral("monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  meSoundFile->setFont(fixed);
  laSoundfile = new QLabel(this);
  laSoundfile->setObjectName(QStringLiteral("laSoundfile"));
  column->addWidget(meSoundFile);
  column->addWidget(laSoundfile);
  // Neither throws: they only report.
  connect(&player_, &IMediaPlayer::mediaLoaded, this, &RecordingPanel::playerOpened);
  connect(&player_, &IMediaPlayer::mediaError, this, &RecordingPanel::playerFailed);
}

RecordingPanel::Kind RecordingPanel::kindOf(const QString& path) {
  // Lower case first, so "Talk.WAV" counts as a WAV. suffix() is the part after the last dot.
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("wav")) return Kind::Wav;
  for (const char* e : {"mp3", "m4a"})
    if (ext == QLatin1String(e)) return Kind::Sound;
  for (const char* e : {"mp4", "mpg", "mpeg", "mts", "m4v", "vob"})
    if (ext == QLatin1String(e)) return Kind::Video;
  return Kind::None;
}

void RecordingPanel::setPath(const QString& path) {
  // The loaded flags keep their values here; open() sets them for the new path.
  media_.path = path;
  laSoundfile->setText(path);
}

void RecordingPanel::clear() {
  // After this isLoaded() is false. The sizes and durations stay until another recording
  // overwrites them, so check isLoaded() before using them.
  media_.path.clear();
  media_.soundLoaded = false;
  media_.videoLoaded = false;
}

void RecordingPanel::appendReport(const QString& path, const QStringList& lines) {
  // Opening the same recording again (another transcript of it, the same transcript
  // again) adds nothing new to read.
  const QString key = reportKey(path);
  if (reported_.contains(key)) return;
  reported_.insert(key);
  for (const QString& line : lines) meSoundFile->appendPlainText(line);
}

void RecordingPanel::open(const QString& path) {
  switch (kindOf(path)) {
    case Kind::Wav:
      // readWav() sets the flags itself, since they depend on whether the header can be read.
      readWav(path);
      break;
    // Sound that is not WAV plays like it; its report comes from the player.
    case Kind::Sound:
      // Set before the player has answered, so isLoaded() means the file was handed over, not that
      // playing it will work.
      media_.soundLoaded = true;
      media_.videoLoaded = false;
      handToPlayer(path, Kind::Sound);
      break;
    case Kind::Video:
      media_.videoLoaded = true;
      media_.soundLoaded = false;
      handToPlayer(path, Kind::Video);
      break;
    case Kind::None:
      media_.soundLoaded = false;
      media_.videoLoaded = false;
      emit recordingMessage(tr("No video- or sound-file loaded."));
      break;
  }
}

void RecordingPanel::readWav(const QString& path) {
  // The lines are collected here and shown after the whole header has been read, so a failing file
  // leaves no half report.
  QStringList lines;
  try {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw readError(path, file.errorString());
    try {
      wavHeader_ = readWavHeader(file);
    } catch (const TrelissoError& error) {
      // Adds the path to a header error. The failed open above is thrown outside this inner try,
      // so it isn't wrapped a second time.
      throw readError(path, error.message());
    }
    const WavFormat& format = wavHeader_.format;
    lines << tr("Number of samples read of %1: %2")
                 .arg(fileNamePart(path))
                 .arg(wavHeader_.samples.size())
          << reportLine(tr("RIFF:"), id4(format.idRIFF))
          << reportLine(tr("RIFF length:"), format.lenRIFF)
          << reportLine(tr("WAVE:"), id4(format.idWAVE))
          << reportLine(tr("FMT:"), id4(format.idFmt))
          << reportLine(tr("InfoLength:"), format.infoLength)
          << reportLine(tr("WaveType:"), format.waveType)
          << reportLine(tr("Channels:"), format.channels)
          << reportLine(tr("Sfrq:"), format.sfrq)
          << reportLine(tr("Bytes/sec:"), format.bytesPerSec)
          << reportLine(tr("Bytes/sample:"), format.bytesPerSample)
          << reportLine(tr("Bits/sample:"), format.bitsPerSample) << QString(53, QLatin1Char('-'))
          << reportLine(tr("DataHeader:"), id4(wavHeader_.data.id));
    // With 320000 data bytes, 2 bytes per sample and 16000 samples per second this gives 160000
    // samples and 10000 ms. The cast to double keeps part seconds: 24000 samples are 1500 ms, not
    // 1000.
    media_.numBytes = wavHeader_.data.lengte;
    media_.numSamples = media_.numBytes / format.bytesPerSample;
    media_.numMSec = roundHalfEven(double(media_.numSamples) / format.sfrq * 1000);
    lines << reportLine(tr("DataLength:"), tr("%1 bytes").arg(media_.numBytes))
          << reportLine(tr("DataLength:"), tr("%1 samples").arg(media_.numSamples))
          << reportLine(tr("DataLength:"), tr("%1 MSec").arg(media_.numMSec))
          << reportLine(tr("Duration file:"), msToTimeCode(media_.numMSec));
  } catch (...) {
    // Whatever was thrown, the sound counts as not loaded before the error travels on to the
    // caller.
    media_.soundLoaded = false;
    throw;
  }
  appendReport(path, lines);
  media_.soundLoaded = true;
  media_.videoLoaded = false;
  handToPlayer(path, Kind::Wav);
}

void RecordingPanel::handToPlayer(const QString& path, Kind kind) {
  // Set before the call below, so that a player signal raised during it already finds what is
  // pending.
  pendingKind_ = kind;
  pendingPath_ = path;
  listening_.takeRecording(path);
}

void RecordingPanel::playerOpened() {
  // A signal for a file other than the one handed over last, or a repeated one, is dropped here.
  if (pendingKind_ == Kind::None || player_.fileName() != pendingPath_) return;
  const Kind kind = pendingKind_;
  // Cleared so that a second mediaLoaded for this file does not report or emit again.
  pendingKind_ = Kind::None;
  // A duration of 25000000 units is 2500 ms; the division drops a part of a millisecond.
  const qint64 durationMs = player_.duration() / unitsPerMs;
  const QString head = reportLine(tr("File:"), fileNamePart(pendingPath_));
  // A WAV matches neither this test nor the video part below: readWav() has already reported it.
  if (kind == Kind::Sound)
    appendReport(pendingPath_,
                 {head, reportLine(tr("Duration audio:"), tr("%1ms").arg(durationMs))});
  if (kind != Kind::Video) return;
  const QSizeF picture = player_.videoSize();
  media_.videoWidth = int(picture.width());
  media_.videoHeight = int(picture.height());
  appendReport(pendingPath_,
               {head,
                reportLine(tr("Size video:"),
                           tr("%1*%2px").arg(media_.videoWidth).arg(media_.videoHeight)),
                reportLine(tr("Duration video:"), tr("%1ms").arg(durationMs))});
  // Sent even when appendReport() skipped a known file, because listeners need the width and
  // length at each opening.
  emit videoOpened(media_.videoWidth, durationMs);
}

void RecordingPanel::playerFailed(const QString& message) {
  // Without a file name there is no recording to blame, so the error is not shown.
  if (player_.fileName().isEmpty()) return;
  // The failed file is no longer waited for; a different pending file is left alone.
  if (player_.fileName() == pendingPath_) pendingKind_ = Kind::None;
  listening_.stopOnError();
  const QString text =
      tr("The AV-file %1 cannot be played: %2").arg(fileNamePart(player_.fileName()), message);
  // Goes past appendReport(), so a repeated failure of an unchanged file is shown again.
  meSoundFile->appendPlainText(text);
  emit recordingMessage(text);
}
