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
#include "transcript/wavHeader.h"
#include "workbench/correctorWindow.h"
#include "workbench/listeningPanel.h"
#include "workbench/footer.h"

namespace {
constexpr qint64 eenhedenPerMs = 10000;  // the player counts in 100 ns

CorrectorWindow::MediaKind soortVan(const QString& pad) {
  using S = CorrectorWindow::MediaKind;
  const QString ext = QFileInfo(pad).suffix().toLower();
  if (ext == QLatin1String("wav")) return S::Wav;
  for (const char* e : {"mp3", "m4a"})
    if (ext == QLatin1String(e)) return S::Sound;
  for (const char* e : {"mp4", "mpg", "mpeg", "mts", "m4v", "vob"})
    if (ext == QLatin1String(e)) return S::Video;
  return S::None;
}

FileError leesFout(const QString& pad, const QString& reden) {
  return FileError(
      QStringLiteral("Error: Problems with file reading. %1 (%2)").arg(reden, QDir::toNativeSeparators(pad)));
}

QString id4(const char* id) {
  return QString::fromLatin1(id, 4);
}

// One line of the AV-Data report: the labels padded, so the values form a column in
// the report's fixed-width font.
QString avRegel(const QString& label, const QString& waarde) {
  return label.leftJustified(16) + waarde;
}
QString avRegel(const QString& label, qint64 waarde) {
  return avRegel(label, QString::number(waarde));
}

// The same file unchanged is the same report: path, size and time of the last change.
QString reportKey(const QString& pad) {
  const QFileInfo info(pad);
  return info.absoluteFilePath() + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n') +
         QString::number(info.lastModified().toMSecsSinceEpoch());
}
}  // namespace

void CorrectorWindow::connectPlayback() {
  connect(&player, &IMediaPlayer::mediaLoaded, this, [this] { runCommand([this] { mediaOpened(); }); });
  connect(&player, &IMediaPlayer::mediaError, this,
          [this](const QString& melding) { runCommand([this, melding] { mediaError(melding); }); });
}

void CorrectorWindow::appendAVReport(const QString& pad, const QStringList& regels) {
  // Opening the same recording again (another transcript of it, the same transcript
  // again) adds nothing new to read.
  const QString sleutel = reportKey(pad);
  if (reportedAV_.contains(sleutel)) return;
  reportedAV_.insert(sleutel);
  for (const QString& regel : regels) meSoundFile->appendPlainText(regel);
}

void CorrectorWindow::openAVfile(const QString& path) {
  switch (soortVan(path)) {
    case MediaKind::Wav:
      readWavFile(path);
      break;
    // Sound that is not WAV plays like it; its report comes from the player.
    case MediaKind::Sound:
      media_.soundLoaded = true;
      media_.videoLoaded = false;
      handToPlayer(path, MediaKind::Sound);
      break;
    case MediaKind::Video:
      media_.videoLoaded = true;
      media_.soundLoaded = false;
      handToPlayer(path, MediaKind::Video);
      break;
    case MediaKind::None:
      media_.soundLoaded = false;
      media_.videoLoaded = false;
      footer_->showRecordingMessage(QStringLiteral("No video- or sound-file loaded."));
      break;
  }
}

void CorrectorWindow::readWavFile(const QString& pad) {
  QStringList regels;
  try {
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) throw leesFout(pad, bestand.errorString());
    try {
      wavHeader = readWavHeader(bestand);
    } catch (const TrelissoError& fout) {
      throw leesFout(pad, fout.message());
    }
    const WavFormat& wavKop = wavHeader.format;
    regels << QStringLiteral("Number of samples read of %1: %2")
                  .arg(fileNamePart(pad))
                  .arg(wavHeader.samples.size())
           << avRegel(QStringLiteral("RIFF:"), id4(wavKop.idRIFF))
           << avRegel(QStringLiteral("RIFF length:"), wavKop.lenRIFF)
           << avRegel(QStringLiteral("WAVE:"), id4(wavKop.idWAVE))
           << avRegel(QStringLiteral("FMT:"), id4(wavKop.idFmt))
           << avRegel(QStringLiteral("InfoLength:"), wavKop.infoLength)
           << avRegel(QStringLiteral("WaveType:"), wavKop.waveType)
           << avRegel(QStringLiteral("Channels:"), wavKop.channels)
           << avRegel(QStringLiteral("Sfrq:"), wavKop.sfrq)
           << avRegel(QStringLiteral("Bytes/sec:"), wavKop.bytesPerSec)
           << avRegel(QStringLiteral("Bytes/sample:"), wavKop.bytesPerSample)
           << avRegel(QStringLiteral("Bits/sample:"), wavKop.bitsPerSample) << QString(53, QLatin1Char('-'))
           << avRegel(QStringLiteral("DataHeader:"), id4(wavHeader.data.id));
    media_.numBytes = wavHeader.data.lengte;
    media_.numSamples = media_.numBytes / wavKop.bytesPerSample;
    media_.numMSec = roundHalfEven(double(media_.numSamples) / wavKop.sfrq * 1000);
    regels << avRegel(QStringLiteral("DataLength:"), QStringLiteral("%1 bytes").arg(media_.numBytes))
           << avRegel(QStringLiteral("DataLength:"), QStringLiteral("%1 samples").arg(media_.numSamples))
           << avRegel(QStringLiteral("DataLength:"), QStringLiteral("%1 MSec").arg(media_.numMSec))
           << avRegel(QStringLiteral("Duration file:"), msToTimeCode(media_.numMSec));
  } catch (...) {
    media_.soundLoaded = false;
    throw;
  }
  appendAVReport(pad, regels);
  media_.soundLoaded = true;
  media_.videoLoaded = false;
  handToPlayer(pad, MediaKind::Wav);
}

