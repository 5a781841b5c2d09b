// SPDX-License-Identifier: GPL-3.0-or-later
// The AV file: opening it by its extension, the AV-Data report, the commands "Open
// Soundfile" and "Open Videofile", and the recording a transcript names.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <limits>

#include "common/errors.h"
#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "workbench/correctorWindow.h"
#include "workbench/memoTab.h"
#include "workbench/recordingPanel.h"
#include "workbench/listeningPanel.h"
#include "workbench/footer.h"
#include "workbench/correctorSettingsPage.h"
#include "workbench/turnShiftPanel.h"

void CorrectorWindow::showVideo(int breedte, qint64 duurMs) {
  memoTab_->showVideo(breedte, duurMs, videoFromMenu_);
  videoFromMenu_ = false;
}

void CorrectorWindow::miOpenSoundfileClick() {
  openMediaFromMenu(false);
}
void CorrectorWindow::miOpenVideofileClick() {
  openMediaFromMenu(true);
}

void CorrectorWindow::openMediaFromMenu(bool video) {
  // The path goes into the open transcript; without one there is nothing to play with.
  if (!hasTranscript()) return;
  const QString pad = chooseFileToOpen(video ? tr("Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)")
                                             : tr("Audio-file (*.wav *.mp3 *.m4a)"));
  if (!pad.isEmpty()) openMediaFile(pad, video);
}

void CorrectorWindow::openMediaFile(const QString& gegeven, bool video) {
  if (!hasTranscript()) return;
  // The transcript keeps where the recording is, whatever folder Trelisso was started in.
  const QString pad = QFileInfo(gegeven).absoluteFilePath();
  const QString woord = video ? tr("Videofile") : tr("Audiofile");
  // The player holds it already: nothing to load, and nothing went wrong. A file that
  // failed to open is tried again (the user may have mended it).
  if (pad == recording_->media().path && player.fileName() == pad) {
    footer_->showRecordingMessage(tr("%1 is already loaded: %2").arg(woord, pad));
  } else {
    recording_->setPath(pad);
    const RecordingStep::Reference voor{doc().audioFile().uri(), doc().audioFile().filename()};
    const RecordingStep::Reference na{QDir::toNativeSeparators(folderPart(pad)), fileNamePart(pad)};
    // Trying a file again that failed to open changes nothing to undo.
    if (na.uri != voor.uri || na.filename != voor.filename)
      session_->push(std::make_unique<RecordingStep>(
          *session_, tr("Recording %1").arg(fileNamePart(pad)), voor, na));
    videoFromMenu_ = video;
    recording_->open(pad);
    listening_->enableBar();
    memoTab_->prepareForRecording(video);
    // A file of another kind is not given to the player: say so instead of "loaded".
    if (recording_->isLoaded()) footer_->showRecordingMessage(tr("%1 loaded: %2").arg(woord, pad));
    storeRecordingDuration();
    turnShift_->setVisible(recording_->isLoaded() || settingsPage_->values().expertMode);
  }
  memoTab_->setVideoTabShown(video);
  tcMain->setCurrentWidget(recording_);
}

void CorrectorWindow::openRecordingOfTranscript() {
  const XmlAudioFile av = doc().audioFile();
  if (av.isNull()) return;
  QString pad = av.uri() + av.filename();
  const QString naam = fileNamePart(pad);
  // A recording lying beside its transcript is found there, wherever the transcript went
  // (and whatever folder a relative uri was written from).
  const QString ernaast = QFileInfo(session_->fileName()).absoluteDir().filePath(naam);
  if (!QFileInfo(pad).isFile() && QFileInfo(ernaast).isFile()) pad = ernaast;
  if (av.filename().isEmpty()) {
    footer_->showRecordingMessage(
        tr("The transcript names no AV-file: open one with Open Soundfile or Open Videofile"));
    return;
  }
  const QFileInfo info(pad);
  if (!info.isFile()) {
    // A name without a folder is looked for in the working folder: say which one.
    footer_->showRecordingMessage(tr("The AV-file %1 was not loaded: it is not in %2")
                          .arg(naam, QDir::toNativeSeparators(info.absolutePath())));
    return;
  }
  pad = info.absoluteFilePath();
  recording_->setPath(pad);
  videoFromMenu_ = false;
  recording_->open(pad);
  // Whatever its kind: a sound file of another extension still plays through the buttons.
  player.setFileName(pad);
  listening_->enableBar();
  footer_->showRecordingMessage(tr("The AV-file %1 was loaded").arg(naam));
  storeRecordingDuration();
  turnShift_->setVisible(true);
}

bool CorrectorWindow::storeRecordingDuration() {
  const XmlAudioFile av = doc().audioFile();
  const qint64 ms = media().numMSec > 0 ? media().numMSec : player.duration() / 10000;
  if (av.isNull() || ms <= 0) return false;
  // Seconds, to the millisecond; it goes into the file with the next save.
  const double seconden = double(ms) / 1000.0;
  if (std::abs(av.duration() - seconden) < 0.0005) return false;
  av.setDuration(seconden);
  return true;
}

const MediaState& CorrectorWindow::media() const {
  return recording_->media();
}
