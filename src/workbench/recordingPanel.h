// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QSet>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include "transcript/wavHeader.h"

class IMediaPlayer;
class ListeningPanel;
class QLabel;
class QPlainTextEdit;

// The recording opened for playback.
struct MediaState {
  QString path;
  bool soundLoaded = false;
  bool videoLoaded = false;
  // 64 bits: WAV data lengths are unsigned 32-bit, up to 4 GB.
  qint64 numBytes = 0;
  qint64 numSamples = 0;
  qint64 numMSec = 0;
  qint32 videoWidth = 0;
  qint32 videoHeight = 0;
};

// The AV-Data tab and the recording behind it: a file opened by its extension (a WAV's
// header read and reported, other sound and video handed to the player, whose report
// follows once it has opened the file), the report once per file as it is on disk, and
// what the player says went wrong.
class RecordingPanel : public QWidget {
  Q_OBJECT
 public:
  RecordingPanel(IMediaPlayer& player, ListeningPanel& listening, QWidget* parent = nullptr);

  const MediaState& media() const { return media_; }
  bool isLoaded() const { return media_.soundLoaded || media_.videoLoaded; }
  // path is the recording from now on (shown on the tab); open() reads it.
  void setPath(const QString& path);
  // Opens the recording at path by its extension; a WAV that cannot be read throws.
  void open(const QString& path);
  void clear();

 signals:
  // A line for the footer's recording line.
  void recordingMessage(const QString& text);
  // The player opened a video of this size and length.
  void videoOpened(int width, qint64 durationMs);

 private:
  enum class Kind { None, Wav, Sound, Video };
  static Kind kindOf(const QString& path);
  void readWav(const QString& path);
  // Hands the file to the player; the report lines of kind follow when it has opened.
  void handToPlayer(const QString& path, Kind kind);
  void playerOpened();
  void playerFailed(const QString& message);
  // The report of a file, once per file as it is on disk.
  void appendReport(const QString& path, const QStringList& lines);

  IMediaPlayer& player_;
  ListeningPanel& listening_;
  QPlainTextEdit* meSoundFile;
  QLabel* laSoundfile;
  MediaState media_;
  // The header of the WAV file opened last, with its samples.
  WavHeader wavHeader_;
  QSet<QString> reported_;
  Kind pendingKind_ = Kind::None;
  QString pendingPath_;
};
