// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QVector>
#include <QWidget>
#include <QtGlobal>

#include "transcript/spokenWords.h"

class CorrectorSettingsPage;
class IDialogs;
class IMediaPlayer;
class PeakDecoder;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QSlider;
class QTimer;
class QToolButton;
class TranscriptSession;
class WaveformStrip;


// Listening to the current turn: the player bar under the transcription (the turn's
// start and end, where playback is, the play buttons, the speed, the position in the
// turn), the one-shot timer that stops a turn at its stop point, and the waveform strip
// above the transcription with the spoken word lit in it. Playing a turn runs from the
// player's position to the turn's end, or on to the next turn's start when turns are
// glued; stopping steps back by the back time, so the next play repeats the last words.
class ListeningPanel : public QWidget {
  Q_OBJECT
 public:
  ListeningPanel(TranscriptSession& session, IMediaPlayer& player, const CorrectorSettingsPage& settings,
                 QPlainTextEdit* memo, IDialogs& dialogs, QWidget* parent = nullptr);

  // The strip above the transcription; the window places it.
  WaveformStrip* waveform() const { return waveform_; }

  void playTurn();
  void stopPlaying();
  // Playing: stop; stopped: play the turn; a file the player could not open: nothing.
  void playOrStop();
  void replayTurn();
  void stepBack();
  void stepForward();
  // The stop timer ran out.
  void stopTimerFired();
  // Plays from fromMs to toMs (the turn's stop point when negative).
  void playStretch(qint64 fromMs, qint64 toMs = -1);

  double playbackSpeed() const { return speed_; }
  void setPlaybackSpeed(double speed);
  void stepPlaybackSpeed(int steps);
  // Sets the speed in use (kept in range) without remembering it.
  void applySpeed(double speed);
  // Where the current play stops, in ms: the turn's stop point or a chosen stretch's end.
  qint64 stopPointMs() const;
  // The word lit in the memo as the one being spoken; empty when none.
  QString spokenWord() const;

  // The turn's start and end as the bar shows them; none without a turn.
  void showTurnTimes(qint64 startMs, qint64 endMs);
  void clearTurnTimes();
  // The current turn's times changed: the strip shows its new bounds.
  void showMovedBounds() { followPosition(); }
  // A new turn is shown: the buttons ready and the player at its start, stopped.
  void cueTurn();
  // The buttons' look before any recording.
  void resetButtons();
  // A recording was handed to the player: nothing of the previous one plays on.
  void takeRecording(const QString& path);
  // The player failed: a turn playing stops.
  void stopOnError();
  // A recording is open: the bar can be used.
  void enableBar();

 signals:
  void playingChanged(bool playing);
  // A line for the expert log.
  void logLine(const QString& line);

 private:
  static void setButtonLook(QToolButton* button, const QString& look);
  void buildBar();
  void buildWaveform();
  // Position label, slider, waveform and spoken word follow the player.
  void followPosition();
  // Arms the stop timer for what is left to the stop point at the current speed.
  void armStopTimer(qint64 fromMs);
  void sliderMoved();
  // The picture of the recording at path: a WAV's own samples, or its peak track from
  // the cache, decoded in the background when there is none yet.
  void showWaveformOf(const QString& path);
  void followTurnPicture(qint64 ms, bool playing);
  // Runs a handler of a button, timer or strip; an error is shown, never thrown on.
  void guarded(void (ListeningPanel::*handler)());

  IDialogs& dialogs_;

  TranscriptSession& session_;
  IMediaPlayer& player_;
  const CorrectorSettingsPage& settings_;
  QPlainTextEdit* memo_;
  QTimer* stopTimer_;
  QTimer* positionTimer_;
  QWidget* paAudio = nullptr;
  QSlider* tbSoundPosition = nullptr;
  QLabel* laStarttijd = nullptr;
  QLabel* laEndtijd = nullptr;
  QLabel* laPositie = nullptr;
  QToolButton* btFB = nullptr;
  QToolButton* btReplay = nullptr;
  QToolButton* btPlayStop = nullptr;
  QToolButton* btFF = nullptr;
  QComboBox* pbSpeed = nullptr;
  WaveformStrip* waveform_ = nullptr;
  PeakDecoder* peakDecoder_ = nullptr;
  QString waveformFile_;
  QVector<WordSpan> spokenSpans_;
  int spokenTurn_ = -1;
  qint64 spokenStart_ = -1;
  qint64 spokenEnd_ = -1;
  int spokenLit_ = -2;
  double speed_ = 1.0;
  qint64 stretchEndMs_ = -1;  // end of the stretch playing, else -1
  qint64 stretchAsked_ = -1;  // the end for the next playTurn, else -1
  qint64 playFromMs_ = -1;    // where the current play started
};