void CorrectorWindow::handToPlayer(const QString& pad, MediaKind soort) {
  pendingMediaKind_ = soort;
  pendingMediaPath_ = pad;
  listening_->takeRecording(pad);
}

void CorrectorWindow::mediaOpened() {
  if (pendingMediaKind_ == MediaKind::None || player.fileName() != pendingMediaPath_) return;
  const MediaKind soort = pendingMediaKind_;
  pendingMediaKind_ = MediaKind::None;
  const qint64 duurMs = player.duration() / eenhedenPerMs;
  const QString kop = avRegel(QStringLiteral("File:"), fileNamePart(pendingMediaPath_));
  if (soort == MediaKind::Sound)
    appendAVReport(pendingMediaPath_,
                   {kop, avRegel(QStringLiteral("Duration audio:"), QStringLiteral("%1ms").arg(duurMs))});
  if (soort != MediaKind::Video) return;

  const QSizeF beeld = player.videoSize();
  media_.videoWidth = int(beeld.width());
  media_.videoHeight = int(beeld.height());
  appendAVReport(pendingMediaPath_,
                 {kop,
                  avRegel(QStringLiteral("Size video:"),
                          QStringLiteral("%1*%2px").arg(media_.videoWidth).arg(media_.videoHeight)),
                  avRegel(QStringLiteral("Duration video:"), QStringLiteral("%1ms").arg(duurMs))});
  // The bar counts milliseconds, as the turn view sets it: media units overflow it.
  tbVideo->setMaximum(int(std::min<qint64>(duurMs, std::numeric_limits<int>::max())));
  setColumnWidth(paRechts, media_.videoWidth + 10);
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

void CorrectorWindow::mediaError(const QString& melding) {
  if (player.fileName().isEmpty()) return;
  if (player.fileName() == pendingMediaPath_) pendingMediaKind_ = MediaKind::None;
  listening_->stopOnError();
  const QString tekst =
      QStringLiteral("The AV-file %1 cannot be played: %2").arg(fileNamePart(player.fileName()), melding);
  meSoundFile->appendPlainText(tekst);
  footer_->showRecordingMessage(tekst);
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
  if (pad == media_.path && player.fileName() == pad) {
    footer_->showRecordingMessage(QStringLiteral("%1 is already loaded: %2").arg(woord, media_.path));
  } else {
    media_.path = pad;
    const RecordingStep::Reference voor{doc().audioFile().uri(), doc().audioFile().filename()};
    const RecordingStep::Reference na{QDir::toNativeSeparators(folderPart(media_.path)),
                                      fileNamePart(media_.path)};
    // Trying a file again that failed to open changes nothing to undo.
    if (na.uri != voor.uri || na.filename != voor.filename)
      session_->push(std::make_unique<RecordingStep>(
          *session_, QStringLiteral("Recording %1").arg(fileNamePart(pad)), voor, na));
    videoFromMenu_ = video;
    openAVfile(media_.path);
    listening_->enableBar();
    laSoundfile->setText(media_.path);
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
    if (media_.soundLoaded || media_.videoLoaded)
      footer_->showRecordingMessage(QStringLiteral("%1 loaded: %2").arg(woord, media_.path));
  }
  tcSupport->setTabVisible(tcSupport->indexOf(tiVideo), video);
  tcMain->setCurrentWidget(tiSoundData);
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
  media_.path = pad;
  laSoundfile->setText(pad);
  videoFromMenu_ = false;
  openAVfile(pad);
  // Whatever its kind: a sound file of another extension still plays through the buttons.
  player.setFileName(pad);
  listening_->enableBar();
  footer_->showRecordingMessage(QStringLiteral("The AV-file %1 was loaded").arg(naam));
}
