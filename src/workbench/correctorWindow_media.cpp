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

#include <limits>

#include "common/errors.h"
#include "platform/mediaPlayer.h"
#include "transcript/timeCode.h"
#include "workbench/correctorWindow.h"
#include "workbench/recordingPanel.h"
#include "workbench/listeningPanel.h"
#include "workbench/footer.h"

void CorrectorWindow::showVideo(int breedte, qint64 duurMs) {
  // The bar counts milliseconds, as the turn view sets it: media units overflow it.
  tbVideo->setMaximum(int(std::min<qint64>(duurMs, std::numeric_limits<int>::max())));
  setColumnWidth(paRechts, breedte + 10);
  const QList<int> maten = spMemo->sizes();
  const int links = maten.value(spMemo->indexOf(paLinks));
  // A picture wider than the window would leave no room for the picture's own column.
  if (links > 600)
    setColumnWidth(paLinks, 600);
  else if (links < 220)
    setColumnWidth(paLinks, 220);
  // The menu command widens the column after opening; the player opened after it.
  if (videoFromMenu_) setColumnWidth(paLinks, 610);
  videoFromMenu_ = false;
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), true);
  tcSupport->setCurrentWidget(tiVideo);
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
  const QString pad = chooseFileToOpen(video ? QStringLiteral("Video-file (*.mp4 *.mpg *.m4v *.mpeg *.mts *.vob)")
                                             : QStringLiteral("Audio-file (*.wav *.mp3 *.m4a)"));
  if (!pad.isEmpty()) openMediaFile(pad, video);
}

void CorrectorWindow::openMediaFile(const QString& pad, bool video) {
  if (!hasTranscript()) return;
  const QString woord = video ? QStringLiteral("Videofile") : QStringLiteral("Audiofile");
  // The player holds it already: nothing to load, and nothing went wrong. A file that
  // failed to open is tried again (the user may have mended it).
  if (pad == recording_->media().path && player.fileName() == pad) {
    footer_->showRecordingMessage(QStringLiteral("%1 is already loaded: %2").arg(woord, pad));
  } else {
    recording_->setPath(pad);
    const RecordingStep::Reference voor{doc().audioFile().uri(), doc().audioFile().filename()};
    const RecordingStep::Reference na{QDir::toNativeSeparators(folderPart(pad)), fileNamePart(pad)};
    // Trying a file again that failed to open changes nothing to undo.
    if (na.uri != voor.uri || na.filename != voor.filename)
      session_->push(std::make_unique<RecordingStep>(
          *session_, QStringLiteral("Recording %1").arg(fileNamePart(pad)), voor, na));
    videoFromMenu_ = video;
    recording_->open(pad);
    listening_->enableBar();
    // Column 480 with support tabs of 475 for sound, 610 and 600 for video: the tabs
    // keep that margin to the splitter.
    if (QLayout* kolom = paLinks->layout()) kolom->setContentsMargins(0, 0, video ? 10 : 5, 0);
    if (video) {
      setColumnWidth(paLinks, 610);
    } else {
      tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), false);
      setColumnWidth(paLinks, 480);
    }
    // A file of another kind is not given to the player: say so instead of "loaded".
    if (recording_->isLoaded()) footer_->showRecordingMessage(QStringLiteral("%1 loaded: %2").arg(woord, pad));
  }
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), video);
  tcMain->setCurrentWidget(recording_);
}

void CorrectorWindow::openRecordingOfTranscript() {
  const XmlAudioFile av = doc().audioFile();
  if (av.isNull()) return;
  const QString pad = av.uri() + av.filename();
  const QString naam = fileNamePart(pad);
  if (av.filename().isEmpty()) {
    footer_->showRecordingMessage(
        QStringLiteral("The transcript names no AV-file: open one with Open Soundfile or Open Videofile"));
    return;
  }
  const QFileInfo info(pad);
  if (!info.isFile()) {
    // A name without a folder is looked for in the working folder: say which one.
    footer_->showRecordingMessage(QStringLiteral("The AV-file %1 was not loaded: it is not in %2")
                          .arg(naam, QDir::toNativeSeparators(info.absolutePath())));
    return;
  }
  recording_->setPath(pad);
  videoFromMenu_ = false;
  recording_->open(pad);
  // Whatever its kind: a sound file of another extension still plays through the buttons.
  player.setFileName(pad);
  listening_->enableBar();
  footer_->showRecordingMessage(QStringLiteral("The AV-file %1 was loaded").arg(naam));
}

const MediaState& CorrectorWindow::media() const {
  return recording_->media();
}
